/*
 * Keeps the device's crossword cache in step with the content server and reads crosswords back
 * from it. Routines on the scheduler fetch the catalogue, merge it into the persisted record and
 * download what the record does not mark as cached, one crossword at a time within each pass. A
 * download is checked, written to disk and only then marked; saves of the record may be put off to
 * limit writes. Readers choose through the record between the cached and the shipped file.
 * Initialize has to come before Resync. The export methods write level files and their catalogue.
 */
#include "levels/RemoteLevelsSystem.h"

#include <openssl/evp.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

#include "framework/AbstractLogger.h"
#include "framework/CustomAnalyticsShortcuts.h"
#include "framework/Facade.h"
#include "framework/time/GameTimeSystem.h"
#include "platform/files/DataRoot.h"
#include "model/DailyKeys.h"
#include "model/LevelValidation.h"

namespace cw {

namespace fs = std::filesystem;

namespace {

// Used under the persistent data path and under the resources path alike. With another name the
// cache folder is not found at start-up, so the record goes back to its default and the crosswords
// are downloaded again.
constexpr const char* kCacheFolder = "remote_levels";

void Log(const std::string& message, LogSeverity severity) {
  RemoteLevelsLogger::Log([&] { return message; }, severity);
}

// Percent-encodes one path segment, so category or id texts with spaces or other characters
// still make a valid address (servers and file:// decode them back to the file name).
std::string EscapeSegment(std::string_view segment) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(segment.size());
  for (char ch : segment) {
    auto c = static_cast<unsigned char>(ch);
    // The characters a URL segment may carry as they are. Other bytes are escaped one by one, so a
    // space becomes %20 and a two-byte UTF-8 character becomes two escapes.
    bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                      c == '.' || c == '_' || c == '~';
    if (unreserved) {
      out.push_back(ch);
    } else {
      out.push_back('%');
      out.push_back(kHex[c >> 4]);
      out.push_back(kHex[c & 0xF]);
    }
  }
  return out;
}

}  // namespace

// Shared by the waiting routine and the web client's callback. The callback keeps it alive, so a
// reply that comes after the routine was killed still has somewhere to go.
struct RemoteLevelsSystem::PendingRequest {
  bool done = false;
  WebResponse response;
  WebRequestHandle handle = 0;
};

// The same arrangement for a file write: the callback leaves the outcome here for the waiting
// routine.
struct RemoteLevelsSystem::PendingWrite {
  bool done = false;
  bool ok = false;
  std::string error;
};

RemoteLevelsSystem::RemoteLevelsSystem(FrameScheduler& scheduler, IWebClient& webClient,
                                       OrbynUtility_Encryption& encryption, StringVariable* rootPath,
                                       StringVariable& cachedUrlHash, CachedRemoteLevelsVariable& cachedLevels,
                                       RemoteLevelsSettings settings)
    : _OrbynSystem("RemoteLevelsSystem", scheduler),
      _webClient(webClient),
      _encryption(encryption),
      _remoteLevelsRootPath(rootPath),
      _cachedUrlHash(cachedUrlHash),
      _cachedLevels(cachedLevels),
      _settings(std::move(settings)) {
  // StartUp uses size() - 1 of this list to pick the last interval, so it must not be empty.
  if (_settings.retryIntervals.empty()) _settings.retryIntervals = {10};
}

// Clears the shared flag first, so an export write that finishes later does nothing, then writes a
// put-off record save that would otherwise be lost. The routines use this object's members, so
// they have to end before it does.
RemoteLevelsSystem::~RemoteLevelsSystem() {
  *_alive = false;
  FlushRecordSave();
  if (_startUp) _scheduler.Kill(_startUp);
  if (_resync) _scheduler.Kill(_resync);
  for (RoutineHandle child : _children) _scheduler.Kill(child);
  // Only requests still waiting for a reply are cancelled.
  for (const auto& weak : _requests)
    if (auto pending = weak.lock(); pending && !pending->done) _webClient.Cancel(pending->handle);
}

std::string RemoteLevelsSystem::DefaultContentRoot() { return FileUrl(DataRoot::Content()); }

void RemoteLevelsSystem::Initialize() {
  if (_started) {
    Log("RemoteLevelsSystem - start-up already running; ignored", LogSeverity::Warning);
    return;
  }
  _OrbynSystem::Initialize();
  // Without an address nothing can be fetched, yet the system reports itself initialized so that
  // whoever waits for it goes on. `_started` stays false, so Resync is refused as well.
  if (!_remoteLevelsRootPath || _remoteLevelsRootPath->Value().empty()) {
    Log("ConfigPath variable not assigned or empty!", LogSeverity::Error);
    MarkInitialized();
    return;
  }
  _started = true;
  _backgroundDone = false;
  // Made by the first Initialize that gets here and kept through Reset, so writes already queued
  // keep their store.
  if (!_cacheFiles)
    _cacheFiles = std::make_unique<FileStore>(_settings.persistentDataPath,
                                              [this](std::function<void()> fn) { _scheduler.Post(std::move(fn)); });
  _startUp = _scheduler.Start(StartUp());
}

