/*
 * Draws shapes, lines, textures and clips on an off-screen canvas and checks the result by reading
 * the pixels back. The fixture gives each of its tests a fresh 200 x 200 canvas cleared to the
 * background; a test draws, calls ReadPixels, then probes chosen pixels or compares the box around
 * everything that is not background. Drawing adds to what is already there, so a test clears the
 * canvas before a step that must be judged alone. Renderer creation, shapes on a larger canvas,
 * colour parsing and the recognition of software rasterisers are tested without the fixture.
 */
#include "engine/render/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/RenderTestSupport.h"
#include "support/TestSupport.h"

namespace cw {
namespace {

using test::Near;

// Background and ink differ by 224 in red and 160 in green but only 16 in blue, so telling them
// apart rests on red and green.
constexpr Color kBackground = Color::Rgb(0x102030);
constexpr Color kInk = Color::Rgb(0xF0C040);

// A fatal failure in SetUp makes gtest skip the test body, so the tests use the renderer without
// checking it for null again.
class RendererTest : public ::testing::Test {
 protected:
  void SetUp() override {
    renderer = test::MakeHeadless(200, 200);
    ASSERT_NE(renderer, nullptr);
    renderer->Clear(kBackground);
  }

  // A 20 x 10 texture: red on the left half, blue on the right.
  std::unique_ptr<Texture> HalfAndHalf() {
    SurfaceHandle surface(SDL_CreateRGBSurfaceWithFormat(0, 20, 10, 32, SDL_PIXELFORMAT_RGBA32));
    const SDL_Rect left{0, 0, 10, 10};
    const SDL_Rect right{10, 0, 10, 10};
    // SDL_FillRect takes a raw pixel value, so the colour has to be packed for this surface's own
    // format first.
    SDL_FillRect(surface.get(), &left, SDL_MapRGBA(surface->format, 255, 0, 0, 255));
    SDL_FillRect(surface.get(), &right, SDL_MapRGBA(surface->format, 0, 0, 255, 255));
    std::string error;
    auto texture = Texture::FromSurface(*renderer, *surface, &error);
    // ASSERT macros return void and cannot be used in a function with a result, so a failure is
    // only recorded here and the caller still receives the null pointer.
    EXPECT_NE(texture, nullptr) << error;
    return texture;
  }

  // Textures made in a test are locals of its body, so they are gone before the fixture destroys
  // this. Keep that order: SDL frees a renderer's textures along with the renderer.
  std::unique_ptr<Renderer> renderer;
};

// Covers a zero on either side, a negative side and one that is too long. The message has to quote
// the size as asked for, such as "-5x5".
TEST(RendererCreateTest, HeadlessRejectsImpossibleSizesWithAClearError) {
  const std::vector<std::pair<int, int>> sizes = {{0, 10}, {10, 0}, {-5, 5}, {20000, 10}};
  for (const auto& [w, h] : sizes) {
    std::string error;
    EXPECT_EQ(Renderer::CreateHeadless(w, h, &error), nullptr) << w << "x" << h;
    EXPECT_NE(error.find(std::to_string(w) + "x" + std::to_string(h)), std::string::npos) << error;
  }
}

TEST(RendererCreateTest, HeadlessNeedsNoVideoSubsystem) {
  // Compared with the state before rather than with zero, because another test in the same process
  // may already have started video.
  const Uint32 before = SDL_WasInit(SDL_INIT_VIDEO);
  auto renderer = test::MakeHeadless(64, 32);
  ASSERT_NE(renderer, nullptr);
  EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), before);
  EXPECT_TRUE(renderer->IsHeadless());
  EXPECT_EQ(renderer->Window(), nullptr);
  EXPECT_EQ(renderer->LogicalSize(), (SizeF{64, 32}));
  EXPECT_FLOAT_EQ(renderer->OutputScale(), 1.0f);
}

