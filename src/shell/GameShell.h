#pragma once
// The game as the player runs it: the core systems plus the engine host, the scene and the
// start-up screens. It shows the splash, then the loading screen while the systems start, then
// the home screen in the "Main" state. Runs headless (frames back to back with 1/60 s of game
// time each, or paced to the wall clock) or in a window through the SDL host and the game loop.
// The executable, the end-to-end tests and the start-up benchmark build one. Main thread only.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/GameCore.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/core/GameLoop.h"
#include "engine/core/Tween.h"
#include "engine/host/SdlHost.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneRenderer.h"
#include "framework/ProcessesVariable.h"
#include "framework/ui/UISystem.h"
#include "shell/GlobalInputBlocker.h"
#include "shell/LoadingManager.h"
#include "shell/ReachabilityWatcher.h"
#include "shell/ShellConfig.h"
#include "shell/UIBehaviour_Home.h"
#include "shell/UIDecoratorHandler.h"
#include "shell/UIStateNavigator.h"
#include "board/BoardManager.h"
#include "board/KeyboardInputController.h"
#include "board/KeyboardInputEvent.h"
#include "board/LevelInPlayTimeSource.h"
#include "board/StarsHandler.h"
#include "model/GameLevelData.h"

namespace cw {

struct GameShellOptions {
  GameCoreOptions core;
  bool headless = true;
  bool realtime = false;
  // Allows the script's debug commands (answer, answer-all, expect-solved, expect-filled).
  bool debug = false;
  // Leaves out the deliberate waits (splash time-out, bar animation, the pause on the full bar).
  bool skipDeliberateWaits = false;
  // While the systems start, the longest a headless frame waits for work done off the frame (file
  // reads, the catalogue) to post its result; posted work ends the wait at once. 0: no waiting.
  double startupWaitSeconds = 0.002;
};

class GameShell {
 public:
  static constexpr double kFrameSeconds = 1.0 / 60.0;

  // Throws what GameCore throws, BuildConfigError for a bad shell.json, std::runtime_error when
  // the host cannot start.
  explicit GameShell(GameShellOptions options);
  ~GameShell();
  GameShell(const GameShell&) = delete;
  GameShell& operator=(const GameShell&) = delete;

  // One headless frame of `dt` game time: events, the scheduler, the tweens, a redraw if dirty.
  void Step(double dt = kFrameSeconds);
  // Draws the current frame now and writes it as a PNG.
  bool SaveScreenshot(const std::filesystem::path& path, std::string* error = nullptr);

  [[nodiscard]] GameCore& Core() { return *_core; }
  [[nodiscard]] Scene& GetScene() { return *_scene; }
  [[nodiscard]] SdlHost& Host() { return *_host; }
  [[nodiscard]] GameLoop& Loop() { return *_loop; }
  [[nodiscard]] UISystem& UI() { return *_uiSystem; }
  [[nodiscard]] UIState& MainState() { return *_mainState; }
  [[nodiscard]] UIState& GameState() { return *_gameState; }
  [[nodiscard]] UIStatePopup& AlmostCompletedState() { return *_almostCompletedState; }
  // Null until the main scene is loaded.
  [[nodiscard]] BoardManager* Board() { return _board.get(); }
  [[nodiscard]] StarsHandler* Stars() { return _stars.get(); }
  [[nodiscard]] ProcessesVariable& Processes() { return _processes; }
  [[nodiscard]] UIDecoratorHandler& Decorator() { return *_decorator; }
  [[nodiscard]] const ShellConfig& Config() const { return _config; }
  [[nodiscard]] bool MainScreenLoaded() const { return _mainScreenLoaded; }
  [[nodiscard]] const GameShellOptions& Options() const { return _options; }
  [[nodiscard]] std::uint64_t FrameCount() const { return _frames; }

  // The crossword in play while it has a board; null before one was opened.
  [[nodiscard]] GameLevelData* LevelInPlay();
  // Presses a key of the game's own keyboard, as the on-screen key does.
  void PressKeyboardKey(KeyboardKeyType type, const std::string& key);
  // Taps the view of a tile of the board in play through the pointer input.
  void TapTile(const Tile& tile);

  // Keys go here (from the window or a script): the game's keyboard listens.
  Event<const KeyEvent&> onKey;
  // Raised once the main state is shown and the loading overlay is gone.
  SimpleEvent mainScreenLoadedEvent;

 private:
  void BuildSplash();
  void LoadMainScene();
  void BuildGameScreen(Node& root);
  void BuildAlmostCompletedPopup(Node& root);
  void OnKey(const KeyEvent& event);
  void OpenToday(DailyChallengeType type);
  void OpenGame(const std::string& id);
  [[nodiscard]] std::vector<HomeGameInProgress> GamesInProgress();
  [[nodiscard]] std::string GameTitle(const GameLevelData& game);
  void Draw();
  // What the home screen shows for today's crossword of a type; empty when it is not cached.
  [[nodiscard]] HomeRowInfo TodayRow(DailyChallengeType type);

  GameShellOptions _options;
  ShellConfig _config;
  std::unique_ptr<SdlHost> _host;  // first: the renderer outlives everything that draws
  std::unique_ptr<FontLibrary> _fonts;
  std::unique_ptr<SpriteLibrary> _sprites;
  std::unique_ptr<SceneRenderer> _sceneRenderer;
  std::unique_ptr<GameCore> _core;
  // The music loop, in the window only; silent (and harmless) when the device has no audio.
  std::unique_ptr<AudioPlayer> _audio;
  TweenManager _tweens;
  std::unique_ptr<GameLoop> _loop;
  ProcessesVariable _processes;
  std::unique_ptr<UISystem> _uiSystem;
  std::unique_ptr<UIState> _mainState;
  std::unique_ptr<UIState> _gameState;
  std::unique_ptr<UIStateNavigator> _levelsNavigator;
  std::unique_ptr<UIStatePopup> _almostCompletedState;
  // Board play, wired when the main scene loads; the screens' views refer to these.
  SimpleEvent _onWordDirectionChangedEvent;
  SimpleEvent _onBoosterUsedEvent;
  SimpleEvent _onGameTimeChangedEvent;
  SimpleEvent _gameplayStartedEvent;
  SimpleEvent _gameplayFinishedEvent;
  std::unique_ptr<BoolVariable> _animateCoinsMidScreen;
  std::unique_ptr<LevelInPlayTimeSource> _levelTimeSource;
  std::unique_ptr<BoardManager> _board;
  std::unique_ptr<StarsHandler> _stars;
  KeyboardInputController* _keyboardController = nullptr;
  Node* _homeScreen = nullptr;
  SimpleEvent _onMainSystemsStart;
  KeyboardInputEvent _keyboardEvent;
  StdRandom _random;
  std::unique_ptr<ReachabilityWatcher> _reachability;
  std::unique_ptr<UIDecoratorHandler> _decorator;
  std::unique_ptr<Scene> _scene;  // last: its components refer to everything above
  Node* _splash = nullptr;
  bool _mainScreenLoaded = false;
  bool _systemsStarting = false;
  std::uint64_t _frames = 0;
};

}  // namespace cw
