/*
 * Turns SDL's event queue into calls on the engine's scene, handlers and game loop, and puts
 * finished frames on screen. Create starts the queue, makes the window or headless surface and
 * reserves the event type that Wake pushes. Attach installs callbacks in the loop, so the loop
 * waits in Pump, which hands what it takes from the queue to Dispatch, and redraws through
 * FinishFrame. Dispatch keeps state between events, such as the held button, the last mouse
 * position and the finger ids. The scene, loop and fonts are borrowed pointers and must stay alive
 * while they are set.
 */
#include "engine/host/SdlHost.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>

#include "engine/core/GameLoop.h"
#include "engine/render/FontLibrary.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneRenderer.h"

namespace cw {

namespace {

void SetError(std::string* error, const std::string& text) {
  if (error != nullptr) *error = text;
}

// A key matched by no case keeps Key::Unknown and is still returned, so the key handler hears of
// it too.
KeyEvent ToKeyEvent(const SDL_KeyboardEvent& e) {
  KeyEvent key;
  key.type = e.type == SDL_KEYDOWN ? KeyEvent::Type::Down : KeyEvent::Type::Up;
  key.repeat = e.repeat != 0;
  key.shift = (e.keysym.mod & KMOD_SHIFT) != 0;
  const SDL_Keycode code = e.keysym.sym;
  switch (code) {
    case SDLK_BACKSPACE: key.key = Key::Backspace; break;
    case SDLK_DELETE: key.key = Key::Delete; break;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: key.key = Key::Enter; break;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: key.key = Key::Escape; break;
    case SDLK_TAB: key.key = Key::Tab; break;
    case SDLK_SPACE: key.key = Key::Space; break;
    case SDLK_LEFT: key.key = Key::Left; break;
    case SDLK_RIGHT: key.key = Key::Right; break;
    case SDLK_UP: key.key = Key::Up; break;
    case SDLK_DOWN: key.key = Key::Down; break;
    default:
      // Printable keys have their character as their key code.
      if (code > 32 && code < 127) {
        key.key = Key::Character;
        // Folds capitals to lower case: 'A' (65) becomes 65 - 65 + 97 = 97, 'a'. Shift is reported
        // only by the flag; the character as really typed comes in a Text event.
        key.character = static_cast<char32_t>(code >= 'A' && code <= 'Z' ? code - 'A' + 'a' : code);
      }
      break;
  }
  return key;
}

// Read by Create, so a change affects only hosts made afterwards. 0 x 0 means unset.
std::pair<int, int> gDefaultWindowSize{0, 0};

}  // namespace

void SdlHost::SetDefaultWindowSize(int width, int height) {
  // One bad dimension clears both, so the stored pair is either fully usable or 0 x 0.
  gDefaultWindowSize = width > 0 && height > 0 ? std::pair{width, height} : std::pair{0, 0};
}

std::pair<int, int> SdlHost::DefaultWindowSize() { return gDefaultWindowSize; }

// With a 400 x 800 base, a 1600 x 900 window gives round(800 * 1600 / 900) = 1422, so 1422 x 800;
// a 900 x 1600 window gives the base back. An unknown size (0 or less) also gives the base, which
// Create relies on when no window size is set.
SizeF SdlHost::CanvasForWindow(int windowWidth, int windowHeight, SizeF base) {
  if (windowWidth <= 0 || windowHeight <= 0 || windowWidth < windowHeight) return base;
  const float width = std::round(base.height * static_cast<float>(windowWidth) / static_cast<float>(windowHeight));
  // The canvas never gets narrower than the base, which matters for a base wider than the window's
  // shape: 1000 x 500 in a square window stays 1000 wide, not 500.
  return {std::max(base.width, width), base.height};
}

std::unique_ptr<SdlHost> SdlHost::Create(const SdlHostOptions& options, std::string* error) {
  // Owned from the start, so each early return below runs the destructor and undoes what was
  // started.
  std::unique_ptr<SdlHost> host(new SdlHost());
  // Touches arrive as touches only: no mouse events made up from them, and no touches from the mouse.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) {
    SetError(error, "cannot start SDL's event queue: " + SdlError());
    return nullptr;
  }
  // Set only once the start succeeded, so the destructor gives back just what this host took.
  host->_eventsStarted = true;
  std::string rendererError;
  auto [windowWidth, windowHeight] = std::pair{options.windowWidth, options.windowHeight};
  // The pair is replaced as a whole: a width given without a height is dropped too.
  if (windowWidth <= 0 || windowHeight <= 0) std::tie(windowWidth, windowHeight) = gDefaultWindowSize;
  host->_canvasFollowsWindow = options.canvasFollowsWindow;
  host->_baseCanvas = {static_cast<float>(options.width), static_cast<float>(options.height)};
  int canvasWidth = options.width;
  int canvasHeight = options.height;
  if (options.canvasFollowsWindow) {
    const SizeF canvas = CanvasForWindow(windowWidth, windowHeight, host->_baseCanvas);
    canvasWidth = static_cast<int>(canvas.width);
    canvasHeight = static_cast<int>(canvas.height);
  }
  if (options.headless) {
    if (windowWidth <= 0 || windowHeight <= 0) {
      windowWidth = canvasWidth;
      windowHeight = canvasHeight;
    }
    host->_renderer = Renderer::CreateHeadless(canvasWidth, canvasHeight, windowWidth, windowHeight, &rendererError);
  } else {
    host->_renderer = Renderer::CreateWindowed(options.title, canvasWidth, canvasHeight, windowWidth, windowHeight,
                                               &rendererError);
  }
  if (!host->_renderer) {
    SetError(error, rendererError);
    return nullptr;
  }
  host->_wakeEvent = SDL_RegisterEvents(1);
  // SDL_RegisterEvents reports failure as the largest 32-bit value, not as zero.
  if (host->_wakeEvent == std::numeric_limits<std::uint32_t>::max()) {
    SetError(error, "cannot register the wake-up event: " + SdlError());
    return nullptr;
  }
  // Whatever an earlier host left in the queue is not ours to handle.
  SDL_PumpEvents();
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  return host;
}