// Ends the running routines so that a later Initialize can begin afresh. Parents and children go
// together: a parent waits for its child to be no longer running, so killing only the children
// would let it go on as if they had finished. Requests on their way are not cancelled; their
// replies are just not read.
void RemoteLevelsSystem::Reset() {
  FlushRecordSave();
  // With no last save known, the next SaveRecordSoon writes at once.
  _lastRecordSave.reset();
  if (_startUp) _scheduler.Kill(_startUp);
  _startUp = 0;
  for (RoutineHandle child : _children) _scheduler.Kill(child);
  _children.clear();
  if (_resync) _scheduler.Kill(_resync);
  _resync = 0;
  _resyncAgain = false;
  _catalogueMerged = false;
  _started = false;
  _backgroundDone = false;
  _OrbynSystem::Reset();
}

// Starts a child routine and returns the test its parent waits on, true once the child has
// finished or was killed. The handle is kept so that Reset and the destructor can end the child
// too; handles of ended routines are dropped on each call to keep the list short.
std::function<bool()> RemoteLevelsSystem::Run(Routine routine) {
  std::erase_if(_children, [this](RoutineHandle h) { return !_scheduler.IsRunning(h); });
  RoutineHandle handle = _scheduler.Start(std::move(routine));
  _children.push_back(handle);
  return [this, handle] { return !_scheduler.IsRunning(handle); };
}

std::shared_ptr<RemoteLevelsSystem::PendingRequest> RemoteLevelsSystem::SendWebRequestAsync(WebRequest request) {
  auto pending = std::make_shared<PendingRequest>();
  // The response is stored before `done` is set, since `done` is what the waiting routine tests.
  // The callback holds no pointer to this object, so it may run after the object is gone.
  pending->handle = _webClient.Send(std::move(request), [pending](const WebResponse& response) {
    pending->response = response;
    pending->done = true;
  });
  std::erase_if(_requests, [](const std::weak_ptr<PendingRequest>& weak) {
    auto p = weak.lock();
    return !p || p->done;
  });
  _requests.push_back(pending);
  return pending;
}

// The start-up order matters and is easy to break: the catalogue (with retries when offline),
// the address check that may wipe the cache, the merge, today's three dailies (then the game may
// start), the rest of the daily window alternating forwards and backwards, and only then the
// rest of the record.
// Awaiters are named locals throughout: GCC 12 mishandles the destruction of a temporary awaiter
// that owns a std::function (a co_await Until{...} with a capturing lambda crashes).
Routine RemoteLevelsSystem::StartUp() {
  // Shared with the child routine, which reports through it whether a catalogue arrived.
  auto received = std::make_shared<bool>(false);
  {
    Until wait{Run(DownloadConfigFileAsync(_settings.configTimeoutSeconds, received))};
    co_await wait;
  }
  if (!*received) {
    Log("Config not received! Try start in offline mode!", LogSeverity::Error);
    // The game may go on with the crosswords the device holds, while this routine keeps asking for
    // the catalogue.
    MarkInitialized();
    for (std::size_t attempt = 0; !*received; ++attempt) {
      // The last interval repeats: with {5, 10, 30} the waits are 5, 10, 30, 30 and so on.
      std::size_t slot = std::min(attempt, _settings.retryIntervals.size() - 1);
      co_await Seconds{static_cast<double>(_settings.retryIntervals[slot])};
      {
        // 0.0 selects the stall timeout in place of the start-up one; the system is already marked
        // initialized, so a slow answer holds nobody up.
        Until wait{Run(DownloadConfigFileAsync(0.0, received))};
        co_await wait;
      }
    }
  }

  const std::string url = GetURL("Config");
  const std::string currentHash = GetHash(url);
  const std::string storedHash = _cachedUrlHash.Value();
  // With no hash stored there is no earlier address to differ from, so the cache is kept.
  const bool differentUrls = !storedHash.empty() && storedHash != currentHash;
  Log("Url: " + url + ", differentUrls: " + (differentUrls ? "True" : "False") + ", currentHash: " + currentHash +
          ", storedHash: " + storedHash,
      LogSeverity::Info);

  const fs::path cacheDirectory = CacheDirectory();
  if (differentUrls) {
    std::error_code ec;
    fs::remove_all(cacheDirectory, ec);
    if (ec) Log("Failed to delete cached levels directory! " + ec.message(), LogSeverity::Error);
  }
  std::error_code ec;
  // The folder is missing on a first run, after the wipe above, or when something else removed it.
  // The marks in the record then speak of files that are gone, so the record goes back to its
  // default before the merge.
  if (!fs::exists(cacheDirectory, ec)) {
    fs::create_directories(cacheDirectory, ec);
    if (ec)
      Log("Cannot create the cached levels directory " + cacheDirectory.string() + ": " + ec.message(),
          LogSeverity::Error);
    _cachedLevels.MutableValue() = _cachedLevels.DefaultValue();
    _cachedLevels.ForceSerialize();
  }

  // The hash is stored after the merge. If the game ends in between, the next start still sees a
  // different address and repeats the work; stored first, old marks could pass for files from the
  // new address.
  SyncCachedLevelsVariable(differentUrls);
  _cachedUrlHash.SetValue(currentHash);
  _cachedUrlHash.ForceSerialize();

  // Lets a waiting ResyncRoutine go on, as the wipe and the first merge are over.
  _catalogueMerged = true;

  {
    Until wait{Run(CacheDailyWindow([this] { MarkInitialized(); }))};
    co_await wait;
  }
  {
    Until wait{Run(CacheRemainingLevels())};
    co_await wait;
  }
  // The last downloads may still be waiting for their put-off save.
  FlushRecordSave();
  _backgroundDone = true;
}

