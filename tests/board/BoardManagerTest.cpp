#include "board/BoardManager.h"

#include <gtest/gtest.h>

#include <any>

#include "board/AnimatedTileView.h"
#include "board/BoardTestSupport.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"

namespace cw {
namespace {

using test::BoardFixture;
using Cell = std::pair<int, int>;

// 1 Across STAR, 2 Down RAM, 3 Across BEAMS, 4 Down SON. R, M and the S of BEAMS are the only
// crossings; every other cell lies in one word only.
const std::vector<std::string> kStar = {
    "STAR.",
    "...A.",
    "BEAMS",
    "....O",
    "....N",
};

class BoardManagerTest : public BoardFixture {};

// The board with the player's solving habits switched from the settings and the pencil toggle.
class BoardPreferencesTest : public BoardFixture {
 protected:
  BoardPreferencesTest() {
    board.SetSolvingPreferences(SolvingPreferences{&skipFilled, &backspaceDeletes, &pencil});
  }
  BoolVariable skipFilled{scheduler, BoolVariable::Config{.key = "skip_filled", .defaultValue = true}};
  BoolVariable backspaceDeletes{scheduler, BoolVariable::Config{.key = "backspace_deletes"}};
  BoolVariable pencil{scheduler, BoolVariable::Config{.key = "pencil"}};
};

// Where the cursor goes after a letter and on Tab / Shift+Tab, skipping filled squares (the
// game's habit) or not. T of STAR and the B, E of BEAMS are filled before each case.
TEST_F(BoardPreferencesTest, SkipFilledSquaresDecidesWhereTheCursorGoes) {
  enum class Action { Letter, Tab, ShiftTab };
  struct Case {
    const char* what;
    bool skip;
    Cell start;
    Action action;
    Cell expected;
  };
  for (const Case& c : {
           Case{"letter, skipping", true, {0, 0}, Action::Letter, {2, 0}},
           Case{"letter, not skipping", false, {0, 0}, Action::Letter, {1, 0}},
           Case{"letter at a word's end, not skipping: the next word's start", false, {3, 0}, Action::Letter, {0, 2}},
           Case{"tab, skipping: the next empty square", true, {1, 0}, Action::Tab, {2, 2}},
           Case{"tab, not skipping: the next word's start", false, {1, 0}, Action::Tab, {0, 2}},
           Case{"shift+tab, not skipping: the previous word's start", false, {3, 2}, Action::ShiftTab, {0, 0}},
       }) {
    SCOPED_TRACE(c.what);
    Load(kStar);
    for (Cell cell : {Cell{1, 0}, Cell{0, 2}, Cell{1, 2}}) At(cell.first, cell.second).SetCorrectLetter();
    skipFilled.SetValue(c.skip);
    Select(c.start.first, c.start.second, WordDirection::Across);
    if (c.action == Action::Letter)
      Type(At(c.start.first, c.start.second).CorrectLetter());
    else
      EXPECT_TRUE(board.SelectNeighbourWord(c.action == Action::Tab));
    EXPECT_EQ(Cursor(), c.expected);
    EXPECT_EQ(At(1, 0).LetterInput(), "T");  // nothing typed over
  }
}

TEST_F(BoardPreferencesTest, BackspaceOnAnEmptySquareDeletesTheLetterBehindOnlyWhenAsked) {
  for (bool deletes : {false, true}) {
    SCOPED_TRACE(deletes);
    Load(kStar);
    backspaceDeletes.SetValue(deletes);
    Type("ST");  // the cursor waits on the empty A
    std::vector<Cell> changed;
    board.OnTileInputChanged.Subscribe(this, [&](Tile& t, WordDirection) { changed.push_back({t.Column(), t.Row()}); });
    Back();
    EXPECT_EQ(Cursor(), Cell(1, 0));
    EXPECT_EQ(At(1, 0).LetterInput(), deletes ? "" : "T");
    EXPECT_EQ(changed.size(), deletes ? 2u : 1u);
    // On a filled square Backspace clears that square alone, either way, and the cursor stays.
    Select(0, 0, WordDirection::Across);
    Back();
    EXPECT_EQ(At(0, 0).LetterInput(), "");
    EXPECT_EQ(Cursor(), Cell(0, 0));
    // A revealed letter behind is never deleted.
    Select(1, 0, WordDirection::Across);
    At(0, 0).SetCorrectLetter();
    At(0, 0).SetIsEditable(false);
    At(1, 0).SetLetterInput("");
    Back();
    EXPECT_EQ(At(0, 0).LetterInput(), "S");
    board.OnTileInputChanged.Unsubscribe(this);
  }
}

// A pencilled word is inked by typing it again with the pencil off: the cursor goes square by
// square through the pencilled letters instead of skipping them as filled.
TEST_F(BoardPreferencesTest, TypingAPencilledWordAgainInksEveryLetterOfIt) {
  Load(kStar);
  pencil.SetValue(true);
  Type("STAR");
  EXPECT_EQ(Cursor(), Cell(0, 2)) << "pencilling, the walk goes on to squares with nothing in them";
  pencil.SetValue(false);
  Select(0, 0, WordDirection::Across);
  Type("S");
  EXPECT_EQ(Cursor(), Cell(1, 0));
  Type("TAR");
  for (int column = 0; column < 4; ++column) {
    EXPECT_EQ(At(column, 0).LetterInput(), std::string(1, "STAR"[column]));
    EXPECT_EQ(At(column, 0).PencilLetter(), "");
  }
  EXPECT_EQ(At(0, 2).LetterInput(), "") << "no letter went into another word";
}

// Pencilled letters are guesses: they fill squares for moving about, are drawn lighter, never
// complete a word or the board, and count once they are inked by typing over them.
TEST_F(BoardPreferencesTest, PencilledLettersCountOnlyOnceInked) {
  Load(kStar);
  pencil.SetValue(true);
  Type("STAR");
  EXPECT_EQ(Cursor(), Cell(0, 2));  // the walk treats pencilled squares as filled
  Type("BEAMSAON");
  Step();
  EXPECT_EQ(At(0, 0).PencilLetter(), "S");
  EXPECT_EQ(At(0, 0).LetterInput(), "");
  EXPECT_EQ(levelCompleted, 0);
  EXPECT_FALSE(Level().IsCompleted());
  EXPECT_EQ(Level().UFWC, 0);
  EXPECT_EQ(almostCompletedOpened, 0);  // a pencilled board is not a full one
  TileView& first = *board.GetTileView(At(0, 0));
  EXPECT_EQ(first.LetterText().GetText(), "S");
  EXPECT_EQ(first.LetterText().GetColor(), look.pencilTextColor);
  EXPECT_NE(look.pencilTextColor, look.regularTextColor);

  // See-wrong judges ink only.
  seeWrong.SetValue(true);
  Step();
  EXPECT_EQ(first.LetterText().GetColor(), look.pencilTextColor);
  seeWrong.SetValue(false);

  // Backspace rubs a pencilled letter out where it is.
  Select(1, 0, WordDirection::Across);
  Back();
  EXPECT_EQ(At(1, 0).PencilLetter(), "");
  EXPECT_EQ(Cursor(), Cell(1, 0));

  // Ink over the pencil, word by word: the board completes with the last inked letter.
  pencil.SetValue(false);
  Select(0, 0, WordDirection::Across);
  Type("STAR");
  Step();
  EXPECT_EQ(At(0, 0).LetterInput(), "S");
  EXPECT_EQ(At(0, 0).PencilLetter(), "");
  EXPECT_EQ(first.LetterText().GetColor(), look.regularTextColor);
  EXPECT_EQ(Level().UFWC, 1);
  Select(0, 2, WordDirection::Across);
  Type("BEAMS");
  Select(3, 1, WordDirection::Down);
  Type("A");
  Select(4, 3, WordDirection::Down);
  EXPECT_EQ(levelCompleted, 0);
  Type("ON");
  EXPECT_EQ(levelCompleted, 1);
}

TEST_F(BoardManagerTest, GeneratePuzzleShowsTheLevelOnTheBlockAndSelectsTheFirstEmptyTile) {
  Load(kStar);
  int shown = 0;
  for (TileView* view : views) shown += view->IsVisible() ? 1 : 0;
  EXPECT_EQ(shown, 25);
  EXPECT_EQ(board.AnimatedTilePool()->CreatedCount(), BoardManager::kInitialAnimatedTiles);

  const auto& grid = tiles->GetComponent<GridLayout>()->Settings();
  EXPECT_EQ(grid.constraint, GridConstraint::FixedColumnCount);
  EXPECT_EQ(grid.constraintCount, 5);
  EXPECT_FLOAT_EQ(grid.cellSize.width, board.GetTileSize());
  EXPECT_FLOAT_EQ(board.GetTileSize(), 100.0f);  // 500 / 5, no spacing

  // Laid out in 5 columns: the cell (0, 1) sits below (0, 0), and (4, 0) ends the first row.
  scene.UpdateLayout();
  const RectF first = board.GetTileView(At(0, 0))->GetNode().WorldRect();
  EXPECT_NEAR(board.GetTileView(At(0, 1))->GetNode().WorldRect().y, first.y + 100.0f, 0.5f);
  EXPECT_NEAR(board.GetTileView(At(4, 0))->GetNode().WorldRect().x, first.x + 400.0f, 0.5f);
  EXPECT_EQ(board.GetTileView(At(2, 3))->Data(), &At(2, 3));
  EXPECT_EQ(Cursor(), Cell(0, 0));

  // The next level reuses the same views; the pool is made only once.
  Load({"AB", "CD"});
  shown = 0;
  for (TileView* view : views) shown += view->IsVisible() ? 1 : 0;
  EXPECT_EQ(shown, 4);
  EXPECT_EQ(board.AnimatedTilePool()->CreatedCount(), BoardManager::kInitialAnimatedTiles);
  EXPECT_EQ(tiles->GetComponent<GridLayout>()->Settings().constraintCount, 2);
}

TEST_F(BoardManagerTest, SpacingOfTheGridShrinksTheTiles) {
  GridLayoutSettings grid = tiles->GetComponent<GridLayout>()->Settings();
  grid.spacing = {4.0f, 10.0f};
  tiles->GetComponent<GridLayout>()->SetSettings(grid);
  Load(kStar);
  // Width: (500 - 4 * 4) / 5 = 96.8; height: (500 - 10 * 4) / 5 = 92: the smaller one.
  EXPECT_FLOAT_EQ(board.GetTileSize(), 92.0f);
  EXPECT_FLOAT_EQ(board.GetTileView(At(0, 0))->Size(), 92.0f);
}

TEST_F(BoardManagerTest, FirstSelectionFollowsTheStateOfTheBoard) {
  struct Case {
    const char* name;
    std::vector<Cell> empty;
    std::vector<Cell> wrong;
    Cell expected;
  };
  const Case cases[] = {
      {"first empty tile", {{2, 2}, {4, 4}}, {{1, 0}}, {2, 2}},
      {"full board: first wrong tile", {}, {{4, 3}, {1, 2}}, {1, 2}},
      {"completed board: first tile", {}, {}, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    levels.level = test::MakeGame(kStar);
    Level().BuildTiles();
    Fill(c.wrong);
    for (auto [x, y] : c.empty) At(x, y).SetLetterInput("");
    board.GeneratePuzzle(false);
    EXPECT_EQ(Cursor(), c.expected);
  }
}

TEST_F(BoardManagerTest, CompletedLevelIsShownWithEveryLetter) {
  int changes = 0;
  board.OnTileInputChanged.Subscribe(this, [&](Tile&, WordDirection) { ++changes; });
  GameLevelData& level = Load(kStar, true);
  EXPECT_TRUE(level.IsCompleted());
  EXPECT_EQ(board.GetTileView(At(4, 4))->LetterText().GetText(), "N");
  EXPECT_EQ(changes, 15);  // every letter of every word, crossings twice
}

TEST_F(BoardManagerTest, TypingAWordMovesToTheNextWordThenToTheOtherDirection) {
  Load(kStar);
  Type("STAR");
  EXPECT_EQ(Cursor(), Cell(0, 2));  // 3 Across, the next word by number with an empty tile
  EXPECT_EQ(Level().D, WordDirection::Across);
  Type("BEAMS");
  // No later Across word has an empty tile: Down, in the lowest-numbered word with one (RAM).
  EXPECT_EQ(Level().D, WordDirection::Down);
  EXPECT_EQ(Cursor(), Cell(3, 1));
  Type("A");
  EXPECT_EQ(Cursor(), Cell(4, 3));
  Type("ON");
  EXPECT_EQ(levelCompleted, 1);
  EXPECT_TRUE(Level().IsCompleted());
}

TEST_F(BoardManagerTest, TypingDoesNotWrapInsideTheWord) {
  Load(kStar);
  Select(1, 2, WordDirection::Across);
  Type("EAMS");
  // B before the cursor is still empty, but the cursor leaves the word: no later Across word has
  // an empty tile, so it goes Down (the S has a Down word) to the first empty tile of RAM.
  EXPECT_EQ(Level().D, WordDirection::Down);
  EXPECT_EQ(Cursor(), Cell(3, 0));
  EXPECT_TRUE(At(0, 2).IsEmpty());
}

// One empty cell left and the cursor on any cell, in either direction, also one its cell has no
// word in (the first cell chosen on opening, or one reached with the arrow keys): a letter typed
// elsewhere stays where it went, the cursor goes to the empty cell, and its letter completes the
// board.
// In kStar most cells lie in one word only, so the walk through one direction often never meets
// the empty cell.
TEST_F(BoardManagerTest, TheLastEmptyTileIsReachedFromAnyCell) {
  Load(kStar);
  std::vector<Cell> cells;
  for (const auto& tile : Level().Tiles)
    if (tile->IsActivated()) cells.push_back({tile->Column(), tile->Row()});
  for (Cell blank : cells)
    for (Cell cursor : cells)
      for (WordDirection d : {WordDirection::Across, WordDirection::Down}) {
        SCOPED_TRACE(::testing::Message() << "empty (" << blank.first << ", " << blank.second << "), cursor ("
                                          << cursor.first << ", " << cursor.second << "), "
                                          << (d == WordDirection::Across ? "Across" : "Down"));
        Load(kStar);
        Fill();
        Tile& empty = At(blank.first, blank.second);
        Tile& typed = At(cursor.first, cursor.second);
        empty.SetLetterInput("");
        Level().D = d;
        Level().SetSelectedTile(typed);
        const int completed = levelCompleted;
        if (cursor != blank) {
          Type(typed.CorrectLetter());
          EXPECT_EQ(typed.LetterInput(), typed.CorrectLetter());
          ASSERT_EQ(Cursor(), blank);
        }
        Type(empty.CorrectLetter());
        EXPECT_EQ(levelCompleted, completed + 1);
      }
}

// The word arrows reach the last empty cell too, whichever word they start from.
TEST_F(BoardManagerTest, TheWordArrowsReachTheLastEmptyTile) {
  for (bool next : {true, false})
    for (WordDirection d : {WordDirection::Across, WordDirection::Down}) {
      SCOPED_TRACE(::testing::Message() << (next ? "next" : "previous") << (d == WordDirection::Across ? " Across" : " Down"));
      Load(kStar);
      Fill();
      Tile& empty = At(d == WordDirection::Across ? 3 : 1, d == WordDirection::Across ? 1 : 0);  // no word in d
      empty.SetLetterInput("");
      for (Cell from : {Cell{0, 0}, Cell{1, 2}, Cell{4, 4}}) {
        if (!At(from.first, from.second).HasWord(d)) continue;
        Select(from.first, from.second, d);
        ASSERT_EQ(Level().D, d);
        EXPECT_TRUE(board.SelectNeighbourWord(next));
        EXPECT_EQ(Selected(), &empty);
      }
    }
}

TEST_F(BoardManagerTest, FullBoardWithMistakesWalksOverLockedTilesWordAfterWord) {
  Load(kStar);
  Fill({{1, 0}, {3, 1}});
  At(2, 0).SetIsEditable(false);
  At(0, 2).SetIsEditable(false);
  Select(1, 0, WordDirection::Across);
  Type("T");
  EXPECT_EQ(Cursor(), Cell(3, 0));  // the locked A is skipped
  Type("R");
  EXPECT_EQ(Cursor(), Cell(1, 2));  // next word, its locked B skipped
  Select(4, 3, WordDirection::Down);
  Type("O");
  Type("N");
  // After the last Down word: back round to the first Across word, although N itself has no
  // Across word to switch on.
  EXPECT_EQ(Level().D, WordDirection::Across);
  EXPECT_EQ(Cursor(), Cell(0, 0));
}

TEST_F(BoardManagerTest, CompletedBoardNavigationTakesEveryTile) {
  Load(kStar, true);
  At(2, 0).SetIsEditable(false);
  Select(1, 0, WordDirection::Across);
  EXPECT_EQ(board.GetNextTile(&At(1, 0)), &At(2, 0));
  EXPECT_EQ(board.GetNextTile(&At(3, 0)), &At(0, 2));
  EXPECT_EQ(board.GetPreviousTile(&At(0, 2), false), &At(3, 0));
}

TEST_F(BoardManagerTest, FindNewWordTileGoesByNumberAndSwitchesAtTheEnds) {
  Load(kStar);
  Select(0, 0, WordDirection::Across);
  EXPECT_EQ(board.FindNewWordTile(&At(0, 0), true, true), &At(0, 2));
  EXPECT_EQ(Level().D, WordDirection::Across);

  Select(3, 0, WordDirection::Across);  // R has a Down word, so the switches below succeed
  EXPECT_EQ(board.FindNewWordTile(&At(3, 0), false, true), &At(4, 4));  // last Down word, last tile
  EXPECT_EQ(Level().D, WordDirection::Down);
  // Now Down: before RAM (2 Down) there is no Down word, so back to the last Across word.
  EXPECT_EQ(board.FindNewWordTile(&At(3, 0), false, false), &At(0, 2));
  EXPECT_EQ(Level().D, WordDirection::Across);
  Select(3, 2, WordDirection::Across);
  EXPECT_EQ(board.FindNewWordTile(&At(0, 2), true, true), &At(3, 0));  // after the last Across: first Down
  EXPECT_EQ(Level().D, WordDirection::Down);
}

TEST_F(BoardManagerTest, SwitchDirectionNeedsAWordThatWay) {
  Load(kStar);
  Select(1, 0, WordDirection::Across);
  int before = directionChanges;
  board.SwitchDirection();
  EXPECT_EQ(Level().D, WordDirection::Across);
  EXPECT_EQ(directionChanges, before);
  Select(3, 0, WordDirection::Across);
  before = directionChanges;
  board.SwitchDirection();
  EXPECT_EQ(Level().D, WordDirection::Down);
  EXPECT_EQ(directionChanges, before + 1);
  EXPECT_EQ(Level().SelectedWordTiles(), (std::vector<Tile*>{&At(3, 0), &At(3, 1), &At(3, 2)}));
}

TEST_F(BoardManagerTest, ACrossingCompletionCountsOneWordForThePlayer) {
  Load(kStar);
  Fill();
  At(3, 2).SetLetterInput("");  // M completes BEAMS and RAM at once
  Select(3, 2, WordDirection::Across);
  companionWords.SetValue(0);
  Type("M");
  EXPECT_EQ(Level().UFWC, 1);
  EXPECT_EQ(Level().FW.size(), 4u);  // every word is found by the completion check
  EXPECT_EQ(companionWords.Value(), 4);
  EXPECT_EQ(levelCompleted, 1);
}

TEST_F(BoardManagerTest, HiddenWordsHookRunsTheCompletionCheckWhenItIsDone) {
  Load(kStar);
  std::function<void()> pending;
  TileView* hookView = nullptr;
  board.SetHiddenTilesProcessor([&](TileView* view, std::function<void()> done) {
    hookView = view;
    pending = std::move(done);
  });
  Type("STAR");
  EXPECT_EQ(hookView, board.GetTileView(At(3, 0)));
  EXPECT_TRUE(Level().FW.empty());  // not checked until the hook is done
  pending();
  EXPECT_EQ(Level().FW, std::vector<std::string>{"STAR"});
}

TEST_F(BoardManagerTest, CompanionMilestoneEveryTenWords) {
  // Twelve two-letter words in one row each.
  const std::vector<std::string> twelve = {"AB.CD.EF", "........", "GH.IJ.KL", "........",
                                           "MN.OP.QR", "........", "ST.UV.WX"};
  for (bool companionApp : {true, false}) {
    SCOPED_TRACE(companionApp ? "with companion app" : "without");
    Facade::Instance().Reset();
    std::vector<std::string> milestones;
    if (companionApp)
      Facade::Instance().RegisterCommand(HopscapeCommands::FireMilestone, this, [&](const FacadeParams& p) {
        milestones.push_back(std::any_cast<std::string>(p.at(0)));
        return std::any{};
      });
    companionWords.SetValue(0);
    Load(twelve);
    Fill();
    board.CheckBoardCompleted();
    EXPECT_EQ(companionWords.Value(), 2);
    EXPECT_EQ(milestones, companionApp ? std::vector<std::string>{"10_words_found"} : std::vector<std::string>{});
    board.CheckBoardCompleted();  // nothing new found
    EXPECT_EQ(companionWords.Value(), 2);
  }
}

TEST_F(BoardManagerTest, AlmostCompletedPromptWaitsForTheConfiguredFixes) {
  Load(kStar);
  const std::vector<Cell> wrong = {{0, 0}, {1, 0}, {2, 0}, {0, 2}, {1, 2}};
  Fill(wrong);
  At(4, 4).SetLetterInput("");
  Select(4, 4, WordDirection::Down);
  Type("N");  // the board is now full, with 5 mistakes
  EXPECT_EQ(Level().ACL, 5);
  EXPECT_EQ(almostCompletedOpened, 1);

  // A delay of 2: the prompt comes back at 3 wrong letters or fewer.
  Select(0, 0, WordDirection::Across);
  Type("S");
  EXPECT_EQ(almostCompletedOpened, 1);
  Select(1, 0, WordDirection::Across);
  Type("T");
  EXPECT_EQ(almostCompletedOpened, 2);
  EXPECT_EQ(Level().ACL, 3);
}

TEST_F(BoardManagerTest, NoAlmostCompletedPromptAfterSeeWrongOrWithAnEmptyTile) {
  Load(kStar);
  Fill({{0, 0}});
  At(4, 4).SetLetterInput("");
  board.CheckBoardAlmostCompleted();
  EXPECT_EQ(almostCompletedOpened, 0);
  At(4, 4).SetLetterInput("N");
  Level().BSeeP = true;
  board.CheckBoardAlmostCompleted();
  EXPECT_EQ(almostCompletedOpened, 0);
  EXPECT_EQ(Level().ACL, 0);
}

TEST_F(BoardManagerTest, DebugActionsFillTheWordAndTheBoard) {
  Load(kStar);
  board.Debug_FindWord();
  EXPECT_TRUE(Level().CheckWordCorrect(&At(0, 0), WordDirection::Across));
  EXPECT_EQ(Level().UFWC, 1);
  EXPECT_EQ(Cursor(), Cell(0, 2));
  board.CompleteBoard();
  EXPECT_EQ(levelCompleted, 0);  // the check runs on the next frame
  Step();
  EXPECT_EQ(levelCompleted, 1);
}

TEST_F(BoardManagerTest, PackLevelMarksItsPackWhenAWordIsCompleted) {
  std::vector<std::string> marked;
  board.SetPackPurchasedMarker([&](const std::string& category) { marked.push_back(category); });
  Load(kStar);
  Level().P = true;
  Type("STA");
  EXPECT_TRUE(marked.empty());
  Type("R");
  EXPECT_EQ(marked, std::vector<std::string>{"2026_12"});
}

}  // namespace
}  // namespace cw
