// First launch against `crosswise-author serve` on 127.0.0.1 with a 1,000-crossword content tree:
// a real RemoteLevelsSystem (its own data folder, the record in a memory store saved as the game
// saves it) on a frame loop, from Initialize to every crossword cached. Reported with and without
// the deliberate pause after each stored crossword, against the floor: one libcurl handle
// fetching the same 1,000 files back to back.
#include <benchmark/benchmark.h>

#include <chrono>
#include <optional>

#include "BenchContent.h"
#include "BenchImport.h"
#include "engine/core/RunUntil.h"
#include "framework/AbstractLogger.h"
#include "framework/storage/OrbynStorageSystem.h"
#include "framework/time/GameTimeSystem.h"
#include "levels/DataContainersController.h"
#include "levels/RemoteLevelsSystem.h"
#include "platform/files/DataRoot.h"
#include "platform/kvstore/MemoryKeyValueStore.h"
#include "tools/server/ContentTreeServer.h"

namespace cw {
namespace {

namespace fs = std::filesystem;

using Clock = std::chrono::steady_clock;

OrbynUtility_Encryption& BenchCipher() {
  static OrbynUtility_Encryption cipher{CipherKeys::Load(DataRoot::Assets().string())};
  return cipher;
}

// The content tree of the 1,000 dailies of BenchContent.h (copies of the shipped ones: the sync's
// cost is in the number and size of the files, so the copies download, check and store as much as
// 1,000 different crosswords would), made once by the bulk daily import.
struct SyncTree {
  bench::TempFolder folder{"cw_bench_tree_"};
  std::vector<std::string> paths;  // "Daily/<category>/<id>.json" of every crossword

  SyncTree() {
    const BulkImportResult result = bench::ImportDailyFolder(bench::DailyFolder(), folder.path, BenchCipher());
    if (!result.ok) throw std::runtime_error("cannot build the content tree: " + result.error);
    for (const std::string& id : result.storedIds)
      paths.push_back("Daily/" + RemoteLevelsSystem::GetCategory(id) + "/" + id + ".json");
  }
};

const SyncTree& Tree() {
  static const SyncTree tree;
  return tree;
}

// Today sits inside the files' days, so the daily window (93 crosswords) goes first and the
// other 907 follow in the background.
DateTime BenchToday() { return DateTime::FromCivil(2026, 12, 24, 9, 0, 0, DateTimeKind::Local); }

// One first launch of the game: fresh data folder, fresh store.
struct FirstLaunch {
  bench::TempFolder data{"cw_bench_sync_"};
  FrameScheduler scheduler;
  CurlWebClient web{[this](std::function<void()> fn) { scheduler.Post(std::move(fn)); }};
  MemoryKeyValueStore keyValues;
  StringVariable root;
  StringVariable hash{scheduler, StringVariable::Config{.key = "remote_levels_url_hash"}};
  CachedRemoteLevelsVariable record{scheduler, CachedRemoteLevelsVariable::Config{.key = "cached_remote_levels"}};
  OrbynGameData set{"remote_levels"};
  std::unique_ptr<OrbynStorageSystem> storage;
  std::unique_ptr<RemoteLevelsSystem> system;

  FirstLaunch(const std::string& url, double pauseSeconds)
      : root(scheduler, StringVariable::Config{.key = "remote_levels_root", .defaultValue = url}) {
    set.dataVariables = {&hash, &record};
    storage = std::make_unique<OrbynStorageSystem>(scheduler, keyValues, nullptr, OrbynGameConfig_Storage{{&set}});
    for (auto* variable : set.dataVariables) variable->Load();
    storage->Initialize();
    RemoteLevelsSettings settings;
    settings.persistentDataPath = data.path;
    settings.resourcesPath = data.path / "resources";
    settings.pauseAfterDownloadSeconds = pauseSeconds;
    system = std::make_unique<RemoteLevelsSystem>(scheduler, web, BenchCipher(), &root, hash, record, settings);
  }
  ~FirstLaunch() {
    system.reset();
    for (auto* variable : set.dataVariables) variable->Unload();
  }