// Goes outward from today: with a window of 2 the days are 0, +1, -1, +2, -2. The date is read
// once, so a pass that runs over midnight keeps its centre. onTodayDone runs after today's
// crosswords have been tried, whether or not they arrived.
Routine RemoteLevelsSystem::CacheDailyWindow(std::function<void()> onTodayDone) {
  const DateTime today = GameTimeSystem::Now();
  for (int i = 0; i <= DailyKeys::kWindowDays; ++i) {
    for (DailyChallengeType type : DailyKeys::kKindOrder) {
      Until wait{Run(CacheDailyLevels(today.AddDays(i), EnumName(type)))};
      co_await wait;
    }
    // Today has no backward counterpart, so the rest of the round is skipped for it.
    if (i == 0) {
      if (onTodayDone) onTodayDone();
      continue;
    }
    for (DailyChallengeType type : DailyKeys::kKindOrder) {
      Until wait{Run(CacheDailyLevels(today.AddDays(-i), EnumName(type)))};
      co_await wait;
    }
    // Yesterday and tomorrow first, then the player's own packs, before the days further off.
    // (Looked at first: every wait takes a frame, and frames are slow while the game is idle.)
    if (!PacksFirstToFetch().empty()) {
      Until wait{Run(CachePacksFirst())};
      co_await wait;
    }
  }
}

// Copies the ids instead of pointing into the record, since the caller waits between downloads and
// a merge may move the entries meanwhile. Without a `_packsFirst` function the list is empty.
std::vector<std::pair<std::string, std::string>> RemoteLevelsSystem::PacksFirstToFetch() const {
  std::vector<std::pair<std::string, std::string>> work;
  if (!_packsFirst) return work;
  const std::string type(EnumName(RemoteLevelType::ThemedPack));
  for (const std::string& categoryId : _packsFirst())
    if (const CachedRemoteLevelCategory* category = _cachedLevels.FindCategory(type, categoryId))
      for (const CachedRemoteLevel& level : category->Levels)
        if (!level.IsCached) work.emplace_back(categoryId, level.Id);
  return work;
}

Routine RemoteLevelsSystem::CachePacksFirst() {
  const std::string type(EnumName(RemoteLevelType::ThemedPack));
  for (auto& [categoryId, id] : PacksFirstToFetch()) {
    // Looked up anew for each id, because another pass may have fetched it while this one waited.
    const CachedRemoteLevelCategory* category = _cachedLevels.FindCategory(type, categoryId);
    const CachedRemoteLevel* level = category ? category->FindLevel(id) : nullptr;
    if (!level || level->IsCached) continue;
    Until wait{Run(CacheLevel(type, categoryId, std::move(id)))};
    co_await wait;
  }
}

// The list is taken first; each entry is looked at again right before its download, since the
// record may have changed meanwhile.
Routine RemoteLevelsSystem::CacheRemainingLevels() {
  struct Entry {
    std::string type, category, id;
  };
  std::vector<Entry> work;
  for (const auto& [type, categories] : _cachedLevels.Value())
    for (const CachedRemoteLevelCategory& category : categories) {
      // A category whose levels are all cached or shipped has nothing to fetch.
      if (category.IsCached()) continue;
      for (const CachedRemoteLevel& level : category.Levels)
        if (!level.IsCached) work.push_back({type, category.Id, level.Id});
    }
  for (Entry& entry : work) {
    const CachedRemoteLevelCategory* category = _cachedLevels.FindCategory(entry.type, entry.category);
    const CachedRemoteLevel* level = category ? category->FindLevel(entry.id) : nullptr;
    if (!level || level->IsCached) continue;
    {
      Until wait{Run(CacheLevel(std::move(entry.type), std::move(entry.category), std::move(entry.id)))};
      co_await wait;
    }
  }
}

void RemoteLevelsSystem::Resync() {
  if (!_started) {
    Log("RemoteLevelsSystem - resync before start-up; ignored", LogSeverity::Warning);
    return;
  }
  // Requests made during a pass are folded together: however many come, one more pass follows the
  // current one.
  if (Resyncing()) {
    _resyncAgain = true;
    return;
  }
  _resync = _scheduler.Start(ResyncRoutine());
}

