/*
 * Feeds hand-made SDL events to SdlHost and checks what reaches the game: pointer and key events,
 * clicks, redraws, screenshots, canvas sizes and font scale. Tests push events onto SDL's queue
 * and then call Pump, which passes them to the handlers set on the host. Tests that need a real
 * window use SDL's dummy video driver and skip when no window can be made; the others run
 * headless. The canvas is 540 by 960 unless it follows the window, so pixels and touch fractions
 * are compared after conversion to canvas units.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/GameLoop.h"
#include "engine/host/SdlHost.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/PixelImage.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "support/TestSupport.h"

namespace cw {
namespace {

SDL_Event MouseButton(std::uint32_t type, int x, int y) {
  SDL_Event e{};
  e.type = type;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.button.x = x;
  e.button.y = y;
  return e;
}

// The event claims the left button is held, even for the hovering case. The host must therefore go
// by the presses it has seen, not by this state.
SDL_Event MouseMotion(int x, int y) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  e.motion.state = SDL_BUTTON_LMASK;
  return e;
}

// SDL gives touch positions as fractions of the window from 0 to 1, unlike the mouse's pixels.
SDL_Event Finger(std::uint32_t type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

// Shares its name with the type Key. Before :: C++ looks up only types and namespaces, so
// Key::Backspace still means the type, while Key(...) calls this function.
SDL_Event Key(std::uint32_t type, SDL_Keycode code) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = code;
  e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  return e;
}

// SDL copies the event into its queue, so passing the address of a parameter is fine. It returns 1
// only when the event was queued, not when it was filtered out or failed.
void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }

const char* Phase(PointerPhase phase) {
  switch (phase) {
    case PointerPhase::Down: return "down";
    case PointerPhase::Move: return "move";
    case PointerPhase::Up: return "up";
    case PointerPhase::Cancel: return "cancel";
  }
  return "?";
}

class SdlHostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    host = SdlHost::Create({.headless = true}, &error);
    ASSERT_NE(host, nullptr) << error;
    host->SetPointerHandler([this](const PointerEvent& e) {
      pointers.push_back(std::to_string(e.pointerId) + ":" + Phase(e.phase) + "@" +
                         std::to_string(static_cast<int>(e.position.x)) + "," +
                         std::to_string(static_cast<int>(e.position.y)));
    });
    host->SetKeyHandler([this](const KeyEvent& e) { keys.push_back(e); });
  }
  // The handlers capture this and append to the vectors below. As host is declared first it would
  // be destroyed after them, so it is dropped here while they still exist.
  void TearDown() override { host.reset(); }

  std::unique_ptr<SdlHost> host;
  std::vector<std::string> pointers;
  std::vector<KeyEvent> keys;
};

TEST_F(SdlHostTest, MouseAndTouchBecomePointerEventsOnTheCanvas) {
  Push(MouseMotion(5, 5));  // hovering: no press, no pointer event
  Push(MouseButton(SDL_MOUSEBUTTONDOWN, 100, 200));
  Push(MouseMotion(110, 210));
  Push(MouseButton(SDL_MOUSEBUTTONUP, 120, 220));
  // The mouse is pointer 0, and fingers get 1 and 2 in the order they go down, whatever SDL calls
  // them. Fractions scale by the 540 by 960 canvas: (0.5, 0.25) becomes (270, 240) and (0.1, 0.1)
  // becomes (54, 96). Finger 99 yields no event.
  Push(Finger(SDL_FINGERDOWN, 77, 0.5f, 0.25f));
  Push(Finger(SDL_FINGERDOWN, 78, 0.1f, 0.1f));
  Push(Finger(SDL_FINGERMOTION, 77, 0.5f, 0.5f));
  Push(Finger(SDL_FINGERUP, 77, 0.5f, 0.5f));
  Push(Finger(SDL_FINGERMOTION, 99, 0.5f, 0.5f));  // a finger never seen going down
  Push(Finger(SDL_FINGERUP, 78, 0.1f, 0.1f));
  // One call with no waiting time handles the whole queue and returns true because there was
  // something to handle; the second call finds it empty.
  EXPECT_TRUE(host->Pump(0.0));
  EXPECT_EQ(pointers, (std::vector<std::string>{"0:down@100,200", "0:move@110,210", "0:up@120,220", "1:down@270,240",
                                                "2:down@54,96", "1:move@270,480", "1:up@270,480", "2:up@54,96"}));
  EXPECT_FALSE(host->Pump(0.0)) << "nothing left";
}

TEST_F(SdlHostTest, KeysAndTypedTextBecomeKeyEvents) {
  Push(Key(SDL_KEYDOWN, SDLK_BACKSPACE));
  Push(Key(SDL_KEYDOWN, SDLK_q));
  Push(Key(SDL_KEYUP, SDLK_q));
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  // Typed text comes as UTF-8, here one letter in two bytes, and must arrive unchanged. The
  // bounded copy keeps it within the event's fixed array.
  SDL_strlcpy(text.text.text, "\xC3\xA9", sizeof(text.text.text));
  Push(text);
  Push(Key(SDL_KEYDOWN, SDLK_AC_BACK));
  host->Pump(0.0);
  ASSERT_EQ(keys.size(), 5u);
  EXPECT_EQ(keys[0].key, Key::Backspace);
  EXPECT_EQ(keys[1].key, Key::Character);
  EXPECT_EQ(keys[1].character, U'q');
  EXPECT_EQ(keys[2].type, KeyEvent::Type::Up);
  EXPECT_EQ(keys[3].type, KeyEvent::Type::Text);
  EXPECT_EQ(keys[3].text, "\xC3\xA9");
  EXPECT_EQ(keys[4].key, Key::Escape) << "the Android back button";
}

TEST_F(SdlHostTest, WakeEndsAWaitFromAnyThread) {
  host->Wake();
  host->Wake();  // one wake-up is enough
  EXPECT_TRUE(host->Pump(GameLoop::kForever));
  EXPECT_FALSE(host->Pump(0.0));
  // The wake may come before the wait begins or during it; either way Pump must return, or the
  // test would hang.
  std::thread other([&] { host->Wake(); });
  EXPECT_TRUE(host->Pump(GameLoop::kForever));
  other.join();
}

TEST_F(SdlHostTest, DrivesTheLoopTapsTheSceneAndWritesScreenshots) {
  FrameScheduler scheduler;
  TweenManager tweens;
  GameLoop loop(scheduler, tweens);
  FontLibrary fonts(host->GetRenderer());
  host->SetFontLibrary(&fonts);
  SceneRenderer sceneRenderer(host->GetRenderer(), fonts);
  auto scene = std::make_unique<Scene>(tweens, scheduler);
  Node& node = scene->Root().CreateChild("Play");
  node.SetSizeDelta({200, 100});
  node.AddComponent<Image>(Color::Rgb(0xFFC93C), ImageShape::RoundedRectangle, 20.0f);
  int clicks = 0;
  node.AddComponent<Button>().onClick.Subscribe(&clicks, [&] { ++clicks; });
  host->SetScene(scene.get());
  int draws = 0;
  host->Attach(loop, [&] {
    ++draws;
    sceneRenderer.Draw(*scene);
  });

  loop.Step(0.0);
  EXPECT_EQ(draws, 1);
  loop.Step(1.0 / 60.0);
  EXPECT_EQ(draws, 1) << "nothing changed: no redraw";

  const test::TempDir dir;
  const std::filesystem::path shot = dir.Path() / "shot.png";
  // Starts as something other than the empty string that means success, so a callback that is not
  // called cannot pass for a written file.
  std::string outcome = "not written";
  host->RequestScreenshot(shot, [&](const std::string& error) { outcome = error; });
  Push(MouseButton(SDL_MOUSEBUTTONDOWN, 270, 480));
  Push(MouseButton(SDL_MOUSEBUTTONUP, 270, 480));
  // The click is delivered inside Pump, before the loop steps. The next Step then draws once more,
  // and the screenshot's outcome is known when it returns.
  host->Pump(0.0);
  EXPECT_EQ(clicks, 1);
  loop.Step(1.0 / 60.0);
  EXPECT_EQ(draws, 2);
  EXPECT_EQ(outcome, "");
  const auto picture = PixelImage::Load(shot);
  ASSERT_TRUE(picture.has_value());
  EXPECT_EQ(picture->At(270, 480), Color::Rgb(0xFFC93C));

  SDL_Event quit{};
  quit.type = SDL_QUIT;
  Push(quit);
  host->Pump(0.0);
  EXPECT_TRUE(loop.QuitRequested());
  EXPECT_TRUE(host->QuitRequested());
  scene.reset();
}

// A real window on SDL's dummy video driver: SDL maps the window's mouse positions to the
// canvas, and touches to fractions of it, so the canvas is what the game sees either way.
TEST(SdlHostWindowTest, WindowPositionsArriveInCanvasUnits) {
  // Has to be set before the host starts SDL's video, which is when the driver is chosen.
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  std::string error;
  auto host = SdlHost::Create({.headless = false}, &error);
  if (!host) GTEST_SKIP() << "no window on this machine: " << error;
  int windowW = 0;
  int windowH = 0;
  SDL_GetWindowSize(host->GetRenderer().Window(), &windowW, &windowH);
  std::vector<PointF> seen;
  host->SetPointerHandler([&](const PointerEvent& e) { seen.push_back(e.position); });
  // The middle of the window is the middle of the canvas whatever the window's size.
  SDL_Event down = MouseButton(SDL_MOUSEBUTTONDOWN, windowW / 2, windowH / 2);
  // SDL maps a mouse position to the canvas only for events that carry the id of the renderer's
  // window; the helper leaves it at zero.
  down.button.windowID = SDL_GetWindowID(host->GetRenderer().Window());
  Push(down);
  host->Pump(0.0);
  ASSERT_EQ(seen.size(), 1u);
  // Allows two window pixels, expressed in canvas units, as halving an odd size and whole pixel
  // positions both lose a little. In a window 270 wide that would be 4 units.
  EXPECT_NEAR(seen[0].x, 270.0f, 2.0f * 540.0f / static_cast<float>(windowW));
  EXPECT_NEAR(seen[0].y, 480.0f, 2.0f * 960.0f / static_cast<float>(windowH));
}

// A headless host of a window's size behaves as that window: pointer positions in its pixels
// (or fractions of it, for touches) reach the game as canvas positions, and the fonts are
// rasterised at its scale.
TEST(SdlHostHeadlessWindowTest, PointersMapThroughTheLetterboxAndFontsGetTheScale) {
  std::string error;
  auto host = SdlHost::Create({.headless = true, .windowWidth = 1280, .windowHeight = 800}, &error);
  ASSERT_NE(host, nullptr) << error;
  EXPECT_EQ(host->GetRenderer().OutputSize(), (SizeF{1280, 800}));
  FontLibrary fonts(host->GetRenderer());
  host->SetFontLibrary(&fonts);
  // The tighter side sets the scale: 800 / 960 is 0.833, less than 1280 / 540. The canvas is then
  // 450 pixels wide, leaving (1280 - 450) / 2 = 415 on each side, so pixel 640 maps to (640 - 415)
  // / 0.833 = 270.
  EXPECT_NEAR(fonts.RasterScale(), 800.0f / 960.0f, 0.001f);

  std::vector<PointF> seen;
  host->SetPointerHandler([&](const PointerEvent& e) { seen.push_back(e.position); });
  Push(MouseButton(SDL_MOUSEBUTTONDOWN, 640, 400));  // the middle
  Push(MouseButton(SDL_MOUSEBUTTONUP, 415, 0));      // the canvas's top left: 415 px of bar
  Push(Finger(SDL_FINGERDOWN, 5, 0.5f, 1.0f));       // the middle of the bottom edge
  host->Pump(0.0);
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_NEAR(seen[0].x, 270.0f, 1.5f);
  EXPECT_NEAR(seen[0].y, 480.0f, 1.5f);
  EXPECT_NEAR(seen[1].x, 0.0f, 1.5f);
  EXPECT_NEAR(seen[1].y, 0.0f, 1.5f);
  EXPECT_NEAR(seen[2].x, 270.0f, 1.5f);
  EXPECT_NEAR(seen[2].y, 960.0f, 1.5f);
}

// The command line sets the size before the game builds its host without one.
TEST(SdlHostHeadlessWindowTest, HostsWithoutASizeTakeTheDefaultWindowSize) {
  // The default size is shared by the whole process. The destructor restores it even when an
  // assertion leaves the test early, so later tests do not inherit 1000 by 700.
  struct Reset {
    ~Reset() { SdlHost::SetDefaultWindowSize(0, 0); }
  } reset;
  SdlHost::SetDefaultWindowSize(1000, 700);
  std::string error;
  {
    auto host = SdlHost::Create({.headless = true}, &error);
    ASSERT_NE(host, nullptr) << error;
    EXPECT_EQ(host->GetRenderer().OutputSize(), (SizeF{1000, 700}));
  }
  {
    auto host = SdlHost::Create({.headless = true, .windowWidth = 300, .windowHeight = 400}, &error);
    ASSERT_NE(host, nullptr) << error;
    EXPECT_EQ(host->GetRenderer().OutputSize(), (SizeF{300, 400})) << "a size of its own wins";
  }
  // Zero by zero removes the default, after which a host without a size takes the canvas size at
  // scale 1.
  SdlHost::SetDefaultWindowSize(0, 0);
  auto host = SdlHost::Create({.headless = true}, &error);
  ASSERT_NE(host, nullptr) << error;
  EXPECT_EQ(host->GetRenderer().OutputSize(), (SizeF{540, 960}));
  EXPECT_FLOAT_EQ(host->GetRenderer().OutputScale(), 1.0f);
}

// Resizing the window gives the fonts its new scale, tells the game and redraws, so text is
// rasterised afresh for the new size instead of stretched.
TEST(SdlHostWindowTest, AResizedWindowRasterisesTheFontsAtItsNewScale) {
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  std::string error;
  auto host = SdlHost::Create({.headless = false, .windowWidth = 540, .windowHeight = 960}, &error);
  if (!host) GTEST_SKIP() << "no window on this machine: " << error;
  FontLibrary fonts(host->GetRenderer());
  host->SetFontLibrary(&fonts);
  EXPECT_NEAR(fonts.RasterScale(), 1.0f, 0.001f);
  FrameScheduler scheduler;
  TweenManager tweens;
  GameLoop loop(scheduler, tweens);
  int draws = 0;
  host->Attach(loop, [&] { ++draws; });
  loop.Step(0.0);
  int resizes = 0;
  host->SetResizeHandler([&] {
    ++resizes;
    EXPECT_NEAR(fonts.RasterScale(), 2.0f, 0.001f) << "the fonts know before the game hears";
  });

  // 1680 by 1920 scales by the smaller of 1680 / 540 = 3.11 and 1920 / 960 = 2, so the canvas is
  // 1080 wide with bars of 300 on both sides.
  SDL_SetWindowSize(host->GetRenderer().Window(), 1080 + 600, 1920);  // wide: bars left and right
  host->Pump(0.0);
  // SDL can report one resize through more than one event, so the exact number of calls is left
  // open.
  EXPECT_GE(resizes, 1);
  EXPECT_NEAR(fonts.RasterScale(), 2.0f, 0.001f);
  EXPECT_NEAR(host->GetRenderer().OutputScale(), 2.0f, 0.001f);
  EXPECT_TRUE(loop.RedrawRequested());
  loop.Step(1.0 / 60.0);
  EXPECT_EQ(draws, 2);
  // The loop is declared after the host and so is destroyed before it; detaching first ends the
  // link while both exist.
  host->Detach();
}

// A canvas that follows its window keeps the phone's while the window is portrait and takes the
// window's shape, at the phone's height, once it is square or landscape.
TEST(SdlHostCanvasTest, TheCanvasTakesTheShapeOfALandscapeOrSquareWindow) {
  struct Case {
    int width;
    int height;
    SizeF canvas;
  };
  const SizeF phone{540, 960};
  // From square upwards the width is the phone's height times the window's aspect: 960 * 1280 /
  // 800 = 1536, and 960 * 1920 / 1080 = 1706.67 rounds to 1707. A window 700 by 960 is still
  // portrait and 0 by 0 has no shape, so both keep the phone's canvas.
  for (const Case& c : {Case{540, 960, phone}, Case{1080, 1920, phone}, Case{700, 960, phone}, Case{0, 0, phone},
                        Case{960, 960, {960, 960}}, Case{1280, 800, {1536, 960}}, Case{1920, 1080, {1707, 960}},
                        Case{3000, 400, {7200, 960}}}) {
    SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height);
    EXPECT_EQ(SdlHost::CanvasForWindow(c.width, c.height, phone), c.canvas);
  }
}

// Headless at a landscape size, pointers land on the wider canvas; a window resized from portrait
// to landscape and back gives the scene each new canvas.
TEST(SdlHostCanvasTest, TheSceneFollowsTheWindowsShape) {
  std::string error;
  {
    auto host = SdlHost::Create({.headless = true, .windowWidth = 1280, .windowHeight = 800, .canvasFollowsWindow = true},
                                &error);
    ASSERT_NE(host, nullptr) << error;
    EXPECT_EQ(host->GetRenderer().LogicalSize(), (SizeF{1536, 960}));
    FrameScheduler scheduler;
    TweenManager tweens;
    Scene scene(tweens, scheduler);
    // Setting the scene gives it the host's current canvas at once, without waiting for a resize.
    host->SetScene(&scene);
    EXPECT_EQ(scene.CanvasSize(), (SizeF{1536, 960}));
    std::vector<PointF> seen;
    host->SetPointerHandler([&](const PointerEvent& e) { seen.push_back(e.position); });
    // The canvas has the window's shape, so there are no bars and only the scale counts: 640 * 960
    // / 800 = 768 and 400 * 960 / 800 = 480.
    Push(MouseButton(SDL_MOUSEBUTTONDOWN, 640, 400));
    host->Pump(0.0);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_NEAR(seen[0].x, 768.0f, 1.5f);
    EXPECT_NEAR(seen[0].y, 480.0f, 1.5f);
    // The scene is destroyed before the host, so the host must let go of it first.
    host->SetScene(nullptr);
  }
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  auto host = SdlHost::Create({.headless = false, .windowWidth = 540, .windowHeight = 960, .canvasFollowsWindow = true},
                              &error);
  if (!host) GTEST_SKIP() << "no window on this machine: " << error;
  FrameScheduler scheduler;
  TweenManager tweens;
  Scene scene(tweens, scheduler);
  host->SetScene(&scene);
  EXPECT_EQ(scene.CanvasSize(), (SizeF{540, 960}));
  // 1600 by 1000 is landscape, so the width becomes 960 * 1600 / 1000 = 1536. The new canvas
  // reaches the scene when Pump handles the resize.
  SDL_SetWindowSize(host->GetRenderer().Window(), 1600, 1000);
  host->Pump(0.0);
  EXPECT_EQ(scene.CanvasSize(), (SizeF{1536, 960}));
  EXPECT_EQ(host->GetRenderer().LogicalSize(), (SizeF{1536, 960}));
  SDL_SetWindowSize(host->GetRenderer().Window(), 600, 960);
  host->Pump(0.0);
  EXPECT_EQ(scene.CanvasSize(), (SizeF{540, 960})) << "portrait again: the phone's canvas, letterboxed";
  host->SetScene(nullptr);
}

}  // namespace
}  // namespace cw
