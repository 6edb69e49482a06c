#pragma once
// The composition root of one game instance, without its screens: creates every shared object
// once, in dependency order, configured from the build configuration, and owns them for the run.
// The game executable, the tools and the end-to-end tests build one; screens are wired on top.
//
// Start-up: Start() loads every variable, runs the start-up sequencer (storage first, then the
// game clock and the level sources) and, once every system is up, raises onMainSystemsInitialized and fetches remote
// configuration when an address was given. Step(dt) runs one frame of game time; a fixed device
// clock (--now) moves with it. Shutdown() writes what is not saved yet.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/BuildConfig.h"
#include "app/offline/OfflineDailyContent.h"
#include "engine/core/FrameScheduler.h"
#include "framework/Event.h"
#include "framework/OrbynSystemsInitializer.h"
#include "framework/OrbynUtility_Encryption.h"
#include "framework/RemoteConfigFetcher.h"
#include "framework/localization/LocalizationSystem.h"
#include "framework/storage/OrbynGameData.h"
#include "framework/storage/OrbynStorageSystem.h"
#include "framework/time/GameTimeSystem.h"
#include "framework/time/TimeOffsetVariable.h"
#include "framework/time/TimeService.h"
#include "framework/time/TimerWithOffsetVariable.h"
#include "framework/variables/ConfigurableVariable.h"
#include "framework/variables/DictionaryVariables.h"
#include "framework/variables/ScalarVariables.h"
#include "levels/LevelManager.h"
#include "levels/LocalLevelsSystem.h"
#include "levels/OverridenLevelsHandler.h"
#include "levels/PurchasableCrosswordData.h"
#include "levels/RemoteLevelsSystem.h"
#include "levels/saved/ActiveGamesDataVariable.h"
#include "levels/saved/CompletedGamesDataVariable.h"
#include "levels/saved/LatestGameDataVariable.h"
#include "levels/saved/PlayedCalendarGamesDataVariable.h"
#include "platform/analytics/AnalyticsLog.h"
#include "platform/device/DeviceClock.h"
#include "platform/device/DeviceServices.h"
#include "platform/kvstore/SqliteKeyValueStore.h"
#include "platform/remote_config/RemoteConfigValues.h"
#include "platform/web/WebClient.h"

namespace cw {

// Country code -> date format ("DE" -> "dd.MM.yyyy"), remote-configurable.
class DateTimeFormatVariable_Configurable
    : public _ConfigurableVariable<_DictionaryVariable_Generic<std::string, std::string>> {
 public:
  using _ConfigurableVariable::_ConfigurableVariable;
};

struct GameCoreOptions {
  std::filesystem::path dataDir;         // empty: the default data directory; made absolute
  std::filesystem::path assetsDir;       // empty: the build's assets folder
  std::string remoteConfigUrl;           // empty: build defaults only
  std::optional<std::string> fixedNow;   // "YYYY-MM-DDTHH:MM": a fixed device clock (local reading)
  std::string contentRoot;               // empty: the build's default (the bundled content tree)
  // Debug: persisted variables set (key, text in the stored form) once storage has read the store,
  // before the other systems start, so a run can begin in any state a player reaches.
  std::vector<std::pair<std::string, std::string>> presetVariables;
};

class GameCore {
 public:
  // Throws (BuildConfigError, CipherError, KeyValueStoreError, std::invalid_argument) with a clear
  // message when the build configuration, the keys, the data directory or --now are unusable.
  explicit GameCore(GameCoreOptions options);
  ~GameCore();
  GameCore(const GameCore&) = delete;
  GameCore& operator=(const GameCore&) = delete;

  void Start();
  void Step(double dt);
  void Shutdown();
  // Moves a fixed device clock (--now) on by dt; for hosts whose loop steps the scheduler itself.
  void AdvanceClock(double dt);

  [[nodiscard]] bool SystemsReady() const { return _systemsReady; }
  [[nodiscard]] const std::filesystem::path& DataDir() const { return _dataDir; }

  FrameScheduler& Scheduler() { return _scheduler; }
  const IDeviceClock& Clock() const { return *_clock; }
  OrbynUtility_Encryption& Encryption() { return *_encryption; }
  LocalizationSystem& Localization() { return *_localization; }
  OrbynStorageSystem& Storage() { return *_storage; }
  IKeyValueStore& Store() { return *_store; }
  GameTimeSystem& GameTime() { return *_gameTime; }
  TimeService& Time() { return *_timeService; }
  IWebClient& Web() { return *_web; }
  RemoteConfigValues& RemoteConfig() { return _remoteConfig; }
  const BuildConfig& Config() const { return _config; }
  IConnectivity& Connectivity() { return _connectivity; }
  RemoteLevelsSystem& RemoteLevels() { return *_remoteLevels; }
  LocalLevelsSystem& LocalLevels() { return *_localLevels; }
  OverridenLevelsHandler& OverridenLevels() { return *_overridenLevels; }
  // Which crossword is in play. Its services (board, screens, economy, packs) are attached in one
  // LevelServices bundle by whoever builds them (the game shell: board and screens); it is
  // enabled from Start() on.
  LevelManager& Levels() { return *_levelManager; }
  // The daily crosswords built on the device; null when a content root was given.
  OfflineDailyContent* OfflineDaily() { return _offlineDaily.get(); }