bool RemoteLevelsSystem::Resyncing() const { return _resync && _scheduler.IsRunning(_resync); }

// Runs beside the start-up sequence once that has merged its catalogue, so the cache is never
// wiped under it; a crossword both want is fetched by whichever comes first and skipped by the
// other once it is marked cached.
Routine RemoteLevelsSystem::ResyncRoutine() {
  {
    Until wait{[this] { return _catalogueMerged; }};
    co_await wait;
  }
  do {
    // Cleared at the start of the pass, so a request that comes at any point during it leads to
    // another pass.
    _resyncAgain = false;
    auto received = std::make_shared<bool>(false);
    {
      Until wait{Run(DownloadConfigFileAsync(_settings.configTimeoutSeconds, received))};
      co_await wait;
    }
    if (!*received) {
      Log("RemoteLevelsSystem - resync: the catalogue was not received", LogSeverity::Error);
      // In a do-while loop this jumps to the condition, so a failed pass ends the routine unless
      // another resync was asked for meanwhile.
      continue;
    }
    // The address is compared only at start-up, so here a level is stale only through its version
    // or a missing cached mark.
    SyncCachedLevelsVariable(false);
    {
      // No action after today's crosswords: reporting the system ready is left to start-up.
      Until wait{Run(CacheDailyWindow({}))};
      co_await wait;
    }
    {
      Until wait{Run(CacheRemainingLevels())};
      co_await wait;
    }
    FlushRecordSave();
  } while (_resyncAgain);
}

// Downloads and reads the catalogue, and sets *result only when both worked. The caller has to
// look at it, since the routine ends in the same way after a failure.
Routine RemoteLevelsSystem::DownloadConfigFileAsync(double timeoutSeconds, std::shared_ptr<bool> result) {
  *result = false;
  WebRequest request;
  request.url = GetURL("Config");
  request.timeoutSeconds = timeoutSeconds > 0.0 ? timeoutSeconds : _settings.stallTimeoutSeconds;
  request.maxBodyBytes = _settings.maxCatalogueBytes ? _settings.maxCatalogueBytes() : 0;
  auto pending = SendWebRequestAsync(std::move(request));
  {
    Until wait{[pending] { return pending->done; }};
    co_await wait;
  }
  const WebResponse& response = pending->response;
  if (IsGetResponseError(response)) {
    Log("Exception downloading the config file: " + response.error, LogSeverity::Error);
    co_return;
  }
  try {
    // Read into a local first, so a catalogue that fails halfway leaves the one received earlier
    // in use.
    RemoteLevelsConfig config = RemoteLevelsConfig::FromJsonText(
        response.body, [](const std::string& what) { Log("Catalogue entry rejected: " + what, LogSeverity::Error); });
    _remoteLevelsConfig = std::move(config);
    Log("Config received!", LogSeverity::Info);
    *result = true;
  } catch (const std::exception& e) {
    Log(std::string("Exception deserializing the config file: ") + e.what(), LogSeverity::Error);
  }
}

Routine RemoteLevelsSystem::CacheDailyLevels(DateTime date, std::string_view suffix) {
  const std::string category = DailyKeys::Category(date);
  const std::string id = DailyKeys::LevelId(date, suffix);
  const CachedRemoteLevelCategory* cached = _cachedLevels.FindCategory(RemoteLevelsConstants::TYPE_DAILY, category);
  // A day the record does not list is no error; it is skipped without a log line, as is a category
  // with nothing left to fetch.
  if (!cached || cached->IsCached()) co_return;
  const CachedRemoteLevel* level = cached->FindLevel(id);
  if (!level || level->IsCached || level->IsLocal) co_return;
  {
    Until wait{Run(CacheLevel(std::string(RemoteLevelsConstants::TYPE_DAILY), category, id))};
    co_await wait;
  }
}

