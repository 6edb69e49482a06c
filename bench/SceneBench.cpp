// One frame of the board screen through the scene: a 540 x 960 canvas with about 300 nodes (a
// 15 x 15 board of letter tiles, the header, the clue bar and three keyboard rows), drawn on the
// headless software renderer, the slowest back end. The goal for a frame is p95 under 2 ms;
// p50 and p95 of the frames are reported as counters (milliseconds).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/FrameScheduler.h"
#include "engine/core/Tween.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteLibrary.h"
#include "BenchCanvas.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"

namespace {

using namespace cw;

constexpr int kGrid = 15;
constexpr Color kTile = Color::White();
constexpr Color kSelected = Color::Rgb(0xFFC93C);
constexpr Color kHighlighted = Color::Rgb(0x9FD3FF);
constexpr Color kLetter = Color::Rgb(0x1D2B45);

TextStyle Centered(const char* face, int size) {
  TextStyle style;
  style.face = face;
  style.fontSize = size;
  style.align = TextAlign::Center;
  style.verticalAlign = TextVerticalAlign::Middle;
  return style;
}

Node& Place(Node& parent, const std::string& name, RectF rect) {
  Node& node = parent.CreateChild(name);
  node.SetPivot({0, 0});
  node.SetRect(rect);
  return node;
}

struct BoardScreen : bench::HeadlessCanvas {
  std::vector<Image*> tiles;
  std::vector<Text*> letters;

  BoardScreen() {
    Node& root = scene->Root();
    Place(root, "Title", {0, 24, 540, 50}).AddComponent<Text>("Crosswise", Centered("Bold", 36), Color::White());
    Node& coins = Place(root, "Coins", {400, 24, 120, 40});
    coins.AddComponent<Image>(Color::Rgba(0xFFFFFF26), ImageShape::RoundedRectangle, 20.0f);
    Place(coins, "Amount", {0, 0, 120, 40})
        .AddComponent<Text>("250 <sprite name=\"coins\">", Centered("Bold", 22), Color::White());

    Node& board = Place(root, "Board", {(540.0f - 550.0f) * 0.5f + 5.0f, 100, 540, 540});
    GridLayoutSettings grid;
    grid.cellSize = {34, 34};
    grid.spacing = {2, 2};
    grid.constraint = GridConstraint::FixedColumnCount;
    grid.constraintCount = kGrid;
    grid.alignment = ChildAlignment::UpperCenter;
    board.AddComponent<GridLayout>(grid);
    for (int i = 0; i < kGrid * kGrid; ++i) {
      Node& tile = board.CreateChild("Tile");
      Image& face = tile.AddComponent<Image>(kTile, ImageShape::RoundedRectangle, 6.0f);
      face.SetDropEdge(2.0f, Color::Rgb(0xB9C8E4));
      tile.AddComponent<Button>();
      tiles.push_back(&face);
      letters.push_back(
          &tile.AddComponent<Text>(std::string(1, static_cast<char>('A' + i % 26)), Centered("Bold", 22), kLetter));
    }

    Node& clue = Place(root, "Clue", {24, 660, 492, 64});
    clue.AddComponent<Image>(Color::Rgb(0x2563C4), ImageShape::RoundedRectangle, 18.0f);
    Place(clue, "Text", {16, 0, 460, 64})
        .AddComponent<Text>("12a. A long journey by sea or through space", Centered("Medium", 22), Color::White());

    const char* rows[] = {"QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};
    for (int r = 0; r < 3; ++r) {
      Node& row = Place(root, "Row", {0, 750.0f + static_cast<float>(r) * 68.0f, 540, 60});
      LinearLayoutSettings keys;
      keys.spacing = 6;
      keys.alignment = ChildAlignment::MiddleCenter;
      row.AddComponent<HorizontalLayout>(keys);
      for (const char* c = rows[r]; *c; ++c) {
        Node& key = row.CreateChild("Key");
        key.SetSizeDelta({46, 58});
        key.AddComponent<Image>(Color::White(), ImageShape::RoundedRectangle, 8.0f)
            .SetDropEdge(3.0f, Color::Rgb(0xB9C8E4));
        key.AddComponent<Button>();
        key.AddComponent<Text>(std::string(1, *c), Centered("Medium", 26), kLetter);
      }
    }
    sceneRenderer->Draw(*scene);  // warm: layout, pictures, glyph textures
  }
  void Frame() {
    sceneRenderer->Draw(*scene);
    renderer->Present();
  }
};

// Runs `change` and a frame each iteration and reports the frame times' median and 95th percentile.
template <class Change>
void RunFrames(benchmark::State& state, BoardScreen& screen, Change change) {
  std::vector<double> samples;
  samples.reserve(4096);
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    change();
    screen.Frame();
    samples.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  std::sort(samples.begin(), samples.end());
  const auto at = [&](double q) {
    return samples[static_cast<std::size_t>(q * static_cast<double>(samples.size() - 1))];
  };
  state.counters["p50_ms"] = at(0.50);
  state.counters["p95_ms"] = at(0.95);
  state.counters["graphics"] = static_cast<double>(screen.sceneRenderer->LastDrawCount());
}

// The whole screen redrawn with nothing new to lay out or compose: what every animation frame costs.
void BM_BoardScreenFrame(benchmark::State& state) {
  BoardScreen screen;
  RunFrames(state, screen, [&] { screen.scene->MarkDirty(); });
}
BENCHMARK(BM_BoardScreenFrame)->Unit(benchmark::kMillisecond);

// A letter typed: one tile's text composed again, the selection moves on (two tiles recoloured).
void BM_BoardScreenTypingFrame(benchmark::State& state) {
  BoardScreen screen;
  std::size_t at = 0;
  RunFrames(state, screen, [&] {
    screen.tiles[at]->SetColor(kHighlighted);
    at = (at + 1) % screen.tiles.size();
    screen.tiles[at]->SetColor(kSelected);
    screen.letters[at]->SetText(std::string(1, static_cast<char>('A' + (at * 7) % 26)));
  });
}
BENCHMARK(BM_BoardScreenTypingFrame)->Unit(benchmark::kMillisecond);

// A new word selected: fifteen tiles change colour.
void BM_BoardScreenSelectionFrame(benchmark::State& state) {
  BoardScreen screen;
  int row = 0;
  RunFrames(state, screen, [&] {
    for (int c = 0; c < kGrid; ++c) screen.tiles[static_cast<std::size_t>(row * kGrid + c)]->SetColor(kTile);
    row = (row + 1) % kGrid;
    for (int c = 0; c < kGrid; ++c)
      screen.tiles[static_cast<std::size_t>(row * kGrid + c)]->SetColor(c == 0 ? kSelected : kHighlighted);
  });
}
BENCHMARK(BM_BoardScreenSelectionFrame)->Unit(benchmark::kMillisecond);

// Building the screen and drawing it the first time: every picture and text made from nothing.
void BM_BoardScreenFirstFrame(benchmark::State& state) {
  for (auto _ : state) {
    BoardScreen screen;
    benchmark::DoNotOptimize(screen.sceneRenderer->LastDrawCount());
  }
}
BENCHMARK(BM_BoardScreenFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
