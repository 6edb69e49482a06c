// Start to the first interactive frame of the home screen, headless, without the deliberate
// waits (splash time-out, the pause on the full loading bar). Goal: under 60 ms.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <random>

#include "framework/AbstractLogger.h"
#include "shell/GameShell.h"

namespace {

std::filesystem::path FreshDataDir() {
  static std::mt19937_64 random{std::random_device{}()};
  return std::filesystem::temp_directory_path() / ("crosswise-startup-bench-" + std::to_string(random()));
}

void RunToHome(benchmark::State& state, bool firstLaunch, bool waitForStartupWork) {
  cw::AbstractLogger::SetStderrEnabled(false);
  std::filesystem::path dir = FreshDataDir();
  std::uint64_t frames = 0;
  for (auto _ : state) {
    if (firstLaunch) {
      state.PauseTiming();
      std::filesystem::remove_all(dir);
      state.ResumeTiming();
    }
    cw::GameShellOptions options;
    options.core.skipTutorial = true;  // a fresh data directory: no tutorial in the way
    options.core.dataDir = dir;
    options.core.fixedNow = "2026-12-24T09:00";
    options.headless = true;
    options.skipDeliberateWaits = true;
    options.startupWaitSeconds = waitForStartupWork ? 0.002 : 0.0;
    auto shell = std::make_unique<cw::GameShell>(std::move(options));
    while (!shell->MainScreenLoaded() && shell->FrameCount() < 10'000) shell->Step();
    shell->Step();  // the first frame of the home screen, drawn and taking taps
    frames = shell->FrameCount();
    benchmark::DoNotOptimize(shell->GetScene().IsDirty());
    // Closing the game (the final save) is not part of the start.
    state.PauseTiming();
    shell.reset();
    state.ResumeTiming();
  }
  state.counters["frames"] = static_cast<double>(frames);
  std::filesystem::remove_all(dir);
  cw::AbstractLogger::SetStderrEnabled(true);
}

// Frames back to back: the work done off the frame is not waited for.
void BM_StartupToHome_FirstLaunch(benchmark::State& state) { RunToHome(state, true, false); }
void BM_StartupToHome_Returning(benchmark::State& state) { RunToHome(state, false, false); }
// As the executable runs headless: each start-up frame gives that work up to 2 ms to arrive.
void BM_StartupToHome_FirstLaunch_WaitingForStartupWork(benchmark::State& state) { RunToHome(state, true, true); }

}  // namespace

BENCHMARK(BM_StartupToHome_FirstLaunch)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartupToHome_Returning)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartupToHome_FirstLaunch_WaitingForStartupWork)->Unit(benchmark::kMillisecond);