TEST(RendererCreateTest, WindowOnTheDummyDriverScalesTheCanvasToTheWindow) {
  // Never pop up a real window from a test.
  SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
  std::string error;
  // SDL picks its video driver when the video subsystem starts, so the variable has to be set
  // before this call.
  auto renderer = Renderer::CreateWindowed("Crosswise test", 540, 960, &error);
  ASSERT_NE(renderer, nullptr) << error;
  EXPECT_FALSE(renderer->IsHeadless());
  EXPECT_NE(renderer->Window(), nullptr);
  EXPECT_EQ(renderer->LogicalSize(), (SizeF{540, 960}));
  EXPECT_TRUE(SDL_GetWindowFlags(renderer->Window()) & SDL_WINDOW_RESIZABLE);

  renderer->Clear(kBackground);
  renderer->FillRect({0, 0, 540, 480}, kInk);
  const PixelImage frame = renderer->ReadPixels();
  // The output size is asked for, not taken to be 540 x 960, and the probes are fractions of it.
  // The fill ends at 480 of 960, so a quarter of the way down is ink and three quarters is
  // background at whatever size the window gets.
  int w = 0;
  int h = 0;
  SDL_GetRendererOutputSize(renderer->Native(), &w, &h);
  ASSERT_EQ(frame.Width(), w);
  ASSERT_EQ(frame.Height(), h);
  // The top half of the canvas is the top half of the window: same aspect, scaled.
  EXPECT_TRUE(Near(frame.At(w / 2, h / 4), kInk)) << frame.At(w / 2, h / 4);
  EXPECT_TRUE(Near(frame.At(w / 2, h * 3 / 4), kBackground)) << frame.At(w / 2, h * 3 / 4);
  // The scale is output pixels per canvas unit: an output 720 high would give 720 / 960 = 0.75.
  EXPECT_NEAR(renderer->OutputScale(), static_cast<float>(h) / 960.0f, 0.01f);
  renderer->Present();
}

TEST_F(RendererTest, FillRectCoversExactlyItsPixels) {
  renderer->FillRect({10, 20, 30, 40}, kInk);
  const PixelImage frame = renderer->ReadPixels();
  EXPECT_EQ(frame.Width(), 200);
  // The right and bottom edges are exclusive: x runs from 10 to 39 and y from 20 to 59. Each edge
  // is probed on its last inked pixel and on the first one beyond.
  EXPECT_TRUE(Near(frame.At(10, 20), kInk));
  EXPECT_TRUE(Near(frame.At(39, 59), kInk));
  EXPECT_TRUE(Near(frame.At(9, 20), kBackground));
  EXPECT_TRUE(Near(frame.At(40, 20), kBackground));
  EXPECT_TRUE(Near(frame.At(10, 19), kBackground));
  EXPECT_TRUE(Near(frame.At(10, 60), kBackground));
  EXPECT_EQ(test::InkBox(frame, kBackground), (RectF{10, 20, 30, 40}));

  // An outline stays inside its rectangle.
  renderer->Clear(kBackground);
  renderer->DrawRect({100, 100, 50, 30}, 3, kInk);
  const PixelImage outline = renderer->ReadPixels();
  EXPECT_EQ(test::InkBox(outline, kBackground), (RectF{100, 100, 50, 30}));
  // With a thickness of 3 the left band takes x 100 to 102 and the bottom band y 127 to 129, so x
  // 103 and y 126 are already hollow.
  EXPECT_TRUE(Near(outline.At(102, 115), kInk));
  EXPECT_TRUE(Near(outline.At(103, 115), kBackground));
  EXPECT_TRUE(Near(outline.At(125, 127), kInk));
  EXPECT_TRUE(Near(outline.At(125, 126), kBackground));
}