// Fetches one crossword: request, check, write, mark, save, pause. A step that fails logs and
// returns without marking the level, so a later sync can try again. The texts are taken by value
// because the routine may go on after its caller's arguments are gone.
Routine RemoteLevelsSystem::CacheLevel(std::string type, std::string category, std::string id) {
  if (!GetCachePath(id)) {
    Log("RemoteLevelsSystem - level id " + id + " is not a safe file name; not downloaded", LogSeverity::Error);
    co_return;
  }
  // Fetched once: the other pass waits for that download to end, then finds it cached (or, when
  // it failed, leaves it for the next sync rather than asking the server again at once).
  if (_downloading.contains(id)) {
    Until wait{[this, id] { return !_downloading.contains(id); }};
    co_await wait;
    co_return;
  }
  // Takes the id out again however the routine ends: at a co_return, after the final pause, or
  // when its frame is destroyed. An id left behind would keep every later pass for it waiting. The
  // id alone is enough, as the cache file is named by it without type or category.
  struct InFlight {
    std::set<std::string, std::less<>>& ids;
    std::string id;
    ~InFlight() { ids.erase(id); }
  } inFlight{_downloading, id};
  _downloading.insert(id);
  WebRequest request;
  // Type "Daily", category "2026_12" and id "2026_12_23_Classic" ask for
  // Daily/2026_12/2026_12_23_Classic.json under the root. The segments are escaped one by one so
  // that the slashes between them stay.
  request.url = GetURL(EscapeSegment(type) + "/" + EscapeSegment(category) + "/" + EscapeSegment(id));
  request.timeoutSeconds = _settings.stallTimeoutSeconds;
  request.maxBodyBytes = _settings.maxCrosswordBytes ? _settings.maxCrosswordBytes() : 0;
  // Kept for the log lines, since the request is moved away next.
  const std::string url = request.url;
  auto pending = SendWebRequestAsync(std::move(request));
  {
    Until wait{[pending] { return pending->done; }};
    co_await wait;
  }
  if (IsGetResponseError(pending->response)) {
    Log("RemoteLevelsSystem - level " + id + " not downloaded from " + url + " (" + pending->response.error +
            "): " + pending->response.body,
        LogSeverity::Error);
    co_return;
  }

  // Only a real crossword goes into the cache: a proxy's error page or a cut-off file would
  // otherwise be marked cached and never fetched again.
  std::string body = std::move(pending->response.body);
  try {
    (void)ReadCrossword(body, _encryption);
  } catch (const std::exception& e) {
    Log("RemoteLevelsSystem - level " + id + " from " + url + " is not a crossword, not cached: " + e.what(),
        LogSeverity::Error);
    co_return;
  }

  // The pause runs from here: the synced write on the file worker takes about a millisecond that
  // the main thread spends waiting anyway, so it counts towards the pause instead of adding to it.
  const double pauseEnds = _scheduler.Time() + _settings.pauseAfterDownloadSeconds;
  auto write = std::make_shared<PendingWrite>();
  // The text is stored as it was received, with its words still enciphered; the deciphered copy
  // from the check above is thrown away.
  _cacheFiles->WriteAsync(std::string(kCacheFolder) + "/" + id + ".json", std::move(body),
                          [write](bool ok, const std::string& error) {
                            write->ok = ok;
                            write->error = error;
                            write->done = true;
                          });
  {
    Until wait{[write] { return write->done; }};
    co_await wait;
  }
  if (!write->ok) {
    Log("RemoteLevelsSystem - level " + id + " not cached: " + write->error, LogSeverity::Error);
    co_return;
  }
  Log("RemoteLevelsSystem - level " + id + " cached", LogSeverity::Info);
  // Searched only now, because a merge during the waits may have moved or replaced the entries.
  CachedRemoteLevelCategory* recordCategory = _cachedLevels.FindMutableCategory(type, category);
  CachedRemoteLevel* level = recordCategory ? recordCategory->FindLevel(id) : nullptr;
  if (!level) {
    Log("RemoteLevelsSystem - level " + id + " cached but no longer in the record of " + type + "/" + category,
        LogSeverity::Error);
    co_return;
  }
  // Marked only after the write has succeeded. If the game closes earlier, at worst an unmarked
  // file is left and fetched again, whereas a mark without its file would keep the crossword from
  // being fetched.
  level->IsCached = true;
  SaveRecordSoon();
  // Raised after the mark is set, so a listener that asks HasCachedLevel finds the crossword.
  OnLevelDownloaded.Invoke();
  // With a pause of 0.5 s and a write that took 0.1 s, 0.4 s are left. The id still counts as
  // downloading during this time.
  if (const double left = pauseEnds - _scheduler.Time(); left > 0.0) co_await Seconds{left};
}

// Writes the record at once instead of putting the save off, since a merge may change marks
// throughout it.
void RemoteLevelsSystem::SyncCachedLevelsVariable(bool differentUrls) {
  if (!_remoteLevelsConfig) return;
  MergeCatalogueIntoRecord(*_remoteLevelsConfig, _cachedLevels.MutableValue(), differentUrls);
  _cachedLevels.ForceSerialize();
}

// Spaces out the saves that downloads ask for. With an interval of 5 s, a last save at 100 and a
// call at 102, the save is put off by 100 + 5 - 102 = 3 s, and further calls until then join it.
void RemoteLevelsSystem::SaveRecordSoon() {
  // Dirty at once, each time, so a save-all before the interval ends (the game paused or closed)
  // writes it: a save of the record's set in between (another of its variables changed) cleans
  // the flag while this save is still put off.
  if (_pendingRecordSave) {
    _cachedLevels.MarkDirty();
    return;
  }
  const double now = _scheduler.Time();
  const double interval = _settings.recordSaveIntervalSeconds;
  if (!_lastRecordSave || interval <= 0.0 || now - *_lastRecordSave >= interval) {
    SaveRecordNow();
    return;
  }
  _cachedLevels.MarkDirty();
  _pendingRecordSave = _scheduler.CallAfter(*_lastRecordSave + interval - now, [this] {
    // Cleared before saving, so the next call can plan a new save and FlushRecordSave does not
    // take this one for still waiting.
    _pendingRecordSave = 0;
    SaveRecordNow();
  });
}

