/*
 * Assembles a running game from the core systems, the SDL host, the scene and the screens, and
 * takes it apart again. The constructor builds the parts in dependency order and ends with the
 * splash. The splash's callback builds the screens under a loading overlay, whose manager is given
 * the event that starts the core. Window events become core events, and keys are filtered before
 * they reach a screen. The parts hold references and raw pointers to one another, so both the
 * building order and the destructor's order matter.
 */
#include "shell/GameShell.h"

#include "shell/ShellEconomy.h"
#include "shell/settings/ShellSettings.h"

#include <SDL.h>

#include <chrono>
#include <stdexcept>
#include <utility>

#include "board/ScreenLook.h"
#include "board/TileView.h"
#include "engine/ui/Button.h"
#include "engine/ui/HitArea.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/AbstractLogger.h"
#include "framework/time/GameTimeSystem.h"
#include "levels/packs/PacksSubsystem.h"
#include "platform/files/DataRoot.h"
#include "shell/GlobalInputBlocker.h"
#include "shell/LoadingManager.h"
#include "shell/Screens.h"
#include "shell/SplashManager.h"
#include "shell/UI_LevelLoadingAnimation.h"

namespace cw {

// Later parts are handed references to earlier ones, so a line moved up can dereference a pointer
// that is still empty. The steady clock's tick count seeds the random source, so runs differ.
GameShell::GameShell(GameShellOptions options)
    : _options(std::move(options)),
      _random(static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count())) {
  std::filesystem::path assets = _options.core.assetsDir.empty() ? DataRoot::Assets() : _options.core.assetsDir;
  _config = ShellConfig::Load(assets);
  std::string error;
  _host = SdlHost::Create({.headless = _options.headless, .canvasFollowsWindow = true}, &error);
  if (!_host) throw std::runtime_error("cannot start the display: " + error);
  _fonts = std::make_unique<FontLibrary>(_host->GetRenderer());
  _sprites = std::make_unique<SpriteLibrary>(_host->GetRenderer(), assets / "sprites");
  _sceneRenderer = std::make_unique<SceneRenderer>(_host->GetRenderer(), *_fonts, _sprites.get());
  _core = std::make_unique<GameCore>(_options.core);
  _home = std::make_unique<HomeVariables>(HomeVariables{_core->Variables()});
  // Headless runs leave _audio null, and the settings and the screen context below are then given
  // that null pointer.
  if (!_options.headless) StartAudio(assets);
  // RequestQuit uses _loop, which is built only after the settings, so the quit callback must not
  // run while they are being constructed.
  _settings = std::make_unique<ShellSettings>(
      *_core, ShellSettings::Links{_audio.get(), [this] { RequestQuit(); },
                                   [this](FeedbackPayload& payload) { DescribeScreen(payload); },
                                   [this] { return _options.debug; }});
  _loop = std::make_unique<GameLoop>(_core->Scheduler(), _tweens);
  _uiSystem = std::make_unique<UISystem>(_core->Scheduler());
  _uiSystem->Initialize();
  CreateScreenStates(Screens(), *_uiSystem, _states);
  _economy = std::make_unique<ShellEconomy>(*_core, *_uiSystem, _states, _tweens);

  _play = std::make_unique<BoardPlay>(
      BoardPlayLinks{_core->Levels(), _core->Scheduler(), _tweens, _core->Processes(), _core->BoardKit().vars.seeWrongActivated,
                     _core->BoardKit().vars.hopScapeWordsFound, _core->BoardKit().vars.almostCompleteDelayInLetters,
                     _core->BoardKit().vars.currentStars, _core->BoardKit().vars.starsClassicConfig,
                     _core->BoardKit().vars.starsMiniConfig, _core->Events().onLevelCompleted,
                     &_core->BoardKit().Boosters(), nullptr, &_core->StatsKit().vars.levelsStarted,
                     &_core->BoardKit().vars.levelsCompleted,
                     &_core->BoardKit()});
  WireLevelManager(true);
  // The core's clock system refers to states and events owned by the shell from here on, which is
  // why the destructor clears the timer while they still exist.
  _core->GameTime().SetLevelTimer(GameTimeSystem::LevelTimerFields{
      *_uiSystem, State("Game"), _play->LevelTime(), _core->BoardKit().vars.gamePaused,
      _core->Events().onNewGameStarted, _core->Events().onGameLoaded, _core->Events().onLevelCompleted,
      _core->Events().onGameScreenShowed, _play->onGameTimeChangedEvent, _core->Events().onApplicationPaused});

  _reachability = std::make_unique<ReachabilityWatcher>(_core->Scheduler(), _core->Connectivity());
  _decorator = std::make_unique<UIDecoratorHandler>(
      UIDecoratorHandler::Links{_core->Events().onMainSystemsInitialized, _reachability->onChanged,
                                _core->Connectivity(), _random, _home->socialProofingTagPercent,
                                _home->hasInternetConnection, _home->socialProofingTagEnabled,
                                _home->uiDateTimeFormat, [] { return DeviceCountryCode(); }},
      _config.socialProofingTagValues);
  _decorator->OnEnable();
  // The core starts when this event is raised, not in the constructor; the loading manager
  // receives the event in LoadMainScene. The flag is set before Start() so that Step can tell that
  // start-up is under way.
  _onMainSystemsStart.Subscribe(static_cast<const void*>(this), SimpleEvent::Callback([this] {
                                  _systemsStarting = true;
                                  _core->Start();
                                }));
  mainScreenLoadedEvent.Subscribe(static_cast<const void*>(this), SimpleEvent::Callback([this] {
                                    _mainScreenLoaded = true;
                                    // The exchange empties openLevel, so a second raise of the
                                    // event finds nothing and does not open the crossword again.
                                    if (std::shared_ptr<LevelData> level = std::exchange(_options.openLevel, nullptr)) {
                                      level->Encrypt(_core->Encryption());
                                      const auto now = GameTimeSystem::Timestamp(GameTimeSystem::Now());
                                      if (_core->Levels().SetActiveLevelData(*level, now, 0, "")) _core->Levels().LoadGameScreen();
                                    }
                                  }));

  _scene = std::make_unique<Scene>(_tweens, _core->Scheduler());
  _scene->SetBackground(look::kBackground);
  _scene->SetDirtyListener([this] { _loop->RequestRedraw(); });
  // The context is filled by position, so an entry added or moved here must match the order of
  // ScreenContext's members. It lends references and raw pointers, and the objects behind them
  // must outlive the screens.
  _screens = std::make_unique<ScreenContext>(ScreenContext{
      *_scene, _core->Scheduler(), _tweens, *_uiSystem, _states, _audio.get(), _screenKeys, _core->Levels(),
      _core->Localization(), _core->Language(), _core->Clock(), _core->TimeKit().vars.nextPuzzleTimer,
      _core->RemoteLevels().OnLevelDownloaded, _core->BoardKit().vars.seeWrongActivated,
      _core->BoardKit().vars.debugModeEnabled, _core->Events().onLevelCompleted, _core->Events().onGameScreenShowed,
      *_play, [this](const DateTime& date) { return _decorator->GetLocalizedDate(date); }, &_core->DailyKit(),
      &_core->BoardKit().BoosterButtons(), &_core->EconomyKit(), &_core->Events(),
      [this](const std::string& placement, std::function<void()> then) {
        _core->EconomyKit().adsDisplayHandler.ShowInterstitialAd(placement, std::move(then));
      },
      _home.get(), &_core->TimeKit(), &_core->BoardKit().vars.currentStars, &_core->Processes(),
      [this](const std::vector<DateTime>& days) {
        if (OfflineDailyContent* offline = _core->OfflineDaily()) offline->RequestDays(days);
      },
      [this](float x, float y) {
        // The number of coins is read when the callback runs, so a changed value counts for the
        // next win without rebuilding the context.
        EconomySubsystem& economy = _core->EconomyKit();
        economy.rewardsHandler.Reward(OB_Reward{"coins", economy.vars.gameWonCoinsReward.Value()}, "game_won",
                                      PointF{x, y}, nullptr);
      },
      _core->LevelsKit().packs.get(), &_settings->Services(), &_core->BoardKit(), &_core->StatsKit(),
      &_core->TutorialKit()});
  _screens->copyToClipboard = [this](const std::string& text) { return _host->SetClipboardText(text); };
  _screens->notifications = &_core->NotificationsKit();
  _core->NotificationsKit().AttachUI(_uiSystem.get(), [this] {
    _host->RaiseWindow();
    GoToBackground(false);
  });
  _host->SetScene(_scene.get());
  _host->SetFontLibrary(_fonts.get());
  _host->SetSceneRenderer(_sceneRenderer.get());
  _host->SetKeyHandler([this](const KeyEvent& e) { onKey.Invoke(e); });
  onKey.Subscribe(this, &GameShell::OnKey);
  // The pause event goes out first, while the whole shell is still standing, and then the loop is
  // asked to stop.
  _host->SetQuitHandler([this] {
    GoToBackground(true);
    _loop->RequestQuit();
  });
  // The handler hears whether the window is shown, while onApplicationPaused expects the opposite,
  // hence the negation.
  _host->SetVisibilityHandler([this](bool shown) { GoToBackground(!shown); });
  // The back key on the home screen leaves the game.
  State("Main").SetBackAction([this] { RequestQuit(); });
  _host->Attach(*_loop, [this] { Draw(); });
  BuildSplash();
}

