// The home screen once it is up: the CPU time of one full redraw (software renderer, 540 x 960;
// goal: p95 under 2 ms), and of a frame on which nothing changed (the idle cost per frame).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <random>
#include <vector>

#include "framework/AbstractLogger.h"
#include "shell/GameShell.h"

namespace {

std::unique_ptr<cw::GameShell> HomeScreen(const std::filesystem::path& dir) {
  cw::GameShellOptions options;
  options.core.skipTutorial = true;  // a fresh data directory: no tutorial in the way
  options.core.dataDir = dir;
  options.core.fixedNow = "2026-12-24T09:00";
  options.headless = true;
  options.skipDeliberateWaits = true;
  auto shell = std::make_unique<cw::GameShell>(std::move(options));
  while (!shell->MainScreenLoaded() && shell->FrameCount() < 10'000) shell->Step();
  for (int i = 0; i < 10; ++i) shell->Step();  // caches warm
  return shell;
}

std::filesystem::path TempDir() {
  static std::mt19937_64 random{std::random_device{}()};
  return std::filesystem::temp_directory_path() / ("crosswise-home-bench-" + std::to_string(random()));
}

void BM_HomeScreenRedraw(benchmark::State& state) {
  cw::AbstractLogger::SetStderrEnabled(false);
  auto dir = TempDir();
  auto shell = HomeScreen(dir);
  std::vector<double> micros;
  for (auto _ : state) {
    // Without this the step would be an idle frame. It comes before the clock is read, so the p95
    // samples leave it out.
    shell->GetScene().MarkDirty();
    auto start = std::chrono::steady_clock::now();
    shell->Step();
    micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
  }
  std::sort(micros.begin(), micros.end());
  // The index is rounded down: 1,000 samples give 0.95 * 999 = 949.05, so element 949, and a
  // single sample gives element 0.
  state.counters["p95_us"] = micros[static_cast<std::size_t>(0.95 * static_cast<double>(micros.size() - 1))];
  shell.reset();
  std::filesystem::remove_all(dir);
  cw::AbstractLogger::SetStderrEnabled(true);
}

void BM_HomeScreenIdleFrame(benchmark::State& state) {
  cw::AbstractLogger::SetStderrEnabled(false);
  auto dir = TempDir();
  auto shell = HomeScreen(dir);
  for (auto _ : state) shell->Step();
  shell.reset();
  std::filesystem::remove_all(dir);
  cw::AbstractLogger::SetStderrEnabled(true);
}

}  // namespace

BENCHMARK(BM_HomeScreenRedraw)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HomeScreenIdleFrame)->Unit(benchmark::kMicrosecond);