TEST_F(RendererTest, RoundedRectanglesKeepTheirCornersAndSmoothTheirEdges) {
  struct Case {
    RectF rect;
    float radius;
  };
  const std::vector<Case> cases = {
      {{20, 20, 100, 60}, 20},   // an ordinary tile
      {{10, 10, 40, 40}, 20},    // radius half the side: a circle
      {{30, 30, 90, 31}, 15.5f}, // a pill of odd height: the corner pieces meet mid-pixel
      {{5, 5, 50, 50}, 200},     // radius beyond the shape: clamped
      {{40, 40, 64, 48}, 6},     // a small radius
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.rect.x << "," << c.rect.y << " " << c.rect.w << "x" << c.rect.h
                                      << " r" << c.radius);
    renderer->Clear(kBackground);
    renderer->FillRoundedRect(c.rect, c.radius, kInk);
    const PixelImage frame = renderer->ReadPixels();
    const int x0 = static_cast<int>(c.rect.x);
    const int y0 = static_cast<int>(c.rect.y);
    // Right() and Bottom() are exclusive, so the last covered pixel is one less: {20, 20, 100, 60}
    // ends at x 119 and y 79.
    const int x1 = static_cast<int>(c.rect.Right()) - 1;
    const int y1 = static_cast<int>(c.rect.Bottom()) - 1;
    const PointF mid = c.rect.Center();
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{x0, y0}, {x1, y0}, {x0, y1}, {x1, y1}}) {
      EXPECT_TRUE(Near(frame.At(x, y), kBackground)) << "corner " << x << "," << y << " " << frame.At(x, y);
    }
    EXPECT_TRUE(Near(frame.At(static_cast<int>(mid.x), static_cast<int>(mid.y)), kInk));
    // When the shape is a circle, its curve touches the edge at a single point and the pixel there
    // can fall a little short of full ink, hence the wider tolerance.
    EXPECT_TRUE(Near(frame.At(static_cast<int>(mid.x), y0), kInk, 12)) << "top edge";
    EXPECT_TRUE(Near(frame.At(x0, static_cast<int>(mid.y)), kInk, 12)) << "left edge";
    EXPECT_TRUE(Near(frame.At(x0 - 1, static_cast<int>(mid.y)), kBackground)) << "outside";
    EXPECT_EQ(test::InkBox(frame, kBackground, 40), c.rect);

    // Along the curve some pixels are part covered: neither background nor ink.
    int partial = 0;
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x)
        if (!Near(frame.At(x, y), kBackground, 20) && !Near(frame.At(x, y), kInk, 20)) ++partial;
    // One blended pixel in each corner would make four, so more than four shows that the smoothing
    // follows the curve.
    EXPECT_GT(partial, 4);
  }
}

TEST_F(RendererTest, TranslucentRoundedRectangleHasNoSeamsOrOverlaps) {
  // Drawn in pieces: a gap between pieces would show background, an overlap a darker seam.
  const Color half = kInk.WithAlpha(128);
  for (const RectF& rect : {RectF{20, 20, 121, 45}, RectF{10, 10, 61, 61}, RectF{30, 90, 140, 31}}) {
    renderer->Clear(kBackground);
    // Half the shorter side gives radii of 22.5, 30.5 and 15.5, so the corner pieces meet in the
    // middle of a pixel, where a gap or a double coat is most likely.
    renderer->FillRoundedRect(rect, std::min(rect.w, rect.h) * 0.5f, half);
    const PixelImage frame = renderer->ReadPixels();
    const Color inside = frame.At(static_cast<int>(rect.Center().x), static_cast<int>(rect.Center().y));
    // Adds up how far the three channels are from the background. Full ink is 400 away (224 + 160
    // + 16); one coat at alpha 128 comes to about 201 and two coats to about 301, so an overlap
    // goes far past the margin of 3 left for rounding.
    const auto distance = [&](Color c) {
      return std::abs(c.r - kBackground.r) + std::abs(c.g - kBackground.g) + std::abs(c.b - kBackground.b);
    };
    // This bound catches only too much paint. A gap has distance 0 and passes it, which is why the
    // middle row is checked separately below.
    for (int y = 0; y < 200; ++y) {
      for (int x = 0; x < 200; ++x) {
        ASSERT_LE(distance(frame.At(x, y)), distance(inside) + 3) << "overlap at " << x << "," << y;
      }
    }
    // Every pixel row through the middle is the same colour from edge to edge.
    const int row = static_cast<int>(rect.Center().y);
    // The first and last pixel of the row are left out, since the curve may cover them only in
    // part.
    for (int x = static_cast<int>(rect.x) + 1; x < static_cast<int>(rect.Right()) - 1; ++x) {
      ASSERT_TRUE(Near(frame.At(x, row), inside)) << "gap at " << x << "," << row;
    }
  }
}