GameShell::~GameShell() {
  // The host lets go first, so no frame or draw callback reaches parts that are being taken down.
  if (_host) _host->Detach();
  _economy.reset();  // the services let go of the views before the scene takes them down
  _scene.reset();
  State("Main").SetBackAction(nullptr);
  // The level manager and the clock system live in the core: let go of the screens and the board.
  WireLevelManager(false);
  _core->GameTime().ClearLevelTimer();
  // The notifications belong to the core, which is destroyed after _uiSystem, so the UI pointer
  // and the callback that captures the shell are replaced with empty ones here.
  _core->NotificationsKit().AttachUI(nullptr, {});
  onKey.Unsubscribe(this, &GameShell::OnKey);
  _decorator.reset();
  _onMainSystemsStart.Unsubscribe(static_cast<const void*>(this));
  // This event is shared by the buttons rather than owned by the shell; a callback left in it
  // would reach a destroyed audio player.
  Button::OnAnyClick().Unsubscribe(static_cast<const void*>(this));
  mainScreenLoadedEvent.Unsubscribe(static_cast<const void*>(this));
  if (_core) _core->Shutdown();
}

// Creates the player and ties its click sound to the shared button event. When the device does not
// open, the player object stays, but nothing is preloaded or subscribed.
void GameShell::StartAudio(const std::filesystem::path& assets) {
  _audio = std::make_unique<AudioPlayer>(assets / "sounds", [](const std::string& message) {
    FrameworkLogger::Log([&] { return "audio: " + message; }, LogSeverity::Warning);
  });
  // The music starts once the stored switches are read (ShellSettings).
  if (!_audio->Open()) return;
  _audio->Preload("click");
  Button::OnAnyClick().Subscribe(static_cast<const void*>(this),
                                 SimpleEvent::Callback([this] { _audio->PlaySound("click"); }));
}

