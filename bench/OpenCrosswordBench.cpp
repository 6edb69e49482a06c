// Opening a 15 x 15 crossword from the device cache to its first drawn frame: the lookup in the
// cache (file read, JSON, deciphering), the new saved game, the board built on the tile views,
// the game screen opened and drawn. Goal: under 20 ms.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <random>

#include "BenchCrosswords.h"
#include "framework/AbstractLogger.h"
#include "levels/LevelManager.h"
#include "platform/files/DataRoot.h"
#include "shell/GameShell.h"

namespace {

using namespace cw;

void BM_OpenCrosswordFromCacheToFirstFrame(benchmark::State& state) {
  AbstractLogger::SetStderrEnabled(false);
  std::mt19937_64 random{std::random_device{}()};
  const auto dir = std::filesystem::temp_directory_path() / ("crosswise-open-bench-" + std::to_string(random()));
  // A content tree whose crossword of the day is 15 x 15.
  const auto tree = dir / "tree";
  std::filesystem::create_directories(dir);
  std::filesystem::copy(DataRoot::Content(), tree, std::filesystem::copy_options::recursive);
  const std::string id = "2026_12_24_Classic";
  {
    GameShellOptions probe;
    probe.core.skipTutorial = true;  // a fresh data directory: no tutorial in the way
    probe.core.dataDir = dir / "probe";
    GameCore core(probe.core);
    LevelData level = bench::BigCrossword(id, "category_thursday");
    level.Encrypt(core.Encryption());
    std::ofstream(tree / "Daily" / "2026_12" / (id + ".json")) << LevelDictionaryToJson(level.ToDictionary()).dump();
  }

  GameShellOptions options;

  options.core.skipTutorial = true;  // a fresh data directory: no tutorial in the way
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
  shell->Core().TimeKit().vars.playedDays.SetValue(100);  // past the onboarding days: today's own crossword
  shell->Step();

  for (auto _ : state) {
    state.PauseTiming();
    shell->State("Main").Activate();
    shell->Core().LevelsKit().vars.activeGames.RemoveGameDataById(id);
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