TEST_F(RendererTest, RoundedOutlineLeavesItsMiddleAndCornersAlone) {
  const RectF rect{20, 20, 120, 80};
  renderer->DrawRoundedRect(rect, 16, 4, kInk);
  const PixelImage frame = renderer->ReadPixels();
  // With a thickness of 4 the bands take y 20 to 23 and 96 to 99, and x 20 to 23 and 136 to 139,
  // so y 26 is already past the top band.
  EXPECT_TRUE(Near(frame.At(80, 60), kBackground)) << "middle";
  EXPECT_TRUE(Near(frame.At(80, 21), kInk)) << "top band";
  EXPECT_TRUE(Near(frame.At(80, 98), kInk)) << "bottom band";
  EXPECT_TRUE(Near(frame.At(21, 60), kInk)) << "left band";
  EXPECT_TRUE(Near(frame.At(138, 60), kInk)) << "right band";
  EXPECT_TRUE(Near(frame.At(80, 26), kBackground)) << "inside the band";
  EXPECT_TRUE(Near(frame.At(20, 20), kBackground)) << "corner";
  EXPECT_TRUE(Near(frame.At(139, 99), kBackground)) << "corner";
  // The band runs round the corner: the arc's middle is ink (radius 16, 45 degrees).
  const float d = 16.0f - 16.0f / std::sqrt(2.0f) + 1.5f;
  // The outer curve crosses the diagonal 16 - 11.31 = 4.69 in from the corner on each axis, and
  // 1.5 more steps into the band. That gives 26.19, so pixel (26, 26), whose centre is 13.4 from
  // the arc's centre, between the radii 12 and 16.
  EXPECT_TRUE(Near(frame.At(static_cast<int>(20 + d), static_cast<int>(20 + d)), kInk, 40));
}

TEST_F(RendererTest, CirclesAndEllipsesFillInsideTheirRadius) {
  renderer->FillCircle({100, 100}, 30, kInk);
  PixelImage frame = renderer->ReadPixels();
  EXPECT_TRUE(Near(frame.At(100, 100), kInk));
  EXPECT_TRUE(Near(frame.At(127, 100), kInk));
  EXPECT_TRUE(Near(frame.At(100, 72), kInk));
  EXPECT_TRUE(Near(frame.At(132, 100), kBackground));
  // On the diagonal both offsets count: the centre of pixel 123 is 23.5 away on each axis, 33.2 in
  // all and beyond the radius of 30, while that of pixel 119 is 19.5 away, 27.6 in all.
  EXPECT_TRUE(Near(frame.At(123, 123), kBackground)) << "outside on the diagonal";
  EXPECT_TRUE(Near(frame.At(119, 119), kInk)) << "inside on the diagonal";
  EXPECT_EQ(test::InkBox(frame, kBackground, 60), (RectF{70, 70, 60, 60}));

  renderer->Clear(kBackground);
  renderer->DrawEllipse({100, 100}, 60, 30, 4, kInk);
  frame = renderer->ReadPixels();
  // The ring lies inside the given radii: along x it spans 56 to 60 from the centre and along y 26
  // to 30. Pixel 158 is 58.5 out and inked, pixel 150 is 50.5 out and in the hollow.
  EXPECT_TRUE(Near(frame.At(100, 100), kBackground)) << "a ring is hollow";
  EXPECT_TRUE(Near(frame.At(158, 100), kInk));
  EXPECT_TRUE(Near(frame.At(100, 71), kInk));
  EXPECT_TRUE(Near(frame.At(150, 100), kBackground));
  EXPECT_TRUE(Near(frame.At(100, 50), kBackground));
}

