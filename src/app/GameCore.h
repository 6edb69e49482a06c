#pragma once
// The composition root of one game instance, without its screens: makes the shared services
// (clock, store, cipher, web, remote configuration, storage, texts) and installs each subsystem
// (time, levels, board, ...), each of which makes its own variables in the registry and owns and
// wires its own objects. The game executable, the tools and the end-to-end tests build one;
// screens are wired on top, and may make their own variables until Start().
//
// Start-up: Start() builds the storage sets from every variable made, loads them, and runs the
// start-up sequencer (storage first, then the game clock and the level sources). Once the store is
// read the remote configuration is fetched; once every system is up and the fetch is in (or its
// bounded wait is over) onMainSystemsInitialized is raised. Step(dt) runs one frame of game time;
// a fixed device clock (--now) moves with it. Shutdown() writes what is not saved yet.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/offline/OfflineDailyContent.h"
#include "board/BoardSubsystem.h"
#include "engine/core/FrameScheduler.h"
#include "framework/BuildConfig.h"
#include "framework/GameContext.h"
#include "framework/GameEvents.h"
#include "framework/OrbynSystemsInitializer.h"
#include "framework/OrbynUtility_Encryption.h"
#include "framework/RemoteConfigFetcher.h"
#include "framework/localization/LocalizationSystem.h"
#include "framework/storage/OrbynGameData.h"
#include "framework/storage/OrbynStorageSystem.h"
#include "framework/time/TimeService.h"
#include "framework/inventory/InventorySubsystem.h"
#include "framework/time/TimeSubsystem.h"
#include "app/PlatformServices.h"
#include "daily/DailySubsystem.h"
#include "economy/EconomySubsystem.h"
#include "framework/variables/VariableRegistry.h"
#include "levels/LevelsSubsystem.h"
#include "stats/StatsSubsystem.h"
#include "notifications/NotificationsSubsystem.h"
#include "framework/analytics/AnalyticsSubsystem.h"
#include "platform/analytics/AnalyticsLog.h"
#include "platform/device/DeviceClock.h"
#include "platform/device/DeviceServices.h"
#include "platform/kvstore/SqliteKeyValueStore.h"
#include "platform/remote_config/RemoteConfigValues.h"
#include "platform/web/WebClient.h"
#include "tutorial/TutorialSubsystem.h"

namespace cw {

struct GameCoreOptions {
  std::filesystem::path dataDir;         // empty: the default data directory; made absolute
  std::filesystem::path assetsDir;       // empty: the data root's assets
  std::string remoteConfigUrl;           // empty: the last fetched values, else the build's defaults
  std::optional<std::string> fixedNow;   // "YYYY-MM-DDTHH:MM": a fixed device clock (local reading)
  std::string contentRoot;               // empty: the build's default (the bundled content tree)
  // --set KEY=VALUE: stored text forms written once the store is read, before the systems start.
  std::vector<std::pair<std::string, std::string>> presetVariables;
  // How long loading waits for the remote configuration before the home opens without it.
  double remoteConfigWaitSeconds = 3.0;
  // The notification centre's bus and timers (none: this machine's, from the environment), and
  // the data of the notification the game was started from (--open-notification).
  std::optional<DesktopNotificationSettings> notifications;
  std::optional<std::string> openNotification;
  // Marks every step of the onboarding tutorial done once the store is read (--skip-tutorial).
  bool skipTutorial = false;
};

class GameCore {
 public:
  explicit GameCore(GameCoreOptions options);
  ~GameCore();
  GameCore(const GameCore&) = delete;
  GameCore& operator=(const GameCore&) = delete;

  void Start();
  void Step(double dt);
  void Shutdown();
  void AdvanceClock(double dt);

  [[nodiscard]] bool SystemsReady() const { return _systemsReady; }
  [[nodiscard]] const std::filesystem::path& DataDir() const { return _dataDir; }

  // Shared services.
  FrameScheduler& Scheduler() { return _scheduler; }
  const IDeviceClock& Clock() const { return *_clock; }
  OrbynUtility_Encryption& Encryption() { return *_encryption; }
  LocalizationSystem& Localization() { return *_localization; }
  OrbynStorageSystem& Storage() { return *_storage; }
  IKeyValueStore& Store() { return *_store; }
  TimeService& Time() { return *_timeService; }
  IWebClient& Web() { return *_web; }
  AnalyticsSubsystem& AnalyticsKit() { return *_analyticsEvents; }
  RemoteConfigValues& RemoteConfig() { return _remoteConfig; }
  const BuildConfig& Config() const { return _config; }
  IConnectivity& Connectivity() { return _connectivity; }
  VariableRegistry& Variables() { return *_variables; }
  GameContext& Context() { return *_context; }
  GameEvents& Events() { return _events; }
  ProcessesVariable& Processes() { return _processes; }
  LanguageVariable& Language() { return _language; }

