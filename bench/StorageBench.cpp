// How long saving one changed variable takes: serialise it, write it into the SQLite store and
// flush (commit, synced to disk). This runs on the main thread after every change, so it must
// stay well inside a frame: the goal is under 1 ms.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "framework/AbstractLogger.h"
#include "framework/storage/OrbynStorageSystem.h"
#include "framework/variables/DictionaryVariables.h"
#include "framework/variables/ScalarVariables.h"
#include "platform/kvstore/SqliteKeyValueStore.h"

namespace cw {
namespace {

class BenchDir {
 public:
  BenchDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "crosswise-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary directory");
    _path = pattern;
  }
  ~BenchDir() {
    std::error_code ec;
    std::filesystem::remove_all(_path, ec);
  }
  [[nodiscard]] const std::filesystem::path& Path() const { return _path; }

 private:
  std::filesystem::path _path;
};

// A storage set like the game's: a few dozen variables, of which the benchmark changes one.
struct StorageFixture {
  explicit StorageFixture(const std::filesystem::path& dir) : store(dir), set("systems", false) {
    for (int i = 0; i < 40; ++i) {
      ints.push_back(std::make_unique<IntVariable>(scheduler, IntVariable::Config{.key = "int_" + std::to_string(i)}));
      set.dataVariables.push_back(ints.back().get());
    }
    set.dataVariables.push_back(&progress);
    system = std::make_unique<OrbynStorageSystem>(scheduler, store, nullptr, OrbynGameConfig_Storage{{&set}});
    system->Initialize();
    system->SaveAll(true);
  }

  FrameScheduler scheduler;
  SqliteKeyValueStore store;
  std::vector<std::unique_ptr<IntVariable>> ints;
  _DictionaryVariable_Generic<std::string, std::vector<std::string>> progress{
      scheduler, _DictionaryVariable_Generic<std::string, std::vector<std::string>>::Config{.key = "progress"}};
  OrbynGameData set;
  std::unique_ptr<OrbynStorageSystem> system;
};

void BM_SaveOneDirtyVariableAndFlush(benchmark::State& state) {
  AbstractLogger::SetStderrEnabled(false);
  BenchDir dir;
  StorageFixture fixture(dir.Path());
  int value = 0;
  for (auto _ : state) {
    fixture.ints[7]->SetValue(++value);
    fixture.system->Save(fixture.set);
  }
  AbstractLogger::SetStderrEnabled(true);
}
BENCHMARK(BM_SaveOneDirtyVariableAndFlush)->Unit(benchmark::kMicrosecond);

// The same with a saved-game-sized value: a dictionary of 50 entries of 20 words, about 12 KB.
void BM_SaveOneDirtyDictionaryAndFlush(benchmark::State& state) {
  AbstractLogger::SetStderrEnabled(false);
  BenchDir dir;
  StorageFixture fixture(dir.Path());
  auto& entries = fixture.progress.MutableValue();
  for (int i = 0; i < 50; ++i) entries["2026_01_" + std::to_string(i)] = std::vector<std::string>(20, "ANSWER_WORD");
  int value = 0;
  for (auto _ : state) {
    entries["2026_01_0"][0] = std::to_string(++value);
    fixture.progress.ForceSerialize();
    fixture.system->Save(fixture.set);
  }
  state.counters["bytes"] = static_cast<double>(fixture.progress.LastSerialized().size());
  AbstractLogger::SetStderrEnabled(true);
}
BENCHMARK(BM_SaveOneDirtyDictionaryAndFlush)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace cw
