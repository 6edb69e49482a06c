// Opening a 15 x 15 crossword from the device cache to its first drawn frame: the lookup in the
// cache (file read, JSON, deciphering), the new saved game, the board built on the tile views,
// the game screen opened and drawn. Goal: under 20 ms.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <random>

#include "framework/AbstractLogger.h"
#include "levels/LevelManager.h"
#include "shell/GameShell.h"

namespace {

using namespace cw;

// Full rows of three words between rows of single letters, as a stored crossword of the cache.
LevelData BigCrossword(const std::string& id, const std::string& category) {
  std::vector<std::string> rows;
  for (int y = 0; y < 15; ++y) rows.push_back(y % 2 == 0 ? "ABCDE.FGHIJ.KLM" : "N.O.P.Q.R.S.T.U");
  LevelData level;
  level.Id = id;
  level.C = category;
  level.W = 15;
  level.H = 15;
  auto open = [&](int x, int y) {
    return x >= 0 && y >= 0 && x < 15 && y < 15 && rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] != '.';
  };
  int number = 0;
  for (int y = 0; y < 15; ++y) {
    for (int x = 0; x < 15; ++x) {
      if (!open(x, y)) continue;
      const bool across = !open(x - 1, y) && open(x + 1, y);
      const bool down = !open(x, y - 1) && open(x, y + 1);
      if (!across && !down) continue;
      ++number;
      for (WordDirection d : {WordDirection::Across, WordDirection::Down}) {
        if ((d == WordDirection::Across) ? !across : !down) continue;
        auto word = std::make_shared<Word>();
        word->direction = d;
        word->number = number;
        word->startX = x;
        word->startY = y;
        word->clue = "A clue long enough to wrap around the bar";
        for (int cx = x, cy = y; open(cx, cy); d == WordDirection::Across ? ++cx : ++cy) {
          word->word += rows[static_cast<std::size_t>(cy)][static_cast<std::size_t>(cx)];
          word->tiles.push_back({cx, cy});
        }
        level.Words.push_back(word);
      }
    }
  }
  return level;
}

void BM_OpenCrosswordFromCacheToFirstFrame(benchmark::State& state) {
  AbstractLogger::SetStderrEnabled(false);
  std::mt19937_64 random{std::random_device{}()};
  const auto dir = std::filesystem::temp_directory_path() / ("crosswise-open-bench-" + std::to_string(random()));
  // A content tree whose crossword of the day is 15 x 15.
  const auto tree = dir / "tree";
  std::filesystem::create_directories(dir);
  std::filesystem::copy(CW_CONTENT_DIR, tree, std::filesystem::copy_options::recursive);
  const std::string id = "2026_12_24_Classic";
  {
    GameShellOptions probe;
    probe.core.dataDir = dir / "probe";
    GameCore core(probe.core);
    LevelData level = BigCrossword(id, "category_thursday");
    level.Encrypt(core.Encryption());
    std::ofstream(tree / "Daily" / "2026_12" / (id + ".json")) << LevelDictionaryToJson(level.ToDictionary()).dump();
  }

  GameShellOptions options;
  options.core.dataDir = dir / "data";
  options.core.fixedNow = "2026-12-24T09:00";
  options.core.contentRoot = "file://" + tree.string();
  options.skipDeliberateWaits = true;
  auto shell = std::make_unique<GameShell>(std::move(options));
  LevelManager& levels = shell->Core().Levels();
  const DateTime today = LevelManager::Today();
  while ((!shell->MainScreenLoaded() || !levels.HasDailyGameDataAvailable(today, DailyChallengeType::Classic)) &&
         shell->FrameCount() < 20'000)
    shell->Step();
  shell->Core().PlayedDays().SetValue(100);  // past the onboarding days: today's own crossword
  shell->Step();

  for (auto _ : state) {
    state.PauseTiming();
    shell->MainState().Activate();
    shell->Core().ActiveGames().RemoveGameDataById(id);
    for (int i = 0; i < 3; ++i) shell->Step();
    state.ResumeTiming();
    if (!levels.StartTodayDailyLevel(DailyChallengeType::Classic)) {
      state.SkipWithError("today's crossword is not in the cache");
      break;
    }
    shell->Step();  // the first frame of the game screen, drawn
    benchmark::DoNotOptimize(shell->LevelInPlay());
  }
  if (GameLevelData* level = shell->LevelInPlay()) state.counters["tiles"] = static_cast<double>(level->Tiles.size());
  shell.reset();
  std::filesystem::remove_all(dir);
  AbstractLogger::SetStderrEnabled(true);
}

}  // namespace

BENCHMARK(BM_OpenCrosswordFromCacheToFirstFrame)->Unit(benchmark::kMillisecond);
