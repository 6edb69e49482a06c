// The board in play: the CPU time from a key press to the redrawn frame on a 15 x 15 crossword
// (goal: under 4 ms), through the real board manager, tile views and keyboard controller, drawn
// by the SceneRenderer on the headless software renderer (540 x 960). A frame is: the key event,
// one scheduler and tween step (the tiles recolour on the next frame), and the draw.
// p50 and p95 of the frames are reported as counters (milliseconds).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "BenchCanvas.h"
#include "BenchCrosswords.h"
#include "board/BoardManager.h"
#include "board/KeyboardInputController.h"
#include "board/TileView.h"
#include "board/UI_WordHintView.h"
#include "engine/core/FrameScheduler.h"
#include "engine/core/Tween.h"
#include "engine/host/KeyEvent.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "framework/AbstractLogger.h"
#include "framework/ProcessesVariable.h"
#include "framework/variables/ConfigurableVariable.h"
#include "platform/remote_config/RemoteConfigValues.h"

namespace {

using namespace cw;

class Level : public ILevelInPlay {
 public:
  std::shared_ptr<GameLevelData> level = std::make_shared<GameLevelData>(bench::BigCrossword("bench", "2026_12"));
  const std::shared_ptr<GameLevelData>& ActiveLevelData() override { return level; }
  std::optional<DailyChallengeType> ActiveDailyChallengeType() override { return std::nullopt; }
  void ForceSerialize() override {}
};

struct GameBoard : bench::HeadlessCanvas {
  RemoteConfigValues remote;
  BoolEvent onFetch;
  Level levels;
  ProcessesVariable processes;
  BoolVariable seeWrong{scheduler, {.key = "see_wrong"}};
  BoolVariable debugMode{scheduler, {.key = "debug_mode"}};
  IntVariable companionWords{scheduler, {.key = "hopscape_words"}};
  IntVariable_Configurable delay{scheduler, {.key = "almost_complete_delay", .defaultValue = 2}, {remote, onFetch}};
  SimpleEvent onLevelCompleted;
  SimpleEvent onDirectionChanged;
  SimpleEvent onBoosterUsed;
  KeyboardInputEvent keyboard;
  BoardManager board{BoardManagerLinks{levels, scheduler, tweens, processes, seeWrong, companionWords, delay,
                                       onLevelCompleted, onDirectionChanged, onBoosterUsed}};
  KeyboardInputController* controller = nullptr;

  GameBoard() {
    Tile::ResetClassEvents();
    Node& root = scene->Root();
    Node& tiles = root.CreateChild("Tiles");
    tiles.SetPivot({0.0f, 0.0f});
    tiles.SetRect({10.0f, 110.0f, 520.0f, 520.0f});
    GridLayoutSettings grid;
    grid.spacing = {2.0f, 2.0f};
    tiles.AddComponent<GridLayout>(grid);
    CreateTileViewBlock(tiles, 15, TileViewLinks{board, levels, scheduler, tweens, onDirectionChanged, seeWrong});
    board.SetTilesContainer(&tiles);
    board.SetAnimatedTilesContainer(&root.CreateChild("AnimatedTiles"));

    Node& clue = root.CreateChild("Clue");
    clue.SetPivot({0.0f, 0.0f});
    clue.SetRect({24.0f, 660.0f, 492.0f, 64.0f});
    clue.AddComponent<Image>(Color::Rgb(0x2563C4), ImageShape::RoundedRectangle, 18.0f);
    TextStyle style;
    style.face = "Medium";
    style.fontSize = 22;
    style.align = TextAlign::Center;
    style.verticalAlign = TextVerticalAlign::Middle;
    clue.AddComponent<Text>("", style, Color::White());
    clue.AddComponent<UI_WordHintView>(levels, onDirectionChanged, debugMode, scheduler).Activated();
    controller = &root.CreateChild("Keyboard").AddComponent<KeyboardInputController>(board, levels, keyboard);

    board.GeneratePuzzle(false);
    for (int i = 0; i < 3; ++i) Frame();  // warm: layout, pictures, glyph textures
  }
  ~GameBoard() {
    scene.reset();  // the tile views first: they refer to the board below
    Tile::ResetClassEvents();
  }

  void Frame() {
    scheduler.Step(1.0 / 60.0);
    tweens.Step(1.0 / 60.0);
    sceneRenderer->Draw(*scene);
    renderer->Present();
  }
};

template <class Press>
void RunKeyFrames(benchmark::State& state, Press press) {
  AbstractLogger::SetStderrEnabled(false);
  GameBoard game;
  std::vector<double> samples;
  samples.reserve(4096);
  std::size_t i = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    press(game, i++);
    game.Frame();
    samples.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  std::sort(samples.begin(), samples.end());
  const auto at = [&](double q) { return samples[static_cast<std::size_t>(q * static_cast<double>(samples.size() - 1))]; };
  state.counters["p50_ms"] = at(0.50);
  state.counters["p95_ms"] = at(0.95);
  AbstractLogger::SetStderrEnabled(true);
}

// A wrong letter typed (the cursor moves on), then Back (the cursor steps back to it): the
// letter's text and two or three tiles change, the whole frame is drawn.
void BM_BoardKeyPressFrame(benchmark::State& state) {
  RunKeyFrames(state, [](GameBoard& game, std::size_t i) {
    if (i % 2 == 0)
      game.keyboard.Invoke(KeyboardKeyType::Character, "Z");
    else
      game.keyboard.Invoke(KeyboardKeyType::Back, "");
  });
}
BENCHMARK(BM_BoardKeyPressFrame)->Unit(benchmark::kMillisecond);

// Tab and Shift+Tab from the desktop keyboard: the selected word moves, so two words of tiles
// recolour and the clue bar changes.
void BM_BoardNextWordFrame(benchmark::State& state) {
  RunKeyFrames(state, [](GameBoard& game, std::size_t i) {
    KeyEvent tab;
    tab.key = Key::Tab;
    tab.shift = (i / 8) % 2 == 1;
    game.controller->OnKeyEvent(tab);
  });
}
BENCHMARK(BM_BoardNextWordFrame)->Unit(benchmark::kMillisecond);

}  // namespace