  // The installed subsystems.
  TimeSubsystem& TimeKit() { return *_time; }
  InventorySubsystem& InventoryKit() { return *_inventory; }
  LevelsSubsystem& LevelsKit() { return *_levels; }
  BoardSubsystem& BoardKit() { return *_board; }
  DailySubsystem& DailyKit() { return *_daily; }
  EconomySubsystem& EconomyKit() { return *_economy; }
  StatsSubsystem& StatsKit() { return *_stats; }
  NotificationsSubsystem& NotificationsKit() { return *_notifications; }
  TutorialSubsystem& TutorialKit() { return *_tutorial; }
  PlatformServices& Platform() { return *_platform; }
  GameTimeSystem& GameTime() { return _time->gameTime; }
  RemoteLevelsSystem& RemoteLevels() { return _levels->remoteLevels; }
  LocalLevelsSystem& LocalLevels() { return _levels->localLevels; }
  OverridenLevelsHandler& OverridenLevels() { return _levels->overridenLevels; }
  // Which crossword is in play. Its services (board, screens, economy, packs) are attached in one
  // LevelServices bundle by whoever builds them (the game shell: board and screens); it is
  // enabled from Start() on.
  LevelManager& Levels() { return _levels->levelManager; }
  // The daily crosswords built on the device; null when a content root was given.
  OfflineDailyContent* OfflineDaily() { return _offlineDaily.get(); }

 private:
  void MakeServices();
  void InstallSubsystems();
  void OnStoreRead();
  void ChooseContentRoot();
  void OnSystemsHandled();
  void OnStartupFetchDone(bool fetched);
  void FinishStartup();
  // Everything the subsystems hold, let go in an order where nothing outlives what it listens to.
  void TearDown();

  GameCoreOptions _options;
  std::filesystem::path _dataDir;
  BuildConfig _config;
  FrameScheduler _scheduler;
  GameEvents _events;
  ProcessesVariable _processes;
  std::unique_ptr<IDeviceClock> _clock;
  FixedClock* _fixedClock;  // the clock when fixed (--now): frames move it
  SystemConnectivity _connectivity;
  std::unique_ptr<AnalyticsLog> _analytics;
  std::unique_ptr<CrashReportFile> _crashReport;
  std::unique_ptr<OrbynUtility_Encryption> _encryption;
  std::unique_ptr<SqliteKeyValueStore> _store;
  std::unique_ptr<TimeService> _timeService;
  std::unique_ptr<CurlWebClient> _web;
  RemoteConfigValues _remoteConfig;
  std::unique_ptr<RemoteConfigFetcher> _remoteConfigFetcher;
  std::unique_ptr<VariableRegistry> _variables;
  std::vector<_OrbynSystem*> _systems;
  std::unique_ptr<GameContext> _context;
  // After the registry: its settings follow variables the registry owns.
  std::unique_ptr<PlatformServices> _platform;
  // The event table and its uploads (the JSON-lines file above keeps its copy of every event).
  std::unique_ptr<AnalyticsSubsystem> _analyticsEvents;
  LanguageVariable& _language;
  std::unique_ptr<TimeSubsystem> _time;
  std::unique_ptr<InventorySubsystem> _inventory;
  std::unique_ptr<LevelsSubsystem> _levels;
  std::unique_ptr<BoardSubsystem> _board;
  std::unique_ptr<EconomySubsystem> _economy;
  std::unique_ptr<DailySubsystem> _daily;
  std::unique_ptr<StatsSubsystem> _stats;
  std::unique_ptr<NotificationsSubsystem> _notifications;
  std::unique_ptr<TutorialSubsystem> _tutorial;
  std::vector<std::unique_ptr<OrbynGameData>> _sets;
  std::unique_ptr<OrbynStorageSystem> _storage;
  std::unique_ptr<LocalizationSystem> _localization;
  std::unique_ptr<OrbynSystemsInitializer> _initializer;
  std::unique_ptr<OfflineDailyContent> _offlineDaily;
  bool _systemsReady = false;
  bool _started = false;
  bool _shutDown = false;
};

}  // namespace cw
