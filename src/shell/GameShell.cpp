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
#include "shell/UI_SolvedBanner.h"
#include "shell/UIText_AlmostCompleted.h"
#include "board/TileView.h"
#include "board/UIBehaviour_Game.h"
#include "board/UIButton_KeyboardArrow.h"
#include "board/UIText_ActiveGameName.h"
#include "board/UIText_GameTime.h"
#include "board/UIText_StarsRules.h"
#include "board/UI_StarsRow.h"
#include "board/UI_TimerInfoView.h"
#include "board/UI_WordHintView.h"
#include "board/keyboard/KeyboardLayout.h"
#include "board/keyboard/KeyboardView.h"
#include "engine/ui/LayoutGroup.h"
#include "levels/LevelEntryPointHelper.h"
#include "model/DailyKeys.h"
#include "platform/files/DataRoot.h"

namespace cw {

GameShell::GameShell(GameShellOptions options)
    : _options(std::move(options)),
      _random(static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count())) {
  std::filesystem::path assets =
      _options.core.assetsDir.empty() ? DataRoot::Assets() : _options.core.assetsDir;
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
  _almostCompletedState = std::make_unique<UIStatePopup>("AlmostCompleted", *_uiSystem);

  // Board play.
  _animateCoinsMidScreen =
      std::make_unique<BoolVariable>(_core->Scheduler(), BoolVariable::Config{.key = "animate_coins_mid_screen"});
  _levelTimeSource = std::make_unique<LevelInPlayTimeSource>(_core->Levels());
  _board = std::make_unique<BoardManager>(BoardManagerLinks{
      _core->Levels(), _core->Scheduler(), _tweens, _processes, _core->BoardKit().vars.seeWrongActivated, _core->BoardKit().vars.hopScapeWordsFound,
      _core->BoardKit().vars.almostCompleteDelayInLetters, _core->Events().onLevelCompleted, _onWordDirectionChangedEvent,
      _onBoosterUsedEvent});
  _board->SetAlmostCompletedState(_almostCompletedState.get());
  _stars = std::make_unique<StarsHandler>(StarsHandler::Fields{_core->BoardKit().vars.currentStars, _core->Levels(),
                                                               _core->BoardKit().vars.starsClassicConfig, _core->BoardKit().vars.starsMiniConfig,
                                                               _core->Events().onLevelCompleted});
  _levelsNavigator = std::make_unique<UIStateNavigator>(*_uiSystem, UIStateNavigator::States{*_mainState, *_gameState});
  _core->Levels().Attach({.board = _board.get(), .navigator = _levelsNavigator.get()});
  _core->GameTime().SetLevelTimer(GameTimeSystem::LevelTimerFields{
      *_uiSystem, *_gameState, *_levelTimeSource, _core->BoardKit().vars.gamePaused, _core->Events().onNewGameStarted, _core->Events().onGameLoaded,
      _core->Events().onLevelCompleted, _core->Events().onGameScreenShowed, _onGameTimeChangedEvent});

  _reachability = std::make_unique<ReachabilityWatcher>(_core->Scheduler(), _core->Connectivity());
  _decorator = std::make_unique<UIDecoratorHandler>(
      UIDecoratorHandler::Links{_core->Events().onMainSystemsInitialized, _reachability->onChanged, _core->Connectivity(),
                                _random, _core->HomeVars().socialProofingTagPercent, _core->HomeVars().hasInternetConnection,
                                _core->HomeVars().socialProofingTagEnabled, _core->HomeVars().uiDateTimeFormat,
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
  onKey.Subscribe(this, &GameShell::OnKey);
  _host->SetQuitHandler([this] { _loop->RequestQuit(); });
  _host->Attach(*_loop, [this] { Draw(); });
  BuildSplash();
}

GameShell::~GameShell() {
  if (_host) _host->Detach();
  _scene.reset();
  // The level manager and the clock system live in the core: let go of the screens and the board.
  _core->Levels().Detach();
  _core->GameTime().ClearLevelTimer();
  _board->SetTilesContainer(nullptr);
  _board->SetAnimatedTilesContainer(nullptr);
  onKey.Unsubscribe(this, &GameShell::OnKey);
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
  HomeScreenLinks links{_core->Localization(), _core->TimeKit().vars.nextPuzzleTimer, _tweens,
                        [this] {
                          DateTime now = DateTime::FromUnixMicros(_core->Clock().LocalMicros(), DateTimeKind::Local);
                          std::string day = _core->Localization().Localize(
                              "full_" + std::string(DailyKeys::DayKey(now.GetDayOfWeek())));
                          return day + " \u00B7 " + _decorator->GetLocalizedDate(now);
                        },
                        [this](DailyChallengeType type) { return TodayRow(type); },
                        [this](DailyChallengeType type) { OpenToday(type); },
                        [this] { return GamesInProgress(); },
                        [this](const std::string& id) { OpenGame(id); },
                        &_core->RemoteLevels().OnLevelDownloaded};
  home.AddComponent<UIBehaviour_Home>(*_uiSystem, _core->Scheduler(), std::vector<const UIStateBase*>{_mainState.get()},
                                      std::move(links));
  _homeScreen = &home;
  BuildGameScreen(root);
  BuildAlmostCompletedPopup(root);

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
                          _core->Events().onMainSystemsInitialized, mainScreenLoadedEvent, _uiSystem->EmptyPopup(),
                          *_mainState, [this](bool on) { _scene->Input().SetMultiTouch(on); },
                          [this](int fps) { _loop->SetTargetFrameRate(fps); }},
      settings);
}