// The loop and the scene are usually gone by now (they are made after the host): not touched.
bool SdlHost::SetClipboardText(const std::string& text) {
  // Kept before the desktop is asked, so LastClipboardText returns it even when the copy is
  // refused.
  _clipboardText = text;
  if (IsHeadless()) return true;
  return SDL_SetClipboardText(text.c_str()) == 0;
}

// The renderer goes first, while SDL's events are still running. The callbacks Attach gave the
// loop capture this host and are not removed here, hence Detach for a loop that lives on.
SdlHost::~SdlHost() {
  _renderer.reset();
  if (_eventsStarted) SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

void SdlHost::SetScene(Scene* scene) {
  // The outgoing scene is called here, so it must still exist when it is replaced or set to null.
  if (_scene && _scene != scene) _scene->SetDirtyListener({});
  _scene = scene;
  if (_scene) _scene->SetCanvasSize(_renderer->LogicalSize());
  // Together with the same step in Attach, this lets the scene and the loop be set in either
  // order.
  if (_scene && _loop) {
    GameLoop* loop = _loop;
    _scene->SetDirtyListener([loop] { loop->RequestRedraw(); });
  }
}

void SdlHost::SetFontLibrary(FontLibrary* fonts) {
  _fonts = fonts;
  ApplyOutputScale();
}

void SdlHost::Attach(GameLoop& loop, std::function<void()> draw) {
  _loop = &loop;
  loop.SetEventPump([this](double timeout) { return Pump(timeout); });
  loop.SetWakeHandler([this] { Wake(); });
  // An empty `draw` is allowed: the frame is still presented and a pending screenshot still
  // written.
  loop.SetRedraw([this, draw = std::move(draw)] {
    if (draw) draw();
    FinishFrame();
  });
  if (_scene) _scene->SetDirtyListener([&loop] { loop.RequestRedraw(); });
}

void SdlHost::Detach() {
  if (_loop) {
    _loop->SetEventPump({});
    _loop->SetWakeHandler({});
    _loop->SetRedraw({});
  }
  if (_scene) _scene->SetDirtyListener({});
  _loop = nullptr;
}

// Waits for the first event only, then drains the queue without waiting, so a burst of input is
// handled in one call. A timeout of zero or less skips the wait.
bool SdlHost::Pump(double timeoutSeconds) {
  SDL_Event event;
  bool arrived = false;
  if (timeoutSeconds > 0.0) {
    int got = 0;
    // Infinity has no int value to convert to, so it takes SDL's call without a timeout.
    if (std::isinf(timeoutSeconds)) {
      got = SDL_WaitEvent(&event);
    } else {
      // Rounded up so a short wait does not become none: 0.0004 s is 0.4 ms and waits 1 ms, where
      // 0 would return at once and keep the loop spinning. The cap keeps the number within an int.
      const double ms = std::ceil(timeoutSeconds * 1000.0);
      got = SDL_WaitEventTimeout(&event, static_cast<int>(std::min(ms, 1.0e9)));
    }
    if (got) {
      Dispatch(event);
      arrived = true;
    }
  }
  while (SDL_PollEvent(&event)) {
    Dispatch(event);
    arrived = true;
  }
  return arrived;
}

// The exchange sets the flag and reads its old value in one step, so of several threads calling at
// once only one pushes. Dispatch clears it when the event is taken out.
void SdlHost::Wake() {
  // One wake-up in the queue is enough, however many threads post.
  if (_wakePending.exchange(true)) return;
  SDL_Event event{};
  event.type = _wakeEvent;
  // Nothing was queued, so no Dispatch would clear the flag; left set, it would silence later
  // wake-ups.
  if (SDL_PushEvent(&event) <= 0) _wakePending = false;
}

// Only a finger going down passes `create`. A move or lift of an unknown finger gets -1, which
// Dispatch drops.
int SdlHost::FingerPointerId(std::int64_t finger, bool create) {
  if (auto it = _fingers.find(finger); it != _fingers.end()) return it->second;
  if (!create) return -1;
  const int id = _nextFinger++;
  _fingers.emplace(finger, id);
  return id;
}

void SdlHost::DispatchPointer(int pointerId, PointerPhase phase, PointF position) {
  const PointerEvent event{pointerId, phase, position};
  if (_scene) _scene->Input().HandlePointer(event);
  if (_pointerHandler) _pointerHandler(event);
}

// A window's events arrive mapped to the canvas by SDL; a headless surface's are mapped here, so
// a headless host of another size than its canvas behaves as a window of that size.
PointF SdlHost::MouseToCanvas(int x, int y) const {
  const PointF pixel{static_cast<float>(x), static_cast<float>(y)};
  return IsHeadless() ? _renderer->SurfaceToCanvas(pixel) : pixel;
}

// Headless, the fraction is first scaled to surface pixels: x = 0.5 on an 800 pixel wide surface
// is pixel 400, which SurfaceToCanvas then maps past any letterbox.
PointF SdlHost::FingerToCanvas(float x, float y) const {
  if (IsHeadless()) {
    const SizeF output = _renderer->OutputSize();
    return _renderer->SurfaceToCanvas({x * output.width, y * output.height});
  }
  // SDL gives a window's touches as fractions of its canvas viewport.
  const SizeF canvas = _renderer->LogicalSize();
  return {x * canvas.width, y * canvas.height};
}

void SdlHost::FitCanvasToWindow() {
  if (!_canvasFollowsWindow || !_renderer || !_renderer->Window()) return;
  int width = 0;
  int height = 0;
  // Screen units will do, whatever the display's pixel density, because only the ratio of the two
  // sides counts.
  SDL_GetWindowSize(_renderer->Window(), &width, &height);
  const SizeF canvas = CanvasForWindow(width, height, _baseCanvas);
  // When the renderer does not take the new size, the scene keeps its old one, so the two stay in
  // agreement.
  if (!_renderer->SetLogicalSize(static_cast<int>(canvas.width), static_cast<int>(canvas.height))) return;
  if (_scene) _scene->SetCanvasSize(_renderer->LogicalSize());
}

void SdlHost::ApplyOutputScale() {
  if (_fonts && _renderer) _fonts->SetRasterScale(_renderer->OutputScale());
}

void SdlHost::Dispatch(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      // Set before the handlers run, so QuitRequested is already true inside them.
      _quit = true;
      if (_quitHandler) _quitHandler();
      if (_loop) _loop->RequestQuit();
      return;
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return;
      _mouseDown = true;
      DispatchPointer(kMousePointerId, PointerPhase::Down, MouseToCanvas(event.button.x, event.button.y));
      return;
    case SDL_MOUSEWHEEL:
      // A notch scrolls a row's height; the wheel turned towards the player scrolls down.
      if (_scene && event.wheel.which != SDL_TOUCH_MOUSEID)
        _scene->Wheel(_mousePosition, -static_cast<float>(event.wheel.y) * kWheelPixels);
      return;
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID) return;
      // Recorded even with no button held, since the wheel needs it; only a drag goes on as a
      // Move.
      _mousePosition = MouseToCanvas(event.motion.x, event.motion.y);
      if (!_mouseDown) return;
      DispatchPointer(kMousePointerId, PointerPhase::Move, MouseToCanvas(event.motion.x, event.motion.y));
      return;
    case SDL_MOUSEBUTTONUP:
      // A release counts only after a press that was taken, so one that follows a loss of focus is
      // ignored.
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT || !_mouseDown) return;
      _mouseDown = false;
      DispatchPointer(kMousePointerId, PointerPhase::Up, MouseToCanvas(event.button.x, event.button.y));
      return;
    case SDL_FINGERDOWN: {
      const int id = FingerPointerId(event.tfinger.fingerId, true);
      DispatchPointer(id, PointerPhase::Down, FingerToCanvas(event.tfinger.x, event.tfinger.y));
      return;
    }
    case SDL_FINGERMOTION: {
      const int id = FingerPointerId(event.tfinger.fingerId, false);
      if (id < 0) return;
      DispatchPointer(id, PointerPhase::Move, FingerToCanvas(event.tfinger.x, event.tfinger.y));
      return;
    }
    case SDL_FINGERUP: {
      const int id = FingerPointerId(event.tfinger.fingerId, false);
      if (id < 0) return;
      _fingers.erase(event.tfinger.fingerId);
      // Numbering restarts only when no finger is left. With 1 and 2 down and 1 lifted, the next
      // finger gets 3, so it cannot clash with one still held.
      if (_fingers.empty()) _nextFinger = 1;
      DispatchPointer(id, PointerPhase::Up, FingerToCanvas(event.tfinger.x, event.tfinger.y));
      return;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      if (_keyHandler) _keyHandler(ToKeyEvent(event.key));
      return;
    case SDL_TEXTINPUT:
      if (_keyHandler) {
        KeyEvent key;
        key.type = KeyEvent::Type::Text;
        key.text = event.text.text;
        _keyHandler(key);
      }
      return;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          // The order matters: the new canvas size can change the output scale, the fonts take
          // that scale, and only then does the handler run, so what it lays out measures text at
          // the new size.
          FitCanvasToWindow();
          ApplyOutputScale();
          if (_resizeHandler) _resizeHandler();
          if (_loop) _loop->RequestRedraw();
          return;
        case SDL_WINDOWEVENT_EXPOSED:
          if (_loop) _loop->RequestRedraw();
          return;
        case SDL_WINDOWEVENT_HIDDEN:
        case SDL_WINDOWEVENT_MINIMIZED:
          if (_visibilityHandler) _visibilityHandler(false);
          return;
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
          if (_visibilityHandler) _visibilityHandler(true);
          if (_loop) _loop->RequestRedraw();
          return;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          // A press the player can no longer finish must not click later.
          _mouseDown = false;
          if (_scene) _scene->Input().CancelAll();
          return;
        default: return;
      }
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      // The textures' contents are gone, so the cached pictures must be dropped before the redraw
      // asked for next.
      if (_sceneRenderer) _sceneRenderer->Invalidate();
      if (_loop) _loop->RequestRedraw();
      return;
    default:
      // The wake event's number is assigned at run time and cannot be a case label. Clearing the
      // flag lets the next Wake push again.
      if (event.type == _wakeEvent) _wakePending = false;
      return;
  }
}

