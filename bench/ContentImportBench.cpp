// `crosswise-author bulk-daily` on 1,000 daily files (the shipped dailies cycled over 334 days,
// BenchContent.h: parse, check, encipher, write the level file, extend the catalogue), against
// `cp -r` of the same folder: how far the import is from the cost of just copying the files.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <optional>

#include "BenchContent.h"
#include "BenchImport.h"
#include "engine/core/RunUntil.h"
#include "framework/AbstractLogger.h"
#include "levels/DataContainersController.h"
#include "levels/RemoteLevelsSystem.h"
#include "platform/files/DataRoot.h"

namespace cw {
namespace {

namespace fs = std::filesystem;

std::string Quoted(const fs::path& path) { return "'" + path.string() + "'"; }

benchmark::Counter FilesPerSecond() {
  return benchmark::Counter(bench::kDailyCount, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_BulkDailyImport_Dailies1000(benchmark::State& state) {
  const fs::path& input = bench::DailyFolder();
  AbstractLogger::SetStderrEnabled(false);
  bench::TempFolder out("cw_bench_import_");
  OrbynUtility_Encryption cipher{CipherKeys::Load(DataRoot::Assets().string())};
  int run = 0;
  for (auto _ : state) {
    const auto result = bench::ImportDailyFolder(input, out.path / ("tree" + std::to_string(run++)), cipher);
    if (!result.ok || result.storedIds.size() != bench::kDailyCount) {
      state.SkipWithError(("import failed: " + result.error).c_str());
      break;
    }
  }
  state.counters["files_per_s"] = FilesPerSecond();
  AbstractLogger::SetStderrEnabled(true);
}
BENCHMARK(BM_BulkDailyImport_Dailies1000)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// The floor: the same 1,000 files copied by `cp -r` into a fresh folder.
void BM_CopyTree_Dailies1000(benchmark::State& state) {
  const fs::path& input = bench::DailyFolder();
  bench::TempFolder out("cw_bench_copy_");
  int run = 0;
  for (auto _ : state) {
    const fs::path target = out.path / ("copy" + std::to_string(run++));
    if (std::system(("cp -r " + Quoted(input) + " " + Quoted(target)).c_str()) != 0) {
      state.SkipWithError("cp -r failed");
      break;
    }
  }
  state.counters["files_per_s"] = FilesPerSecond();
}
BENCHMARK(BM_CopyTree_Dailies1000)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();

}  // namespace
}  // namespace cw