// Does now what the put-off save would have done later; with none waiting it writes nothing.
void RemoteLevelsSystem::FlushRecordSave() {
  if (!_pendingRecordSave) return;
  _scheduler.Kill(_pendingRecordSave);
  _pendingRecordSave = 0;
  SaveRecordNow();
}

void RemoteLevelsSystem::SaveRecordNow() {
  _cachedLevels.ForceSerialize();
  // The next put-off is counted from this time.
  _lastRecordSave = _scheduler.Time();
}

std::string RemoteLevelsSystem::GetURL(std::string_view path) const { return GetURL(RootPath(), path); }

// The path has to come escaped already, and the root without a closing slash: "root" and "Config"
// give "root/Config.json".
std::string RemoteLevelsSystem::GetURL(std::string_view root, std::string_view path) {
  return std::string(root) + "/" + std::string(path) + ".json";
}

fs::path RemoteLevelsSystem::CacheDirectory() const { return _settings.persistentDataPath / kCacheFolder; }

// nullopt refuses a name that could lead out of the folder, so callers have to test the result
// before they touch the disk.
std::optional<fs::path> RemoteLevelsSystem::GetCachePath(std::string_view id) const {
  if (!IsSafeLevelFileName(id)) return std::nullopt;
  return CacheDirectory() / (std::string(id) + ".json");
}

// The same flat layout as the cache, so a shipped crossword is found by its id alone.
std::optional<fs::path> RemoteLevelsSystem::GetResourcesPath(std::string_view id) const {
  if (!IsSafeLevelFileName(id)) return std::nullopt;
  return _settings.resourcesPath / kCacheFolder / (std::string(id) + ".json");
}

// Keeps the id up to its second underscore: "2026_12_23_Classic" gives "2026_12". An id with fewer
// than two underscores is returned whole.
std::string RemoteLevelsSystem::GetCategory(std::string_view id) {
  std::size_t first = id.find('_');
  if (first == std::string_view::npos) return std::string(id);
  std::size_t second = id.find('_', first + 1);
  if (second == std::string_view::npos) return std::string(id);
  return std::string(id.substr(0, second));
}

std::string RemoteLevelsSystem::DailyLevelId(const DateTime& date, DailyChallengeType type) {
  return DailyKeys::LevelId(date, type);
}

// SHA-256 as lowercase hex, 32 bytes giving 64 characters. StartUp compares it with the text an
// earlier run stored, so another hash or letter case would look like a new address and wipe the
// cache.
std::string RemoteLevelsSystem::GetHash(std::string_view url) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (EVP_Digest(url.data(), url.size(), digest, &length, EVP_sha256(), nullptr) != 1 || length != 32) {
    Log("Failed to get hash for url: " + std::string(url), LogSeverity::Error);
    return "";
  }
  static constexpr char kHex[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(64);
  for (unsigned int i = 0; i < length; ++i) {
    hex.push_back(kHex[digest[i] >> 4]);
    hex.push_back(kHex[digest[i] & 0xF]);
  }
  return hex;
}

// Puts the five main keys first in a fixed order, then the others as the dictionary orders them;
// ordered_json keeps that order in the file. A main key the dictionary lacks is left out.
nlohmann::ordered_json RemoteLevelsSystem::LevelFileJson(const LevelDictionary& dict) {
  nlohmann::ordered_json json = nlohmann::ordered_json::object();
  auto put = [&](const std::string& key, const LevelDictionaryValue& value) {
    if (const auto* text = std::get_if<std::string>(&value))
      json[key] = *text;
    else
      json[key] = std::get<long long>(value);
  };
  for (const char* key : {"Id", "C", "W", "H", "G"})
    if (auto it = dict.find(key); it != dict.end()) put(it->first, it->second);
  for (const auto& [key, value] : dict)
    if (!json.contains(key)) put(key, value);
  return json;
}

// Used on downloads before they are cached and on files when they are read, so what enters the
// cache is held to the same rules when it is played. Problems leave as exceptions, and the result
// is deciphered.
LevelData RemoteLevelsSystem::ReadCrossword(std::string_view text, OrbynUtility_Encryption& encryption) {
  nlohmann::json json;
  try {
    json = nlohmann::json::parse(text);
  } catch (const nlohmann::json::exception& e) {
    throw std::runtime_error(std::string("not JSON: ") + e.what());
  }
  if (!json.is_object()) throw std::runtime_error("not a JSON object");
  LevelDictionary dict = LevelDictionaryFromJson(json);
  // Checked one by one before the conversion, so the error names the key that is missing.
  for (const char* key : {"Id", "C", "W", "H", "G"})
    if (!dict.count(key)) throw std::runtime_error(std::string("the key \"") + key + "\" is missing");
  LevelData level;
  level.FromDictionary(dict);
  // The size first: nothing of a board the game cannot build is deciphered, laid or offered.
  if (std::optional<std::string> size = LevelValidation::GridSizeProblem(level.W, level.H))
    throw std::runtime_error(*size);
  if (level.G.empty()) throw std::runtime_error("no words blob");
  // Deciphered into a second object, because the check for playability and the caller both need
  // the words, not the blob.
  LevelData deciphered(level, encryption);
  LevelValidation::RequirePlayable(deciphered);
  return deciphered;
}

