// Crossword constructor throughput (a Mini 5 x 5, a Classic and a Mastery crossword 15 x 15, and
// the 13 x 13 a device builds for itself), the full generate + quality-check run of 500 Minis, 20
// Classics and 10 Mastery crosswords (in packs of ten, the repeat rules holding within each), the
// filler on its own (median and 95th percentile of a 15 x 15, a 9 x 9 and a Mini; targets under
// 1 s, 5 s and 20 ms), the lexicon's memory (target under 64 MB) and the build-time lexicon step.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "constructor/CrosswordGenerator.h"
#include "constructor/CrosswordQualityCheck.h"
#include "constructor/GridFiller.h"
#include "constructor/wordnet/WordNetLexiconBuilder.h"
#include "framework/AbstractLogger.h"
#include "platform/files/DataRoot.h"

namespace {

// Measures making single crosswords of three kinds, a batch of 800 written to disk and checked,
// and the building of lexicon entries from WordNet. The first two share one lexicon, loaded on
// first use and kept for the rest of the process; both ask for it before their timed loop, so
// loading never counts in their results. The batch passes its crosswords on through folders:
// Generate fills one for each kind, and CheckDirectory reads it back.
const cw::Lexicon& BenchLexicon() {
  static const auto lexicon = cw::Lexicon::Load(cw::Lexicon::DefaultPath());
  return *lexicon;
}

void BM_Generate(benchmark::State& state, cw::GeneratedKind kind, std::optional<int> size) {
  cw::CrosswordGenerator generator(BenchLexicon());
  std::uint64_t seed = 0;
  for (auto _ : state) {
    auto crossword = generator.Make(kind, std::nullopt, ++seed, size);
    if (!crossword) state.SkipWithError(("no crossword for seed " + std::to_string(seed)).c_str());
    benchmark::DoNotOptimize(crossword);
  }
  state.counters["crosswords/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK_CAPTURE(BM_Generate, Mini, cw::GeneratedKind::Mini, std::nullopt)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Generate, Classic15, cw::GeneratedKind::Classic, std::nullopt)
    ->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK_CAPTURE(BM_Generate, Mastery15, cw::GeneratedKind::Mastery, std::nullopt)
    ->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK_CAPTURE(BM_Generate, DeviceClassic13, cw::GeneratedKind::Classic, 13)->Unit(benchmark::kMillisecond);

// The "done" run: generate the files and check every one, as the content team would, in the
// shapes the content has: Minis in packs of ten, the 15 x 15 Classics and Mastery crosswords as
// dailies of consecutive days in one folder (so the day and 30-day repeat rules hold between them).
// A pack of ten 15 x 15 crosswords is not made: with no answer twice in a pack, the everyday list's
// short answers run out after about six such grids (`generate` says so when asked for one).
void BM_GenerateAndCheckFullRun(benchmark::State& state) {
  cw::AbstractLogger::SetStderrEnabled(false);
  const auto dir = std::filesystem::temp_directory_path() / "cw_generator_bench";
  cw::OrbynUtility_Encryption encryption(cw::CipherKeys::Load(cw::DataRoot::Assets().string()));
  cw::CrosswordGenerator generator(BenchLexicon());
  constexpr int kMiniPacks = 50;
  const std::pair<cw::GeneratedKind, int> dailies[] = {{cw::GeneratedKind::Classic, 20}, {cw::GeneratedKind::Mastery, 10}};
  for (auto _ : state) {
    std::filesystem::remove_all(dir);
    std::vector<std::filesystem::path> folders;
    std::string failed;
    for (int pack = 0; pack < kMiniPacks; ++pack) {
      cw::GenerateOptions options;
      options.kind = cw::GeneratedKind::Mini;
      options.count = 10;
      options.seed = static_cast<std::uint64_t>(pack);
      options.outDir = dir / "Mini" / std::to_string(pack);
      (void)generator.Generate(options);
      folders.push_back(options.outDir);
    }
    for (const auto& [kind, days] : dailies)
      for (int day = 1; day <= days; ++day) {
        cw::GenerateOptions options;
        options.kind = kind;
        options.date = "2027-03-" + std::string(day < 10 ? "0" : "") + std::to_string(day);
        options.seed = static_cast<std::uint64_t>(day);
        options.outDir = dir / "daily";
        try {
          (void)generator.Generate(options);
        } catch (const std::exception& e) {
          failed += std::string(failed.empty() ? "" : "; ") + e.what();
        }
      }
    folders.push_back(dir / "daily");
    std::size_t broken = 0;
    std::size_t files = 0;
    for (const auto& folder : folders)
      for (const auto& report : cw::CrosswordQualityCheck::CheckDirectory(folder, encryption)) {
        ++files;
        broken += report.Ok() ? 0 : 1;
      }
    if (files != 530 || broken != 0)
      state.SkipWithError(("the full run made " + std::to_string(files) + " of 530 crosswords, " +
                           std::to_string(broken) + " breaking a rule. " + failed)
                              .c_str());
  }
  std::filesystem::remove_all(dir);
  cw::AbstractLogger::SetStderrEnabled(true);
}
BENCHMARK(BM_GenerateAndCheckFullRun)->Unit(benchmark::kMillisecond)->Iterations(1);

// The filler alone on one pattern of a side, many seeds: median and 95th percentile of the fill
// time, and how many fills failed within the 5 s budget (a failure counts as 5 s).
void BM_Fill(benchmark::State& state, int side) {
  cw::GridFiller filler(BenchLexicon());
  cw::FillSettings settings;
  settings.allowed.resize(cw::kMaxAnswerLength + 1);
  for (int length = cw::kMinAnswerLength; length <= cw::kMaxAnswerLength; ++length)
    settings.allowed[static_cast<std::size_t>(length)] = BenchLexicon().Everyday(length);
  settings.budget = std::chrono::milliseconds(5000);
  const int fills = side >= 13 ? 10 : 40;
  std::vector<double> times;
  int failed = 0;
  for (auto _ : state) {
    times.clear();
    failed = 0;
    for (int seed = 1; seed <= fills; ++seed) {
      const auto& patterns = cw::WrittenPatterns(side);
      const auto& pattern = patterns[static_cast<std::size_t>(seed) % patterns.size()];
      const auto start = std::chrono::steady_clock::now();
      const auto result = filler.Fill(pattern, settings, static_cast<std::uint64_t>(seed));
      times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
      failed += result ? 0 : 1;
    }
  }
  std::sort(times.begin(), times.end());
  state.counters["median_ms"] = times[times.size() / 2];
  state.counters["p95_ms"] = times[std::min(times.size() - 1, times.size() * 95 / 100)];
  state.counters["failed"] = failed;
  state.counters["fills"] = fills;
}
BENCHMARK_CAPTURE(BM_Fill, Mini5, 5)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_Fill, Classic9, 9)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_Fill, Classic11, 11)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_Fill, Classic15, 15)->Unit(benchmark::kMillisecond)->Iterations(1);

// Heap the on-device lexicon holds once loaded (what the offline daily worker keeps).
void BM_LexiconMemory(benchmark::State& state) {
  for (auto _ : state) {
    const auto before = mallinfo2().uordblks;
    auto lexicon = cw::Lexicon::Load(cw::Lexicon::DefaultPath());
    const auto after = mallinfo2().uordblks;
    state.counters["heap_MB"] = static_cast<double>(after - before) / (1024.0 * 1024.0);
    benchmark::DoNotOptimize(lexicon);
  }
}
BENCHMARK(BM_LexiconMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_LexiconBuild(benchmark::State& state) {
  for (auto _ : state) {
    auto entries = cw::WordNetLexiconBuilder::Build(CW_WORDNET_DIR, {CW_SCOWL_DIR, CW_UNSUITABLE_SOURCE});
    benchmark::DoNotOptimize(entries);
  }
}
BENCHMARK(BM_LexiconBuild)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
