#include "app/offline/OfflineDailyContent.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

#include "constructor/CrosswordGenerator.h"
#include "constructor/Lexicon.h"
#include "engine/core/RunUntil.h"
#include "framework/AbstractLogger.h"
#include "framework/OrbynUtility_Encryption.h"
#include "framework/time/GameTimeSystem.h"
#include "levels/DataContainersController.h"
#include "levels/LoadingAnimation.h"
#include "platform/files/DataRoot.h"
#include "platform/files/FileStore.h"
#include "platform/web/WebClient.h"
#include "model/DailyKeys.h"

namespace cw {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kLogChannel = "OfflineDailyContent";
constexpr int kDeviceBuiltSide = 13;

// Logged through the main thread: sinks are not made for the worker.
void Log(const std::string& message, LogSeverity severity) {
  // The message is captured by value because the text is produced later, after the caller's string
  // may be gone.
  AbstractLogger::LogOnMain(kLogChannel, [message] { return message; }, severity);
}

GeneratedKind KindOf(DailyChallengeType type) {
  switch (type) {
    case DailyChallengeType::Mini: return GeneratedKind::Mini;
    case DailyChallengeType::Classic: return GeneratedKind::Classic;
    case DailyChallengeType::Mastery: return GeneratedKind::Mastery;
  }
  // Reached only for a value outside the enumeration. With no default case in the switch,
  // compilers can warn when a new type is added and not mapped.
  return GeneratedKind::Mini;
}

// Copies `from` into a fresh folder next to `to` and renames it into place, so a copy cut short
// never looks like a seeded tree.
bool CopyTree(const fs::path& from, const fs::path& to, std::string* error) {
  std::error_code ec;
  fs::path staging = to;
  staging += ".seeding";
  // Clears what an earlier interrupted copy left behind, which would otherwise be mixed into this
  // one.
  fs::remove_all(staging, ec);
  fs::create_directories(staging, ec);
  if (!ec && fs::is_directory(from, ec)) fs::copy(from, staging, fs::copy_options::recursive, ec);
  // The staging folder sits beside the target, so the rename stays within one directory and makes
  // the full tree appear in one step. The target must not exist yet; Prepare() sees to that.
  if (!ec) fs::rename(staging, to, ec);
  if (ec) {
    *error = "cannot seed " + to.string() + " from " + from.string() + ": " + ec.message();
    // A separate error code for the clean-up, so ec keeps the failure being reported.
    std::error_code ignored;
    fs::remove_all(staging, ignored);
    return false;
  }
  return true;
}

// Gives back the parsed catalogue, or nullopt with the reason in *error, which must not be null.
// Exceptions from the parser end here, so callers need only test the result.
std::optional<RemoteLevelsConfig> ReadCatalogue(const fs::path& tree, std::string* error) {
  std::optional<std::string> text = FileStore::ReadFile(tree / "Config.json");
  if (!text) {
    *error = "cannot read " + (tree / "Config.json").string();
    return std::nullopt;
  }
  try {
    return RemoteLevelsConfig::FromJsonText(*text, [](const std::string&) {});
  } catch (const std::exception& e) {
    *error = (tree / "Config.json").string() + ": " + e.what();
    return std::nullopt;
  }
}

// Brings what a newer build ships into a tree seeded by an older one: a crossword the tree lacks,
// or holds in a lower version, is copied over with its catalogue entry. Everything else in the
// tree, and the crosswords built on the device, stay.
void MergeBundled(const fs::path& bundled, const fs::path& tree) {
  std::error_code ec;
  // A build without a bundled catalogue has nothing to merge, which is not an error.
  if (!fs::exists(bundled / "Config.json", ec)) return;
  std::string error;
  std::optional<RemoteLevelsConfig> shipped = ReadCatalogue(bundled, &error);
  // Read only if the bundled catalogue could be, so that error holds the reason for the first
  // failure.
  std::optional<RemoteLevelsConfig> own = shipped ? ReadCatalogue(tree, &error) : std::nullopt;
  if (!own) {
    Log("Offline content: bundled crosswords not merged: " + error, LogSeverity::Error);
    return;
  }
  bool changed = false;
  for (const auto& [type, pack] : shipped->Container.entries)
    for (const auto& [category, levels] : pack.Category.entries)
      for (const RemoteLevel& level : levels.Level) {
        std::vector<RemoteLevel>& ownLevels = own->Container.FindOrAdd(type).Category.FindOrAdd(category).Level;
        auto it = std::find_if(ownLevels.begin(), ownLevels.end(), [&](const RemoteLevel& l) { return l.Id == level.Id; });
        // Only a strictly higher bundled version replaces what the tree has: version 3 replaces 2,
        // while 3 against 3 leaves the tree's file alone, including one built on the device.
        if (it != ownLevels.end() && it->Version >= level.Version) continue;
        const fs::path relative = fs::path(type) / category / (level.Id + ".json");
        std::optional<std::string> text = FileStore::ReadFile(bundled / relative);
        // The file is written before its catalogue entry changes. If the write fails, the entry
        // keeps its old version or stays absent, and the next start tries this crossword again.
        if (!text || !FileStore::WriteAtomic(tree / relative, *text, &error)) {
          Log("Offline content: bundled " + relative.string() + " not copied" + (text ? ": " + error : std::string()),
              LogSeverity::Error);
          continue;
        }
        if (it == ownLevels.end())
          ownLevels.push_back(level);
        else
          it->Version = level.Version;
        changed = true;
      }
  // Written once after the loop, and only if something was copied. Should this fail, the old
  // catalogue stays and the same merge is repeated at the next start.
  if (changed && !FileStore::WriteAtomic(tree / "Config.json", own->ToJsonText(), &error))
    Log("Offline content: " + error, LogSeverity::Error);
}

// A catalogue that does not read lists nothing, so the game would have nothing to play: it is kept
// aside as it was and a new one lists the crosswords the tree holds (type/category/id.json), each
// at version 1; the bundled merge that follows brings the shipped crosswords and their versions
// back. Crosswords built on the device stay listed.
bool RepairCatalogue(const fs::path& tree, const std::string& why) {
  std::error_code ec;
  fs::path aside = tree / "Config.json.damaged";
  fs::remove(aside, ec);
  fs::rename(tree / "Config.json", aside, ec);
  RemoteLevelsConfig rebuilt;
  for (const auto& type : fs::directory_iterator(tree, ec)) {
    const std::string typeName = type.path().filename().string();
    if (!type.is_directory(ec) || !IsSafeLevelFileName(typeName)) continue;
    for (const auto& category : fs::directory_iterator(type.path(), ec)) {
      const std::string categoryName = category.path().filename().string();
      if (!category.is_directory(ec) || !IsSafeLevelFileName(categoryName)) continue;
      std::vector<std::string> ids;
      for (const auto& file : fs::directory_iterator(category.path(), ec))
        if (file.is_regular_file(ec) && file.path().extension() == ".json" &&
            IsSafeLevelFileName(file.path().stem().string()))
          ids.push_back(file.path().stem().string());
      std::sort(ids.begin(), ids.end());
      auto& levels = rebuilt.Container.FindOrAdd(typeName).Category.FindOrAdd(categoryName).Level;
      for (std::string& id : ids) levels.push_back({std::move(id), 1});
    }
  }
  std::string error;
  if (!FileStore::WriteAtomic(tree / "Config.json", rebuilt.ToJsonText(), &error)) {
    Log("Offline content: the damaged catalogue cannot be repaired: " + error, LogSeverity::Error);
    return false;
  }
  Log("Offline content: " + why + "; kept as " + aside.string() + ", a new one lists the " +
          std::to_string(rebuilt.LevelCount()) + " crossword(s) of the tree and the bundled ones",
      LogSeverity::Error);
  return true;
}

// The level parser keeps its parse in process-wide state: one import at a time, whichever game
// instance runs it.
std::mutex& ImportMutex() {
  static std::mutex mutex;
  return mutex;
}

// The worker's store only writes the tree; a download asked of it fails on the next frame.
class NoDownloads final : public IWebClient {
 public:
  explicit NoDownloads(FrameScheduler& scheduler) : _scheduler(scheduler) {}
  WebRequestHandle Send(WebRequest request, Completion onDone) override {
    // Posted rather than called at once, so the caller has its handle before the completion runs.
    // The URL and the completion are moved into the task because the request ends with this call.
    _scheduler.Post([url = std::move(request.url), onDone = std::move(onDone)] {
      WebResponse response;
      response.error = "the offline content worker downloads nothing (" + url + ")";
      if (onDone) onDone(response);
    });
    return ++_last;
  }
  void Cancel(WebRequestHandle) override {}