TEST(RendererLargeTest, ShapesTooBigForAMaskAreMeshedInstead) {
  // Corner and ellipse masks stop at 1024 pixels a side; bigger shapes take the triangle path.
  auto renderer = test::MakeHeadless(1300, 1300);
  ASSERT_NE(renderer, nullptr);
  renderer->Clear(kBackground);
  renderer->FillRoundedRect({10, 10, 1280, 1280}, 640, kInk);
  PixelImage frame = renderer->ReadPixels();
  // A radius of half the side makes this a circle about (650, 650). Pixel (160, 160) is about 692
  // from there, outside the radius of 640, and (300, 300) about 494, inside it.
  EXPECT_TRUE(Near(frame.At(650, 650), kInk));
  EXPECT_TRUE(Near(frame.At(650, 14), kInk));
  EXPECT_TRUE(Near(frame.At(14, 14), kBackground));
  EXPECT_TRUE(Near(frame.At(160, 160), kBackground));  // outside the circle on the diagonal
  EXPECT_TRUE(Near(frame.At(300, 300), kInk));

  renderer->Clear(kBackground);
  renderer->DrawEllipse({650, 650}, 620, 600, 10, kInk);
  renderer->DrawRoundedRect({100, 100, 1100, 1100}, 540, 8, kInk);
  frame = renderer->ReadPixels();
  // The two outlines are nested without touching. Straight up from the centre, the ellipse's band
  // takes y 50 to 60 and the rectangle's y 100 to 108, so y 54 and 104 are ink while y 120 is
  // hollow.
  EXPECT_TRUE(Near(frame.At(650, 650), kBackground));
  EXPECT_TRUE(Near(frame.At(650 + 615, 650), kInk, 40));
  EXPECT_TRUE(Near(frame.At(650, 54), kInk, 40));
  EXPECT_TRUE(Near(frame.At(650, 104), kInk, 40));
  EXPECT_TRUE(Near(frame.At(650, 120), kBackground));
}

TEST_F(RendererTest, LinesCoverTheirPath) {
  renderer->DrawLine({10, 10}, {190, 10}, 4, kInk);
  renderer->DrawLine({10, 190}, {190, 50}, 3, kInk);
  const PixelImage frame = renderer->ReadPixels();
  // The first line is centred on y 10, and the second passes through (100, 120), half way between
  // its ends. The probes at y 20 and y 100 lie well clear of both.
  EXPECT_TRUE(Near(frame.At(100, 10), kInk, 30));
  EXPECT_TRUE(Near(frame.At(100, 20), kBackground));
  EXPECT_TRUE(Near(frame.At(100, 120), kInk, 60)) << frame.At(100, 120);
  EXPECT_TRUE(Near(frame.At(100, 100), kBackground));
}

TEST_F(RendererTest, ClipRectanglesNestAndPop) {
  renderer->PushClip({50, 50, 40, 40});
  renderer->FillRect({0, 0, 200, 200}, kInk);
  PixelImage frame = renderer->ReadPixels();
  EXPECT_EQ(test::InkBox(frame, kBackground), (RectF{50, 50, 40, 40}));

  renderer->Clear(kBackground);
  renderer->PushClip({70, 70, 100, 100});
  // A new clip is cut to the one already in force: the first ends at 90 and the second starts at
  // 70, which leaves 20 x 20.
  EXPECT_EQ(renderer->CurrentClip(), (RectF{70, 70, 20, 20}));
  renderer->FillRoundedRect({0, 0, 200, 200}, 10, kInk);
  // Both shapes cover the whole clip and reach far beyond it, so the ink box would grow if either
  // one escaped.
  renderer->FillCircle({80, 80}, 50, kInk);
  frame = renderer->ReadPixels();
  EXPECT_EQ(test::InkBox(frame, kBackground), (RectF{70, 70, 20, 20}));

  // Popping has to bring back the outer clip, not the whole canvas; the next fill would otherwise
  // spread past 50 to 90.
  renderer->PopClip();
  renderer->Clear(kBackground);
  renderer->FillRect({0, 0, 200, 200}, kInk);
  frame = renderer->ReadPixels();
  EXPECT_EQ(test::InkBox(frame, kBackground), (RectF{50, 50, 40, 40}));

  renderer->PopClip();
  EXPECT_FALSE(renderer->CurrentClip().has_value());
  renderer->FillRect({0, 0, 200, 200}, kInk);
  frame = renderer->ReadPixels();
  EXPECT_EQ(test::InkBox(frame, kBackground), (RectF{0, 0, 200, 200}));
}

