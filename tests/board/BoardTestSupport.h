/*
 * Turns drawn crosswords into playable levels and runs a board on them without a window or real
 * time. A test calls Load, which builds the level, has the board lay it out and runs one frame; it
 * then places the selection and types. Typed letters go out on the keyboard event to the
 * controller, which acts on the board, and counters record the events that come back. Scheduler
 * and tweens advance only through Step, so deferred work waits for it.
 */
#pragma once
// Small real crosswords for the board tests, and a fixture that wires a board manager the way
// the game does: a scene with a 15 x 15 block of tile views, the shared variables and events, a
// level in play, and a keyboard controller fed through the shared keyboard event.
//
// Crosswords are drawn as rows of letters with '.' for block cells; words (two letters or more)
// and their numbers follow the usual crossword numbering, Across before Down at one number.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/BoardManager.h"
#include "board/KeyboardInputController.h"
#include "board/TileView.h"
#include "engine/core/FrameScheduler.h"
#include "engine/core/Tween.h"
#include "engine/scene/Scene.h"
#include "framework/Facade.h"
#include "framework/ProcessesVariable.h"
#include "framework/ui/UISystem.h"
#include "framework/variables/ConfigurableVariable.h"
#include "platform/remote_config/RemoteConfigValues.h"

namespace cw::test {

// The first row sets the width, so every other row must be at least as long. An empty list gives a
// 0 x 0 level.
inline std::shared_ptr<GameLevelData> MakeGame(const std::vector<std::string>& rows, const std::string& id = "test") {
  LevelData level;
  level.Id = id;
  level.C = "2026_12";
  level.H = static_cast<int>(rows.size());
  level.W = rows.empty() ? 0 : static_cast<int>(rows.front().size());
  // Cells outside the grid count as blocked, so words start and end at the edges without special
  // cases.
  auto open = [&](int x, int y) {
    return x >= 0 && y >= 0 && x < level.W && y < level.H && rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] != '.';
  };
  int number = 0;
  for (int y = 0; y < level.H; ++y) {
    for (int x = 0; x < level.W; ++x) {
      if (!open(x, y)) continue;
      // A word starts where the cell before is blocked and the one after is open; a lone letter
      // therefore makes no word in that direction.
      const bool across = !open(x - 1, y) && open(x + 1, y);
      const bool down = !open(x, y - 1) && open(x, y + 1);
      if (!across && !down) continue;
      // Counted once per starting cell, even when two words start there. For the rows AB and CD, A
      // gets 1 for both AB and AC, B gets 2 for BD, and C gets 3 for CD.
      ++number;
      for (WordDirection d : {WordDirection::Across, WordDirection::Down}) {
        if ((d == WordDirection::Across && !across) || (d == WordDirection::Down && !down)) continue;
        auto word = std::make_shared<Word>();
        word->direction = d;
        word->number = number;
        word->startX = x;
        word->startY = y;
        // Letters and coordinates are added in step, so tiles[i] is the cell of the i-th letter.
        for (int cx = x, cy = y; open(cx, cy); d == WordDirection::Across ? ++cx : ++cy) {
          word->word += rows[static_cast<std::size_t>(cy)][static_cast<std::size_t>(cx)];
          word->tiles.push_back({cx, cy});
        }
        word->clue = "clue " + word->word;
        level.Words.push_back(word);
      }
    }
  }
  return std::make_shared<GameLevelData>(level);
}

// The level manager's side of the board: the crossword in play.
class FakeLevelInPlay : public ILevelInPlay {
 public:
  // Starts as an empty game, so the pointer is not null before the first Load.
  std::shared_ptr<GameLevelData> level = std::make_shared<GameLevelData>();
  std::optional<DailyChallengeType> dailyType;
  int saves = 0;

  [[nodiscard]] const std::shared_ptr<GameLevelData>& ActiveLevelData() override { return level; }
  [[nodiscard]] std::optional<DailyChallengeType> ActiveDailyChallengeType() override { return dailyType; }
  void ForceSerialize() override { ++saves; }
};

class BoardFixture : public ::testing::Test {
 protected:
  static constexpr int kBlock = 15;