 private:
  FrameScheduler& _scheduler;
  WebRequestHandle _last = 0;
};

}  // namespace

// What the worker converts with: the constructor and the same store, cipher and bulk import that
// `crosswise-author bulk-daily` runs on, driven by the worker's own frame scheduler.
struct OfflineDailyContent::Tools {
  // Loads the lexicon and the cipher keys, and may throw; Run() catches that and reports it.
  explicit Tools(const OfflineDailyContentSettings& settings)
      : lexicon(Lexicon::Load(settings.lexiconFile.empty() ? Lexicon::DefaultPath() : settings.lexiconFile)),
        generator(*lexicon),
        cipher(CipherKeys::Load(settings.assetsDir.string())) {}

  // The order of these members is part of the design: each is built from ones above it. The
  // generator refers to the lexicon, the store to the scheduler, web client, cipher and both
  // variables, and the controller to the store. Moving a line up could hand out a reference to
  // something not yet constructed.
  std::unique_ptr<Lexicon> lexicon;
  CrosswordGenerator generator;
  FrameScheduler scheduler;
  NoDownloads web{scheduler};
  OrbynUtility_Encryption cipher;
  LoadingAnimation status;
  // This variable and the next are the worker's own, so filling its store does not touch the ones
  // the game holds.
  StringVariable urlHash{scheduler, StringVariable::Config{.key = "offline_daily_url_hash"}};
  CachedRemoteLevelsVariable record{scheduler, CachedRemoteLevelsVariable::Config{.key = "offline_daily_record"}};
  RemoteLevelsSystem store{scheduler, web, cipher, nullptr, urlHash, record, RemoteLevelsSettings{}};
  DataContainersController controller{store, cipher, status};
};

