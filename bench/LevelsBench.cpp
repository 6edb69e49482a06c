// Remote levels and the authoring tools: merging a large catalogue into the device record, a bulk
// daily import of 1,000 text files, and a burst of downloads from the content tree server.
#include <benchmark/benchmark.h>

#include "BenchImport.h"

#include <filesystem>
#include <fstream>
#include <random>

#include "engine/core/RunUntil.h"
#include "framework/AbstractLogger.h"
#include "levels/DataContainersController.h"
#include "levels/RemoteLevelsSystem.h"
#include "platform/files/DataRoot.h"
#include "tools/server/ContentTreeServer.h"

namespace cw {
namespace {

namespace fs = std::filesystem;

// A fresh folder under the temp dir, removed at the end.
struct BenchDir {
  fs::path path;
  BenchDir() {
    std::random_device random;
    path = fs::temp_directory_path() / ("cw_levels_bench_" + std::to_string(random()));
    fs::create_directories(path);
  }
  ~BenchDir() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
};

// 10,000 entries as the catalogue grows: nine years of dailies (monthly categories of about 90)
// and 1,000 pack crosswords in 20 categories.
RemoteLevelsConfig LargeCatalogue(int version) {
  RemoteLevelsConfig config;
  RemoteLevelPack& daily = config.Container.FindOrAdd("Daily");
  DateTime day = DateTime::FromCivil(2018, 1, 1);
  for (int i = 0; i < 3000; ++i, day = day.AddDays(1)) {
    auto& levels = daily.Category.FindOrAdd(day.Format("yyyy_MM")).Level;
    for (const char* kind : {"Mini", "Classic", "Mastery"})
      levels.push_back({day.Format("yyyy_MM_dd") + "_" + kind, version});
  }
  RemoteLevelPack& packs = config.Container.FindOrAdd("ThemedPack");
  for (int i = 0; i < 1000; ++i) {
    std::string category = "category_pack" + std::to_string(i % 20);
    packs.Category.FindOrAdd(category).Level.push_back(
        {"pack" + std::to_string(i % 20) + "_" + std::to_string(i / 20), version});
  }
  return config;
}

void BM_MergeCatalogue_FirstLaunch(benchmark::State& state) {
  const RemoteLevelsConfig config = LargeCatalogue(1);
  for (auto _ : state) {
    CachedRemoteLevels record;
    MergeCatalogueIntoRecord(config, record, false);
    benchmark::DoNotOptimize(record);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(config.LevelCount()));
}
BENCHMARK(BM_MergeCatalogue_FirstLaunch)->Unit(benchmark::kMillisecond);

// Every entry known and cached; a new release raises the versions of all of them.
void BM_MergeCatalogue_VersionBump(benchmark::State& state) {
  CachedRemoteLevels known;
  MergeCatalogueIntoRecord(LargeCatalogue(1), known, false);
  for (auto& [type, categories] : known)
    for (auto& category : categories)
      for (auto& level : category.Levels) level.IsCached = true;
  const RemoteLevelsConfig bumped = LargeCatalogue(2);
  for (auto _ : state) {
    state.PauseTiming();
    CachedRemoteLevels record = known;
    state.ResumeTiming();
    MergeCatalogueIntoRecord(bumped, record, false);
    benchmark::DoNotOptimize(record);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(bumped.LevelCount()));
}
BENCHMARK(BM_MergeCatalogue_VersionBump)->Unit(benchmark::kMillisecond);

// What the start-up also pays around the merge: reading "Config.json" ...
void BM_CatalogueParse(benchmark::State& state) {
  const std::string text = LargeCatalogue(1).ToJsonText();
  for (auto _ : state) benchmark::DoNotOptimize(RemoteLevelsConfig::FromJsonText(text, {}));
  state.counters["catalogue_bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_CatalogueParse)->Unit(benchmark::kMillisecond);

// ... and writing the record's dictionary text, which happens again after every stored crossword.
void BM_RecordSave(benchmark::State& state) {
  FrameScheduler scheduler;
  CachedRemoteLevelsVariable variable{scheduler, CachedRemoteLevelsVariable::Config{.key = "record"}};
  MergeCatalogueIntoRecord(LargeCatalogue(1), variable.MutableValue(), false);
  std::size_t bytes = 0;
  for (auto _ : state) {
    variable.ForceSerialize();
    bytes = variable.Serialized_Save().size();
  }
  state.counters["record_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_RecordSave)->Unit(benchmark::kMillisecond);

constexpr const char* kCrosswordText =
    "sun#\na#it\nwet#\n####\n\nCategory: Weather\n\nAcross\n1. Daytime star\n3. The thing itself\n4. Rainy\n\n"
    "Down\n1. Cut with a toothed blade\n2. Louse egg\n\nAnswers\n\nAcross: 1. sun, 3. it, 4. wet\n\n"
    "Down: 1. saw, 2. nit\n";

// 1,000 tiny daily text files (a year of Mini, Classic and Mastery) into an empty export root:
// parse, encipher and write the level file of each, the catalogue once per batch. Beside
// BM_BulkDailyImport_Dailies1000 (real dailies), it shows the cost that does not depend on size.
void BM_BulkDailyImport1000(benchmark::State& state) {
  AbstractLogger::SetStderrEnabled(false);
  BenchDir dir;
  const fs::path input = dir.path / "input";
  fs::create_directories(input);
  DateTime day = DateTime::FromCivil(2025, 1, 1);
  for (int i = 0; i < 1000; ++i) {
    if (i > 0 && i % 3 == 0) day = day.AddDays(1);
    std::ofstream(input / ("words-" + day.Format("yyyy-MM-dd") + "-" + std::to_string(i % 3) + "-x.txt"))
        << kCrosswordText;
  }
  OrbynUtility_Encryption cipher{CipherKeys::Load(DataRoot::Assets().string())};
  int run = 0;
  for (auto _ : state) {
    const auto result = bench::ImportDailyFolder(input, dir.path / ("export" + std::to_string(run++)), cipher);
    if (!result.ok || result.storedIds.size() != 1000) state.SkipWithError(result.error.c_str());
  }
  state.SetItemsProcessed(state.iterations() * 1000);
  AbstractLogger::SetStderrEnabled(true);
}
BENCHMARK(BM_BulkDailyImport1000)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// 1,000 files of 2 KB from `crosswise-author serve` through the game's web client: one reused
// libcurl handle, one kept-alive connection, requests one after another.
void BM_Serve1000FilesOverOneConnection(benchmark::State& state) {
  BenchDir dir;
  const std::string body(2048, 'x');
  for (int i = 0; i < 1000; ++i) std::ofstream(dir.path / ("f" + std::to_string(i) + ".json")) << body;
  ContentTreeServer server(dir.path);
  const std::string base = "http://127.0.0.1:" + std::to_string(server.Start());
  for (auto _ : state) {
    FrameScheduler scheduler;
    CurlWebClient web{[&](std::function<void()> fn) { scheduler.Post(std::move(fn)); }};
    int done = 0;
    std::size_t bytes = 0;
    // The game's order: the next request only once the previous one has answered.
    std::function<void(int)> next = [&](int i) {
      web.Send({.url = base + "/f" + std::to_string(i) + ".json"}, [&, i](const WebResponse& r) {
        bytes += r.body.size();
        ++done;
        if (i + 1 < 1000) next(i + 1);
      });
    };
    next(0);
    RunUntil(scheduler, [&] { return done == 1000; });
    if (bytes != 1000 * body.size()) state.SkipWithError("short body");
  }
  state.counters["connections"] = static_cast<double>(server.ConnectionsSeen());
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_Serve1000FilesOverOneConnection)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

}  // namespace
}  // namespace cw
