// Crossword constructor throughput (targets: 200 Minis/s and 20 Classics/s on one core), the full
// generate + quality-check run of 500 Minis, 200 Classics and 100 Mastery crosswords, and the
// build-time lexicon step.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <stdexcept>

#include "constructor/CrosswordGenerator.h"
#include "constructor/CrosswordQualityCheck.h"
#include "constructor/wordnet/WordNetLexiconBuilder.h"
#include "framework/AbstractLogger.h"
#include "platform/files/DataRoot.h"

namespace {

const cw::Lexicon& BenchLexicon() {
  static const auto lexicon = cw::Lexicon::Load(cw::Lexicon::DefaultPath());
  return *lexicon;
}

void BM_Generate(benchmark::State& state, cw::GeneratedKind kind) {
  cw::CrosswordGenerator generator(BenchLexicon());
  std::uint64_t seed = 0;
  for (auto _ : state) {
    auto crossword = generator.Make(kind, std::nullopt, ++seed);
    if (!crossword) state.SkipWithError(("no crossword for seed " + std::to_string(seed)).c_str());
    benchmark::DoNotOptimize(crossword);
  }
  state.counters["crosswords/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK_CAPTURE(BM_Generate, Mini, cw::GeneratedKind::Mini)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Generate, Classic, cw::GeneratedKind::Classic)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Generate, Mastery, cw::GeneratedKind::Mastery)->Unit(benchmark::kMillisecond);

// The "done" run: generate the files and check every one, as the content team would.
void BM_GenerateAndCheckFullRun(benchmark::State& state) {
  cw::AbstractLogger::SetStderrEnabled(false);
  const auto dir = std::filesystem::temp_directory_path() / "cw_generator_bench";
  cw::OrbynUtility_Encryption encryption(cw::CipherKeys::Load(cw::DataRoot::Assets().string()));
  cw::CrosswordGenerator generator(BenchLexicon());
  for (auto _ : state) {
    std::filesystem::remove_all(dir);
    const std::pair<cw::GeneratedKind, int> runs[] = {
        {cw::GeneratedKind::Mini, 500}, {cw::GeneratedKind::Classic, 200}, {cw::GeneratedKind::Mastery, 100}};
    std::size_t broken = 0;
    std::size_t files = 0;
    for (const auto& [kind, count] : runs) {
      cw::GenerateOptions options;
      options.kind = kind;
      options.count = count;
      options.outDir = dir / std::string(cw::GeneratedKindName(kind));
      (void)generator.Generate(options);
      for (const auto& report : cw::CrosswordQualityCheck::CheckDirectory(options.outDir, encryption)) {
        ++files;
        broken += report.Ok() ? 0 : 1;
      }
    }
    if (files != 800 || broken != 0) state.SkipWithError("the full run broke a rule");
  }
  std::filesystem::remove_all(dir);
  cw::AbstractLogger::SetStderrEnabled(true);
}
BENCHMARK(BM_GenerateAndCheckFullRun)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_LexiconBuild(benchmark::State& state) {
  for (auto _ : state) {
    auto entries = cw::WordNetLexiconBuilder::Build(CW_WORDNET_DIR);
    benchmark::DoNotOptimize(entries);
  }
}
BENCHMARK(BM_LexiconBuild)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
