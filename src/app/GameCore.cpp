#include "app/GameCore.h"

#include <stdexcept>

#include "framework/AbstractLogger.h"
#include "framework/CustomAnalyticsShortcuts.h"
#include "framework/Facade.h"
#include "platform/files/DataRoot.h"
#include "platform/files/FileStore.h"

namespace cw {

namespace {

// The data directory as an absolute path: the content root the game serves itself from is a
// file:// address under it, and "file://drel/content" would name a host "drel".
std::filesystem::path AbsoluteDataDirectory(const std::filesystem::path& given) {
  const std::filesystem::path dir = given.empty() ? FileStore::DefaultDataDirectory() : given;
  std::error_code ec;
  std::filesystem::path absolute = std::filesystem::absolute(dir, ec);
  if (ec) throw std::invalid_argument("cannot make the data directory " + dir.string() + " absolute: " + ec.message());
  return absolute.lexically_normal();
}

nlohmann::json ParametersJson(const std::vector<Parameter>& parameters) {
  nlohmann::json json = nlohmann::json::object();
  for (const auto& p : parameters) std::visit([&](const auto& v) { json[p.name] = v; }, p.value);
  return json;
}

}  // namespace

GameCore::GameCore(GameCoreOptions options)
    : _options(std::move(options)),
      _dataDir(AbsoluteDataDirectory(_options.dataDir)),
      _config(BuildConfig::Load(_options.assetsDir.empty() ? DataRoot::Assets() : _options.assetsDir)) {
  std::error_code ec;
  std::filesystem::create_directories(_dataDir, ec);
  if (ec) throw std::invalid_argument("cannot create the data directory " + _dataDir.string() + ": " + ec.message());

  if (_options.fixedNow) {
    auto fixed = FixedClock::Parse(*_options.fixedNow);
    if (!fixed) throw std::invalid_argument("--now wants YYYY-MM-DDTHH:MM, not \"" + *_options.fixedNow + "\"");
    auto owned = std::make_unique<FixedClock>(*fixed);
    _fixedClock = owned.get();
    _clock = std::move(owned);
  } else {
    _clock = std::make_unique<SystemClock>();
  }

  // Logs from other threads, analytics and crash-report lines.
  AbstractLogger::SetMainThreadPoster([this](std::function<void()> fn) { _scheduler.Post(std::move(fn)); });
  _analytics = std::make_unique<AnalyticsLog>(_dataDir / "analytics.jsonl", *_clock);
  CustomAnalyticsShortcuts::SetReceiver([analytics = _analytics.get()](const std::string& name,
                                                                       const std::vector<Parameter>& parameters) {
    analytics->LogEvent(name, ParametersJson(parameters));
  });
  _crashReport = std::make_unique<CrashReportFile>(_dataDir / "crash-report.log", *_clock);
  CrashReportLog::SetWriter([crash = _crashReport.get()](const std::string& text) { crash->Append(text); });

  const auto& assets = _config.AssetsDir();
  _encryption = std::make_unique<OrbynUtility_Encryption>(CipherKeys::Load(assets.string()));
  _store = std::make_unique<SqliteKeyValueStore>(_dataDir);
  _timeService = std::make_unique<TimeService>(_scheduler, *_clock);

  _language = std::make_unique<LanguageVariable>(_scheduler, _config.ConfigFor<LanguageVariable>("Language"));
  _nextPuzzleTimer = std::make_unique<TimerWithOffsetVariable>(
      _scheduler, *_timeService, _config.ConfigFor<TimerWithOffsetVariable>("NextPuzzleTimer"));
  _selectedCalendarDate =
      std::make_unique<DateTimeVariable>(_scheduler, _config.ConfigFor<DateTimeVariable>("SelectedCalendarDate"));
  _lastFeaturedPuzzleTimestamp =
      std::make_unique<IntVariable>(_scheduler, _config.ConfigFor<IntVariable>("LastFeaturedPuzzleTimestamp"));
  _beforeLastFeaturedPuzzleTimestamp =
      std::make_unique<IntVariable>(_scheduler, _config.ConfigFor<IntVariable>("BeforeLastFeaturedPuzzleTimestamp"));
  _playedTime = std::make_unique<DateTimeVariable>(_scheduler, _config.ConfigFor<DateTimeVariable>("PlayedTime"));
  _playedDays = std::make_unique<IntVariable>(_scheduler, _config.ConfigFor<IntVariable>("PlayedDays"));
  _retentionDays = std::make_unique<IntVariable>(_scheduler, _config.ConfigFor<IntVariable>("RetentionDays"));
  _retentionTime = std::make_unique<DateTimeVariable>(_scheduler, _config.ConfigFor<DateTimeVariable>("RetentionTime"));
  _debugTimeOffset =
      std::make_unique<TimeOffsetVariable>(_scheduler, _config.ConfigFor<TimeOffsetVariable>("DebugTimeOffset"));
  auto rootConfig = _config.ConfigFor<StringVariable>("RemoteLevelsRootPath");
  if (!_options.contentRoot.empty())
    rootConfig.defaultValue = _options.contentRoot;
  else if (rootConfig.defaultValue.empty())
    rootConfig.defaultValue = RemoteLevelsSystem::DefaultContentRoot();
  _remoteLevelsRootPath = std::make_unique<StringVariable>(_scheduler, std::move(rootConfig));
  _remoteLevelsRootConfig = std::make_unique<StringVariable_Configurable>(
      _scheduler, _config.ConfigFor<StringVariable>("RemoteLevelsRootConfig"),
      RemoteConfigSource{_remoteConfig, onRemoteConfigFetched}, ConfigurableOptions{.syncOnLoad = false});
  _remoteLevelsUrlHash =
      std::make_unique<StringVariable>(_scheduler, _config.ConfigFor<StringVariable>("RemoteLevelsUrlHash"));
  _cachedRemoteLevels = std::make_unique<CachedRemoteLevelsVariable>(
      _scheduler, _config.ConfigFor<CachedRemoteLevelsVariable>("CachedRemoteLevels"));

  _latestGame = std::make_unique<LatestGameDataVariable>(
      _scheduler, _config.ConfigFor<LatestGameDataVariable>("LatestGameData"), *_language);
  _activeGames = std::make_unique<ActiveGamesDataVariable>(
      _scheduler, _config.ConfigFor<ActiveGamesDataVariable>("ActiveGamesData"), *_language, *_latestGame,
      onMainSystemsInitialized);
  _completedGames = std::make_unique<CompletedGamesDataVariable>(
      _scheduler, _config.ConfigFor<CompletedGamesDataVariable>("CompletedGamesData"), *_language);
  _playedCalendarGames = std::make_unique<PlayedCalendarGamesDataVariable>(
      _scheduler, _config.ConfigFor<PlayedCalendarGamesDataVariable>("PlayedCalendarGames"), *_language);
  _purchasedCrosswords = std::make_unique<DictionaryVariable_LangStringArray>(
      _scheduler, _config.ConfigFor<DictionaryVariable_LangStringArray>("PurchasedCrosswords"));
  _purchasableCrossword = std::make_unique<PurchasableCrosswordDataVariable>(
      _scheduler, _config.ConfigFor<PurchasableCrosswordDataVariable>("PurchasableCrosswordData"));
  _overriddenLevels = std::make_unique<OverriddenLevelsVariable>(
      _scheduler, _config.ConfigFor<OverriddenLevelsVariable>("OverriddenLevels"));
  _attributionData =
      std::make_unique<AttributionDataVariable>(_scheduler, _config.ConfigFor<AttributionDataVariable>("AttributionData"));
  const RemoteConfigSource remote{_remoteConfig, onRemoteConfigFetched};
  _levelsDataOnboarding = std::make_unique<LevelsDataVariable_Configurable>(
      _scheduler, _config.ConfigFor<LevelsDataVariable_Configurable>("LevelsDataOnboarding"), remote);
  _levelsDataOnboardingOrder = std::make_unique<LevelsDataOrderVariable_Configurable>(
      _scheduler, _config.ConfigFor<LevelsDataOrderVariable_Configurable>("LevelsDataOnboardingOrder"), remote);
  _levelsOnboardingOverrides = std::make_unique<LevelsOnboardingOverrides_Configurable>(
      _scheduler, _config.ConfigFor<LevelsOnboardingOverrides_Configurable>("LevelsOnboardingOverrides"), remote);
  _levelsDataOnboardingEnabled = std::make_unique<BoolVariable_Configurable>(
      _scheduler, _config.ConfigFor<BoolVariable>("LevelsDataOnboardingEnabled"), remote);
  _levelsOnboardingWaitAttribution = std::make_unique<BoolVariable_Configurable>(
      _scheduler, _config.ConfigFor<BoolVariable>("LevelsOnboardingWaitAttribution"), remote);
  _singleGameCost =
      std::make_unique<IntVariable_Configurable>(_scheduler, _config.ConfigFor<IntVariable>("SingleGameCost"), remote);

  // Board play.
  _seeWrongActivated =
      std::make_unique<BoolVariable>(_scheduler, _config.ConfigFor<BoolVariable>("SeeWrongActivated"));
  _hopScapeWordsFound =
      std::make_unique<IntVariable>(_scheduler, _config.ConfigFor<IntVariable>("HopScapeWordsFound"));
  _almostCompleteDelayInLetters = std::make_unique<IntVariable_Configurable>(
      _scheduler, _config.ConfigFor<IntVariable>("AlmostCompleteDelayInLetters"), remote);
  _debugModeEnabled = std::make_unique<BoolVariable>(_scheduler, _config.ConfigFor<BoolVariable>("DebugModeEnabled"));
  _starsClassicConfig = std::make_unique<IntArrayVariable_Configurable>(
      _scheduler, _config.ConfigFor<IntArrayVariable>("StarsClassicCrosswordConfig"), remote);
  _starsMiniConfig = std::make_unique<IntArrayVariable_Configurable>(
      _scheduler, _config.ConfigFor<IntArrayVariable>("StarsMiniCrosswordConfig"), remote);
  _currentStars = std::make_unique<IntVariable>(_scheduler, _config.ConfigFor<IntVariable>("CurrentStars"));
  _gamePaused = std::make_unique<BoolVariable>(_scheduler, _config.ConfigFor<BoolVariable>("GamePaused"));

  _socialProofingTagPercent =
      std::make_unique<IntVariable>(_scheduler, _config.ConfigFor<IntVariable>("SocialProofingTagPercent"));
  _hasInternetConnection =
      std::make_unique<BoolVariable>(_scheduler, _config.ConfigFor<BoolVariable>("HasInternetConnection"));
  _socialProofingTagEnabled = std::make_unique<BoolVariable_Configurable>(
      _scheduler, _config.ConfigFor<BoolVariable>("SocialProofingTagEnabled"),
      RemoteConfigSource{_remoteConfig, onRemoteConfigFetched});
  _uiDateTimeFormat = std::make_unique<DateTimeFormatVariable_Configurable>(
      _scheduler, _config.ConfigFor<DateTimeFormatVariable_Configurable>("UIDateTimeFormat"),
      RemoteConfigSource{_remoteConfig, onRemoteConfigFetched});

  std::vector<_ReactiveVariable*> variables = AllVariables();
  OrbynGameConfig_Storage storageConfig;
  storageConfig.markerKey = _config.MarkerKey();
  for (const auto& setConfig : _config.StorageSets()) {
    auto set = std::make_unique<OrbynGameData>(setConfig.fileId, setConfig.saveOnChange);
    set->AddVariablesWithFileId(variables);
    storageConfig.gameData.push_back(set.get());
    _sets.push_back(std::move(set));
  }
  for (_ReactiveVariable* v : variables) {
    bool inSomeSet = false;
    for (const auto& set : _sets)
      for (_ReactiveVariable* member : set->dataVariables) inSomeSet = inSomeSet || member == v;
    if (!inSomeSet)
      throw BuildConfigError("build configuration: variable \"" + v->Key() + "\" has file id \"" + v->FileId() +
                             "\", which no storage set saves");
  }
  _storage = std::make_unique<OrbynStorageSystem>(_scheduler, *_store, _encryption.get(), std::move(storageConfig));

  _localization = std::make_unique<LocalizationSystem>(assets / "locale");
  _localization->BindLanguageVariable(_language.get());

  _gameTime = std::make_unique<GameTimeSystem>(
      _scheduler, *_clock,
      GameTimeSystem::ClockFields{*_nextPuzzleTimer, *_selectedCalendarDate, *_lastFeaturedPuzzleTimestamp,
                                  *_beforeLastFeaturedPuzzleTimestamp, *_playedTime, *_playedDays, *_retentionDays,
                                  *_retentionTime, onMainSystemsInitialized, false, _debugTimeOffset.get()});
  _gameTime->dependencies.push_back(_storage.get());

  _web = std::make_unique<CurlWebClient>([this](std::function<void()> fn) { _scheduler.Post(std::move(fn)); });
  if (Status s = _remoteConfig.LoadDefaultsFile(assets / "config" / "remote_defaults.json"); !s)
    FrameworkLogger::Log([&] { return s.Message(); }, LogSeverity::Error);
  _remoteConfigFetcher = std::make_unique<RemoteConfigFetcher>(*_web, _remoteConfig, onRemoteConfigFetched);
  _remoteConfigFetcher->SetCacheFile(_dataDir / "remote_config.json");
  _remoteConfigFetcher->LoadCache();
  Facade::Instance().RegisterCommand(ConnectivityCommands::HasInternet, this,
                                     [this](const FacadeParams&) { return std::any(_connectivity.HasInternet()); });

  RemoteLevelsSettings remoteLevelsSettings;
  remoteLevelsSettings.persistentDataPath = _dataDir;
  remoteLevelsSettings.resourcesPath = assets;
  _remoteLevels = std::make_unique<RemoteLevelsSystem>(_scheduler, *_web, *_encryption, _remoteLevelsRootPath.get(),
                                                       *_remoteLevelsUrlHash, *_cachedRemoteLevels,
                                                       std::move(remoteLevelsSettings));
  _remoteLevels->dependencies = {_storage.get(), _gameTime.get()};

  _localLevels = std::make_unique<LocalLevelsSystem>(
      _scheduler, *_encryption,
      LocalLevelsSystem::Settings{*_levelsDataOnboarding, *_levelsDataOnboardingOrder, *_levelsOnboardingOverrides,
                                  *_levelsDataOnboardingEnabled, *_levelsOnboardingWaitAttribution},
      _attributionData.get());
  _localLevels->dependencies = {_storage.get()};
  _overridenLevels = std::make_unique<OverridenLevelsHandler>(*_overriddenLevels, *_language);
  _levelManager = std::make_unique<LevelManager>(LevelManager::Fields{
      _scheduler, *_timeService, *_remoteLevels, *_localLevels, *_overridenLevels, *_activeGames, *_completedGames,
      *_latestGame, *_playedCalendarGames, *_language, *_purchasedCrosswords, *_purchasableCrossword, *_playedDays,
      *_singleGameCost, *_encryption,
      LevelEvents{onLevelStarted, onNewGameStarted, onGameLoaded, onGameScreenShowed, onLevelCompleted}});
  _overridenLevels->SetLevelManager(_levelManager.get());

  _initializer = std::make_unique<OrbynSystemsInitializer>(_scheduler);
  _initializer->systems = {_storage.get(), _gameTime.get(), _remoteLevels.get(), _localLevels.get()};
  _initializer->onAllSystemsHandled.Subscribe(this, &GameCore::OnSystemsHandled);

  // A --set text that does not read is a bad command line: say so now, not half-way into the run.
  for (const auto& [key, text] : _options.presetVariables) {
    _ReactiveVariable& variable = PresetVariable(key);
    const std::string before = variable.Serialized_Save();
    std::string why;
    if (!variable.SetFromText(text, &why))
      throw std::invalid_argument("--set " + key + ": \"" + text + "\" does not read (" + why + ")");
    variable.Serialized_Load(before);
  }
}

_ReactiveVariable& GameCore::PresetVariable(const std::string& key) const {
  for (_ReactiveVariable* v : AllVariables())
    if (v->Key() == key) return *v;
  throw std::invalid_argument("--set: no persisted variable has the key \"" + key + "\"");
}

void GameCore::ApplyPresetVariables() {
  for (const auto& [key, text] : _options.presetVariables) {
    std::string why;
    if (PresetVariable(key).SetFromText(text, &why))
      FrameworkLogger::Log([&] { return "--set " + key + "=" + text; }, LogSeverity::Notice);
  }
}

GameCore::~GameCore() {
  _offlineDaily.reset();
  Shutdown();
  _levelManager->OnDisable();
  _overridenLevels->SetLevelManager(nullptr);
  for (_ReactiveVariable* v : AllVariables())
    if (v->IsLoaded()) v->Unload();
  _initializer->onAllSystemsHandled.Unsubscribe(this, &GameCore::OnSystemsHandled);
  onRemoteConfigFetched.Unsubscribe(this, &GameCore::OnStartupFetchDone);
  _storage->onSystemInitialized.Unsubscribe(this, &GameCore::ChooseContentRoot);
  Facade::Instance().UnregisterCommands(this);
  _gameTime->OnDisable();
  _localization->BindLanguageVariable(nullptr);
  CustomAnalyticsShortcuts::SetReceiver(nullptr);
  CrashReportLog::SetWriter(nullptr);
  AbstractLogger::SetMainThreadPoster(nullptr);
}

std::vector<_ReactiveVariable*> GameCore::AllVariables() const {
  return {_language.get(),      _nextPuzzleTimer.get(), _selectedCalendarDate.get(), _lastFeaturedPuzzleTimestamp.get(),
          _beforeLastFeaturedPuzzleTimestamp.get(), _playedTime.get(), _playedDays.get(), _retentionDays.get(),
          _retentionTime.get(), _debugTimeOffset.get(), _remoteLevelsUrlHash.get(), _cachedRemoteLevels.get(),
          _socialProofingTagPercent.get(), _hasInternetConnection.get(), _socialProofingTagEnabled.get(),
          _uiDateTimeFormat.get(), _latestGame.get(), _activeGames.get(), _completedGames.get(),
          _playedCalendarGames.get(), _purchasedCrosswords.get(), _purchasableCrossword.get(), _overriddenLevels.get(),
          _attributionData.get(), _levelsDataOnboarding.get(), _levelsDataOnboardingOrder.get(),
          _levelsOnboardingOverrides.get(), _levelsDataOnboardingEnabled.get(), _levelsOnboardingWaitAttribution.get(),
          _singleGameCost.get(), _seeWrongActivated.get(), _hopScapeWordsFound.get(),
          _almostCompleteDelayInLetters.get(), _debugModeEnabled.get(), _starsClassicConfig.get(),
          _starsMiniConfig.get(), _currentStars.get(), _gamePaused.get(), _remoteLevelsRootConfig.get()};
}

void GameCore::Start() {
  if (_started) return;
  _started = true;
  for (_ReactiveVariable* v : AllVariables()) v->Load();
  _gameTime->OnEnable();
  _levelManager->OnEnable();
  // The stored server address is known once storage has read the store, before the remote level
  // store starts (it waits for storage).
  _storage->onSystemInitialized.Subscribe(this, &GameCore::ChooseContentRoot);
  _initializer->Begin();
}

void GameCore::ChooseContentRoot() {
  _storage->onSystemInitialized.Unsubscribe(this, &GameCore::ChooseContentRoot);
  // Configurable values come from the remote configuration (the last one fetched, else the
  // build's defaults), not from what an older build stored.
  for (_ReactiveVariable* v : AllVariables())
    if (auto* configurable = dynamic_cast<IConfigurable*>(v)) configurable->SyncOverStoredValue();
  ApplyPresetVariables();
  // Fetched while the systems start; loading waits for it (a bounded while) before the home opens.
  if (!_options.remoteConfigUrl.empty())
    _remoteConfigFetcher->Fetch(_options.remoteConfigUrl, _options.remoteConfigWaitSeconds);
  if (_options.contentRoot.empty() && !_remoteLevelsRootConfig->Value().empty())
    _remoteLevelsRootPath->SetValue(_remoteLevelsRootConfig->Value());
  // On the bundled root the game serves itself: its own tree, kept filled with daily crosswords.
  if (_options.contentRoot.empty() && _remoteLevelsRootPath->Value() == RemoteLevelsSystem::DefaultContentRoot()) {
    _offlineDaily = std::make_unique<OfflineDailyContent>(_scheduler, *_remoteLevels,
                                                          OfflineDailyContentSettings{
                                                              .dataDir = _dataDir,
                                                              .assetsDir = _config.AssetsDir(),
                                                              .idsInUse = [this] {
                                                                return _levelManager->GetUncompletedLevelIdsByLastPlayed();
                                                              }});
    if (auto root = _offlineDaily->Prepare()) {
      _remoteLevelsRootPath->SetValue(*root);
      _offlineDaily->Start(GameTimeSystem::Today());
    }
  }
}

void GameCore::OnSystemsHandled() {
  if (_remoteConfigFetcher->IsFetching()) {
    // Its time-out is the wait: the event comes, fetched or not.
    onRemoteConfigFetched.Subscribe(this, &GameCore::OnStartupFetchDone);
    return;
  }
  FinishStartup();
}

void GameCore::OnStartupFetchDone(bool fetched) {
  (void)fetched;  // a failed fetch leaves the last fetched values in force
  onRemoteConfigFetched.Unsubscribe(this, &GameCore::OnStartupFetchDone);
  FinishStartup();
}

void GameCore::FinishStartup() {
  _systemsReady = true;
  onMainSystemsInitialized.Invoke();
}

void GameCore::Step(double dt) {
  AdvanceClock(dt);
  _scheduler.Step(dt);
}

void GameCore::AdvanceClock(double dt) {
  if (_fixedClock) _fixedClock->Advance(dt);
}

// Tricky: the saves the game puts off (a tile change waits a second, the record of cached
// crosswords up to its interval) would die with the scheduler. Each is turned into a dirty
// variable first, so the save of everything writes it: what the player did just before quitting
// is kept.
void GameCore::Shutdown() {
  if (_shutDown || !_started) return;
  _shutDown = true;
  if (!_storage->Initialized()) return;
  _remoteLevels->FlushRecordSave();
  for (_ReactiveVariable* v : AllVariables()) v->TakePendingSaves();
  _storage->SaveAll();
}

}  // namespace cw