// Turns a failure into nullopt with a log line: a missing file is a warning, a file that cannot be
// read as a crossword is an error.
std::optional<LevelData> RemoteLevelsSystem::ReadLevelFile(const fs::path& path, std::string_view id) {
  std::optional<std::string> text = FileStore::ReadFile(path);
  if (!text) {
    Log("RemoteLevelsSystem - no file for level " + std::string(id) + " at " + path.string(), LogSeverity::Warning);
    return std::nullopt;
  }
  try {
    return ReadCrossword(*text, _encryption);
  } catch (const std::exception& e) {
    Log("RemoteLevelsSystem - level " + std::string(id) + " at " + path.string() + " cannot be read: " + e.what(),
        LogSeverity::Error);
    return std::nullopt;
  }
}

void RemoteLevelsSystem::SendLevelError(RemoteLevelType type, std::string_view category, std::string_view id) const {
  // The reason separates two cases: "not_loaded" when the device is online, "not_downloaded" when
  // it is offline.
  bool online = Facade::Instance().Execute<bool>(ConnectivityCommands::HasInternet);
  CustomAnalyticsShortcuts::LogEvent(
      "level_error",
      {Parameter("reason", online ? "not_loaded" : "not_downloaded"), Parameter("level_id", std::string(id)),
       Parameter("level_category", std::string(category)), Parameter("level_type", std::string(EnumName(type)))});
}

// The record decides first: an id it does not list is reported to analytics and gives nothing,
// even when a file of that name is on the disk. A listed one is read from the resources when
// marked local, otherwise from the cache, with the resources as the second choice.
std::optional<LevelData> RemoteLevelsSystem::GetLevelData(RemoteLevelType type, std::string_view category,
                                                          std::string_view id) {
  const CachedRemoteLevelCategory* cached = _cachedLevels.FindCategory(EnumName(type), category);
  const CachedRemoteLevel* level = cached ? cached->FindLevel(id) : nullptr;
  if (!level) {
    SendLevelError(type, category, id);
    return std::nullopt;
  }
  std::optional<fs::path> path = level->IsLocal ? GetResourcesPath(id) : GetCachePath(id);
  if (!path) return std::nullopt;
  // A shipped crossword whose newer version has not arrived yet is still the shipped one.
  std::error_code ec;
  if (!level->IsLocal && !fs::is_regular_file(*path, ec))
    if (std::optional<fs::path> shipped = GetResourcesPath(id); shipped && fs::is_regular_file(*shipped, ec))
      path = shipped;
  return ReadLevelFile(*path, id);
}

// Fits ids whose category is their first two parts, as in "2026_12_23_Classic". For other ids the
// category has to be passed.
std::optional<LevelData> RemoteLevelsSystem::GetLevelData(RemoteLevelType type, std::string_view id) {
  return GetLevelData(type, GetCategory(id), id);
}

// Does not ask the record, so it also reads a file the catalogue does not list. The cached file
// goes before the shipped one.
std::optional<LevelData> RemoteLevelsSystem::GetDebugLevelData(std::string_view id) {
  std::optional<fs::path> cache = GetCachePath(id);
  std::error_code ec;
  if (cache && fs::is_regular_file(*cache, ec)) return ReadLevelFile(*cache, id);
  std::optional<fs::path> resource = GetResourcesPath(id);
  if (!resource) return std::nullopt;
  return ReadLevelFile(*resource, id);
}

// Tricky: a crossword not marked cached may still be on the device. The catalogue raised its
// version and the new file has not arrived (the server failed, or is still to be asked), so the
// record says "fetch it again"; the older file stays where it was until a new one is verified and
// written over it, and until then it is the one played. A server fault never takes away content
// the device holds.
bool RemoteLevelsSystem::HasCachedLevel(RemoteLevelType type, std::string_view category, std::string_view id) const {
  const CachedRemoteLevelCategory* cached = _cachedLevels.FindCategory(EnumName(type), category);
  const CachedRemoteLevel* level = cached ? cached->FindLevel(id) : nullptr;
  if (!level) return false;
  // A local mark is enough without a look at the disk. Other levels need a file in one of the two
  // places GetLevelData reads from; the two methods have to agree, or a crossword would be offered
  // and then not open.
  if (level->IsLocal) return true;
  std::error_code ec;
  for (const std::optional<fs::path>& path : {GetCachePath(id), GetResourcesPath(id)})
    if (path && fs::is_regular_file(*path, ec)) return true;
  return false;
}

