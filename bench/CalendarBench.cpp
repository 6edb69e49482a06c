// Opening the calendar on a month with all 31 days of each kind, to its first drawn frame
// (software renderer, 540 x 960; goal: under 10 ms). The month is December 2026: the bundled
// window holds its later days and the device builds the earlier ones the first time the calendar
// shows it. The floor beside it: one full redraw of the open calendar with nothing rebuilt.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <random>
#include <vector>

#include "app/GameCore.h"
#include "framework/AbstractLogger.h"
#include "framework/ui/UIStates.h"
#include "framework/ui/UISystem.h"
#include "levels/RemoteLevelsSystem.h"
#include "shell/GameShell.h"

namespace {

using Clock = std::chrono::steady_clock;

std::filesystem::path TempDir() {
  static std::mt19937_64 random{std::random_device{}()};
  return std::filesystem::temp_directory_path() / ("crosswise-calendar-bench-" + std::to_string(random()));
}

bool WholeDecember(cw::GameShell& shell) {
  for (int day = 1; day <= 31; ++day)
    for (cw::DailyChallengeType type :
         {cw::DailyChallengeType::Mini, cw::DailyChallengeType::Classic, cw::DailyChallengeType::Mastery})
      if (!shell.Core().RemoteLevels().HasCachedLevel(cw::RemoteLevelType::Daily, cw::DateTime::FromCivil(2026, 12, day),
                                                      type))
        return false;
  return true;
}

double P95(std::vector<double> micros) {
  std::sort(micros.begin(), micros.end());
  return micros.empty() ? 0.0 : micros[static_cast<std::size_t>(0.95 * static_cast<double>(micros.size() - 1))];
}

void BM_CalendarOpenToFirstFrame(benchmark::State& state) {
  cw::AbstractLogger::SetStderrEnabled(false);
  const auto dir = TempDir();
  {
    cw::GameShellOptions options;
    options.core.skipTutorial = true;  // a fresh data directory: no tutorial in the way
    options.core.dataDir = dir;
    options.core.fixedNow = "2026-12-24T09:00";
    options.headless = true;
    options.skipDeliberateWaits = true;
    cw::GameShell shell(std::move(options));
    while (!shell.MainScreenLoaded() && shell.FrameCount() < 10'000) shell.Step();
    cw::UIStateBase* calendar = shell.States().Find("Calendar");
    if (!calendar) {
      state.SkipWithError("no calendar state");
      return;
    }
    // The first showing asks the device for December's earlier days; wait until all are there.
    calendar->Activate();
    const auto deadline = Clock::now() + std::chrono::minutes(3);
    while (!WholeDecember(shell) && Clock::now() < deadline) shell.Step();
    if (!WholeDecember(shell)) {
      state.SkipWithError("December was not built on the device in time");
      return;
    }
    for (int i = 0; i < 30; ++i) shell.Step();

    std::vector<double> open;
    std::vector<double> redraw;
    for (auto _ : state) {
      state.PauseTiming();
      shell.UI().OnBack();
      for (int i = 0; i < 30; ++i) shell.Step();  // closed, its tweens done
      state.ResumeTiming();
      const auto start = Clock::now();
      calendar->Activate();
      shell.Step();
      open.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
      state.PauseTiming();
      for (int i = 0; i < 30; ++i) shell.Step();
      shell.GetScene().MarkDirty();
      const auto again = Clock::now();
      shell.Step();
      redraw.push_back(std::chrono::duration<double, std::micro>(Clock::now() - again).count());
      state.ResumeTiming();
    }
    state.counters["p95_us"] = P95(open);
    state.counters["floor_redraw_p95_us"] = P95(redraw);
  }
  std::filesystem::remove_all(dir);
  cw::AbstractLogger::SetStderrEnabled(true);
}

}  // namespace

BENCHMARK(BM_CalendarOpenToFirstFrame)->Unit(benchmark::kMicrosecond)->Iterations(200);
