// A headless surface the size of a window: the canvas letterboxed in it as a window shows it.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/RenderTestSupport.h"

namespace cw {
namespace {

using test::Near;

// Background and ink differ by far more than the default tolerance of InkBox, so each output pixel
// counts clearly as one or the other.
constexpr Color kBackground = Color::Rgb(0x123A7A);
constexpr Color kInk = Color::Rgb(0xF0C040);

struct WindowCase {
  int width;
  int height;
};

// Asks for a 540 x 960 canvas on a surface of the given pixel size. EXPECT_NE records a failure
// but does not stop the test, so the result can be null and callers assert on it before use.
std::unique_ptr<Renderer> MakeWindowSized(int width, int height) {
  std::string error;
  auto renderer = Renderer::CreateHeadless(540, 960, width, height, &error);
  EXPECT_NE(renderer, nullptr) << error;
  return renderer;
}

// Where the canvas lands: scaled to fit, centred.
RectF ExpectedViewport(const WindowCase& c) {
  // The smaller ratio wins so that both sides fit. For 1280 x 800 the ratios are 2.37 and 0.833,
  // so the height decides and the canvas becomes 450 x 800.
  const float scale = std::min(static_cast<float>(c.width) / 540.0f, static_cast<float>(c.height) / 960.0f);
  // The 0.01 keeps a product that rounding left just under a whole number from losing a pixel,
  // such as 449.99997 becoming 449 instead of 450.
  const float w = std::floor(540.0f * scale + 0.01f);
  const float h = std::floor(960.0f * scale + 0.01f);
  // Half the leftover goes before the canvas, rounded down: 1280 - 450 leaves 830, so x is 415. At
  // 700 x 700 the leftover is 307 and x is 153, which leaves the odd pixel on the right.
  return {std::floor((static_cast<float>(c.width) - w) / 2.0f), std::floor((static_cast<float>(c.height) - h) / 2.0f),
          w, h};
}

// In order: bars at the sides, bars above and below at scale 1, an exact doubling with no bars,
// and a scale of about 0.729 whose width of 393.75 has to be cut to 393.
const std::vector<WindowCase> kWindows = {{1280, 800}, {540, 1200}, {1080, 1920}, {700, 700}};

TEST(HeadlessWindowTest, TheCanvasIsCentredAtTheWindowsScaleWithBarsInTheClearColour) {
  for (const WindowCase& c : kWindows) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    auto renderer = MakeWindowSized(c.width, c.height);
    ASSERT_NE(renderer, nullptr);
    EXPECT_TRUE(renderer->IsHeadless());
    EXPECT_EQ(renderer->LogicalSize(), (SizeF{540, 960}));
    EXPECT_EQ(renderer->OutputSize(), (SizeF{static_cast<float>(c.width), static_cast<float>(c.height)}));
    const RectF viewport = ExpectedViewport(c);
    // The expected width is already cut to whole pixels, so 393 / 540 gives 0.7278 where the uncut
    // scale is 0.7292. The tolerance covers that difference.
    EXPECT_NEAR(renderer->OutputScale(), viewport.w / 540.0f, 0.01f);

    renderer->Clear(kBackground);
    // Filling the whole canvas turns the ink box into a measurement of the viewport, and what
    // stays in the clear colour is the bars.
    renderer->FillRect({0, 0, 540, 960}, kInk);
    const PixelImage frame = renderer->ReadPixels();
    ASSERT_EQ(frame.Width(), c.width);
    ASSERT_EQ(frame.Height(), c.height);
    const RectF ink = test::InkBox(frame, kBackground);
    EXPECT_NEAR(ink.x, viewport.x, 1.0f);
    EXPECT_NEAR(ink.y, viewport.y, 1.0f);
    EXPECT_NEAR(ink.w, viewport.w, 1.0f);
    EXPECT_NEAR(ink.h, viewport.h, 1.0f);
    // The first pixel belongs to a bar unless the canvas starts at the surface's own corner, as it
    // does at 1080 x 1920.
    EXPECT_TRUE(Near(frame.At(0, 0), viewport.x > 0 || viewport.y > 0 ? kBackground : kInk)) << frame.At(0, 0);

    // Pointer positions on the surface come back as canvas positions.
    const PointF middle = renderer->SurfaceToCanvas({static_cast<float>(c.width) / 2, static_cast<float>(c.height) / 2});
    EXPECT_NEAR(middle.x, 270.0f, 2.0f);
    EXPECT_NEAR(middle.y, 480.0f, 2.0f);
    // The viewport's corner must map to the canvas origin. At the 0.729 scale one output pixel is
    // about 1.37 canvas units, so 1.5 allows an error of one pixel.
    const PointF corner = renderer->SurfaceToCanvas({viewport.x, viewport.y});
    EXPECT_NEAR(corner.x, 0.0f, 1.5f);
    EXPECT_NEAR(corner.y, 0.0f, 1.5f);
  }
}

// Rounded-rectangle pieces and glyphs are drawn as rectangles of whole output pixels; at a
// fractional scale each must cover exactly its pixels, or pieces leave seams and glyphs come
// out squeezed and blurred.
TEST(HeadlessWindowTest, WholePixelDrawsStayWholeAtFractionalScales) {
  for (const WindowCase& c : kWindows) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    auto renderer = MakeWindowSized(c.width, c.height);
    ASSERT_NE(renderer, nullptr);
    const float s = renderer->OutputScale();
    const RectF viewport = ExpectedViewport(c);
    // Turns output pixels, counted from the viewport's corner, into canvas units that the renderer
    // scales back up. At 0.833 pixel 5 becomes 6 and a width of 17 becomes 20.4.
    auto toCanvas = [s](float x, float y, float w, float h) { return RectF{x / s, y / s, w / s, h / s}; };

    // 17 x 13 pixels: a 1-pixel checkerboard, which any stretching or shift destroys.
    SurfaceHandle surface(SDL_CreateRGBSurfaceWithFormat(0, 17, 13, 32, SDL_PIXELFORMAT_RGBA32));
    for (int y = 0; y < 13; ++y)
      for (int x = 0; x < 17; ++x) {
        const SDL_Rect px{x, y, 1, 1};
        const bool on = (x + y) % 2 == 0;
        SDL_FillRect(surface.get(), &px, SDL_MapRGBA(surface->format, on ? 255 : 0, on ? 255 : 0, on ? 255 : 0, 255));
      }
    std::string error;
    auto checker = Texture::FromSurface(*renderer, *surface, &error);
    ASSERT_NE(checker, nullptr) << error;

    // The furthest draw ends at 101 + 40 + 17 = 158 pixels, well inside the narrowest viewport of
    // 393, so nothing here is cut off by the canvas edge.
    for (int offset : {0, 1, 2, 3, 5, 7, 11, 29, 101}) {
      SCOPED_TRACE("at pixel " + std::to_string(offset));
      renderer->Clear(kBackground);
      const float px = static_cast<float>(offset);
      renderer->FillRect(toCanvas(px, px, 17, 13), kInk);
      renderer->DrawTextureRegion(*checker, {0, 0, 17, 13}, toCanvas(px + 40, px, 17, 13), Color::White());
      const PixelImage frame = renderer->ReadPixels();
      const RectF fill = test::InkBox(frame, kBackground);
      // The box spans both draws: the texture starts 40 pixels after the fill and is 17 wide,
      // giving 57. Black and white squares both differ from the background, so the checkerboard
      // counts as ink throughout.
      EXPECT_EQ(fill, (RectF{viewport.x + px, viewport.y + px, 57, 13}));
      int wrong = 0;
      for (int y = 0; y < 13; ++y)
        for (int x = 0; x < 17; ++x) {
          const bool on = (x + y) % 2 == 0;
          // The viewport corner was rounded down to whole pixels, so the casts drop nothing.
          const Color got = frame.At(static_cast<int>(viewport.x + px) + 40 + x, static_cast<int>(viewport.y + px) + y);
          if (!Near(got, on ? Color::White() : Color::Rgb(0x000000), 8)) ++wrong;
        }
      EXPECT_EQ(wrong, 0);
    }
    // Past the canvas's top left edge only the part on the canvas shows, ending where it should.
    for (int offset : {-1, -5, -13}) {
      SCOPED_TRACE("at pixel " + std::to_string(offset));
      renderer->Clear(kBackground);
      const float px = static_cast<float>(offset);
      // A 17-pixel square at -5 keeps 12 pixels on each axis, and at -13 it keeps 4. A wrong far
      // edge would show even though the near edge is hidden.
      renderer->FillRect(toCanvas(px, px, 17, 17), kInk);
      EXPECT_EQ(test::InkBox(renderer->ReadPixels(), kBackground), (RectF{viewport.x, viewport.y, 17 + px, 17 + px}));
    }
  }
}

TEST(HeadlessWindowTest, ImpossibleWindowSizesAreRefusedWithTheSize) {
  // A zero, a negative and an oversized width or height each have to give null and an error that
  // holds the size as written, for example 20000x800.
  for (const WindowCase& c : std::vector<WindowCase>{{0, 800}, {1280, -1}, {20000, 800}}) {
    std::string error;
    EXPECT_EQ(Renderer::CreateHeadless(540, 960, c.width, c.height, &error), nullptr);
    EXPECT_NE(error.find(std::to_string(c.width) + "x" + std::to_string(c.height)), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace cw