  // Raised once every system has started (the main-systems event of the game clock).
  SimpleEvent onMainSystemsInitialized;
  // Raised when a remote-configuration fetch completes (true on success).
  BoolEvent onRemoteConfigFetched;

  // The level events: the board raises onLevelCompleted; the level manager raises the others when
  // it shows a level (level timer, stars and analytics listen).
  SimpleEvent onLevelStarted;
  SimpleEvent onNewGameStarted;
  SimpleEvent onGameLoaded;
  SimpleEvent onGameScreenShowed;
  SimpleEvent onLevelCompleted;

  // Shared variables.
  LanguageVariable& Language() { return *_language; }
  IntVariable& PlayedDays() { return *_playedDays; }
  IntVariable& RetentionDays() { return *_retentionDays; }
  TimerWithOffsetVariable& NextPuzzleTimer() { return *_nextPuzzleTimer; }
  IntVariable& SocialProofingTagPercent() { return *_socialProofingTagPercent; }
  BoolVariable& HasInternetConnection() { return *_hasInternetConnection; }
  BoolVariable_Configurable& SocialProofingTagEnabled() { return *_socialProofingTagEnabled; }
  DateTimeFormatVariable_Configurable& UIDateTimeFormat() { return *_uiDateTimeFormat; }
  // Board play: the see-wrong switch, found words not yet reported to the companion app, wrong
  // letters to fix before the almost-completed prompt returns, show answers (debug), the stars'
  // minute limits, the stars collected, and the level timer's pause flag.
  BoolVariable& SeeWrongActivated() { return *_seeWrongActivated; }
  IntVariable& HopScapeWordsFound() { return *_hopScapeWordsFound; }
  IntVariable_Configurable& AlmostCompleteDelayInLetters() { return *_almostCompleteDelayInLetters; }
  BoolVariable& DebugModeEnabled() { return *_debugModeEnabled; }
  IntArrayVariable_Configurable& StarsClassicConfig() { return *_starsClassicConfig; }
  IntArrayVariable_Configurable& StarsMiniConfig() { return *_starsMiniConfig; }
  IntVariable& CurrentStars() { return *_currentStars; }
  BoolVariable& GamePaused() { return *_gamePaused; }
  StringVariable_Configurable& RemoteLevelsRootConfig() { return *_remoteLevelsRootConfig; }
  // Saved games, per language.
  LatestGameDataVariable& LatestGame() { return *_latestGame; }
  ActiveGamesDataVariable& ActiveGames() { return *_activeGames; }
  CompletedGamesDataVariable& CompletedGames() { return *_completedGames; }
  PlayedCalendarGamesDataVariable& PlayedCalendarGames() { return *_playedCalendarGames; }
  DictionaryVariable_LangStringArray& PurchasedCrosswords() { return *_purchasedCrosswords; }
  PurchasableCrosswordDataVariable& PurchasableCrossword() { return *_purchasableCrossword; }
  OverriddenLevelsVariable& OverriddenLevels() { return *_overriddenLevels; }
  AttributionDataVariable& Attribution() { return *_attributionData; }
  // Onboarding configuration and the price of an unlocked past crossword.
  LevelsDataVariable_Configurable& LevelsDataOnboarding() { return *_levelsDataOnboarding; }
  LevelsDataOrderVariable_Configurable& LevelsDataOnboardingOrder() { return *_levelsDataOnboardingOrder; }
  LevelsOnboardingOverrides_Configurable& LevelsOnboardingOverrides() { return *_levelsOnboardingOverrides; }
  BoolVariable_Configurable& LevelsDataOnboardingEnabled() { return *_levelsDataOnboardingEnabled; }
  BoolVariable_Configurable& LevelsOnboardingWaitAttribution() { return *_levelsOnboardingWaitAttribution; }
  IntVariable_Configurable& SingleGameCost() { return *_singleGameCost; }

 private:
  std::vector<_ReactiveVariable*> AllVariables() const;
  void OnSystemsHandled();
  // The content root of this run, and the device's own tree when that is the bundled one.
  void ChooseContentRoot();
  // The variable a --set names; throws std::invalid_argument for a key no variable has.
  [[nodiscard]] _ReactiveVariable& PresetVariable(const std::string& key) const;
  void ApplyPresetVariables();

