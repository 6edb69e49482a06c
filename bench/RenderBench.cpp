// Drawing costs on the headless (software) renderer: the worst case, since a window renders on
// the GPU. A 15 x 15 crossword is the biggest board the game shows.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/FontLibrary.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/TextLayout.h"
#include "platform/files/DataRoot.h"

namespace {

using namespace cw;

constexpr int kGrid = 15;
const std::string kClue = "A long journey by sea or through space, often on a great ship";  // 60 characters

struct Scene {
  std::unique_ptr<Renderer> renderer = Renderer::CreateHeadless(540, 960);
  std::unique_ptr<FontLibrary> fonts = std::make_unique<FontLibrary>(*renderer);
  std::unique_ptr<SpriteLibrary> sprites =
      std::make_unique<SpriteLibrary>(*renderer, DataRoot::Assets() / "sprites");
  TextLayout layout{*fonts, [this](std::string_view name, int height) { return sprites->Get(name, 0, height); }};

  [[nodiscard]] RectF Tile(int row, int col) const {
    constexpr float kSize = 34.0f;
    constexpr float kGap = 2.0f;
    const float left = (540.0f - kGrid * kSize - (kGrid - 1) * kGap) * 0.5f;
    return {left + static_cast<float>(col) * (kSize + kGap), 150.0f + static_cast<float>(row) * (kSize + kGap), kSize,
            kSize};
  }
  static TextStyle LetterStyle() {
    TextStyle style;
    style.face = "Bold";
    style.fontSize = 24;
    style.align = TextAlign::Center;
    style.verticalAlign = TextVerticalAlign::Middle;
    return style;
  }
  static TextStyle ClueStyle() {
    TextStyle style;
    style.face = "Medium";
    style.fontSize = 34;
    style.minFontSize = 18;
    style.align = TextAlign::Center;
    style.verticalAlign = TextVerticalAlign::Middle;
    return style;
  }
};

char Letter(int row, int col) { return static_cast<char>('A' + (row * kGrid + col) % 26); }

// One frame of the board as the scene draws it: letters laid out once, drawn every frame.
void BM_TileGridFrame(benchmark::State& state) {
  Scene scene;
  std::vector<LaidOutText> letters;
  for (int row = 0; row < kGrid; ++row)
    for (int col = 0; col < kGrid; ++col)
      letters.push_back(
          scene.layout.Layout(std::string(1, Letter(row, col)), scene.Tile(row, col), Scene::LetterStyle()));
  Renderer& r = *scene.renderer;
  for (auto _ : state) {
    r.Clear(Color::Rgb(0xEEF3F8));
    for (int row = 0; row < kGrid; ++row) {
      for (int col = 0; col < kGrid; ++col) {
        const RectF tile = scene.Tile(row, col);
        r.FillRoundedRect({tile.x, tile.y + 2, tile.w, tile.h}, 6, Color::Rgb(0xB0BEC5));
        r.FillRoundedRect(tile, 6, Color::White());
        TextLayout::Draw(r, letters[static_cast<std::size_t>(row * kGrid + col)], Color::Rgb(0x263238));
      }
    }
    r.Present();
  }
  state.counters["tiles"] = kGrid * kGrid;
}
BENCHMARK(BM_TileGridFrame)->Unit(benchmark::kMillisecond);

// The same frame with every letter laid out again, as after a change to the whole board.
void BM_TileGridFrameWithLayout(benchmark::State& state) {
  Scene scene;
  Renderer& r = *scene.renderer;
  LaidOutText letter;
  for (auto _ : state) {
    r.Clear(Color::Rgb(0xEEF3F8));
    for (int row = 0; row < kGrid; ++row) {
      for (int col = 0; col < kGrid; ++col) {
        const RectF tile = scene.Tile(row, col);
        r.FillRoundedRect(tile, 6, Color::White());
        scene.layout.Layout(std::string_view(&"ABCDEFGHIJKLMNOPQRSTUVWXYZ"[(row * kGrid + col) % 26], 1), tile,
                            Scene::LetterStyle(), letter);
        TextLayout::Draw(r, letter, Color::Rgb(0x263238));
      }
    }
    r.Present();
  }
}
BENCHMARK(BM_TileGridFrameWithLayout)->Unit(benchmark::kMillisecond);

// Laying out a clue: wrapped, centred, shrunk to fit its bar when it must.
void BM_ClueLayout(benchmark::State& state) {
  Scene scene;
  const RectF bar{36, 656, 468, static_cast<float>(state.range(0))};
  LaidOutText clue;
  for (auto _ : state) {
    scene.layout.Layout(kClue, bar, Scene::ClueStyle(), clue);
    benchmark::DoNotOptimize(clue.glyphs.data());
  }
  state.counters["fontSize"] = clue.fontSize;
  state.counters["lines"] = static_cast<double>(clue.lines.size());
}
// A tall bar fits at full size; a short one makes the layout search for a size.
BENCHMARK(BM_ClueLayout)->Arg(120)->Arg(40)->Unit(benchmark::kMicrosecond);

void BM_ClueLayoutWithSprite(benchmark::State& state) {
  Scene scene;
  const RectF bar{36, 656, 468, 120};
  const std::string text = "Claim 25<sprite name=\"coins\"> for a long journey by sea, on a great ship";
  LaidOutText clue;
  for (auto _ : state) {
    scene.layout.Layout(text, bar, Scene::ClueStyle(), clue);
    benchmark::DoNotOptimize(clue.glyphs.data());
  }
}
BENCHMARK(BM_ClueLayoutWithSprite)->Unit(benchmark::kMicrosecond);

void BM_ClueDraw(benchmark::State& state) {
  Scene scene;
  const RectF bar{36, 656, 468, 120};
  const LaidOutText clue = scene.layout.Layout(kClue, bar, Scene::ClueStyle());
  Renderer& r = *scene.renderer;
  for (auto _ : state) {
    r.FillRoundedRect(bar, 18, Color::Rgb(0x1E88E5));
    TextLayout::Draw(r, clue, Color::White());
    r.Present();
  }
}
BENCHMARK(BM_ClueDraw)->Unit(benchmark::kMicrosecond);

}  // namespace