TEST_F(RendererTest, DisjointClipsDrawNothingAtAll) {
  auto texture = HalfAndHalf();
  renderer->PushClip({0, 0, 10, 10});
  renderer->PushClip({50, 50, 10, 10});
  // An empty clip is still a clip. CurrentClip holds a value here, unlike after the last PopClip,
  // where having none means that drawing reaches the whole canvas.
  EXPECT_TRUE(renderer->CurrentClip()->IsEmpty());
  renderer->FillRect({0, 0, 200, 200}, kInk);
  renderer->FillRoundedRect({0, 0, 200, 200}, 20, kInk);
  renderer->DrawLine({0, 0}, {200, 200}, 5, kInk);
  renderer->DrawTexture(*texture, {0, 0, 200, 200});
  renderer->PopClip();
  renderer->PopClip();
  EXPECT_EQ(test::InkBox(renderer->ReadPixels(), kBackground), RectF{});
}

TEST_F(RendererTest, HorizontalScaleFlipsTexturesAboutTheirVerticalAxis) {
  auto texture = HalfAndHalf();
  const Color red = Color::Rgb(0xFF0000);
  const Color blue = Color::Rgb(0x0000FF);
  const RectF dst{40, 40, 40, 20};

  renderer->DrawTexture(*texture, dst);
  PixelImage frame = renderer->ReadPixels();
  EXPECT_TRUE(Near(frame.At(45, 50), red));
  EXPECT_TRUE(Near(frame.At(75, 50), blue));

  struct Case {
    float scaleX;
    RectF inkBox;
    bool mirrored;
  };
  const std::vector<Case> cases = {
      {-1.0f, {40, 40, 40, 20}, true},   // the end of the flip: mirrored in place
      {0.5f, {50, 40, 20, 20}, false},   // half way in: narrower about the centre
      {-0.5f, {50, 40, 20, 20}, true},   // half way out: narrower and mirrored
  };
  // The width is multiplied by the size of scaleX and the centre stays at x 60: 40 * 0.5 = 20, so
  // the ink runs from x 50 to 70. A negative sign swaps red and blue.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scaleX);
    renderer->Clear(kBackground);
    TextureDraw flip;
    flip.scaleX = c.scaleX;
    renderer->DrawTexture(*texture, dst, flip);
    frame = renderer->ReadPixels();
    const RectF ink = test::InkBox(frame, kBackground, 60);
    EXPECT_NEAR(ink.x, c.inkBox.x, 1);
    EXPECT_NEAR(ink.w, c.inkBox.w, 1);
    EXPECT_NEAR(ink.y, c.inkBox.y, 1);
    EXPECT_NEAR(ink.h, c.inkBox.h, 1);
    // Probing 3 pixels in from each end avoids both the soft outer edges and the middle, where the
    // two colours meet.
    const Color left = frame.At(static_cast<int>(c.inkBox.x) + 3, 50);
    const Color right = frame.At(static_cast<int>(c.inkBox.Right()) - 3, 50);
    EXPECT_TRUE(Near(left, c.mirrored ? blue : red, 30)) << left;
    EXPECT_TRUE(Near(right, c.mirrored ? red : blue, 30)) << right;
  }

  // Edge-on, half way through the flip, nothing shows.
  renderer->Clear(kBackground);
  TextureDraw edgeOn;
  edgeOn.scaleX = 0.0f;
  renderer->DrawTexture(*texture, dst, edgeOn);
  EXPECT_EQ(test::InkBox(renderer->ReadPixels(), kBackground), RectF{});
}

