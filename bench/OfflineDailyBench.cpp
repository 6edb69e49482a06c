// How soon a game on its own content tree, a year after the bundled dailies, offers today's three
// crosswords, and how long until the whole daily window is built and cached. Real time: the
// constructor and the file:// reads run on worker threads.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <thread>

#include "app/GameCore.h"
#include "framework/AbstractLogger.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Starts a game in a new data folder, with its clock fixed in December 2027, and takes two times
// from one starting point: until today's three crosswords are cached, and until the whole daily
// window is. Pump steps the game until a condition holds or 120 seconds pass, and HasDay is the
// test for one day. The second time includes the first, and both are averaged over the iterations.
constexpr cw::DailyChallengeType kKinds[] = {cw::DailyChallengeType::Mini, cw::DailyChallengeType::Classic,
                                             cw::DailyChallengeType::Mastery};

bool HasDay(cw::GameCore& game, const cw::DateTime& day) {
  for (cw::DailyChallengeType kind : kKinds)
    if (!game.RemoteLevels().HasCachedLevel(cw::RemoteLevelType::Daily, day, kind)) return false;
  return true;
}

void Pump(cw::GameCore& game, const std::function<bool()>& done) {
  const auto deadline = Clock::now() + std::chrono::seconds(120);
  while (!done() && Clock::now() < deadline) {
    // Each pass gives the game about 16.7 ms but sleeps for 0.2 ms, so game time can run ahead of
    // real time while the worker threads get room to work.
    game.Step(1.0 / 60.0);
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
}

void BM_OfflineDailyFirstStart(benchmark::State& state) {
  cw::AbstractLogger::SetStderrEnabled(false);
  const cw::DateTime today = cw::DateTime::FromCivil(2027, 12, 24);
  double todayMs = 0.0;
  double windowMs = 0.0;
  for (auto _ : state) {
    const fs::path dir = fs::temp_directory_path() / ("cw-offline-bench-" + std::to_string(std::random_device{}()));
    {
      const auto start = Clock::now();
      cw::GameCore game({.dataDir = dir, .fixedNow = "2027-12-24T09:00"});
      game.Start();
      Pump(game, [&] { return HasDay(game, today); });
      todayMs += std::chrono::duration<double, std::milli>(Clock::now() - start).count();
      Pump(game, [&] {
        // The pointer is tested before use, and the days are looked up only once Finished is true.
        if (!game.OfflineDaily() || !game.OfflineDaily()->Finished()) return false;
        for (const cw::DateTime& day : cw::OfflineDailyContent::WindowOrder(today, 15))
          if (!HasDay(game, day)) return false;
        return true;
      });
      windowMs += std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    }
    // The inner block has ended, so the game is destroyed before its folder goes. Neither step
    // counts in the two counters.
    fs::remove_all(dir);
  }
  const auto n = static_cast<double>(state.iterations());
  state.counters["today_ms"] = todayMs / n;
  state.counters["window_ms"] = windowMs / n;
}
BENCHMARK(BM_OfflineDailyFirstStart)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

}  // namespace
