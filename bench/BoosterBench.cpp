// The boosters on a 15 x 15 crossword: the frames of one booster use, from the tap to the last
// redrawn frame of its animation, through the real board manager, tile views and animated-tile
// pool, drawn by the SceneRenderer on the headless software renderer (540 x 960). Beside them
// the floor: an idle redraw of the same board (one scheduler and tween step and a full draw with
// nothing moving). Each frame's CPU time is a sample; p50, p95 and the mean are reported as
// counters in milliseconds, with the frames one use takes.
//
//   show word:   the flips of a long word and its green tiles fading out
//   add letters: five letters flying from the middle of the screen onto the board

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <numeric>
#include <vector>

#include "BenchCanvas.h"
#include "BenchCrosswords.h"
#include "board/AnimatedTileView.h"
#include "board/BoardManager.h"
#include "board/TileView.h"
#include "engine/ui/LayoutGroup.h"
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

struct BoosterBoard : bench::HeadlessCanvas {
  RemoteConfigValues remote;
  BoolEvent onFetch;
  Level levels;
  ProcessesVariable processes;
  BoolVariable seeWrong{scheduler, {.key = "see_wrong"}};
  IntVariable companionWords{scheduler, {.key = "hopscape_words"}};
  IntVariable_Configurable delay{scheduler, {.key = "almost_complete_delay", .defaultValue = 2}, {remote, onFetch}};
  SimpleEvent onLevelCompleted;
  SimpleEvent onDirectionChanged;
  SimpleEvent onBoosterUsed;
  StdRandom random{20261224};
  BoardManager board{BoardManagerLinks{levels, scheduler, tweens, processes, seeWrong, companionWords, delay,
                                       onLevelCompleted, onDirectionChanged, onBoosterUsed, nullptr, &random}};
  std::vector<double> samples;

  BoosterBoard() {
    Tile::ResetClassEvents();
    Node& root = scene->Root();
    Node& tiles = root.CreateChild("Tiles");
    tiles.SetPivot({0.0f, 0.0f});
    tiles.SetRect({20.0f, 146.0f, 500.0f, 480.0f});
    GridLayoutSettings grid;
    grid.spacing = {4.0f, 4.0f};
    tiles.AddComponent<GridLayout>(grid);
    CreateTileViewBlock(tiles, 15, TileViewLinks{board, levels, scheduler, tweens, onDirectionChanged, seeWrong});
    board.SetTilesContainer(&tiles);
    Node& animated = root.CreateChild("AnimatedTiles");
    animated.Stretch();
    animated.SetSortingOrder(10);
    board.SetAnimatedTilesContainer(&animated);
    board.GeneratePuzzle(false);
    samples.reserve(1 << 16);
    for (int i = 0; i < 3; ++i) Frame();  // warm: layout, pictures, glyph textures
  }
  ~BoosterBoard() {
    scene.reset();  // the tile views first: they refer to the board below
    Tile::ResetClassEvents();
  }

  void Frame() {
    scheduler.Step(1.0 / 60.0);
    tweens.Step(1.0 / 60.0);
    sceneRenderer->Draw(*scene);
    renderer->Present();
  }
  void TimedFrame() {
    const auto start = std::chrono::steady_clock::now();
    Frame();
    samples.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  [[nodiscard]] bool Animating() const {
    const PoolAnimatedTile* pool = board.AnimatedTilePool();
    return !processes.IsEmpty() || (pool && pool->FreeCount() < pool->CreatedCount()) || tweens.RunningCount() > 0;
  }
  // Every tile empty and editable again, as before the booster.
  void ClearBoard() {
    for (auto& tile : levels.level->Tiles) {
      if (!tile->IsActivated()) continue;
      tile->SetIsEditable(true);
      tile->SetLetterInput("");
    }
    while (Animating()) Frame();
    Frame();
  }

  void Report(benchmark::State& state, std::size_t uses) {
    std::vector<double> sorted = samples;
    std::sort(sorted.begin(), sorted.end());
    const auto at = [&](double q) { return sorted[static_cast<std::size_t>(q * static_cast<double>(sorted.size() - 1))]; };
    state.counters["p50_ms"] = at(0.50);
    state.counters["p95_ms"] = at(0.95);
    state.counters["mean_ms"] = std::accumulate(sorted.begin(), sorted.end(), 0.0) / static_cast<double>(sorted.size());
    state.counters["frames_per_use"] = uses ? static_cast<double>(sorted.size()) / static_cast<double>(uses) : 1.0;
  }
};

// The longest Across word of the board, selected.
void SelectLongWord(BoosterBoard& game) {
  GameLevelData& level = *game.levels.level;
  const Word* longest = nullptr;
  for (const auto& word : level.Words)
    if (word->direction == WordDirection::Across && (!longest || word->word.size() > longest->word.size()))
      longest = word.get();
  level.SetSelectedTile(*level.GetWordTiles(*longest).front());
  game.board.SetDirection(WordDirection::Across);
}

// The floor: the same board redrawn with nothing changing.
void BM_BoosterBoardIdleFrame(benchmark::State& state) {
  AbstractLogger::SetStderrEnabled(false);
  BoosterBoard game;
  for (auto _ : state) {
    game.scene->Root().MarkDirty();
    game.TimedFrame();
  }
  game.Report(state, 0);
  AbstractLogger::SetStderrEnabled(true);
}
BENCHMARK(BM_BoosterBoardIdleFrame)->Unit(benchmark::kMillisecond);

template <class Use>
void RunBoosterUses(benchmark::State& state, Use use) {
  AbstractLogger::SetStderrEnabled(false);
  BoosterBoard game;
  SelectLongWord(game);
  std::size_t uses = 0;
  for (auto _ : state) {
    use(game);
    do game.TimedFrame();
    while (game.Animating());
    ++uses;
    state.PauseTiming();
    game.ClearBoard();
    state.ResumeTiming();
  }
  game.Report(state, uses);
  AbstractLogger::SetStderrEnabled(true);
}

void BM_BoosterShowWordFrames(benchmark::State& state) {
  RunBoosterUses(state, [](BoosterBoard& game) { game.board.UseBooster(BoosterType::show_word, false); });
}
BENCHMARK(BM_BoosterShowWordFrames)->Unit(benchmark::kMillisecond);

void BM_BoosterAddLettersFrames(benchmark::State& state) {
  RunBoosterUses(state, [](BoosterBoard& game) {
    game.board.AddLetters(false, true, 5, PointF{270.0f, 480.0f}, true);
  });
}
BENCHMARK(BM_BoosterAddLettersFrames)->Unit(benchmark::kMillisecond);

}  // namespace