  GameCoreOptions _options;
  std::filesystem::path _dataDir;
  BuildConfig _config;
  FrameScheduler _scheduler;
  std::unique_ptr<IDeviceClock> _clock;
  FixedClock* _fixedClock = nullptr;
  SystemConnectivity _connectivity;
  std::unique_ptr<AnalyticsLog> _analytics;
  std::unique_ptr<CrashReportFile> _crashReport;
  std::unique_ptr<OrbynUtility_Encryption> _encryption;
  std::unique_ptr<SqliteKeyValueStore> _store;
  std::unique_ptr<TimeService> _timeService;

  std::unique_ptr<LanguageVariable> _language;
  std::unique_ptr<TimerWithOffsetVariable> _nextPuzzleTimer;
  std::unique_ptr<DateTimeVariable> _selectedCalendarDate;
  std::unique_ptr<IntVariable> _lastFeaturedPuzzleTimestamp;
  std::unique_ptr<IntVariable> _beforeLastFeaturedPuzzleTimestamp;
  std::unique_ptr<DateTimeVariable> _playedTime;
  std::unique_ptr<IntVariable> _playedDays;
  std::unique_ptr<IntVariable> _retentionDays;
  std::unique_ptr<DateTimeVariable> _retentionTime;
  std::unique_ptr<TimeOffsetVariable> _debugTimeOffset;
  std::unique_ptr<IntVariable> _socialProofingTagPercent;
  std::unique_ptr<BoolVariable> _hasInternetConnection;
  std::unique_ptr<BoolVariable_Configurable> _socialProofingTagEnabled;
  std::unique_ptr<DateTimeFormatVariable_Configurable> _uiDateTimeFormat;
  std::unique_ptr<BoolVariable> _seeWrongActivated;
  std::unique_ptr<IntVariable> _hopScapeWordsFound;
  std::unique_ptr<IntVariable_Configurable> _almostCompleteDelayInLetters;
  std::unique_ptr<BoolVariable> _debugModeEnabled;
  std::unique_ptr<IntArrayVariable_Configurable> _starsClassicConfig;
  std::unique_ptr<IntArrayVariable_Configurable> _starsMiniConfig;
  std::unique_ptr<IntVariable> _currentStars;
  std::unique_ptr<BoolVariable> _gamePaused;
  // The content root in use: --content-root, else the server remote configuration named at an
  // earlier run, else the build's bundled tree (which the game then keeps filled itself).
  std::unique_ptr<StringVariable> _remoteLevelsRootPath;
  // The content server address remote configuration delivers. Stored, and taken at the next start:
  // switching servers under a running game would mix the two servers' crosswords in the cache.
  std::unique_ptr<StringVariable_Configurable> _remoteLevelsRootConfig;
  std::unique_ptr<StringVariable> _remoteLevelsUrlHash;
  std::unique_ptr<CachedRemoteLevelsVariable> _cachedRemoteLevels;
  std::unique_ptr<LatestGameDataVariable> _latestGame;
  std::unique_ptr<ActiveGamesDataVariable> _activeGames;
  std::unique_ptr<CompletedGamesDataVariable> _completedGames;
  std::unique_ptr<PlayedCalendarGamesDataVariable> _playedCalendarGames;
  std::unique_ptr<DictionaryVariable_LangStringArray> _purchasedCrosswords;
  std::unique_ptr<PurchasableCrosswordDataVariable> _purchasableCrossword;
  std::unique_ptr<OverriddenLevelsVariable> _overriddenLevels;
  std::unique_ptr<AttributionDataVariable> _attributionData;
  std::unique_ptr<LevelsDataVariable_Configurable> _levelsDataOnboarding;
  std::unique_ptr<LevelsDataOrderVariable_Configurable> _levelsDataOnboardingOrder;
  std::unique_ptr<LevelsOnboardingOverrides_Configurable> _levelsOnboardingOverrides;
  std::unique_ptr<BoolVariable_Configurable> _levelsDataOnboardingEnabled;
  std::unique_ptr<BoolVariable_Configurable> _levelsOnboardingWaitAttribution;
  std::unique_ptr<IntVariable_Configurable> _singleGameCost;

  std::vector<std::unique_ptr<OrbynGameData>> _sets;
  std::unique_ptr<OrbynStorageSystem> _storage;
  std::unique_ptr<LocalizationSystem> _localization;
  std::unique_ptr<GameTimeSystem> _gameTime;
  std::unique_ptr<CurlWebClient> _web;
  RemoteConfigValues _remoteConfig;
  std::unique_ptr<RemoteConfigFetcher> _remoteConfigFetcher;
  std::unique_ptr<RemoteLevelsSystem> _remoteLevels;
  std::unique_ptr<LocalLevelsSystem> _localLevels;
  std::unique_ptr<OverridenLevelsHandler> _overridenLevels;
  std::unique_ptr<LevelManager> _levelManager;
  std::unique_ptr<OrbynSystemsInitializer> _initializer;
  std::unique_ptr<OfflineDailyContent> _offlineDaily;
  bool _systemsReady = false;
  bool _started = false;
  bool _shutDown = false;
};

}  // namespace cw
