// The drawing layer's additions for the scene: opaque fills split for SDL's software fill, and
// drawing into textures.

#include <gtest/gtest.h>

#include <vector>

#include "engine/RenderTestSupport.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace cw {
namespace {

// Each case paints white on black and compares all 4800 pixels exactly, so a column missed or
// overrun where a fill is split fails with its position.
TEST(RendererFillTest, SplitOpaqueFillsCoverExactlyTheirPixels) {
  auto renderer = test::MakeHeadless(120, 40);
  ASSERT_NE(renderer, nullptr);
  struct Case {
    RectF rect;
    std::optional<RectF> clip;
  };
  // Widths and offsets on every side of SDL's 16-pixel chunks, whole and clipped.
  const Case cases[] = {
      {{0, 0, 34, 10}}, {{1, 5, 34, 10}}, {{3, 0, 17, 9}},    {{2, 2, 100, 30}},
      {{5, 1, 16, 8}},  {{7, 3, 6, 6}},   {{-5, -5, 60, 20}}, {{10, 10, 100, 50}, RectF{20, 12, 37, 9}}};
  for (const Case& c : cases) {
    renderer->Clear(Color::Black());
    if (c.clip) renderer->PushClip(*c.clip);
    renderer->FillRect(c.rect, Color::White());
    if (c.clip) renderer->PopClip();
    const PixelImage image = renderer->ReadPixels();
    // The fill is cut to the canvas first, then to the clip: {-5, -5, 60, 20} leaves {0, 0, 55,
    // 15}, so x 54 is white and x 55 black.
    RectF expected = c.rect.Intersect({0, 0, 120, 40});
    if (c.clip) expected = expected.Intersect(*c.clip);
    for (int y = 0; y < 40; ++y) {
      for (int x = 0; x < 120; ++x) {
        // Testing the pixel's centre keeps the answer clear of the edges: the rectangles have
        // whole coordinates, so a centre never lies on a border.
        const bool inside = expected.Contains({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f});
        ASSERT_EQ(image.At(x, y), inside ? Color::White() : Color::Black())
            << "rect " << c.rect.x << "," << c.rect.y << " " << c.rect.w << "x" << c.rect.h << " at " << x << "," << y;
      }
    }
  }
  // The clear fills the whole canvas whatever the clip.
  renderer->PushClip({0, 0, 10, 10});
  // Neither black nor white, so anything left from the last case would count as differing.
  renderer->Clear(Color::Rgb(0x123A7A));
  renderer->PopClip();
  EXPECT_EQ(test::CountDiffering(renderer->ReadPixels(), Color::Rgb(0x123A7A), {0, 0, 120, 40}, 0), 0);
}

TEST(RendererTargetTest, DrawsIntoATextureAndBackOntoTheCanvas) {
  auto renderer = test::MakeHeadless(100, 100);
  ASSERT_NE(renderer, nullptr);
  auto target = Texture::CreateTarget(*renderer, 20, 20);
  ASSERT_NE(target, nullptr);
  renderer->Clear(Color::Black());
  renderer->PushClip({0, 0, 50, 50});
  // The target is cleared to blue with alpha 0, so if its transparent part were drawn as opaque it
  // would show up blue on the black canvas.
  ASSERT_TRUE(renderer->BeginTarget(*target, 1.0f, Color::Rgb(0x0000FF).WithAlpha(0)));
  EXPECT_FALSE(renderer->CurrentClip().has_value()) << "the canvas clip is set aside";
  renderer->FillRect({0, 0, 10, 20}, Color::Rgb(0xFF0000));
  renderer->EndTarget();
  ASSERT_TRUE(renderer->CurrentClip().has_value()) << "and comes back";

  renderer->DrawTexture(*target, {40, 40, 20, 20});
  const PixelImage image = renderer->ReadPixels();
  EXPECT_EQ(image.At(45, 45), Color::Rgb(0xFF0000));
  EXPECT_EQ(image.At(55, 45), Color::Black()) << "clipped by the canvas clip";
  // Texture pixel (5, 15) is red, so here the clip, which ends at y 50, is what keeps the canvas
  // black; once it is popped the same pixel turns red.
  EXPECT_EQ(image.At(45, 55), Color::Black());
  renderer->PopClip();
  renderer->DrawTexture(*target, {40, 40, 20, 20});
  const PixelImage unclipped = renderer->ReadPixels();
  EXPECT_EQ(unclipped.At(45, 55), Color::Rgb(0xFF0000));
  EXPECT_EQ(unclipped.At(55, 55), Color::Black()) << "the target's untouched part is transparent";
}

// A blank texture is fully transparent even where the memory it takes held a picture before.
TEST(RendererTargetTest, ABlankTextureIsTransparentOnMemoryThatHeldAPicture) {
  auto renderer = test::MakeHeadless(100, 100);
  ASSERT_NE(renderer, nullptr);
  for (int round = 0; round < 3; ++round) {
    const std::vector<std::uint32_t> opaque(64 * 64, 0xFFFF0000u);
    auto picture = Texture::FromPixels(*renderer, 64, 64, opaque.data(), 64 * 4);
    ASSERT_NE(picture, nullptr);
    // Freeing the picture just before making a blank of the same size gives the allocator the
    // chance to hand out the same memory; the rounds repeat that chance.
    picture.reset();
    auto blank = Texture::CreateBlank(*renderer, 64, 64);
    ASSERT_NE(blank, nullptr);
    renderer->Clear(Color::Rgb(0x123456));
    renderer->DrawTexture(*blank, {0, 0, 64, 64});
    const PixelImage image = renderer->ReadPixels();
    // Steps of 9 run from 0 to 63, so the samples include the first and last row and column.
    for (int y = 0; y < 64; y += 9)
      for (int x = 0; x < 64; x += 9) ASSERT_EQ(image.At(x, y), Color::Rgb(0x123456)) << x << "," << y;
  }
}

TEST(RendererTargetTest, TrianglesSampleTheirTexture) {
  auto renderer = test::MakeHeadless(100, 100);
  ASSERT_NE(renderer, nullptr);
  auto texture = Texture::CreateBlank(*renderer, 2, 2);
  const std::vector<std::uint32_t> pixels(4, 0xFF00FF00u);
  texture->Update(0, 0, 2, 2, pixels.data(), 8);
  renderer->Clear(Color::Black());
  // The long side runs from (90, 10) to (10, 90), where x + y is 100: (20, 20) adds up to 40 and
  // is inside, (80, 80) to 160 and is outside.
  const std::vector<TexturedVertex> vertices = {{{10, 10}, {0, 0}}, {{90, 10}, {1, 0}}, {{10, 90}, {0, 1}}};
  renderer->DrawTriangles(texture.get(), vertices, {0, 1, 2}, Color::White());
  const PixelImage image = renderer->ReadPixels();
  EXPECT_EQ(image.At(20, 20), Color::Rgb(0x00FF00));
  EXPECT_EQ(image.At(80, 80), Color::Black());
}

}  // namespace
}  // namespace cw