  [[nodiscard]] std::size_t CachedCount() const {
    std::size_t count = 0;
    for (const auto& [type, categories] : record.Value())
      for (const auto& category : categories)
        for (const auto& level : category.Levels) count += level.IsCached ? 1 : 0;
    return count;
  }
};

// Argument: the pause after each stored crossword in ms (10 is the game's; 0 shows the rest).
void BM_FullSync1000(benchmark::State& state) {
  const SyncTree& tree = Tree();
  AbstractLogger::SetStderrEnabled(false);
  GameTimeSystem::GetDateTimeNow = [] { return BenchToday(); };
  ContentTreeServer server(tree.folder.path);
  const std::string url = "http://127.0.0.1:" + std::to_string(server.Start());
  double seconds = 0.0;
  const double pause = static_cast<double>(state.range(0)) / 1000.0;
  for (auto _ : state) {
    FirstLaunch launch(url, pause);
    const auto start = Clock::now();
    launch.system->Initialize();
    const bool done = RunUntil(launch.scheduler, [&] { return launch.system->BackgroundDownloadsDone(); }, 120.0);
    seconds += std::chrono::duration<double>(Clock::now() - start).count();
    if (!done || launch.CachedCount() != tree.paths.size()) {
      state.SkipWithError(("sync incomplete: " + std::to_string(launch.CachedCount()) + " cached").c_str());
      break;
    }
  }
  const double perRun = seconds / static_cast<double>(state.iterations());
  state.counters["seconds"] = perRun;
  state.counters["seconds_less_pause"] = perRun - pause * static_cast<double>(tree.paths.size());
  state.counters["connections"] = static_cast<double>(server.ConnectionsSeen());
  GameTimeSystem::GetDateTimeNow = nullptr;
  AbstractLogger::SetStderrEnabled(true);
}
BENCHMARK(BM_FullSync1000)->Arg(10)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

// The floor: the same catalogue and 1,000 files through one CurlWebClient (one reused handle,
// one kept-alive connection), each request sent when the previous one has answered: back to back
// (argument 0), or after the same pause as the sync (argument 10, in ms), which shows what a
// request costs on a connection, server and threads that have gone idle for 10 ms.
void BM_FullSyncFloor_OneCurlHandle(benchmark::State& state) {
  const double gap = static_cast<double>(state.range(0)) / 1000.0;
  const SyncTree& tree = Tree();
  ContentTreeServer server(tree.folder.path);
  const std::string base = "http://127.0.0.1:" + std::to_string(server.Start()) + "/";
  std::vector<std::string> urls{base + "Config.json"};
  for (const std::string& path : tree.paths) urls.push_back(base + path);
  double seconds = 0.0;
  for (auto _ : state) {
    FrameScheduler scheduler;
    CurlWebClient web{[&](std::function<void()> fn) { scheduler.Post(std::move(fn)); }};
    std::size_t done = 0;
    bool failed = false;
    std::function<void(std::size_t)> next = [&](std::size_t i) {
      web.Send({.url = urls[i]}, [&, i](const WebResponse& response) {
        failed = failed || !response.ok;
        ++done;
        if (i + 1 >= urls.size()) return;
        if (gap > 0.0)
          scheduler.CallAfter(gap, [&next, i] { next(i + 1); });
        else
          next(i + 1);
      });
    };
    const auto start = Clock::now();
    next(0);
    RunUntil(scheduler, [&] { return done == urls.size(); });
    seconds += std::chrono::duration<double>(Clock::now() - start).count();
    if (failed) {
      state.SkipWithError("a file did not download");
      break;
    }
  }
  const double perRun = seconds / static_cast<double>(state.iterations());
  state.counters["seconds"] = perRun;
  state.counters["seconds_less_pause"] = perRun - gap * static_cast<double>(tree.paths.size());
  state.counters["connections"] = static_cast<double>(server.ConnectionsSeen());
}
BENCHMARK(BM_FullSyncFloor_OneCurlHandle)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_FullSyncFloor_OneCurlHandle)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}  // namespace
}  // namespace cw
