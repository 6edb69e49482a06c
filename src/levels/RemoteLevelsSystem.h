#pragma once
// The remote level store. Daily and themed-pack crosswords are published on a content server as
// one JSON file per crossword plus the catalogue "Config.json". At start-up this system downloads
// the catalogue, merges it into the persisted record of what the device holds, downloads the
// daily crosswords around today (today's three first), reports itself initialised, and then
// downloads everything else in the background, one file at a time. It serves crossword data to
// the level manager and the packs handler from the build's resources or the device cache.
//
// The authoring tools use the same object to extend a catalogue and write a content tree
// (SaveLevelData under the export root).
//
// Owned by src/app (or the tool). The scheduler, web client, cipher and variables it is given
// must outlive it. Everything runs on the main thread; web and file completions arrive through
// the scheduler's Post.

#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/DateTime.h"
#include "framework/OrbynSystem.h"
#include "framework/OrbynUtility_Encryption.h"
#include "framework/variables/ScalarVariables.h"
#include "levels/RemoteLevelsRecords.h"
#include "model/LevelData.h"
#include "platform/files/FileStore.h"
#include "platform/web/WebClient.h"

namespace cw {

struct RemoteLevelsSettings {
  // The application's persistent data directory; the cache is its "remote_levels" folder.
  std::filesystem::path persistentDataPath;
  // The build's resources; a shipped crossword is resourcesPath/remote_levels/<id>.json.
  std::filesystem::path resourcesPath;
  // Seconds before catalogue attempt n (the last one repeats).
  std::vector<int> retryIntervals{1, 3, 5, 10};
  // Time-out of the first catalogue request.
  double configTimeoutSeconds = 10.0;
  // Requests the game sends "without a time-out" (catalogue retries, crossword files) still give up
  // on a server that stalls this long, so one stuck request cannot hold the shared web client.
  double stallTimeoutSeconds = 120.0;
  // Pause after each stored crossword, so background downloads leave the frames alone. It starts
  // when the crossword's file is handed to the file worker, so the write falls inside it.
  double pauseAfterDownloadSeconds = 0.01;
  // The record is written again after a stored crossword at most this often: each write
  // serialises the whole record, which for a thousand crosswords costs milliseconds, so writing
  // it per crossword made a full sync quadratic and spent that time inside frames. Between writes
  // the record in memory is already up to date; a crash loses only flags of files that are then
  // fetched again. The first crossword of a burst (today's Mini on a first launch) is written at
  // once, the last when the downloads end; a put-off save is marked dirty at once, so a save of
  // everything on pause or exit still writes it.
  double recordSaveIntervalSeconds = 1.0;
  // The largest body of the catalogue and of one crossword file, read at each request (0: the
  // web client's own limit). A download that grows past it is aborted and fails like any other.
  std::function<std::size_t()> maxCatalogueBytes = [] { return kDefaultMaxCatalogueBytes; };
  std::function<std::size_t()> maxCrosswordBytes = [] { return kDefaultMaxCrosswordBytes; };
  static constexpr std::size_t kDefaultMaxCatalogueBytes = 16u * 1024 * 1024;
  static constexpr std::size_t kDefaultMaxCrosswordBytes = 1024u * 1024;
};

class RemoteLevelsSystem : public _OrbynSystem {
 public:
  // `rootPath` may be null: then there are no remote crosswords.
  RemoteLevelsSystem(FrameScheduler& scheduler, IWebClient& webClient, OrbynUtility_Encryption& encryption,
                     StringVariable* rootPath, StringVariable& cachedUrlHash, CachedRemoteLevelsVariable& cachedLevels,
                     RemoteLevelsSettings settings);
  ~RemoteLevelsSystem() override;

  // The bundled content tree as a file:// address: the root's default, so the game has crosswords
  // without a server.
  [[nodiscard]] static std::string DefaultContentRoot();

  // Starts the start-up sequence (once per run); see the class comment.
  void Initialize() override;
  void Reset() override;
  // Reads the catalogue of the root again and downloads what it adds, daily window first (today's
  // three before the rest), then the rest of the record: for a root whose content grows while the
  // game runs. Waits for the start-up sequence to have merged its catalogue; asked again while it
  // runs, it runs once more afterwards. Ignored before Initialize.
  void Resync();
  [[nodiscard]] bool Resyncing() const;