TEST_F(RendererTest, RotationTurnsAboutThePivotAndTintModulates) {
  auto texture = HalfAndHalf();
  TextureDraw turn;
  turn.rotation = 90.0f;  // clockwise: the red left half ends up on top
  renderer->DrawTexture(*texture, {40, 40, 40, 20}, turn);
  PixelImage frame = renderer->ReadPixels();
  // The rectangle's centre is (60, 50). A quarter turn about it swaps width and height, so 40 x 20
  // becomes 20 x 40, with x from 50 to 70 and y from 30 to 70.
  const RectF ink = test::InkBox(frame, kBackground, 60);
  EXPECT_NEAR(ink.x, 50, 1);
  EXPECT_NEAR(ink.y, 30, 1);
  EXPECT_NEAR(ink.w, 20, 1);
  EXPECT_NEAR(ink.h, 40, 1);
  EXPECT_TRUE(Near(frame.At(60, 34), Color::Rgb(0xFF0000), 30)) << frame.At(60, 34);
  EXPECT_TRUE(Near(frame.At(60, 66), Color::Rgb(0x0000FF), 30)) << frame.At(60, 66);

  renderer->Clear(Color::Black());
  TextureDraw tinted;
  tinted.tint = Color::Rgb(0x00FF00);
  tinted.alpha = 0.5f;
  // Drawing white makes the result depend on tint and alpha alone: green at half strength over
  // black is 255 * 0.5, about 128.
  SurfaceHandle white(SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32));
  SDL_FillRect(white.get(), nullptr, SDL_MapRGBA(white->format, 255, 255, 255, 255));
  auto whiteTexture = Texture::FromSurface(*renderer, *white);
  ASSERT_NE(whiteTexture, nullptr);
  renderer->DrawTexture(*whiteTexture, {0, 0, 20, 20}, tinted);
  // The same draw is repeated at an angle, so that tint and alpha are shown to hold for turned
  // textures too. The centre (120, 120) stays covered whatever the angle.
  tinted.rotation = 45.0f;
  renderer->DrawTexture(*whiteTexture, {100, 100, 40, 40}, tinted);
  frame = renderer->ReadPixels();
  EXPECT_TRUE(Near(frame.At(10, 10), Color{0, 128, 0, 255}, 3)) << frame.At(10, 10);
  EXPECT_TRUE(Near(frame.At(120, 120), Color{0, 128, 0, 255}, 3)) << frame.At(120, 120);
}

