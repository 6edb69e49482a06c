// Opening a 15 x 15 crossword from the device cache to its first drawn frame: the lookup in the
// cache (file read, JSON, deciphering), the new saved game, the board built on the tile views,
// the game screen opened and drawn; again in a run, and first in a run (the game screen is
// built when it first shows). Beside it, its floor: the same file read and deciphered, and
// one frame of 225 lettered tiles drawn on the same renderer. Target: within 2.5 times the floor.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <random>

#include "BenchCrosswords.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextLayout.h"
#include "framework/AbstractLogger.h"
#include "levels/RemoteLevelsSystem.h"
#include "platform/files/FileStore.h"
#include "levels/LevelManager.h"
#include "platform/files/DataRoot.h"
#include "shell/GameShell.h"

namespace {

using namespace cw;

// A content tree whose crossword of the day is 15 x 15, and game runs on it.
class OpenBench {
 public:
  static constexpr const char* kId = "2026_12_24_Classic";

  OpenBench() {
    AbstractLogger::SetStderrEnabled(false);
    std::mt19937_64 random{std::random_device{}()};
    _dir = std::filesystem::temp_directory_path() / ("crosswise-open-bench-" + std::to_string(random()));
    _tree = _dir / "tree";
    std::filesystem::create_directories(_dir);
    std::filesystem::copy(DataRoot::Content(), _tree, std::filesystem::copy_options::recursive);
    GameShellOptions probe;
    probe.core.skipTutorial = true;  // a fresh data directory: no tutorial in the way
    probe.core.dataDir = _dir / "probe";
    GameCore core(probe.core);
    LevelData level = bench::BigCrossword(kId, "category_thursday");
    level.Encrypt(core.Encryption());
    std::ofstream(_tree / "Daily" / "2026_12" / (std::string(kId) + ".json"))
        << LevelDictionaryToJson(level.ToDictionary()).dump();
  }
  ~OpenBench() {
    std::filesystem::remove_all(_dir);
    AbstractLogger::SetStderrEnabled(true);
  }
  OpenBench(const OpenBench&) = delete;
  OpenBench& operator=(const OpenBench&) = delete;

