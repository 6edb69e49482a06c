#pragma once
// The glue between SDL and the engine: it opens the window (through the Renderer's windowed
// mode) or a headless canvas, and turns what SDL reports into the engine's terms — mouse and
// touch into pointer events on the canvas, keys and typed text into key events, window resizes
// into a new raster scale for the fonts and a fresh drawing, the window's close button into a
// quit request. It is the game loop's event pump: it waits on SDL's queue with a timeout, and
// other threads wake it by pushing an event of its own. It also writes screenshots.
//
// Headless, no display or video driver is needed: SDL runs only its event queue, so tests can
// push synthetic SDL events (SDL_PushEvent) and pump them. The host owns the Renderer; create
// fonts, sprites, scenes and the game loop after it and destroy them before it (or Detach()
// first when the loop has to outlive the host). One host at a time. No game code here: the app
// connects the scene, the fonts and the handlers. Main thread only, except Wake().

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>

#include "engine/host/KeyEvent.h"
#include "engine/render/Renderer.h"
#include "engine/scene/PointerInput.h"

union SDL_Event;

namespace cw {

class FontLibrary;
class GameLoop;
class Scene;
class SceneRenderer;

struct SdlHostOptions {
  bool headless = false;
  std::string title = "Crosswise";
  // The canvas, in logical units.
  int width = Renderer::kDefaultLogicalWidth;
  int height = Renderer::kDefaultLogicalHeight;
  // The window's size in screen units, or the headless surface's in pixels, with the canvas
  // letterboxed in it. 0 x 0: SdlHost::DefaultWindowSize(), and when that is unset too, a window
  // as large as fits on the screen and a headless surface the size of the canvas.
  int windowWidth = 0;
  int windowHeight = 0;
  // The canvas takes the window's shape once it is landscape or square (CanvasForWindow), now and
  // on every resize, and the scene with it; otherwise it stays width x height, letterboxed.
  bool canvasFollowsWindow = false;
};

class SdlHost {
 public:
  // The pointer id of the mouse; fingers get 1, 2, ... in the order they touch.
  static constexpr int kMousePointerId = 0;

  // None, with `error` set, when SDL cannot start or the window cannot open.
  [[nodiscard]] static std::unique_ptr<SdlHost> Create(const SdlHostOptions& options, std::string* error = nullptr);
  // The window size of hosts created without one: the command line's --window-size, set before
  // the game (which creates its host itself) is built. 0 x 0 clears it. Main thread.
  static void SetDefaultWindowSize(int width, int height);
  [[nodiscard]] static std::pair<int, int> DefaultWindowSize();
  // The canvas for a window of this size: the portrait canvas `base` while the window is
  // portrait; as tall as `base` and as wide as the window's shape makes it once the window is
  // landscape or square, so nothing is letterboxed and the screens get the room beside them.
  [[nodiscard]] static SizeF CanvasForWindow(int windowWidth, int windowHeight, SizeF base);
  ~SdlHost();
  SdlHost(const SdlHost&) = delete;
  SdlHost& operator=(const SdlHost&) = delete;

  [[nodiscard]] Renderer& GetRenderer() const { return *_renderer; }
  [[nodiscard]] bool IsHeadless() const { return _renderer->IsHeadless(); }

  // Puts `text` on the desktop's clipboard (in the window; headless there is none) and keeps it as
  // the last text copied, which a script or test reads back. False when the desktop refused it.
  bool SetClipboardText(const std::string& text);
  [[nodiscard]] const std::string& LastClipboardText() const { return _clipboardText; }