// The same road as the window's close button: the host sees SDL's quit, stops the loop, and the
// shell's teardown saves everything (GameCore::Shutdown).
void GameShell::RequestQuit() {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  // SDL_PushEvent returns a negative number when the event could not be queued; the loop is then
  // told to stop directly.
  if (SDL_PushEvent(&quit) < 0) _loop->RequestQuit();
}

void GameShell::GoToBackground(bool background) { _core->Events().onApplicationPaused.Invoke(background); }

// Starts from the renderer's output size and 96 dpi, then replaces them with the display's current
// mode and density where a window exists and SDL answers. The two queries fail independently, and
// a failed one leaves the earlier value standing.
void GameShell::DescribeScreen(FeedbackPayload& payload) {
  Renderer& renderer = _host->GetRenderer();
  const SizeF size = renderer.OutputSize();
  int width = static_cast<int>(size.width);
  int height = static_cast<int>(size.height);
  float dpi = 96.0f;
  if (SDL_Window* window = renderer.Window()) {
    const int display = SDL_GetWindowDisplayIndex(window);
    SDL_DisplayMode mode{};
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0) {
      width = mode.w;
      height = mode.h;
    }
    float ddpi = 0.0f;
    if (display >= 0 && SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) == 0 && ddpi > 0.0f) dpi = ddpi;
  }
  // The height goes first in this call. Adding 0.5 before the cast rounds to the nearest whole
  // dpi: 95.7 becomes 96 and 120.2 becomes 120.
  payload.resolution = FeedbackPayload::FormatResolution(height, width, static_cast<int>(dpi + 0.5f));
  SDL_RendererInfo info{};
  const char* name = renderer.Native() && SDL_GetRendererInfo(renderer.Native(), &info) == 0 && info.name ? info.name : "software";
  payload.gpu = FeedbackPayload::FormatGpu(name, 0);
}

