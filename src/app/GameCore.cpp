#include "app/GameCore.h"

#include <stdexcept>

#include "framework/AbstractLogger.h"
#include "framework/CustomAnalyticsShortcuts.h"
#include "framework/Facade.h"
#include "framework/variables/VariablePresets.h"
#include "levels/packs/PacksSubsystem.h"
#include "platform/files/DataRoot.h"
#include "platform/files/FileStore.h"

namespace cw {

namespace {

// The data directory, made, as an absolute path: the content root the game serves itself from is
// a file:// address under it, and "file://drel/content" would name a host "drel".
std::filesystem::path CreatedDataDirectory(const std::filesystem::path& given) {
  const std::filesystem::path relative = given.empty() ? FileStore::DefaultDataDirectory() : given;
  std::error_code ec;
  const std::filesystem::path dir = std::filesystem::absolute(relative, ec).lexically_normal();
  if (ec) throw std::invalid_argument("cannot make the data directory " + relative.string() + " absolute: " + ec.message());
  std::filesystem::create_directories(dir, ec);
  if (ec) throw std::invalid_argument("cannot create the data directory " + dir.string() + ": " + ec.message());
  return dir;
}

// The device clock, or a fixed one for --now.
std::unique_ptr<IDeviceClock> MakeClock(const std::optional<std::string>& fixedNow) {
  if (!fixedNow) return std::make_unique<SystemClock>();
  auto parsed = FixedClock::Parse(*fixedNow);
  if (!parsed) throw std::invalid_argument("--now wants YYYY-MM-DDTHH:MM, not \"" + *fixedNow + "\"");
  return std::make_unique<FixedClock>(*parsed);
}

}  // namespace

GameCore::GameCore(GameCoreOptions options)
    : _options(std::move(options)),
      _dataDir(CreatedDataDirectory(_options.dataDir)),
      _config(BuildConfig::Load(_options.assetsDir.empty() ? DataRoot::Assets() : _options.assetsDir)),
      _clock(MakeClock(_options.fixedNow)),
      _fixedClock(dynamic_cast<FixedClock*>(_clock.get())),
      _encryption(std::make_unique<OrbynUtility_Encryption>(CipherKeys::Load(_config.AssetsDir().string()))),
      _store(std::make_unique<SqliteKeyValueStore>(_dataDir)),
      _timeService(std::make_unique<TimeService>(_scheduler, *_clock)),
      _web(std::make_unique<CurlWebClient>([this](std::function<void()> fn) { _scheduler.Post(std::move(fn)); })),
      _variables(std::make_unique<VariableRegistry>(_scheduler, _config,
                                                    RemoteConfigSource{_remoteConfig, _events.onRemoteConfigFetched})),
      _context(std::make_unique<GameContext>(GameContext{_scheduler, _config, *_variables, _events, *_clock,
                                                         *_timeService, *_web, *_encryption, _processes, _dataDir,
                                                         _systems})),
      _language(_variables->Make<LanguageVariable>("Language")) {
  MakeServices();
  InstallSubsystems();
  // A --set text that does not read is a bad command line: say so now, not half-way into the run.
  try {
    CheckVariablePresets(*_variables, _options.presetVariables);
  } catch (...) {
    TearDown();  // in its order: the members alone would go in theirs, the economy before its users
    throw;
  }
}

// Logs from other threads, analytics and crash-report lines, the texts and the remote configuration.
void GameCore::MakeServices() {
  AbstractLogger::SetMainThreadPoster([this](std::function<void()> fn) { _scheduler.Post(std::move(fn)); });
  _analytics = std::make_unique<AnalyticsLog>(_dataDir / "analytics.jsonl", *_clock);
  _analyticsEvents = AnalyticsSubsystem::Install(*_context);
  CustomAnalyticsShortcuts::SetReceiver([analytics = _analytics.get(), events = _analyticsEvents.get()](const std::string& name,
                                                                       const std::vector<Parameter>& parameters) {
    const nlohmann::ordered_json json = AnalyticsSubsystem::ParametersJson(parameters);
    analytics->LogEvent(name, json);
    if (events) events->LogEvent(name, json);
  });
  _crashReport = std::make_unique<CrashReportFile>(_dataDir / "crash-report.log", *_clock);
  CrashReportLog::SetWriter([crash = _crashReport.get()](const std::string& text) { crash->Append(text); });

  _localization = std::make_unique<LocalizationSystem>(_config.AssetsDir() / "locale");
  _localization->BindLanguageVariable(&_language);

  if (Status s = _remoteConfig.LoadDefaultsFile(_config.AssetsDir() / "config" / "remote_defaults.json"); !s)
    FrameworkLogger::Log([&] { return s.Message(); }, LogSeverity::Error);
  _remoteConfigFetcher = std::make_unique<RemoteConfigFetcher>(*_web, _remoteConfig, _events.onRemoteConfigFetched);
  _remoteConfigFetcher->SetCacheFile(_dataDir / "remote_config.json");
  _remoteConfigFetcher->LoadCache();
  _platform = std::make_unique<PlatformServices>(_scheduler, *_clock, _config.AssetsDir(), _dataDir,
                                                 _options.notifications, _options.openNotification);
  Facade::Instance().RegisterCommand(ConnectivityCommands::HasInternet, this,
                                     [this](const FacadeParams&) { return std::any(_connectivity.HasInternet()); });
}

void GameCore::InstallSubsystems() {
  _time = TimeSubsystem::Install(*_context);
  _inventory = InventorySubsystem::Install(*_context);
  _levels = LevelsSubsystem::Install(*_context, _language, *_time, _options.contentRoot);
  _levels->packs = PacksSubsystem::Install(*_context, *_levels, *_inventory);
  _board = BoardSubsystem::Install(*_context, *_inventory, _levels->levelManager, *_timeService, *_localization);
  // A purchase is confirmed to the store only once what it granted is on disk.
  _economy = EconomySubsystem::Install(
      *_context, *_inventory,
      {_platform->Ads(), _platform->Store(), _connectivity, &_levels->vars.attribution,
       [this] { return _storage && _storage->Initialized() && (_storage->SaveAll(), !_storage->IsReadOnly()); }});
  _platform->BindSettings(_economy->vars);
  _daily = DailySubsystem::Install(*_context, _levels->levelManager, _language, *_time,
                                  &_board->vars.showLetterBoosterEnabled);
  _stats = StatsSubsystem::Install(*_context, *_levels, *_board, *_daily);
  _tutorial = TutorialSubsystem::Install(*_context, {_levels->levelManager, _economy->vars.firstExperienceClassicGameCompleted,
      _board->vars.gamePaused, _options.skipTutorial, &_board->vars.levelsCompleted, &_economy->vars.firstClassicGameWon});
  _notifications = NotificationsSubsystem::Install(*_context, {_levels->levelManager, _board->Hints(), _levels->packs->categoriesData,
      *_localization, _platform->Notifications(), [this] { return _tutorial->TutorialFinished(); }});
}

GameCore::~GameCore() { TearDown(); }

void GameCore::TearDown() {
  _offlineDaily.reset();
  Shutdown();
  _initializer.reset();
  _stats.reset();
  _tutorial.reset();
  _daily.reset();
  if (_platform) _platform->UnbindSettings();
  _economy.reset();
  _levels.reset();
  _board.reset();
  for (_ReactiveVariable* v : _variables->All())
    if (v->IsLoaded()) v->Unload();
  if (_storage) _storage->onSystemInitialized.Unsubscribe(this, &GameCore::OnStoreRead);
  _events.onRemoteConfigFetched.Unsubscribe(this, &GameCore::OnStartupFetchDone);
  Facade::Instance().UnregisterCommands(this);
  _time.reset();
  _localization->BindLanguageVariable(nullptr);
  CustomAnalyticsShortcuts::SetReceiver(nullptr);
  CrashReportLog::SetWriter(nullptr);
  AbstractLogger::SetMainThreadPoster(nullptr);
}

// Every variable is made by now (the subsystems' and the screens'): the storage sets take them
// all, and every system waits for the stored values.
void GameCore::Start() {
  if (_started) return;
  _started = true;
  _variables->Seal();
  OrbynGameConfig_Storage storageConfig;
  storageConfig.markerKey = _config.MarkerKey();
  for (const auto& setConfig : _config.StorageSets()) {
    auto set = std::make_unique<OrbynGameData>(setConfig.fileId, setConfig.saveOnChange);
    set->AddVariablesWithFileId(_variables->All());
    storageConfig.gameData.push_back(set.get());
    _sets.push_back(std::move(set));
  }
  for (_ReactiveVariable* v : _variables->All())
    if (std::none_of(_sets.begin(), _sets.end(), [&](const auto& set) { return set->fileId == v->FileId(); }))
      throw BuildConfigError("build configuration: variable \"" + v->Key() + "\" has file id \"" + v->FileId() +
                             "\", which no storage set saves");
  _storage = std::make_unique<OrbynStorageSystem>(_scheduler, *_store, _encryption.get(), std::move(storageConfig));
  _initializer = std::make_unique<OrbynSystemsInitializer>(_scheduler);
  _initializer->systems = {_storage.get()};
  for (_OrbynSystem* system : _systems) {
    system->dependencies.insert(system->dependencies.begin(), _storage.get());
    _initializer->systems.push_back(system);
  }
  _initializer->onAllSystemsHandled.Subscribe(this, &GameCore::OnSystemsHandled);

  for (_ReactiveVariable* v : _variables->All()) v->Load();
  _time->gameTime.OnEnable();
  _levels->levelManager.OnEnable();
  // The stored server address is known once storage has read the store, before the remote level
  // store starts (it waits for storage).
  _storage->onSystemInitialized.Subscribe(this, &GameCore::OnStoreRead);
  _initializer->Begin();
  _platform->Start();
}

void GameCore::OnStoreRead() {
  _storage->onSystemInitialized.Unsubscribe(this, &GameCore::OnStoreRead);
  // Configurable values come from the remote configuration (the last one fetched, else the
  // build's defaults), not from what an older build stored.
  for (_ReactiveVariable* v : _variables->All())
    if (auto* configurable = dynamic_cast<IConfigurable*>(v)) configurable->SyncOverStoredValue();
  ApplyVariablePresets(*_variables, _options.presetVariables);
  // Fetched while the systems start; loading waits for it (a bounded while) before the home opens.
  if (!_options.remoteConfigUrl.empty())
    _remoteConfigFetcher->Fetch(_options.remoteConfigUrl, _options.remoteConfigWaitSeconds);
  ChooseContentRoot();
}

void GameCore::ChooseContentRoot() {
  LevelsVariables& levels = _levels->vars;
  if (_options.contentRoot.empty() && !levels.remoteLevelsRootConfig.Value().empty())
    _levels->remoteLevelsRootPath.SetValue(levels.remoteLevelsRootConfig.Value());
  // On the bundled root the game serves itself: its own tree, kept filled with daily crosswords.
  if (!_options.contentRoot.empty() || _levels->remoteLevelsRootPath.Value() != RemoteLevelsSystem::DefaultContentRoot())
    return;
  _offlineDaily = std::make_unique<OfflineDailyContent>(
      _scheduler, _levels->remoteLevels,
      OfflineDailyContentSettings{.dataDir = _dataDir, .assetsDir = _config.AssetsDir(), .idsInUse = [this] {
                                    return _levels->levelManager.GetUncompletedLevelIdsByLastPlayed();
                                  }});
  if (auto root = _offlineDaily->Prepare()) {
    _levels->remoteLevelsRootPath.SetValue(*root);
    _offlineDaily->Start(GameTimeSystem::Today());
  }
}

void GameCore::OnSystemsHandled() {
  if (_remoteConfigFetcher->IsFetching()) {
    // Its time-out is the wait: the event comes, fetched or not.
    _events.onRemoteConfigFetched.Subscribe(this, &GameCore::OnStartupFetchDone);
    return;
  }
  FinishStartup();
}

void GameCore::OnStartupFetchDone(bool /*fetched: a failed fetch leaves the last values in force*/) {
  _events.onRemoteConfigFetched.Unsubscribe(this, &GameCore::OnStartupFetchDone);
  FinishStartup();
}

void GameCore::FinishStartup() {
  _systemsReady = true;
  _events.onMainSystemsInitialized.Invoke();
}

void GameCore::Step(double dt) {
  // The clock moves before the scheduler, so callbacks run in this frame read the time at its end:
  // with dt 0.5, a fixed clock is half a second further on when they run.
  AdvanceClock(dt);
  _scheduler.Step(dt);
}

void GameCore::AdvanceClock(double dt) { if (_fixedClock) _fixedClock->Advance(dt); }

// Tricky: the saves the game puts off (a tile change waits a second, the record of cached
// crosswords up to its interval) would die with the scheduler. Each is turned into a dirty
// variable first, so the save of everything writes it: what the player did just before quitting
// is kept.
void GameCore::Shutdown() {
  if (_shutDown || !_started) return;
  _shutDown = true;
  if (!_storage->Initialized()) return;
  _levels->remoteLevels.FlushRecordSave();
  for (_ReactiveVariable* v : _variables->All()) v->TakePendingSaves();
  _storage->SaveAll();
}

}  // namespace cw