  // The crossword with its words deciphered, from the build resources when it is local, else from
  // the device cache. None when the file is missing or damaged; none and the "level_error" event
  // when the record does not list it.
  [[nodiscard]] std::optional<LevelData> GetLevelData(RemoteLevelType type, std::string_view category,
                                                      std::string_view id);
  [[nodiscard]] std::optional<LevelData> GetLevelData(RemoteLevelType type, std::string_view id);
  // From the device cache, else the build resources; no record needed.
  [[nodiscard]] std::optional<LevelData> GetDebugLevelData(std::string_view id);

  // The crossword is listed and on the device: shipped, or a file in the cache, at the listed
  // version or an older one still waiting for its newer file.
  // The themed-pack categories the player already holds, fetched after yesterday's and tomorrow's
  // crosswords, before the days further off (asked again after each day, so a pack unlocked
  // meanwhile moves up too).
  void SetPacksFirst(std::function<std::vector<std::string>()> categories) { _packsFirst = std::move(categories); }
  [[nodiscard]] bool HasCachedLevel(RemoteLevelType type, std::string_view category, std::string_view id) const;
  [[nodiscard]] bool HasCachedLevel(RemoteLevelType type, const DateTime& date, DailyChallengeType dailyType) const;
  // Record order; empty when the type or category is unknown.
  [[nodiscard]] std::vector<std::string> GetLevelIdsForCategory(RemoteLevelType type, std::string_view category) const;
  // Catalogue order; empty without a received catalogue.
  [[nodiscard]] std::vector<std::string> GetCategoriesForLevelType(RemoteLevelType type) const;

  // Raised after each crossword file is stored in the cache.
  SimpleEvent OnLevelDownloaded;

  // The authoring tools' store: adds the crossword to the catalogue in memory (version 1 when new,
  // raised by 1 when known; a new catalogue when none was received), writes it as
  // <export root>/<type>/<category>/<id>.json and then the whole catalogue as
  // <export root>/Config.json, both atomically and off the frame, then calls onComplete.
  // The catalogue changes only once the crossword file is on disk, so a catalogue written later
  // lists exactly what was stored. Unsafe names and failed writes call onFailed (if given) with a
  // message and never onComplete.
  void SaveLevelData(RemoteLevelType type, std::string_view category, std::string_view id,
                     const LevelDictionary& levelData, std::function<void()> onComplete,
                     std::function<void(const std::string&)> onFailed = {});
  void SetExportRoot(const std::filesystem::path& exportRoot);
  // The frame scheduler the store's completions arrive on; the tools run their steps on it too.
  [[nodiscard]] FrameScheduler& Scheduler() const { return _scheduler; }
  [[nodiscard]] const std::filesystem::path& ExportRoot() const { return _exportRoot; }

  // The catalogue last received (or loaded by the tools), or none.
  [[nodiscard]] const std::optional<RemoteLevelsConfig>& GetRemoteLevelsConfig() const { return _remoteLevelsConfig; }
  void SetRemoteLevelsConfig(std::optional<RemoteLevelsConfig> config) { _remoteLevelsConfig = std::move(config); }
  // The catalogue to change in place (an empty one is started when there is none).
  RemoteLevelsConfig& EditRemoteLevelsConfig() {
    if (!_remoteLevelsConfig) _remoteLevelsConfig.emplace();
    return *_remoteLevelsConfig;
  }

  // Locations. The cache and resource paths are none for an id that is not a safe file name.
  [[nodiscard]] std::string GetURL(std::string_view path) const;
  // The same address under another content root.
  [[nodiscard]] static std::string GetURL(std::string_view root, std::string_view path);
  [[nodiscard]] std::optional<std::filesystem::path> GetCachePath(std::string_view id) const;
  [[nodiscard]] std::optional<std::filesystem::path> GetResourcesPath(std::string_view id) const;
  [[nodiscard]] std::filesystem::path CacheDirectory() const;