OfflineDailyContent::OfflineDailyContent(FrameScheduler& scheduler, RemoteLevelsSystem& remoteLevels,
                                         OfflineDailyContentSettings settings)
    : _scheduler(scheduler), _remoteLevels(remoteLevels), _settings(std::move(settings)) {
  if (_settings.bundledTree.empty()) _settings.bundledTree = DataRoot::Content();
}

// Must run on the thread that steps the game's scheduler. Callbacks already posted there hold
// their own copy of the alive flag and turn into no-ops once it is false. The stop flag makes the
// worker leave its loops, and the join keeps this object in existence until the worker has let go
// of it.
OfflineDailyContent::~OfflineDailyContent() {
  *_alive = false;
  _stop = true;
  if (_dayCheck) _scheduler.Kill(_dayCheck);
  if (_worker.joinable()) _worker.join();
}

std::optional<std::string> OfflineDailyContent::Prepare() {
  const fs::path tree = TreeDirectory();
  std::error_code ec;
  if (!fs::exists(tree / "Config.json", ec)) {
    std::string error;
    if (fs::exists(tree, ec)) {
      // A tree without a catalogue is not one the game made; keep it aside rather than lose it.
      fs::path aside = tree;
      aside += ".old";
      fs::remove_all(aside, ec);
      fs::rename(tree, aside, ec);
      if (ec) {
        Log("Offline content: cannot move aside " + tree.string() + ": " + ec.message(), LogSeverity::Error);
        return std::nullopt;
      }
    }
    if (!CopyTree(_settings.bundledTree, tree, &error)) {
      Log("Offline content: " + error, LogSeverity::Error);
      return std::nullopt;
    }
    if (!fs::exists(tree / "Config.json", ec) &&
        !FileStore::WriteAtomic(tree / "Config.json", RemoteLevelsConfig{}.ToJsonText(), &error)) {
      Log("Offline content: " + error, LogSeverity::Error);
      return std::nullopt;
    }
    Log("Offline content: seeded " + tree.string() + " from " + _settings.bundledTree.string(), LogSeverity::Info);
  } else {
    std::string error;
    if (!ReadCatalogue(tree, &error) && !RepairCatalogue(tree, error)) return std::nullopt;
    MergeBundled(_settings.bundledTree, tree);
  }
  return FileUrl(tree);
}