  // A run of the game on the same data folder, on its home screen with today's crossword in the
  // cache and not started.
  [[nodiscard]] std::unique_ptr<GameShell> Start() const {
    GameShellOptions options;
    options.core.skipTutorial = true;
    options.core.dataDir = _dir / "data";
    options.core.fixedNow = "2026-12-24T09:00";
    options.core.contentRoot = "file://" + _tree.string();
    options.skipDeliberateWaits = true;
    auto shell = std::make_unique<GameShell>(std::move(options));
    LevelManager& levels = shell->Core().Levels();
    const DateTime today = LevelManager::Today();
    while ((!shell->MainScreenLoaded() || !levels.HasDailyGameDataAvailable(today, DailyChallengeType::Classic)) &&
           shell->FrameCount() < 20'000)
      shell->Step();
    shell->Core().TimeKit().vars.playedDays.SetValue(100);  // past the onboarding days: today's own crossword
    shell->Step();
    BackHomeUnstarted(*shell);
    return shell;
  }

  static void BackHomeUnstarted(GameShell& shell) {
    shell.State("Main").Activate();
    shell.Core().LevelsKit().vars.activeGames.RemoveGameDataById(kId);
    for (int i = 0; i < 3; ++i) shell.Step();
  }

  // Opens today's Classic and draws the first frame of the game screen.
  static bool Open(GameShell& shell) {
    if (!shell.Core().Levels().StartTodayDailyLevel(DailyChallengeType::Classic)) return false;
    shell.Step();
    benchmark::DoNotOptimize(shell.LevelInPlay());
    return true;
  }

 private:
  std::filesystem::path _dir;
  std::filesystem::path _tree;
};

// A crossword opened again in the same run: the game screen is built already.
void BM_OpenCrosswordFromCacheToFirstFrame(benchmark::State& state) {
  OpenBench bench;
  auto shell = bench.Start();
  for (auto _ : state) {
    state.PauseTiming();
    OpenBench::BackHomeUnstarted(*shell);
    state.ResumeTiming();
    if (!OpenBench::Open(*shell)) {
      state.SkipWithError("today's crossword is not in the cache");
      break;
    }
  }
  if (GameLevelData* level = shell->LevelInPlay()) state.counters["tiles"] = static_cast<double>(level->Tiles.size());
}

// The first crossword a run opens: the game screen is built as it first shows, in the figure.
void BM_OpenCrosswordFromCacheToFirstFrame_FirstOfTheRun(benchmark::State& state) {
  OpenBench bench;
  std::unique_ptr<GameShell> shell;
  for (auto _ : state) {
    state.PauseTiming();
    shell.reset();
    shell = bench.Start();
    state.ResumeTiming();
    if (!OpenBench::Open(*shell)) {
      state.SkipWithError("today's crossword is not in the cache");
      break;
    }
  }
  if (shell)
    if (GameLevelData* level = shell->LevelInPlay()) state.counters["tiles"] = static_cast<double>(level->Tiles.size());
  shell.reset();
}

}  // namespace

// The floor: the crossword's file read, its JSON read and its words deciphered as the cache does,
// then a frame of its 225 tiles, each a rounded square with its letter laid out and drawn.
void BM_Floor_ReadDecipherAndDraw225Tiles(benchmark::State& state) {
  AbstractLogger::SetStderrEnabled(false);
  std::mt19937_64 random{std::random_device{}()};
  const auto dir = std::filesystem::temp_directory_path() / ("crosswise-open-floor-" + std::to_string(random()));
  std::filesystem::create_directories(dir);
  const auto file = dir / "2026_12_24_Classic.json";
  OrbynUtility_Encryption cipher{CipherKeys::Load(DataRoot::Assets().string())};
  cipher.Initialize();
  {
    LevelData level = bench::BigCrossword("2026_12_24_Classic", "category_thursday");
    level.Encrypt(cipher);
    std::ofstream(file) << LevelDictionaryToJson(level.ToDictionary()).dump();
  }
  auto renderer = Renderer::CreateHeadless(540, 960);
  FontLibrary fonts(*renderer);
  TextLayout layout{fonts, {}};
  TextStyle letterStyle;
  letterStyle.face = "Bold";
  letterStyle.fontSize = 24;
  letterStyle.align = TextAlign::Center;
  letterStyle.verticalAlign = TextVerticalAlign::Middle;
  std::size_t words = 0;
  for (auto _ : state) {
    std::optional<std::string> text = FileStore::ReadFile(file);
    if (!text) {
      state.SkipWithError("cannot read the crossword");
      break;
    }
    const LevelData level = RemoteLevelsSystem::ReadCrossword(*text, cipher);  // read and deciphered
    words = level.Words.size();
    renderer->Clear(Color::Rgb(0xEEF3F8));
    constexpr float kSize = 34.0f;
    constexpr float kGap = 2.0f;
    const float left = (540.0f - 15 * kSize - 14 * kGap) * 0.5f;
    for (int row = 0; row < level.H; ++row) {
      for (int col = 0; col < level.W; ++col) {
        const RectF tile{left + static_cast<float>(col) * (kSize + kGap), 150.0f + static_cast<float>(row) * (kSize + kGap),
                         kSize, kSize};
        renderer->FillRoundedRect({tile.x, tile.y + 2, tile.w, tile.h}, 6, Color::Rgb(0xB0BEC5));
        renderer->FillRoundedRect(tile, 6, Color::White());
        const LaidOutText letter =
            layout.Layout(std::string(1, static_cast<char>('A' + (row * 15 + col) % 26)), tile, letterStyle);
        TextLayout::Draw(*renderer, letter, Color::Rgb(0x263238));
      }
    }
    renderer->Present();
  }
  state.counters["words"] = static_cast<double>(words);
  std::filesystem::remove_all(dir);
  AbstractLogger::SetStderrEnabled(true);
}

BENCHMARK(BM_OpenCrosswordFromCacheToFirstFrame)->Unit(benchmark::kMillisecond);
// Each round starts a run of the game first (not timed).
BENCHMARK(BM_OpenCrosswordFromCacheToFirstFrame_FirstOfTheRun)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_Floor_ReadDecipherAndDraw225Tiles)->Unit(benchmark::kMillisecond);