namespace {

// "12 of 40 letters": the filled share of a game's playable cells.
std::pair<int, int> FilledCells(const GameLevelData& game) {
  int filled = 0;
  int cells = 0;
  for (const auto& tile : game.Tiles) {
    if (!tile->IsActivated()) continue;
    ++cells;
    if (!tile->LetterInput().empty()) ++filled;
  }
  return {filled, cells};
}

}  // namespace

HomeRowInfo GameShell::TodayRow(DailyChallengeType type) {
  HomeRowInfo info;
  LevelManager& levels = _core->Levels();
  // What the tap on the row opens, so the row never promises another crossword.
  std::shared_ptr<LevelData> data = levels.GetTodayDailyLevel(type);
  if (!data) return info;
  info.title = std::to_string(data->W) + " \u00D7 " + std::to_string(data->H) + " \u00B7 " + data->GetLocalizedCrosswordType();
  info.playable = true;
  if (levels.IsGameCompleted(data->Id)) {
    if (auto done = levels.GetCompletedGameData(data->Id)) {
      info.stars = done->Stars();
      info.subtitle = _core->Localization().Localize("game_solved") + " " + UIText_GameTime::FormatTime(done->Time());
    } else if (auto game = levels.GetActiveGameData(data->Id)) {
      info.stars = game->S;
      info.subtitle = _core->Localization().Localize("game_solved") + " " + UIText_GameTime::FormatTime(game->T);
    }
  } else if (auto game = levels.GetActiveGameData(data->Id)) {
    auto [filled, cells] = FilledCells(*game);
    info.subtitle = _core->Localization().Localize("game_in_progress") + " " + std::to_string(filled) + "/" +
                    std::to_string(cells);
  }
  return info;
}

std::string GameShell::GameTitle(const GameLevelData& game) {
  LevelManager& levels = _core->Levels();
  if (game.P) return game.GetLocalizedCategory(true);
  std::string type;
  if (auto daily = levels.GetDailyChallengeTypeFromLevel(game)) {
    static constexpr const char* kKeys[] = {"classic", "mini", "mastery"};
    type = _core->Localization().Localize(kKeys[static_cast<int>(*daily)]);
  } else {
    type = game.GetLocalizedCrosswordType();
  }
  if (game.CalT == 0) return type;
  return type + " \u00B7 " + _decorator->GetLocalizedDate(game.CalendarDate());
}