// Attaching lends the level manager and the packs pointers into the shell, and detaching takes
// them back. It needs the states, the UI system and the board play, so the constructor calls it
// after building those and the destructor before they go.
void GameShell::WireLevelManager(bool attach) {
  PacksDataHandler& packs = _core->LevelsKit().packs->handler;
  if (!attach) {
    _core->Levels().Detach();
    packs.Attach({});
    return;
  }
  // The navigator is made first and kept in a member, because the level manager and the booster
  // buttons receive just its raw pointer.
  _levelsNavigator =
      std::make_unique<UIStateNavigator>(*_uiSystem, UIStateNavigator::States{State("Main"), State("Game"), &State("Shop"), &State("CrosswordUnlock")});
  EconomySubsystem& economy = _core->EconomyKit();
  _core->Levels().Attach({.board = &_play->Board(),
                          .coins = &economy.coinsSpender,
                          .rewardedAds = &economy.rewardedAds,
                          .packs = &packs,
                          .navigator = _levelsNavigator.get()});
  packs.Attach({.reward = [&economy](const OB_Reward& reward, std::string_view source, PointF position,
                                     std::function<void()> done) {
                  economy.rewardsHandler.Reward(reward, source, position, std::move(done));
                },
                .shopState = &State("Shop"),
                .packCompletedState = &State("PackCompleted"),
                .random = &_random});
  BoosterButtonServices& buttons = _core->BoardKit().BoosterButtons();
  buttons.navigator = _levelsNavigator.get();
  buttons.rewardedAds = &economy.rewardedAds;
}

void GameShell::Draw() { _sceneRenderer->Draw(*_scene); }

void GameShell::BuildSplash() {
  using namespace look;
  Node& splash = _scene->Root().CreateChild("Splash");
  CentreColumn(splash);
  // The scene's own background colour is the splash's: no full-screen picture to blend each frame.
  splash.AddComponent<HitArea>();
  Node& name = Place(splash, "Name", {0.0f, 420.0f, kCanvasWidth, 90.0f});
  name.AddComponent<Text>("Crosswise", Style("Black", 72, TextAlign::Center), Color::White());
  _splash = &splash;
  // Skipping the waits sets the time-out to zero but still goes through SplashManager, so quick
  // and normal runs reach LoadMainScene by the same path.
  double timeout = _options.skipDeliberateWaits ? 0.0 : _config.splashTimeout;
  splash.AddComponent<SplashManager>(_core->Scheduler(), timeout, [this] { LoadMainScene(); });
}

void GameShell::LoadMainScene() {
  using namespace look;
  Node& root = _scene->Root();
  if (_splash) {
    root.DestroyChild(*_splash);
    _splash = nullptr;
  }
  BuildScreens(Screens(), root, *_screens);
  // The overlays are drawn for the phone's canvas: in the middle of a wider one (the house
  // advertisements lay themselves out).
  const std::size_t beforeOverlays = root.ChildCount();
  _economy->BuildOverlays(root);
  // Visits just the nodes BuildOverlays has added: with 30 children before and 34 after, the
  // indices 30 to 33.
  for (std::size_t i = beforeOverlays; i < root.ChildCount(); ++i)
    if (root.Child(i).Name() != "HouseAds") CentreColumn(root.Child(i));

  // The loading overlay, above the screens until the main state shows.
  Node& loading = root.CreateChild("Loading");
  CentreColumn(loading);
  // Above the screens, but below the input blocker's 1000.
  loading.SetSortingOrder(100);
  Node& cover = loading.CreateChild("Cover");
  CoverCanvas(cover);
  cover.AddComponent<HitArea>();  // the screens below take no taps while loading
  Node& name = Place(loading, "Name", {0.0f, 360.0f, kCanvasWidth, 90.0f});
  name.AddComponent<Text>("Crosswise", Style("Black", 72, TextAlign::Center), Color::White());
  Node& track = Place(loading, "BarTrack", {90.0f, 560.0f, kCanvasWidth - 180.0f, 16.0f});
  track.AddComponent<Image>(kBarTrack, ImageShape::RoundedRectangle, 8.0f);
  Node& fill = Place(track, "Fill", {0.0f, 0.0f, kCanvasWidth - 180.0f, 16.0f});
  auto& bar = fill.AddComponent<Image>(Color::White(), ImageShape::RoundedRectangle, 8.0f);
  Node& dots = Place(loading, "Dots", {0.0f, 610.0f, kCanvasWidth, 40.0f});
  auto& animation = dots.AddComponent<UI_LevelLoadingAnimation>(_tweens, kSoftWhite, 14.0f);
  animation.Activated();

  // The input blocker, above everything.
  Node& blocker = root.CreateChild("GlobalInputBlocker");
  blocker.Stretch();
  blocker.SetSortingOrder(1000);
  blocker.AddComponent<GlobalInputBlocker>(_core->Processes(), _config.ignoreProcesses);

  LoadingManagerSettings settings;
  settings.multitouchEnabled = _config.multitouchEnabled;
  settings.targetFrameRate = _config.targetFrameRate;
  if (_options.skipDeliberateWaits) settings.completedDelay = 0.0;
  Node& manager = root.CreateChild("LoadingManager");
  // Comes last because it takes the bar and the loading node built above. Of the events it
  // receives, _onMainSystemsStart starts the core and mainScreenLoadedEvent opens a crossword
  // waiting in the options; both were subscribed in the constructor.
  manager.AddComponent<LoadingManager>(
      LoadingManagerLinks{*_uiSystem, _core->Scheduler(), _tweens, bar, &loading, _onMainSystemsStart,
                          _core->Events().onMainSystemsInitialized, mainScreenLoadedEvent, _uiSystem->EmptyPopup(),
                          State("Main"), [this](bool on) { _scene->Input().SetMultiTouch(on); },
                          [this](int fps) { _loop->SetTargetFrameRate(fps); }},
      settings);
}

