#pragma once
// The game as the player runs it: the core systems plus the engine host, the scene and the
// start-up screens. It shows the splash, then the loading screen while the systems start, then
// the home screen in the "Main" state. Runs headless (frames back to back with 1/60 s of game
// time each, or paced to the wall clock) or in a window through the SDL host and the game loop.
// The executable, the end-to-end tests and the start-up benchmark build one. Main thread only.
//
// The screens and popups build themselves from the table in shell/Screens.cpp: the shell makes
// their states, hands them one ScreenContext, and gives the back key (Escape) to the UI system.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/GameCore.h"
#include "shell/ShellVariables.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/core/GameLoop.h"
#include "engine/core/Tween.h"
#include "engine/host/SdlHost.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneRenderer.h"
#include "framework/ProcessesVariable.h"
#include "framework/ui/UIStates.h"
#include "framework/ui/UISystem.h"
#include "shell/ReachabilityWatcher.h"
#include "shell/ShellConfig.h"
#include "shell/UIDecoratorHandler.h"
#include "shell/UIStateNavigator.h"
#include "board/BoardPlay.h"
#include "board/ScreenContext.h"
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
  // A crossword to play as soon as the home screen is up (a file the player opened the game
  // with); its words are enciphered with the game's keys then.
  std::shared_ptr<LevelData> openLevel;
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
  // The UI state of a screen or popup of the table by its name ("Main", "Game"), which must exist.
  [[nodiscard]] UIStateBase& State(std::string_view name) { return _states.Get(name); }
  [[nodiscard]] const UIStates& States() const { return _states; }
  [[nodiscard]] BoardManager* Board() { return &_play->Board(); }
  [[nodiscard]] ProcessesVariable& Processes() { return _core->Processes(); }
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

  // Ends the run as closing the window does (the loop stops, then everything is saved); nothing
  // is asked. Escape on the home screen and the settings' Quit come here.
  void RequestQuit();
  // The game goes to the background (true) or comes back (false), as when its window is hidden or
  // minimised and shown again; closing it goes to the background too. Scripts call it headless.
  void GoToBackground(bool background);
  [[nodiscard]] class ShellSettings& Settings() { return *_settings; }

  // Keys go here (from the window or a script): Escape is the UI system's back, the others go to
  // the screen in front (the game screen types with them).
  Event<const KeyEvent&> onKey;
  // Raised once the main state is shown and the loading overlay is gone.
  SimpleEvent mainScreenLoadedEvent;

 private:
  void StartAudio(const std::filesystem::path& assets);
  // The screen and graphics part of a feedback's device details.
  void DescribeScreen(struct FeedbackPayload& payload);
  // Attaches the level manager of the core to the screens' states and the board, or lets go.
  void WireLevelManager(bool attach);
  void BuildSplash();
  void LoadMainScene();
  void OnKey(const KeyEvent& event);
  void Draw();

  GameShellOptions _options;
  ShellConfig _config;
  std::unique_ptr<SdlHost> _host;  // first: the renderer outlives everything that draws
  std::unique_ptr<FontLibrary> _fonts;
  std::unique_ptr<SpriteLibrary> _sprites;
  std::unique_ptr<SceneRenderer> _sceneRenderer;
  std::unique_ptr<GameCore> _core;
  std::unique_ptr<HomeVariables> _home;
  std::unique_ptr<class ShellEconomy> _economy;
  // The music loop, in the window only; silent (and harmless) when the device has no audio.
  std::unique_ptr<AudioPlayer> _audio;
  // The switches (which the audio player follows), the feedback, quitting.
  std::unique_ptr<class ShellSettings> _settings;
  TweenManager _tweens;
  std::unique_ptr<GameLoop> _loop;
  std::unique_ptr<UISystem> _uiSystem;
  UIStates _states;
  // The level manager's way to the screens' states.
  std::unique_ptr<UIStateNavigator> _levelsNavigator;
  // Board play, which the level manager and the game screen share.
  std::unique_ptr<BoardPlay> _play;
  SimpleEvent _onMainSystemsStart;
  StdRandom _random;
  std::unique_ptr<ReachabilityWatcher> _reachability;
  std::unique_ptr<UIDecoratorHandler> _decorator;
  // The keys the back key and the input blocker leave, for the screen in front.
  Event<const KeyEvent&> _screenKeys;
  std::unique_ptr<ScreenContext> _screens;
  std::unique_ptr<Scene> _scene;  // last: its components refer to everything above
  Node* _splash = nullptr;
  bool _mainScreenLoaded = false;
  bool _systemsStarting = false;
  std::uint64_t _frames = 0;
};

}  // namespace cw