  // The board comes last in the initialiser list, as in the member declarations, because its links
  // name members that must already exist.
  BoardFixture()
      : scene(tweens, scheduler),
        seeWrong(scheduler, {.key = "see_wrong"}),
        companionWords(scheduler, {.key = "hopscape_words"}),
        almostCompleteDelay(scheduler, {.key = "almost_complete_delay", .defaultValue = 2}, {remote, onFetch}),
        uiSystem(scheduler),
        almostCompleted("almost_completed", uiSystem),
        board(BoardManagerLinks{levels, scheduler, tweens, processes, seeWrong, companionWords, almostCompleteDelay,
                                onLevelCompleted, onDirectionChanged, onBoosterUsed}) {
    // Both hold state shared by the whole process, so subscriptions or commands left by an earlier
    // test would reach this one. They are cleared before anything here subscribes.
    Tile::ResetClassEvents();
    Facade::Instance().Reset();
    uiSystem.Initialize();
    Node& tilesNode = scene.Root().CreateChild("Tiles");
    tilesNode.SetPivot({0.0f, 0.0f});
    // The 500 x 500 area gives round tile sizes: five columns without spacing make tiles of 100.
    tilesNode.SetRect({20.0f, 120.0f, 500.0f, 500.0f});
    tiles = &tilesNode;
    // Makes 15 x 15 = 225 views once; levels of different sizes share them.
    views = CreateTileViewBlock(
        tilesNode, kBlock, TileViewLinks{board, levels, scheduler, tweens, onDirectionChanged, seeWrong, look, [this] { ++clicks; }});
    animated = &scene.Root().CreateChild("AnimatedTiles");
    board.SetTilesContainer(tiles);
    board.SetAnimatedTilesContainer(animated);
    board.SetAlmostCompletedState(&almostCompleted);
    uiSystem.onStateChanged.Subscribe(this, [this](UIStateBase* state, bool) {
      if (state == &almostCompleted) ++almostCompletedOpened;
    });
    onLevelCompleted.Subscribe(this, [this] { ++levelCompleted; });
    onDirectionChanged.Subscribe(this, [this] { ++directionChanges; });
    controller = &scene.Root().CreateChild("Keyboard").AddComponent<KeyboardInputController>(board, levels, keyboard);
  }
  // Members are destroyed after this body in reverse order, so the board would go before the
  // scene. Emptying the root here removes the nodes while the board, levels and events still
  // exist.
  ~BoardFixture() override {
    // Views and the controller let go of their tiles and events before those go.
    while (scene.Root().ChildCount() > 0) scene.Root().DestroyChild(scene.Root().Child(0));
    Tile::ResetClassEvents();
    Facade::Instance().Reset();
  }

  // Use the returned reference only until the next Load, which drops the fixture's hold on that
  // game.
  GameLevelData& Load(const std::vector<std::string>& rows, bool isCompleted = false) {
    levels.level = MakeGame(rows);
    board.GeneratePuzzle(isCompleted);
    Step();
    return *levels.level;
  }
  GameLevelData& Level() { return *levels.level; }
  // The tile is dereferenced unchecked, so the position must lie in the current level.
  Tile& At(int x, int y) { return *Level().GetTile(x, y); }
  Tile* Selected() { return Level().SelectedTile(); }
  void Select(int x, int y, WordDirection d) {
    Level().SetSelectedTile(At(x, y));
    board.SetDirection(d);
  }
  // Position of the selection as (column, row).
  std::pair<int, int> Cursor() {
    Tile* tile = Selected();
    return tile ? std::pair{tile->Column(), tile->Row()} : std::pair{-1, -1};
  }
  void Type(const std::string& letters) {
    // Sends one event per byte, so it suits single-byte letters only; an accented UTF-8 letter
    // would be split in two.
    for (char c : letters) keyboard.Invoke(KeyboardKeyType::Character, std::string(1, c));
  }
  void Back() { keyboard.Invoke(KeyboardKeyType::Back, ""); }
  // Fills every cell with its answer, but `wrong` cells get a wrong letter.
  void Fill(const std::vector<std::pair<int, int>>& wrong = {}) {
    for (auto& tile : Level().Tiles) {
      if (!tile->IsActivated()) continue;
      tile->SetLetterInput(tile->CorrectLetter());
    }
    // Runs after the answers are in, to overwrite them. Z is the wrong letter unless the answer is
    // Z itself, then Y, so the cell is sure to be wrong.
    for (auto [x, y] : wrong) At(x, y).SetLetterInput(At(x, y).CorrectLetter() == "Z" ? "Y" : "Z");
  }
  void Step(double dt = 1.0 / 60.0) {
    scheduler.Step(dt);
    tweens.Step(dt);
  }
  void StepFor(double seconds) {
    for (double t = 0.0; t < seconds - 1e-9; t += 1.0 / 60.0) Step();
  }

  // Keep this order: the scene needs the scheduler and tweens, the configurable delay needs the
  // remote values and fetch event, and the board needs nearly all of those above it.
  FrameScheduler scheduler;
  TweenManager tweens;
  Scene scene;
  RemoteConfigValues remote;
  BoolEvent onFetch;
  FakeLevelInPlay levels;
  ProcessesVariable processes;
  BoolVariable seeWrong;
  IntVariable companionWords;
  IntVariable_Configurable almostCompleteDelay;
  SimpleEvent onLevelCompleted;
  SimpleEvent onDirectionChanged;
  SimpleEvent onBoosterUsed;
  KeyboardInputEvent keyboard;
  UISystem uiSystem;
  UIStatePopup almostCompleted;
  TileLook look;
  BoardManager board;
  Node* tiles = nullptr;
  Node* animated = nullptr;
  std::vector<TileView*> views;
  KeyboardInputController* controller = nullptr;
  int clicks = 0;
  int almostCompletedOpened = 0;
  int levelCompleted = 0;
  int directionChanges = 0;
};

}  // namespace cw::test