std::vector<HomeGameInProgress> GameShell::GamesInProgress() {
  std::vector<HomeGameInProgress> games;
  LevelManager& levels = _core->Levels();
  for (const std::string& id : levels.GetUncompletedLevelIdsByLastPlayed()) {
    if (games.size() == 2) break;
    auto game = levels.GetActiveGameData(id);
    if (!game || game->Tiles.empty()) continue;
    auto [filled, cells] = FilledCells(*game);
    games.push_back({id, GameTitle(*game),
                     std::to_string(game->W) + " \u00D7 " + std::to_string(game->H) + " \u00B7 " +
                         _core->Localization().Localize("game_in_progress") + " " + std::to_string(filled) + "/" +
                         std::to_string(cells) + " \u00B7 " + UIText_GameTime::FormatTime(game->T)});
  }
  return games;
}

void GameShell::OpenToday(DailyChallengeType type) {
  if (!_core->Levels().StartTodayDailyLevel(type))
    FrameworkLogger::Log([&] { return std::string("today's crossword is not on the device yet"); }, LogSeverity::Warning);
}

void GameShell::OpenGame(const std::string& id) {
  LevelManager& levels = _core->Levels();
  auto game = levels.GetActiveGameData(id);
  if (!game) {
    FrameworkLogger::Log([&] { return "the game " + id + " is not in progress any more"; }, LogSeverity::Warning);
    return;
  }
  LevelEntryPointHelper::SetLevelEntryPoint(LevelEntryPoint::HomeAlreadyStarted);
  levels.LoadLevelAndShowGame(*game);
}

GameLevelData* GameShell::LevelInPlay() {
  const auto& game = _core->Levels().ActiveLevelData();
  return game && !game->Tiles.empty() ? game.get() : nullptr;
}

void GameShell::PressKeyboardKey(KeyboardKeyType type, const std::string& key) { _keyboardEvent.Invoke(type, key); }

void GameShell::TapTile(const Tile& tile) {
  TileView* view = _board ? _board->GetTileView(tile) : nullptr;
  if (!view) return;
  RectF rect = view->GetNode().WorldRect();
  PointF centre{rect.x + rect.w / 2.0f, rect.y + rect.h / 2.0f};
  _scene->Input().Down(SdlHost::kMousePointerId, centre);
  _scene->Input().Up(SdlHost::kMousePointerId, centre);
}

void GameShell::OnKey(const KeyEvent& event) {
  // While an effect runs the blocker swallows taps; keys wait the same way.
  if (!_processes.IsEmpty()) return;
  UIStateBase* current = _uiSystem->CurrentState();
  if (event.type == KeyEvent::Type::Down && event.key == Key::Escape) {
    if (current == _almostCompletedState.get()) _uiSystem->OnBack();
    else if (current == _gameState.get()) _mainState->Activate();
    return;
  }
  if (current == _gameState.get() && _keyboardController) _keyboardController->OnKeyEvent(event);
}