// Gives null both when no game is active and when the active one has no tiles. The pointer is
// borrowed from the level manager, so do not keep it across a change of level.
GameLevelData* GameShell::LevelInPlay() {
  const auto& game = _core->Levels().ActiveLevelData();
  return game && !game->Tiles.empty() ? game.get() : nullptr;
}

// Goes straight to the board play's event, so OnKey's wait for running processes does not apply
// here.
void GameShell::PressKeyboardKey(KeyboardKeyType type, const std::string& key) {
  _play->keyboardEvent.Invoke(type, key);
}

// Sends a press and a release at the centre of the view through the scene's input instead of
// calling the view. A tile at x 100 with width 40 is tapped at x 120; a tile without a view is
// ignored.
void GameShell::TapTile(const Tile& tile) {
  TileView* view = _play->Board().GetTileView(tile);
  if (!view) return;
  RectF rect = view->GetNode().WorldRect();
  PointF centre{rect.x + rect.w / 2.0f, rect.y + rect.h / 2.0f};
  _scene->Input().Down(SdlHost::kMousePointerId, centre);
  _scene->Input().Up(SdlHost::kMousePointerId, centre);
}

void GameShell::OnKey(const KeyEvent& event) {
  // While an effect runs the blocker swallows taps; keys wait the same way.
  if (!_core->Processes().IsEmpty()) return;
  // Only the press of Escape means back. Its other events go on to the screens like the rest of
  // the keys.
  if (event.type == KeyEvent::Type::Down && event.key == Key::Escape) {
    // The economy's overlays get the first chance to use the back key; the UI system hears of it
    // when they decline.
    if (!_economy->Back()) _uiSystem->OnBackPressed();
  } else {
    _screenKeys.Invoke(event);
  }
}

void GameShell::Step(double dt) {
  // Start-up reads files and the catalogue off the frame; back-to-back headless frames give that
  // work a moment to post its result, so a run reaches the home screen after the same frames
  // however busy the machine is. Posted work wakes the pump at once.
  bool starting = _systemsStarting && !_core->SystemsReady();
  // With the default of 0.002, a start-up frame may wait up to 2 ms here. Paced runs, and frames
  // after the core reports ready, pass 0 and do not wait.
  _host->Pump(starting && !_options.realtime ? _options.startupWaitSeconds : 0.0);
  // The core's clock moves before the loop's step, so work run in this frame reads the new time.
  _core->AdvanceClock(dt);
  _loop->Step(dt);
  ++_frames;
}

bool GameShell::SaveScreenshot(const std::filesystem::path& path, std::string* error) {
  // Drawing first puts changes that have not reached a frame yet into the picture.
  Draw();
  return _host->SaveScreenshot(path, error);
}

}  // namespace cw