void SdlHost::RaiseWindow() {
  SDL_Window* window = _renderer->Window();
  if (!window) return;
  // A hidden or minimised window is brought back first, as raising alone would not show it.
  if (SDL_GetWindowFlags(window) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) {
    SDL_ShowWindow(window);
    SDL_RestoreWindow(window);
  }
  SDL_RaiseWindow(window);
}

// Holds one request: a second one before the next frame replaces the first, whose `done` is then
// not called.
void SdlHost::RequestScreenshot(std::filesystem::path path, std::function<void(const std::string& error)> done) {
  _screenshotPath = std::move(path);
  _screenshotDone = std::move(done);
  _screenshotPending = true;
  if (_loop) _loop->RequestRedraw();
}

bool SdlHost::SaveScreenshot(const std::filesystem::path& path, std::string* error) {
  return _renderer->SavePng(path, error);
}

void SdlHost::FinishFrame() {
  if (_screenshotPending) {
    // Read before presenting: a window's back buffer is undefined afterwards.
    _screenshotPending = false;
    std::string error;
    SaveScreenshot(_screenshotPath, &error);
    // Moved out before the call, with the pending flag already cleared, so `done` may request
    // another screenshot and that one waits for the next frame.
    if (auto done = std::move(_screenshotDone)) done(error);
  }
  _renderer->Present();
}

}  // namespace cw