// Launches one fill for the given day. A call during a running fill is ignored; after a finished
// one the old thread is joined first, because assigning to a joinable std::thread ends the
// program.
void OfflineDailyContent::Start(const DateTime& today) {
  if (_worker.joinable()) {
    if (!Finished()) return;
    _worker.join();
  }
  {
    std::lock_guard lock(_mutex);
    // Only these two fields start over. Counts, ids and the last error add up over the fills of
    // one run.
    _report.finished = false;
    _report.todayStoredAfter.reset();
  }
  // Set only when a fill really starts. An ignored call leaves the old day in place, which is how
  // WatchTheDay() notices that it has to try again.
  _windowDay = today;
  _startedAt = std::chrono::steady_clock::now();
  // Asked here and passed on as a copy, so the worker does not call back into the game for it.
  std::vector<std::string> inUse = _settings.idsInUse ? _settings.idsInUse() : std::vector<std::string>{};
  _worker = std::thread([this, today, inUse = std::move(inUse)]() mutable { Run(today, std::move(inUse)); });
  // Starts the day check once. _dayCheck stays set from then on, so the restarts made by the check
  // itself do not add a second chain of timers.
  if (!_dayCheck && _settings.dayCheckSeconds > 0.0) WatchTheDay();
}

// A timer that sets itself again after each look. If the window was built for 3 May and a look
// finds 4 May, a new fill starts. The comparison is for any difference, so a clock set back moves
// the window too.
void OfflineDailyContent::WatchTheDay() {
  auto alive = _alive;
  _dayCheck = _scheduler.CallAfter(_settings.dayCheckSeconds, [this, alive] {
    if (!*alive) return;
    const DateTime today = GameTimeSystem::Today();
    if (today != _windowDay) Start(today);  // a fill still running: the next look tries again
    WatchTheDay();
  });
}

OfflineDailyReport OfflineDailyContent::Report() const {
  std::lock_guard lock(_mutex);
  return _report;
}

// Today first, then outwards with the coming day ahead of the past one. For the 10th and
// windowDays 2 the order is 10, 11, 9, 12, 8. The result has 2 * windowDays + 1 days, so the
// nearest days are ready if the fill is cut short.
std::vector<DateTime> OfflineDailyContent::WindowOrder(const DateTime& today, int windowDays) {
  std::vector<DateTime> days{today};
  for (int i = 1; i <= windowDays; ++i) {
    days.push_back(today.AddDays(i));
    days.push_back(today.AddDays(-i));
  }
  return days;
}

std::string OfflineDailyContent::DailyFileName(const DateTime& date, DailyChallengeType type) {
  GenerateOptions options;
  options.kind = KindOf(type);
  options.date = date.Format("yyyy-MM-dd");
  return CrosswordGenerator::FileName(options, 0);
}

std::vector<std::string> OfflineDailyContent::PruneOldDays(const DateTime& today,
                                                           const std::vector<std::string>& inUse) {
  const fs::path tree = TreeDirectory();
  std::string error;
  std::optional<RemoteLevelsConfig> own = ReadCatalogue(tree, &error);
  if (!own) return {};
  // What the build ships is never the device's to remove, whatever its date.
  std::error_code ec;
  std::optional<RemoteLevelsConfig> shipped;
  if (fs::exists(_settings.bundledTree / "Config.json", ec)) {
    shipped = ReadCatalogue(_settings.bundledTree, &error);
    if (!shipped) {
      Log("Offline content: nothing pruned: " + error, LogSeverity::Error);
      return {};
    }
  }
  auto isShipped = [&](const std::string& category, const std::string& id) {
    const RemoteLevelPack* daily = shipped ? shipped->Container.Find(RemoteLevelsConstants::TYPE_DAILY) : nullptr;
    const RemoteLevelCategory* listed = daily ? daily->Category.Find(category) : nullptr;
    return listed && std::any_of(listed->Level.begin(), listed->Level.end(),
                                 [&](const RemoteLevel& l) { return l.Id == id; });
  };
  const DateTime firstDay = today.AddDays(-_settings.windowDays);
  std::vector<DateTime> kept;
  {
    std::lock_guard lock(_mutex);
    kept = _keptDays;
  }
  RemoteLevelPack* daily = own->Container.Find(RemoteLevelsConstants::TYPE_DAILY);
  if (!daily) return {};
  std::vector<std::string> pruned;
  std::vector<fs::path> files;
  for (auto& [category, levels] : daily->Category.entries) {
    std::erase_if(levels.Level, [&](const RemoteLevel& level) {
      // Daily ids read yyyy_MM_dd_Kind; anything else is not one the device builds.
      int year = 0, month = 0, day = 0;
      char kind[16] = {};
      if (std::sscanf(level.Id.c_str(), "%4d_%2d_%2d_%15s", &year, &month, &day, kind) != 4) return false;
      if (month < 1 || month > 12 || day < 1 || day > 31) return false;
      if (DateTime::FromCivil(year, month, day) >= firstDay) return false;
      if (std::find(kept.begin(), kept.end(), DateTime::FromCivil(year, month, day)) != kept.end()) return false;
      if (isShipped(category, level.Id)) return false;
      if (std::find(inUse.begin(), inUse.end(), level.Id) != inUse.end()) return false;
      pruned.push_back(level.Id);
      files.push_back(tree / RemoteLevelsConstants::TYPE_DAILY / category / (level.Id + ".json"));
      return true;
    });
  }
  if (pruned.empty()) return {};
  std::erase_if(daily->Category.entries, [](const auto& entry) { return entry.second.Level.empty(); });
  // The catalogue goes first: a stop between the two steps leaves unlisted files, never a
  // listed crossword without its file.
  if (!FileStore::WriteAtomic(tree / "Config.json", own->ToJsonText(), &error)) {
    Log("Offline content: nothing pruned: " + error, LogSeverity::Error);
    return {};
  }
  for (const fs::path& file : files) {
    fs::remove(file, ec);
    if (fs::is_empty(file.parent_path(), ec)) fs::remove(file.parent_path(), ec);
  }
  Log("Offline content: " + std::to_string(pruned.size()) + " past daily crossword(s) removed", LogSeverity::Info);
  return pruned;
}

