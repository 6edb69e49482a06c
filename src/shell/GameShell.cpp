#include "shell/GameShell.h"

#include <chrono>
#include <stdexcept>

#include "framework/AbstractLogger.h"
#include "engine/ui/Button.h"
#include "engine/ui/HitArea.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/ShellLook.h"
#include "shell/SplashManager.h"
#include "shell/UIBehaviour_Home.h"
#include "shell/UI_LevelLoadingAnimation.h"

namespace cw {

GameShell::GameShell(GameShellOptions options)
    : _options(std::move(options)),
      _random(static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count())) {
  std::filesystem::path assets =
      _options.core.assetsDir.empty() ? std::filesystem::path(CW_ASSETS_DIR) : _options.core.assetsDir;
  _config = ShellConfig::Load(assets);
  std::string error;
  _host = SdlHost::Create({.headless = _options.headless}, &error);
  if (!_host) throw std::runtime_error("cannot start the display: " + error);
  _fonts = std::make_unique<FontLibrary>(_host->GetRenderer());
  _sprites = std::make_unique<SpriteLibrary>(_host->GetRenderer(), assets / "sprites");
  _sceneRenderer = std::make_unique<SceneRenderer>(_host->GetRenderer(), *_fonts, _sprites.get());
  _core = std::make_unique<GameCore>(_options.core);
  if (!_options.headless) {
    _audio = std::make_unique<AudioPlayer>(assets / "sounds", [](const std::string& message) {
      FrameworkLogger::Log([&] { return "audio: " + message; }, LogSeverity::Warning);
    });
    if (_audio->Open()) {
      _audio->PlayMusic("music");
      _audio->Preload("click");
      Button::OnAnyClick().Subscribe(static_cast<const void*>(this),
                                     SimpleEvent::Callback([this] { _audio->PlaySound("click"); }));
    }
  }
  _loop = std::make_unique<GameLoop>(_core->Scheduler(), _tweens);
  _uiSystem = std::make_unique<UISystem>(_core->Scheduler());
  _uiSystem->Initialize();
  _mainState = std::make_unique<UIState>("Main", *_uiSystem);
  _gameState = std::make_unique<UIState>("Game", *_uiSystem);

  _reachability = std::make_unique<ReachabilityWatcher>(_core->Scheduler(), _core->Connectivity());
  _decorator = std::make_unique<UIDecoratorHandler>(
      UIDecoratorHandler::Links{_core->onMainSystemsInitialized, _reachability->onChanged, _core->Connectivity(),
                                _random, _core->SocialProofingTagPercent(), _core->HasInternetConnection(),
                                _core->SocialProofingTagEnabled(), _core->UIDateTimeFormat(),
                                [] { return DeviceCountryCode(); }},
      _config.socialProofingTagValues);
  _decorator->OnEnable();
  _onMainSystemsStart.Subscribe(static_cast<const void*>(this), SimpleEvent::Callback([this] {
                                _systemsStarting = true;
                                _core->Start();
                              }));
  mainScreenLoadedEvent.Subscribe(static_cast<const void*>(this), SimpleEvent::Callback([this] { _mainScreenLoaded = true; }));

  _scene = std::make_unique<Scene>(_tweens, _core->Scheduler());
  _scene->SetBackground(look::kBackground);
  _scene->SetDirtyListener([this] { _loop->RequestRedraw(); });
  _host->SetScene(_scene.get());
  _host->SetFontLibrary(_fonts.get());
  _host->SetSceneRenderer(_sceneRenderer.get());
  _host->SetKeyHandler([this](const KeyEvent& e) { onKey.Invoke(e); });
  _host->SetQuitHandler([this] { _loop->RequestQuit(); });
  _host->Attach(*_loop, [this] { Draw(); });
  BuildSplash();
}

GameShell::~GameShell() {
  if (_host) _host->Detach();
  _scene.reset();
  _decorator.reset();
  _onMainSystemsStart.Unsubscribe(static_cast<const void*>(this));
  Button::OnAnyClick().Unsubscribe(static_cast<const void*>(this));
  mainScreenLoadedEvent.Unsubscribe(static_cast<const void*>(this));
  if (_core) _core->Shutdown();
}

void GameShell::Draw() { _sceneRenderer->Draw(*_scene); }