void GameShell::BuildGameScreen(Node& root) {
  using namespace look;
  LevelManager& levels = _core->Levels();
  FrameScheduler& scheduler = _core->Scheduler();
  Node& game = root.CreateChild("Game");
  game.Stretch();
  Node& content = game.CreateChild("Content");
  content.Stretch();

  // Top bar: back home, the crossword's title, the play time.
  Node& back = Place(content, "GameHome", {18.0f, 28.0f, 56.0f, 56.0f});
  auto& backImage = back.AddComponent<Image>(Color::Rgba(0xFFFFFF26), ImageShape::RoundedRectangle, 18.0f);
  auto& backButton = back.AddComponent<Button>();
  backButton.SetTargetGraphic(&backImage);
  backButton.onClick.Subscribe(this, SimpleEvent::Callback([this] { _mainState->Activate(); }));
  Node& backIcon = Place(back, "Icon", {14.0f, 14.0f, 28.0f, 28.0f});
  backIcon.AddComponent<Image>(std::string("nav_back"));

  Node& title = Place(content, "GameTitle", {84.0f, 30.0f, 330.0f, 52.0f});
  auto& titleText = title.AddComponent<Text>("", Style("Bold", 26, TextAlign::Center), Color::White());
  titleText.SetAutoSize(16);
  title.AddComponent<UIText_ActiveGameName>(levels, _core->Localization(), true,
                                            [this](const DateTime& date) { return _decorator->GetLocalizedDate(date); },
                                            &titleText);

  const RectF timerRect{420.0f, 28.0f, 104.0f, 56.0f};
  Node& timer = Place(content, "GameTimer", timerRect);
  auto& timerImage = timer.AddComponent<Image>(Color::Rgba(0xFFFFFF26), ImageShape::RoundedRectangle, 18.0f);
  auto& timerButton = timer.AddComponent<Button>();
  timerButton.SetTargetGraphic(&timerImage);
  Node& clock = Place(timer, "Icon", {10.0f, 14.0f, 28.0f, 28.0f});
  clock.AddComponent<Image>(std::string("clock"));
  Node& time = Place(timer, "Time", {40.0f, 8.0f, 58.0f, 40.0f});
  auto& timeText = time.AddComponent<Text>("00:00", Style("Medium", 22, TextAlign::Center), Color::White());
  time.AddComponent<UIText_GameTime>(_onGameTimeChangedEvent, *_levelTimeSource, &timeText);

  // The board: a 15 x 15 block of tile views reused by every crossword.
  Node& tiles = Place(content, "Tiles", {20.0f, 104.0f, 500.0f, 500.0f});
  GridLayoutSettings grid;
  grid.spacing = {4.0f, 4.0f};
  grid.alignment = ChildAlignment::UpperCenter;
  tiles.AddComponent<GridLayout>(grid);
  CreateTileViewBlock(tiles, 15,
                      TileViewLinks{*_board, levels, scheduler, _tweens, _onWordDirectionChangedEvent,
                                    _core->BoardKit().vars.seeWrongActivated, TileLook{}, [this] {
                                      if (_audio && _audio->IsOpen()) _audio->PlaySound("click");
                                    }});
  _board->SetTilesContainer(&tiles);
  Node& animated = content.CreateChild("AnimatedTiles");
  animated.Stretch();
  animated.SetSortingOrder(10);
  _board->SetAnimatedTilesContainer(&animated);

  // The clue bar between the word arrows.
  Node& clueBar = Place(content, "ClueBar", {20.0f, 616.0f, 500.0f, 80.0f});
  auto& clueImage = clueBar.AddComponent<Image>(Color::Rgb(0xD8E7FF), ImageShape::RoundedRectangle, 20.0f);
  clueImage.SetDropEdge(4.0f, kCardShadow);
  auto arrow = [&](const char* name, float x, const char* sprite, bool next) {
    Node& node = Place(clueBar, name, {x, 0.0f, 60.0f, 80.0f});
    auto& hit = node.AddComponent<Image>(Color::Rgba(0x00000000));
    auto& button = node.AddComponent<Button>();
    button.SetTargetGraphic(&hit);
    Node& icon = Place(node, "Icon", {16.0f, 26.0f, 28.0f, 28.0f});
    auto& iconImage = icon.AddComponent<Image>(std::string(sprite));
    node.AddComponent<UIButton_KeyboardArrow>(*_board, _tweens, next, std::vector<Graphic*>{&iconImage});
  };
  arrow("PreviousWord", 0.0f, "clue_prev", false);
  arrow("NextWord", 440.0f, "clue_next", true);
  Node& clue = Place(clueBar, "Clue", {62.0f, 6.0f, 376.0f, 68.0f});
  TextStyle clueStyle = Style("Medium", 22, TextAlign::Center);
  clueStyle.wrap = true;
  auto& clueText = clue.AddComponent<Text>("", clueStyle, kInk);
  clueText.SetAutoSize(14);
  clue.AddComponent<UI_WordHintView>(levels, _onWordDirectionChangedEvent, _core->BoardKit().vars.debugModeEnabled, scheduler,
                                     &clueText);

  // The keyboard along the bottom, and the controller that types with it (and the desktop keys).
  KeyboardView& keyboard = KeyboardView::Build(content, KeyboardLayout::Load(KeyboardLayout::DefaultPath()),
                      KeyboardViewLinks{_keyboardEvent, _core->Language(), scheduler, _audio.get()}, kCanvasWidth);
  _keyboardController = &content.AddComponent<KeyboardInputController>(*_board, levels, _keyboardEvent);

  // The timer's stars bubble: under the timer, its tail pointing up at it, and the stars rules
  // below the stars it would keep now. It pops out of its tail, and is narrow enough that even the
  // overshoot of that pop stays on the canvas.
  constexpr float kTailWidth = 32.0f;
  constexpr float kTailHeight = 16.0f;
  const float tailX = timerRect.x + timerRect.w / 2.0f;
  const RectF bubbleRect{44.0f, timerRect.y + timerRect.h + kTailHeight - 2.0f, 480.0f, 160.0f};
  Node& info = content.CreateChild("TimerInfo");
  info.SetPivot({(tailX - bubbleRect.x) / bubbleRect.w, 0.0f});
  info.SetRect(bubbleRect);
  info.SetSortingOrder(20);
  auto& infoImage = info.AddComponent<Image>(Color::White(), ImageShape::RoundedRectangle, 18.0f);
  infoImage.SetDropEdge(4.0f, kCardShadow);
  Place(info, "Tail", {tailX - bubbleRect.x - kTailWidth / 2.0f, -kTailHeight + 1.0f, kTailWidth, kTailHeight})
      .AddComponent<Image>(std::string("bubble_tail"));
  std::vector<Node*> infoStars;
  for (int i = 0; i < 3; ++i) {
    Node& star = Place(info, "Star" + std::to_string(i), {16.0f + 36.0f * static_cast<float>(i), 16.0f, 30.0f, 30.0f});
    star.AddComponent<Image>(std::string("star_gold"));
    infoStars.push_back(&star);
  }
  Node& infoTextNode = Place(info, "Text", {128.0f, 8.0f, bubbleRect.w - 144.0f, 46.0f});
  TextStyle infoStyle = Style("Medium", 18, TextAlign::Left);
  infoStyle.wrap = true;
  auto& infoText = infoTextNode.AddComponent<Text>("", infoStyle, kInk);
  infoText.SetAutoSize(12);
  Node& rules = Place(info, "StarsRules", {16.0f, 62.0f, bubbleRect.w - 32.0f, bubbleRect.h - 74.0f});
  TextStyle rulesStyle = Style("Regular", 17, TextAlign::Left);
  rulesStyle.wrap = true;
  rulesStyle.verticalAlign = TextVerticalAlign::Top;
  auto& rulesText = rules.AddComponent<Text>("", rulesStyle, kMutedInk);
  rulesText.SetAutoSize(12);
  rules.AddComponent<UIText_StarsRules>(_core->Localization(), *_stars, &rulesText);
  auto& infoView = content.AddComponent<UI_TimerInfoView>(
      UI_TimerInfoView::Services{scheduler, _tweens, _core->Localization(), *_stars, *_levelTimeSource},
      UI_TimerInfoView::Parts{info, infoStars, infoText});
  timerButton.onClick.Subscribe(this, SimpleEvent::Callback([&infoView] { infoView.ShowInfo(); }), 1);

  // The solved banner over the keyboard.
  Node& banner = Place(content, "SolvedBanner", {20.0f, 708.0f, 500.0f, 232.0f});
  banner.SetSortingOrder(30);
  banner.AddComponent<HitArea>();
  auto& bannerImage = banner.AddComponent<Image>(Color::White(), ImageShape::RoundedRectangle, 28.0f);
  bannerImage.SetDropEdge(6.0f, kCardShadow);
  Node& solvedTitle = Place(banner, "SolvedTitle", {24.0f, 18.0f, 452.0f, 46.0f});
  solvedTitle.AddComponent<Text>(_core->Localization().Localize("solved_title"), Style("Bold", 36, TextAlign::Center),
                                 kInk);
  Node& solvedStars = Place(banner, "SolvedStars", {172.0f, 70.0f, 156.0f, 48.0f});
  auto& starsRow = solvedStars.AddComponent<UI_StarsRow>(*_stars, 44.0f);
  Node& solvedTime = Place(banner, "SolvedTime", {24.0f, 122.0f, 452.0f, 32.0f});
  auto& solvedTimeText = solvedTime.AddComponent<Text>("", Style("Medium", 22, TextAlign::Center), kMutedInk);
  Node& solvedHome = Place(banner, "SolvedHome", {150.0f, 164.0f, 200.0f, 52.0f});
  auto& homeImage = solvedHome.AddComponent<Image>(kAccent, ImageShape::RoundedRectangle, 26.0f);
  auto& homeButton = solvedHome.AddComponent<Button>();
  homeButton.SetTargetGraphic(&homeImage);
  homeButton.onClick.Subscribe(this, SimpleEvent::Callback([this] { _mainState->Activate(); }));
  Node& homeLabel = Place(solvedHome, "Label", {0.0f, 0.0f, 200.0f, 52.0f});
  homeLabel.AddComponent<Text>(_core->Localization().Localize("home"), Style("Bold", 24, TextAlign::Center),
                               Color::White());
  content.AddComponent<UI_SolvedBanner>(SolvedBannerLinks{levels, scheduler, _core->Localization(),
                                                          _core->Events().onLevelCompleted, _core->Events().onGameScreenShowed, banner,
                                                          starsRow, solvedTimeText, &keyboard.GetNode()});
  banner.SetActive(false);

  game.AddComponent<UIBehaviour_Game>(*_uiSystem, scheduler, std::vector<const UIStateBase*>{_gameState.get()},
                                      GameScreenLinks{*_board, _scene->GetSafeArea(), *_animateCoinsMidScreen,
                                                      _gameplayStartedEvent, _gameplayFinishedEvent});
}