bool RemoteLevelsSystem::HasCachedLevel(RemoteLevelType type, const DateTime& date,
                                        DailyChallengeType dailyType) const {
  return HasCachedLevel(type, DailyKeys::Category(date), DailyLevelId(date, dailyType));
}

// Answers from the persisted record, so it also works before a catalogue arrives. An unknown
// category gives an empty list.
std::vector<std::string> RemoteLevelsSystem::GetLevelIdsForCategory(RemoteLevelType type,
                                                                    std::string_view category) const {
  const CachedRemoteLevelCategory* cached = _cachedLevels.FindCategory(EnumName(type), category);
  return cached ? cached->GetLevelIds() : std::vector<std::string>{};
}

// Answers from the catalogue in memory, in its own order, and not from the record, so the list is
// empty until there is one.
std::vector<std::string> RemoteLevelsSystem::GetCategoriesForLevelType(RemoteLevelType type) const {
  std::vector<std::string> ids;
  if (!_remoteLevelsConfig) return ids;
  const RemoteLevelPack* pack = _remoteLevelsConfig->Container.Find(EnumName(type));
  if (!pack) return ids;
  for (const auto& [id, category] : pack->Category.entries) ids.push_back(id);
  return ids;
}

// Waits for the writes under the old root before that store is replaced, so no export is cut off
// by the change.
void RemoteLevelsSystem::SetExportRoot(const fs::path& exportRoot) {
  if (_exportFiles) _exportFiles->WaitForWrites();
  _exportRoot = exportRoot;
  _exportFiles =
      std::make_unique<FileStore>(_exportRoot, [this](std::function<void()> fn) { _scheduler.Post(std::move(fn)); });
}

// Exports one crossword in two writes, the level file and then Config.json, so a level file that
// failed to write does not raise a version in the catalogue. onComplete runs only after both have
// succeeded. Unsafe names are refused before anything is written.
void RemoteLevelsSystem::SaveLevelData(RemoteLevelType type, std::string_view category, std::string_view id,
                                       const LevelDictionary& levelData, std::function<void()> onComplete,
                                       std::function<void(const std::string&)> onFailed) {
  auto fail = [&onFailed](const std::string& message) {
    Log("SaveLevelData: " + message, LogSeverity::Error);
    if (onFailed) onFailed(message);
  };
  const std::string typeName(EnumName(type));
  if (!IsSafeLevelFileName(category)) {
    fail("the category \"" + std::string(category) + "\" is not a safe folder name; nothing written");
    return;
  }
  if (!IsSafeLevelFileName(id)) {
    fail("the level id \"" + std::string(id) + "\" is not a safe file name; nothing written");
    return;
  }
  if (!_exportFiles) SetExportRoot(_exportRoot);

  const std::string relative = typeName + "/" + std::string(category) + "/" + std::string(id) + ".json";
  // Copied into the callback, which has to test it before touching this object: the write may
  // finish after the object is gone.
  auto alive = _alive;
  _exportFiles->WriteAsync(
      relative, LevelFileJson(levelData).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace),
      [this, alive, typeName, category = std::string(category), id = std::string(id), relative,
       onComplete = std::move(onComplete), onFailed = std::move(onFailed)](bool ok, const std::string& error) mutable {
        if (!*alive) return;
        if (!ok) {
          Log("SaveLevelData: " + relative + " not written: " + error, LogSeverity::Error);
          if (onFailed) onFailed(relative + " not written: " + error);
          return;
        }
        // With no catalogue received an empty one is started, and Config.json then lists only what
        // has been exported since.
        if (!_remoteLevelsConfig) _remoteLevelsConfig.emplace();
        std::vector<RemoteLevel>& levels =
            _remoteLevelsConfig->Container.FindOrAdd(typeName).Category.FindOrAdd(category).Level;
        auto it = std::find_if(levels.begin(), levels.end(), [&](const RemoteLevel& l) { return l.Id == id; });
        // A new level starts at version 1. A known one is raised, say from 3 to 4, and a device
        // that holds 3 then finds it stale in the merge and fetches it.
        if (it == levels.end())
          levels.push_back({id, 1});
        else
          ++it->Version;
        WriteCatalogue(std::move(onComplete), std::move(onFailed));
      });
}

// The catalogue text is made before the write is queued, so later changes do not reach this write;
// each export queues its own.
void RemoteLevelsSystem::WriteCatalogue(std::function<void()> onComplete,
                                        std::function<void(const std::string&)> onFailed) {
  auto alive = _alive;
  _exportFiles->WriteAsync(
      "Config.json", _remoteLevelsConfig->ToJsonText(),
      [alive, onComplete = std::move(onComplete), onFailed = std::move(onFailed)](bool ok, const std::string& error) {
        if (!*alive) return;
        if (!ok) {
          Log("SaveLevelData: Config.json not written: " + error, LogSeverity::Error);
          if (onFailed) onFailed("Config.json not written: " + error);
          return;
        }
        if (onComplete) onComplete();
      });
}

}  // namespace cw