TEST_F(RendererTest, BlendModesCombineAsNamed) {
  const Color grey{100, 100, 100, 255};
  struct Case {
    BlendMode mode;
    Color source;
    Color expected;
  };
  // Over grey 100, Blend at alpha 128 gives 200 * 0.5 + 100 * 0.5 = 150 in red and 50 elsewhere.
  // Add gives 100 + 50, None copies the source along with its alpha, and Modulate multiplies, so
  // red is 100 * 128 / 255 = 50.
  const std::vector<Case> cases = {
      {BlendMode::Blend, {200, 0, 0, 128}, {150, 50, 50, 255}},
      {BlendMode::Add, {50, 50, 50, 255}, {150, 150, 150, 255}},
      {BlendMode::None, {200, 0, 0, 128}, {200, 0, 0, 128}},
      {BlendMode::Modulate, {128, 255, 0, 255}, {50, 100, 0, 255}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    // Puts the mode back before clearing, so that no case starts under the mode the previous one
    // left behind.
    renderer->SetBlendMode(BlendMode::Blend);
    renderer->Clear(grey);
    renderer->SetBlendMode(c.mode);
    EXPECT_EQ(renderer->GetBlendMode(), c.mode);
    renderer->FillRect({0, 0, 10, 10}, c.source);
    EXPECT_TRUE(Near(renderer->ReadPixels().At(5, 5), c.expected, 3)) << renderer->ReadPixels().At(5, 5);
  }
  renderer->SetBlendMode(BlendMode::Blend);
}

TEST_F(RendererTest, ScreenshotRoundTripsThroughPng) {
  test::TempDir dir;
  renderer->FillRoundedRect({20, 20, 80, 80}, 14, kInk);
  renderer->DrawRoundedRect({20, 20, 80, 80}, 14, 3, Color::Rgb(0x1E88E5));
  renderer->FillCircle({150, 150}, 20, Color::Rgba(0xE5393580));
  // The pixels are read and saved before Present, because SDL does not promise that the back
  // buffer keeps its contents afterwards.
  const PixelImage frame = renderer->ReadPixels();
  const auto path = dir.Path() / "frame.png";
  std::string error;
  ASSERT_TRUE(renderer->SavePng(path, &error)) << error;
  renderer->Present();

  SurfaceHandle loaded(IMG_Load(path.string().c_str()));
  ASSERT_NE(loaded, nullptr) << IMG_GetError();
  EXPECT_EQ(loaded->w, 200);
  EXPECT_EQ(loaded->h, 200);
  const auto image = PixelImage::FromSurface(*loaded);
  ASSERT_TRUE(image.has_value());
  // One point each from the fill, the outline, the translucent circle, the bare background and the
  // outline's rounded corner. PNG is lossless, so the colours have to match exactly.
  for (const auto& [x, y] : std::vector<std::pair<int, int>>{{60, 60}, {21, 60}, {150, 150}, {5, 5}, {24, 24}}) {
    EXPECT_EQ(image->At(x, y), frame.At(x, y)) << x << "," << y;
  }
  // A finished save must leave no file under this name beside the picture.
  EXPECT_FALSE(std::filesystem::exists(dir.Path() / "frame.png.partial"));
}

TEST_F(RendererTest, ScreenshotIntoAMissingFolderFailsAndSaysWhere) {
  test::TempDir dir;
  const auto path = dir.Path() / "no-such-folder" / "frame.png";
  std::string error;
  EXPECT_FALSE(renderer->SavePng(path, &error));
  // The message has to name the full path, and the failed save must leave no file there.
  EXPECT_NE(error.find(path.string()), std::string::npos) << error;
  EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(ColorTest, ParsesHexForms) {
  struct Case {
    const char* text;
    std::optional<Color> expected;
  };
  // The # is optional and case does not matter. Three or four digits are doubled one by one, so a
  // becomes AA; without alpha digits the colour is opaque. Other lengths, such as 2 or 7, and
  // letters beyond F give no colour.
  const std::vector<Case> cases = {
      {"#1E88E5", Color{0x1E, 0x88, 0xE5, 255}},
      {"1e88e5", Color{0x1E, 0x88, 0xE5, 255}},
      {"#1E88E5CC", Color{0x1E, 0x88, 0xE5, 0xCC}},
      {"#abc", Color{0xAA, 0xBB, 0xCC, 255}},
      {"#abcd", Color{0xAA, 0xBB, 0xCC, 0xDD}},
      {"#12", std::nullopt},
      {"#GGHHII", std::nullopt},
      {"", std::nullopt},
      {"#1E88E5C", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(Color::FromHex(c.text), c.expected) << c.text;
  EXPECT_EQ(Color::Rgb(0x1E88E5), (Color{0x1E, 0x88, 0xE5, 255}));
  EXPECT_EQ(Color::Rgba(0x1E88E5CC), (Color{0x1E, 0x88, 0xE5, 0xCC}));
  // Half of 255 is 127.5, so this expects rounding up; cutting off the fraction would give 127.
  EXPECT_EQ(Color::White().Faded(0.5f).a, 128);
}

// A window on a machine without a GPU takes SDL's software renderer over OpenGL on a software
// rasteriser; a real GPU's OpenGL is kept.
TEST(RendererChoiceTest, SoftwareRasterisersAreToldFromGpus) {
  // Words such as Mesa and LLVM occur in the names of real GPUs as well, so they cannot decide the
  // matter alone. An empty name counts as not software.
  const std::pair<const char*, bool> cases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
      {"softpipe", true},
      {"Software Rasterizer", true},
      {"Mesa X11 swrast", true},
      {"Google SwiftShader", true},
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
      {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49)", false},
      {"NVIDIA GeForce GTX 1060/PCIe/SSE2", false},
      {"", false},
  };
  for (const auto& [name, software] : cases) EXPECT_EQ(Renderer::IsSoftwareRasteriserName(name), software) << name;
}

}  // namespace
}  // namespace cw