void OfflineDailyContent::Run(DateTime today, std::vector<std::string> inUse) {
  auto finish = [this](const std::string& error) {
    std::lock_guard lock(_mutex);
    if (!error.empty()) _report.error = error;
    _report.finished = true;
  };
  if (std::vector<std::string> pruned = PruneOldDays(today, inUse); !pruned.empty()) {
    {
      std::lock_guard lock(_mutex);
      _report.prunedIds.insert(_report.prunedIds.end(), pruned.begin(), pruned.end());
    }
    auto alive = _alive;
    _scheduler.Post([this, alive] {
      if (*alive) Resync();
    });
  }
  // The constructor and its lexicon are loaded only once a crossword is missing, and released
  // when the fill ends: a start with the whole window on the device builds nothing.
  std::unique_ptr<Tools> tools;
  std::string error;
  std::vector<DateTime> window = WindowOrder(today, _settings.windowDays);
  std::vector<DateTime> rest(window.begin() + 1, window.end());
  if (FillBatch(tools, {today}, true, &error) && FillBatch(tools, rest, false, &error)) FillRequested(tools, &error);
  tools.reset();
  finish(error);
}

std::unique_ptr<OfflineDailyContent::Tools> OfflineDailyContent::MakeTools(std::string* error) {
  try {
    auto tools = std::make_unique<Tools>(_settings);
    tools->store.SetRemoteLevelsConfig(DataContainersController::LoadStartingCatalogue("", TreeDirectory()));
    tools->store.SetExportRoot(TreeDirectory());
    return tools;
  } catch (const std::exception& e) {
    Log(std::string("Offline content: no daily crosswords will be built: ") + e.what(), LogSeverity::Error);
    if (error) *error = e.what();
    return nullptr;
  }
}

bool OfflineDailyContent::FillRequested(std::unique_ptr<Tools>& tools, std::string* error) {
  for (;;) {
    std::vector<DateTime> days;
    {
      std::lock_guard lock(_mutex);
      days.swap(_requested);
    }
    if (days.empty()) return true;
    if (!FillBatch(tools, days, false, error)) return false;
  }
}

void OfflineDailyContent::RequestDays(const std::vector<DateTime>& days) {
  bool idle = false;
  {
    std::lock_guard lock(_mutex);
    for (const DateTime& day : days) {
      const DateTime date = day.Date();
      if (std::find(_keptDays.begin(), _keptDays.end(), date) != _keptDays.end()) continue;
      _keptDays.push_back(date);
      _requested.push_back(date);
    }
    idle = !_requested.empty() && (!_worker.joinable() || _report.finished);
  }
  if (!idle) return;  // the fill under way takes them at its end
  if (_worker.joinable()) _worker.join();
  {
    std::lock_guard lock(_mutex);
    _report.finished = false;
  }
  _worker = std::thread([this] {
    std::string error;
    std::unique_ptr<Tools> tools;
    FillRequested(tools, &error);
    tools.reset();
    std::lock_guard lock(_mutex);
    if (!error.empty()) _report.error = error;
    _report.finished = true;
  });
}