  // The part of an id before its second "_" (2024_05_12_Classic -> 2024_05); the whole id when it
  // has fewer than two.
  [[nodiscard]] static std::string GetCategory(std::string_view id);
  // "yyyy_MM_dd" + "_" + type name.
  [[nodiscard]] static std::string DailyLevelId(const DateTime& date, DailyChallengeType type);
  // SHA-256 of the text as 64 lower-case hex digits; "" (and an error log) on failure.
  [[nodiscard]] static std::string GetHash(std::string_view url);
  [[nodiscard]] static bool IsGetResponseError(const WebResponse& response) { return !response.ok; }
  // Reads a crossword file (the dictionary form as JSON) and deciphers its words. Throws
  // std::runtime_error saying what is wrong when the text is not a crossword that deciphers and
  // plays (LevelValidation: the board's size is checked before anything else is done with it).
  [[nodiscard]] static LevelData ReadCrossword(std::string_view text, OrbynUtility_Encryption& encryption);
  // The dictionary form as a level file writes it: Id, C, W, H, G first, any other member after.
  [[nodiscard]] static nlohmann::ordered_json LevelFileJson(const LevelDictionary& dict);

  // The start-up sequence has finished everything it meant to download.
  [[nodiscard]] bool BackgroundDownloadsDone() const { return _backgroundDone; }

  // Writes a record save that was put off (see recordSaveIntervalSeconds) now instead of at the
  // end of its interval; nothing when none is pending. The game calls it when it quits.
  void FlushRecordSave();

 private:
  struct PendingRequest;
  struct PendingWrite;

  Routine StartUp();
  // One catalogue attempt; the result lands in `_remoteLevelsConfig`. timeout 0 = the stall guard.
  Routine DownloadConfigFileAsync(double timeoutSeconds, std::shared_ptr<bool> result);
  Routine CacheDailyLevels(DateTime date, std::string_view suffix);
  Routine CacheLevel(std::string type, std::string category, std::string id);
  // The daily window around today in download order; `onTodayDone` runs after today's three.
  Routine CacheDailyWindow(std::function<void()> onTodayDone);
  // Every record entry not cached yet, in record order.
  Routine CacheRemainingLevels();
  // The not-cached crosswords of the packs SetPacksFirst names: (category, id).
  [[nodiscard]] std::vector<std::pair<std::string, std::string>> PacksFirstToFetch() const;
  Routine CachePacksFirst();
  Routine ResyncRoutine();

  std::shared_ptr<PendingRequest> SendWebRequestAsync(WebRequest request);
  void SyncCachedLevelsVariable(bool differentUrls);
  // After a stored crossword: the record now, or at the end of the current save interval.
  void SaveRecordSoon();
  void SaveRecordNow();
  void SendLevelError(RemoteLevelType type, std::string_view category, std::string_view id) const;
  [[nodiscard]] std::optional<LevelData> ReadLevelFile(const std::filesystem::path& path, std::string_view id);
  [[nodiscard]] std::string RootPath() const { return _remoteLevelsRootPath ? _remoteLevelsRootPath->Value() : ""; }
  void WriteCatalogue(std::function<void()> onComplete, std::function<void(const std::string&)> onFailed);
  // Starts `routine` and returns a condition that holds once it has finished.
  std::function<bool()> Run(Routine routine);

  IWebClient& _webClient;
  OrbynUtility_Encryption& _encryption;
  StringVariable* _remoteLevelsRootPath;
  StringVariable& _cachedUrlHash;
  CachedRemoteLevelsVariable& _cachedLevels;
  RemoteLevelsSettings _settings;
  std::optional<RemoteLevelsConfig> _remoteLevelsConfig;

  std::unique_ptr<FileStore> _cacheFiles;
  std::filesystem::path _exportRoot;
  std::unique_ptr<FileStore> _exportFiles;

  std::function<std::vector<std::string>()> _packsFirst;

  RoutineHandle _startUp = 0;
  RoutineHandle _resync = 0;
  bool _resyncAgain = false;
  bool _catalogueMerged = false;
  std::vector<RoutineHandle> _children;
  std::vector<std::weak_ptr<PendingRequest>> _requests;
  bool _started = false;
  bool _backgroundDone = false;
  // Crosswords being fetched now: the start-up sync and a resync may both want one at once.
  std::set<std::string, std::less<>> _downloading;
  RoutineHandle _pendingRecordSave = 0;
  std::optional<double> _lastRecordSave;
  // Shared with posted completions, which must do nothing once this object is gone.
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace cw
