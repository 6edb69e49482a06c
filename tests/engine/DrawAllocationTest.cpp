// Drawing a frame must not allocate: the board redraws every tile and letter each frame.
// This binary counts operator new while a test asks it to.

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "engine/RenderTestSupport.h"
#include "engine/core/FrameScheduler.h"
#include "engine/core/Tween.h"
#include "engine/render/Font.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/TextLayout.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "platform/files/DataRoot.h"

namespace {
thread_local bool gCounting = false;
thread_local std::size_t gAllocations = 0;
}  // namespace

void* operator new(std::size_t size) {
  if (gCounting) ++gAllocations;
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
// Every form of new and delete is replaced together, so memory from any of them is freed by the
// matching one (the sanitizers check that). The deletes are not inlined: GCC would otherwise warn
// about free() on memory it saw come from operator new.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  if (gCounting) ++gAllocations;
  return std::malloc(size == 0 ? 1 : size);
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace cw {
namespace {

class AllocationCounter {
 public:
  AllocationCounter() {
    gAllocations = 0;
    gCounting = true;
  }
  ~AllocationCounter() { gCounting = false; }
  [[nodiscard]] std::size_t Count() const { return gAllocations; }
};

TEST(DrawAllocationTest, DrawingAFrameAgainAllocatesNothing) {
  auto renderer = test::MakeHeadless(540, 400);
  ASSERT_NE(renderer, nullptr);
  FontLibrary fonts(*renderer);
  SpriteLibrary sprites(*renderer, DataRoot::Assets() / "sprites");
  TextLayout layout(fonts, [&](std::string_view name, int height) { return sprites.Get(name, 0, height); });
  TextStyle style;
  style.face = "Bold";
  style.fontSize = 28;
  style.align = TextAlign::Center;
  style.verticalAlign = TextVerticalAlign::Middle;
  const RectF box{20, 20, 500, 100};
  const std::string clue = "Collect 25<sprite name=\"coins\"> before the clock <sprite name=\"clock\"> runs out";
  LaidOutText text = layout.Layout(clue, box, style);
  Font* font = fonts.Get("Regular", 30);
  ASSERT_NE(font, nullptr);
  const Texture* ad = sprites.Get("ad", 0, 40);
  ASSERT_NE(ad, nullptr);

  const auto frame = [&] {
    renderer->Clear(Color::Rgb(0xEEF3F8));
    renderer->PushClip({0, 0, 540, 380});
    for (int i = 0; i < 10; ++i) {
      const RectF tile{20.0f + 50.0f * static_cast<float>(i), 200, 44, 44};
      renderer->FillRoundedRect(tile, 8, Color::White());
      renderer->DrawRoundedRect(tile, 8, 2, Color::Rgb(0x1E88E5));
    }
    renderer->FillCircle({60, 300}, 20, Color::Rgb(0xE53935));
    renderer->DrawEllipse({140, 300}, 30, 20, 3, Color::Rgb(0x8E24AA));
    renderer->DrawLine({200, 280}, {300, 320}, 3, Color::Rgb(0x00897B));
    TextureDraw flip;
    flip.scaleX = -0.5f;
    renderer->DrawTexture(*ad, {330, 280, 52, 40}, flip);
    TextLayout::Draw(*renderer, text, Color::Rgb(0x263238));
    TextLayout::Draw(*renderer, text, flip);
    font->Draw("Plain words", {20, 340}, Color::Black());
    renderer->PopClip();
    renderer->Present();
  };
  frame();  // the first frame fills the glyph and shape caches

  AllocationCounter counter;
  frame();
  frame();
  // Laying the same text out again into the same result reuses its buffers.
  layout.Layout(clue, box, style, text);
  EXPECT_EQ(counter.Count(), 0u);
}

// The same for a whole scene once its pictures and texts are made: every kind of graphic, a clip,
// a sorting order and a layout, redrawn.
TEST(DrawAllocationTest, RedrawingASceneAllocatesNothing) {
  auto renderer = test::MakeHeadless(540, 400);
  ASSERT_NE(renderer, nullptr);
  auto fonts = std::make_unique<FontLibrary>(*renderer);
  auto sprites = std::make_unique<SpriteLibrary>(*renderer, DataRoot::Assets() / "sprites");
  auto sceneRenderer = std::make_unique<SceneRenderer>(*renderer, *fonts, sprites.get());
  FrameScheduler scheduler;
  TweenManager tweens;
  auto scene = std::make_unique<Scene>(tweens, scheduler, SizeF{540, 400});
  Node& grid = scene->Root().CreateChild("Grid");
  grid.Stretch(10, 10, 10, 200);
  GridLayoutSettings cells;
  cells.cellSize = {40, 40};
  cells.spacing = {4, 4};
  grid.AddComponent<GridLayout>(cells);
  grid.SetClipsChildren(true);
  for (int i = 0; i < 30; ++i) {
    Node& tile = grid.CreateChild("Tile");
    tile.AddComponent<Image>(Color::White(), ImageShape::RoundedRectangle, 6.0f).SetDropEdge(2, Color::Rgb(0xB9C8E4));
    tile.AddComponent<Text>(std::string(1, static_cast<char>('A' + i % 26)));
    if (i == 3) tile.SetSortingOrder(5);
  }
  Node& ring = scene->Root().CreateChild("Ring");
  Image& timer = ring.AddComponent<Image>(Color::Rgb(0xFFC93C), ImageShape::Ellipse);
  timer.SetFillMethod(FillMethod::Radial);
  timer.SetFillAmount(0.7f);
  Node& coin = scene->Root().CreateChild("Coin");
  coin.AddComponent<Image>(std::string("coins"));
  coin.SetLocalRotation(20.0f);
  Node& label = scene->Root().CreateChild("Label");
  label.Stretch(10, 300, 10, 10);
  label.AddComponent<Text>("Collect 25 <sprite name=\"coins\"> today");
  label.SetAlpha(0.8f);

  sceneRenderer->Draw(*scene);
  sceneRenderer->Draw(*scene);
  AllocationCounter counter;
  scene->MarkDirty();
  sceneRenderer->Draw(*scene);
  renderer->Present();
  EXPECT_EQ(counter.Count(), 0u);
  EXPECT_GT(sceneRenderer->LastDrawCount(), 60u);
}

}  // namespace
}  // namespace cw