void GameShell::BuildSplash() {
  using namespace look;
  Node& splash = _scene->Root().CreateChild("Splash");
  splash.Stretch();
  // The scene's own background colour is the splash's: no full-screen picture to blend each frame.
  splash.AddComponent<HitArea>();
  Node& name = Place(splash, "Name", {0.0f, 420.0f, kCanvasWidth, 90.0f});
  name.AddComponent<Text>("Crosswise", Style("Black", 72, TextAlign::Center), Color::White());
  _splash = &splash;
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

  // Screens.
  Node& home = root.CreateChild("Home");
  home.Stretch();
  HomeScreenLinks links{_core->Localization(), _core->NextPuzzleTimer(), _tweens,
                        [this] {
                          static constexpr const char* kDays[] = {"sunday",   "monday", "tuesday", "wednesday",
                                                                  "thursday", "friday", "saturday"};
                          DateTime now = DateTime::FromUnixMicros(_core->Clock().LocalMicros(), DateTimeKind::Local);
                          std::string day = _core->Localization().Localize(
                              std::string("full_") + kDays[static_cast<int>(now.GetDayOfWeek())]);
                          return day + " \u00B7 " + _decorator->GetLocalizedDate(now);
                        },
                        [this](DailyChallengeType type) { return TodayRow(type); },
                        {},
                        {},
                        {},
                        &_core->RemoteLevels().OnLevelDownloaded};
  home.AddComponent<UIBehaviour_Home>(*_uiSystem, _core->Scheduler(), std::vector<const UIStateBase*>{_mainState.get()},
                                      std::move(links));

  // The loading overlay, above the screens until the main state shows.
  Node& loading = root.CreateChild("Loading");
  loading.Stretch();
  loading.SetSortingOrder(100);
  loading.AddComponent<HitArea>();  // the screens below take no taps while loading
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
  blocker.AddComponent<GlobalInputBlocker>(_processes, _config.ignoreProcesses);

  LoadingManagerSettings settings;
  settings.multitouchEnabled = _config.multitouchEnabled;
  settings.targetFrameRate = _config.targetFrameRate;
  if (_options.skipDeliberateWaits) settings.completedDelay = 0.0;
  Node& manager = root.CreateChild("LoadingManager");
  manager.AddComponent<LoadingManager>(
      LoadingManagerLinks{*_uiSystem, _core->Scheduler(), _tweens, bar, &loading, _onMainSystemsStart,
                          _core->onMainSystemsInitialized, mainScreenLoadedEvent, _uiSystem->EmptyPopup(),
                          *_mainState, [this](bool on) { _scene->Input().SetMultiTouch(on); },
                          [this](int fps) { _loop->SetTargetFrameRate(fps); }},
      settings);
}

HomeRowInfo GameShell::TodayRow(DailyChallengeType dailyType) {
  HomeRowInfo info;
  DateTime today = DateTime::FromUnixMicros(_core->Clock().LocalMicros(), DateTimeKind::Local).Date();
  RemoteLevelsSystem& levels = _core->RemoteLevels();
  if (!levels.HasCachedLevel(RemoteLevelType::Daily, today, dailyType)) return info;
  std::string id = RemoteLevelsSystem::DailyLevelId(today, dailyType);
  auto level = levels.GetLevelData(RemoteLevelType::Daily, RemoteLevelsSystem::GetCategory(id), id);
  if (!level) return info;
  info.title = std::to_string(level->W) + " \u00D7 " + std::to_string(level->H) + " \u00B7 " + level->GetLocalizedCrosswordType();
  info.playable = true;
  return info;
}

GameLevelData* GameShell::LevelInPlay() { return nullptr; }

void GameShell::PressKeyboardKey(KeyboardKeyType type, const std::string& key) { _keyboardEvent.Invoke(type, key); }

void GameShell::TapTile(const Tile&) {}

void GameShell::Step(double dt) {
  // Start-up reads files and the catalogue off the frame; back-to-back headless frames give that
  // work a moment to post its result, so a run reaches the home screen after the same frames
  // however busy the machine is. Posted work wakes the pump at once.
  bool starting = _systemsStarting && !_core->SystemsReady();
  _host->Pump(starting && !_options.realtime ? _options.startupWaitSeconds : 0.0);
  _core->AdvanceClock(dt);
  _loop->Step(dt);
  ++_frames;
}

bool GameShell::SaveScreenshot(const std::filesystem::path& path, std::string* error) {
  Draw();
  return _host->SaveScreenshot(path, error);
}

}  // namespace cw