  // Pointer events go to this scene's input (when set) and then to the pointer handler.
  void SetScene(Scene* scene);
  // The fonts get the renderer's output scale as their raster scale, now and on every resize.
  void SetFontLibrary(FontLibrary* fonts);
  // Told to make its pictures again when the back end lost its textures.
  void SetSceneRenderer(SceneRenderer* sceneRenderer) { _sceneRenderer = sceneRenderer; }
  void SetPointerHandler(std::function<void(const PointerEvent&)> handler) { _pointerHandler = std::move(handler); }
  void SetKeyHandler(std::function<void(const KeyEvent&)> handler) { _keyHandler = std::move(handler); }
  // After a resize (or anything else that changed the output), once the fonts know.
  void SetResizeHandler(std::function<void()> handler) { _resizeHandler = std::move(handler); }
  void SetQuitHandler(std::function<void()> handler) { _quitHandler = std::move(handler); }
  // The window was hidden or minimised (false), or shown or restored again (true).
  void SetVisibilityHandler(std::function<void(bool shown)> handler) { _visibilityHandler = std::move(handler); }
  // Brings the window back up and in front (nothing headless).
  void RaiseWindow();

  // Makes this host the loop's event pump and wake handler, and its redraw: `draw` paints the
  // frame, then a requested screenshot is written and the frame presented. With a scene set,
  // its changes request redraws.
  void Attach(GameLoop& loop, std::function<void()> draw);
  // Takes the host out of the loop and the scene again.
  void Detach();

  // Waits at most `timeoutSeconds` (0: only look; infinity: until something arrives), then
  // handles everything that arrived; returns whether anything did (a wake-up counts).
  bool Pump(double timeoutSeconds);
  // Thread-safe: makes a waiting Pump return.
  void Wake();

  // Writes the next drawn frame to `path` (forcing a redraw when attached); `done` hears the
  // outcome: an empty string, or what went wrong.
  void RequestScreenshot(std::filesystem::path path, std::function<void(const std::string& error)> done = {});
  // Writes what is on the canvas now (headless canvases keep their last frame).
  bool SaveScreenshot(const std::filesystem::path& path, std::string* error = nullptr);
  // Presents the frame, writing a requested screenshot first.
  void FinishFrame();

  [[nodiscard]] bool QuitRequested() const { return _quit; }

  // Handles one SDL event as Pump does; for tests that build events by hand.
  void Dispatch(const SDL_Event& event);

 private:
  SdlHost() = default;

  void DispatchPointer(int pointerId, PointerPhase phase, PointF position);
  // Where a mouse event's position (window pixels) or a finger's (fractions of the window) is on
  // the canvas.
  [[nodiscard]] PointF MouseToCanvas(int x, int y) const;
  [[nodiscard]] PointF FingerToCanvas(float x, float y) const;
  void ApplyOutputScale();
  // Follows the window's shape (canvasFollowsWindow): the renderer's canvas and the scene's.
  void FitCanvasToWindow();
  [[nodiscard]] int FingerPointerId(std::int64_t finger, bool create);

  bool _eventsStarted = false;
  bool _canvasFollowsWindow = false;
  SizeF _baseCanvas{};
  std::unique_ptr<Renderer> _renderer;
  std::uint32_t _wakeEvent = 0;
  std::atomic<bool> _wakePending{false};
  Scene* _scene = nullptr;
  FontLibrary* _fonts = nullptr;
  SceneRenderer* _sceneRenderer = nullptr;
  GameLoop* _loop = nullptr;
  std::function<void(const PointerEvent&)> _pointerHandler;
  std::function<void(const KeyEvent&)> _keyHandler;
  std::function<void()> _resizeHandler;
  std::function<void()> _quitHandler;
  std::function<void(bool)> _visibilityHandler;
  bool _mouseDown = false;
  // Where the mouse was last seen, on the canvas (the wheel scrolls what is under it).
  PointF _mousePosition{};
  static constexpr float kWheelPixels = 60.0f;
  std::unordered_map<std::int64_t, int> _fingers;
  int _nextFinger = 1;
  bool _quit = false;
  std::filesystem::path _screenshotPath;
  std::function<void(const std::string&)> _screenshotDone;
  std::string _clipboardText;
  bool _screenshotPending = false;
};

}  // namespace cw