bool OfflineDailyContent::FillBatch(std::unique_ptr<Tools>& tools, const std::vector<DateTime>& days, bool today,
                                    std::string* error) {
  const fs::path folder = _settings.dataDir / "offline_daily";
  std::error_code ec;

  // Until the tools are made, the tree's own catalogue says what is there; a catalogue that
  // cannot be read here counts every day as missing, and making the tools reports why.
  std::optional<RemoteLevelsConfig> read;
  if (!tools) {
    try {
      read = DataContainersController::LoadStartingCatalogue("", TreeDirectory());
    } catch (const std::exception&) {
      read.reset();
    }
  }
  const std::optional<RemoteLevelsConfig>& catalogue = tools ? tools->store.GetRemoteLevelsConfig() : read;
  const RemoteLevelPack* daily = catalogue ? catalogue->Container.Find(RemoteLevelsConstants::TYPE_DAILY) : nullptr;
  std::vector<std::pair<DateTime, DailyChallengeType>> missing;
  for (const DateTime& day : days) {
    for (DailyChallengeType type : DailyKeys::kKindOrder) {
      const std::string category = DailyKeys::Category(day);
      const std::string id = RemoteLevelsSystem::DailyLevelId(day, type);
      const RemoteLevelCategory* listed = daily ? daily->Category.Find(category) : nullptr;
      bool present = false;
      if (listed)
        for (const RemoteLevel& level : listed->Level) present = present || level.Id == id;
      // A listed crossword whose file is gone is built again (and its version raised).
      if (present && fs::is_regular_file(TreeDirectory() / "Daily" / category / (id + ".json"), ec)) continue;
      missing.emplace_back(day, type);
    }
  }
  if (missing.empty()) return true;
  if (_stop) return false;
  if (!tools) {
    tools = MakeTools(error);
    if (!tools) return false;
  }

  fs::remove_all(folder, ec);
  int built = 0;
  for (const auto& [day, type] : missing) {
    if (_stop) return false;
    const std::string id = RemoteLevelsSystem::DailyLevelId(day, type);
    GenerateOptions options;
    options.kind = KindOf(type);
    options.date = day.Format("yyyy-MM-dd");
    options.outDir = folder;
    // A 15 x 15 takes seconds on a desktop core and a whole window of them minutes on a phone;
    // the days a device builds for itself are 13 x 13, which fill in a few milliseconds each.
    if (type != DailyChallengeType::Mini) options.size = kDeviceBuiltSide;
    try {
      (void)tools->generator.Generate(options);
      ++built;
    } catch (const std::exception& e) {
      Log("Offline content: no " + id + ": " + e.what(), LogSeverity::Error);
      std::lock_guard lock(_mutex);
      ++_report.failed;
      _report.error = e.what();
    }
  }
  if (built == 0) return true;

  std::optional<BulkImportResult> result;
  {
    std::lock_guard importing(ImportMutex());
    tools->controller.BulkImportPath = folder.string();
    tools->controller.SaveBulkData(RemoteLevelType::Daily, "", [&](const BulkImportResult& r) { result = r; });
    RunUntil(tools->scheduler, [&] { return result.has_value() || _stop; });
  }
  fs::remove_all(folder, ec);
  if (!result) return false;
  {
    std::lock_guard lock(_mutex);
    _report.generated += static_cast<int>(result->storedIds.size());
    _report.storedIds.insert(_report.storedIds.end(), result->storedIds.begin(), result->storedIds.end());
    if (!result->ok) {
      _report.error = result->error;
      _report.failed += built - static_cast<int>(result->storedIds.size());
    }
    if (today)
      _report.todayStoredAfter =
          std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - _startedAt);
  }
  if (!result->ok) Log("Offline content: the daily import stopped: " + result->error, LogSeverity::Error);
  Log("Offline content: " + std::to_string(result->storedIds.size()) + " daily crossword(s) added to the catalogue",
      LogSeverity::Info);
  auto alive = _alive;
  _scheduler.Post([this, alive] {
    if (*alive) Resync();
  });
  return true;
}

void OfflineDailyContent::Resync() { _remoteLevels.Resync(); }

}  // namespace cw