void GameShell::BuildAlmostCompletedPopup(Node& root) {
  using namespace look;
  Node& popup = root.CreateChild("AlmostCompleted");
  popup.Stretch();
  popup.SetSortingOrder(50);
  Node& content = popup.CreateChild("Content");
  content.Stretch();
  Node& backdrop = content.CreateChild("Backdrop");
  backdrop.Stretch();
  backdrop.AddComponent<Image>(Color::Rgba(0x07142CB0));
  backdrop.AddComponent<HitArea>();
  Node& card = Place(content, "Card", {48.0f, 330.0f, kCanvasWidth - 96.0f, 300.0f});
  auto& cardImage = card.AddComponent<Image>(Color::White(), ImageShape::RoundedRectangle, 28.0f);
  cardImage.SetDropEdge(6.0f, kCardShadow);
  Node& heading = Place(card, "Title", {24.0f, 28.0f, kCanvasWidth - 144.0f, 44.0f});
  auto& headingText = heading.AddComponent<Text>("", Style("Bold", 34, TextAlign::Center), kInk);
  Node& body = Place(card, "Text", {32.0f, 86.0f, kCanvasWidth - 160.0f, 96.0f});
  TextStyle bodyStyle = Style("Regular", 22, TextAlign::Center);
  bodyStyle.wrap = true;
  auto& bodyText = body.AddComponent<Text>("", bodyStyle, kMutedInk);
  bodyText.SetAutoSize(16);
  card.AddComponent<UIText_AlmostCompleted>(_core->Levels(), _core->Localization(), headingText, bodyText);
  Node& ok = Place(card, "AlmostCompletedOk", {(kCanvasWidth - 96.0f - 220.0f) / 2.0f, 212.0f, 220.0f, 56.0f});
  auto& okImage = ok.AddComponent<Image>(kAccent, ImageShape::RoundedRectangle, 28.0f);
  auto& okButton = ok.AddComponent<Button>();
  okButton.SetTargetGraphic(&okImage);
  okButton.onClick.Subscribe(this, SimpleEvent::Callback([this] { _uiSystem->OnBack(); }), 2);
  Node& okLabel = Place(ok, "Label", {0.0f, 0.0f, 220.0f, 56.0f});
  okLabel.AddComponent<Text>(_core->Localization().Localize("keep_going"), Style("Bold", 24, TextAlign::Center),
                             Color::White());
  popup.AddComponent<UIBehaviour>(*_uiSystem, _core->Scheduler(),
                                  std::vector<const UIStateBase*>{_almostCompletedState.get()});
}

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
