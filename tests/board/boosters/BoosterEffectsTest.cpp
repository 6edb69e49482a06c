// The four booster effects on a real small board: what each reveals, its timing, its running
// process, and what UseBooster does around it (analytics, level flags, the save, the pack mark,
// the booster-used event, the completion check).
#include <gtest/gtest.h>

#include <set>

#include "board/AnimatedTileView.h"
#include "board/boosters/BoostersFixture.h"
#include "engine/ui/Text.h"

namespace cw {
namespace {

using Cell = std::pair<int, int>;

// 1 Across STAR, 2 Down RAM, 3 Across BEAMS, 4 Down SON.
const std::vector<std::string> kStar = {
    "STAR.",
    "...A.",
    "BEAMS",
    "....O",
    "....N",
};

// Each test starts from an empty board, and the crossings matter below: R ends STAR and starts
// RAM, M joins RAM to BEAMS, and S joins BEAMS to SON.
class BoosterEffectsTest : public test::BoostersFixture {
 protected:
  // Runs after the fixture's constructor, so the board already has its boosters handler and random
  // source when the crossword loads. The layout pass settles the tiles' world positions without
  // stepping a frame.
  void SetUp() override {
    Load(kStar);
    scene.UpdateLayout();
  }
  // Reads columns x0 to x1 of row y, both ends included, and writes an underscore for an empty
  // tile, so a half-revealed word keeps its length.
  std::string Letters(int x0, int y, int x1) {
    std::string out;
    for (int x = x0; x <= x1; ++x) out += At(x, y).LetterInput().empty() ? "_" : At(x, y).LetterInput();
    return out;
  }
  int Solved() {
    int n = 0;
    for (auto& tile : Level().Tiles) n += tile->IsActivated() && tile->IsCorrect() ? 1 : 0;
    return n;
  }
  std::size_t AnimatedInUse() { return board.AnimatedTilePool()->CreatedCount() - board.AnimatedTilePool()->FreeCount(); }
};

TEST_F(BoosterEffectsTest, SeeWrongColoursTheWrongLettersOnlyBeforeTheLevelAndIsSentOnce) {
  test::AnalyticsCapture analytics;
  At(0, 0).SetLetterInput("S");
  At(1, 0).SetLetterInput("X");
  int done = 0;
  board.UseBooster(BoosterType::see_wrong, true, [&] { ++done; });
  // No frame has run since the call: see-wrong has no animation to wait for, so its callback comes
  // inside UseBooster. The colours need the Step below.
  EXPECT_EQ(done, 1);
  EXPECT_TRUE(Level().BSeeP);
  EXPECT_TRUE(Level().BSeeA);
  Step();
  EXPECT_EQ(board.GetTileView(At(1, 0))->LetterText().GetColor(), look.wrongTextColor);
  EXPECT_EQ(board.GetTileView(At(0, 0))->LetterText().GetColor(), look.regularTextColor);

  board.UseBooster(BoosterType::see_wrong, false);
  EXPECT_EQ(analytics.Named("show_wrong_used").size(), 1u) << "only the first, paid use";
  EXPECT_EQ(levels.saves, 2) << "every use saves";
  EXPECT_EQ(boostersUsed, 2);
}

TEST_F(BoosterEffectsTest, ShowWordFlipsEveryTileOfAPartlyCorrectWordAndChecksTheBoard) {
  test::AnalyticsCapture analytics;
  Select(0, 0, WordDirection::Across);
  At(1, 0).SetLetterInput("T");  // correct already: flipped all the same
  At(2, 0).SetLetterInput("Q");
  ASSERT_TRUE(board.CanUseBooster(BoosterType::show_word));
  int done = 0;
  board.UseBooster(BoosterType::show_word, false, [&] { ++done; });
  EXPECT_TRUE(processes.Contains(BoardManager::kShowWordProcess));
  EXPECT_TRUE(Level().BShowP);
  EXPECT_EQ(levels.saves, 1) << "saved when the effect starts";
  EXPECT_EQ(boostersUsed, 1);

  // The four letters land at 0.2, 0.3, 0.4 and 0.5 s. At 0.25 s only S has been written, while T
  // and Q are still the typed ones; 0.35 s later, at 0.6 s, the last has landed.
  StepFor(0.25);  // the first midpoint at 0.2 s, the next ones 0.1 s apart
  EXPECT_EQ(Letters(0, 0, 3), "STQ_");
  EXPECT_FALSE(At(0, 0).IsEditable());
  EXPECT_GE(AnimatedInUse(), 1u) << "a green tile over each revealed tile";
  StepFor(0.35);
  EXPECT_EQ(Letters(0, 0, 3), "STAR");
  for (int x = 0; x < 4; ++x) EXPECT_FALSE(At(x, 0).IsEditable());
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(processes.Contains(BoardManager::kShowWordProcess));
  EXPECT_FALSE(board.CanUseBooster(BoosterType::show_word)) << "all correct now";
  StepFor(2.0);
  EXPECT_EQ(AnimatedInUse(), 0u) << "the green tiles went back to the pool";

  const auto sent = analytics.Named("show_word_used");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].Text("level_id"), "test");
  EXPECT_EQ(sent[0].Text("word"), "STAR");
  EXPECT_EQ(sent[0].Text("clue"), "clue STAR");
  EXPECT_EQ(sent[0].Text("clue_index"), "1A");
  EXPECT_EQ(sent[0].Text("is_themed_word"), "false");
  // The count covers the two parameters not read by name above, so adding or dropping one fails
  // here.
  EXPECT_EQ(sent[0].parameters.size(), 7u);
}

TEST_F(BoosterEffectsTest, TheLastRevealSolvesTheBoard) {
  // Fill solves the board except for the cells listed, here the A of STAR, so a single reveal
  // completes the crossword.
  Fill({{2, 0}});
  Select(2, 0, WordDirection::Across);
  board.UseBooster(BoosterType::show_letter, false);
  StepFor(0.5);
  EXPECT_EQ(levelCompleted, 1) << "the completion check follows the effect";
}

TEST_F(BoosterEffectsTest, ShowLetterRevealsTheSelectedTileOnlyAndMarksAPackLevel) {
  Level().P = true;
  // The O of SON has an empty neighbour below it, which shows that the booster stops at one tile.
  Select(4, 3, WordDirection::Down);
  ASSERT_TRUE(board.CanUseBooster(BoosterType::show_letter));
  int done = 0;
  board.UseBooster(BoosterType::show_letter, false, [&] { ++done; });
  EXPECT_EQ(packsMarked, std::vector<std::string>{"2026_12"});
  StepFor(0.15);
  EXPECT_TRUE(At(4, 3).IsEmpty());
  StepFor(0.1);
  EXPECT_EQ(At(4, 3).LetterInput(), "O");
  EXPECT_TRUE(At(4, 4).IsEmpty());
  EXPECT_EQ(done, 1);
  EXPECT_TRUE(Level().BSletP);
  EXPECT_FALSE(board.CanUseBooster(BoosterType::show_letter));
}

TEST_F(BoosterEffectsTest, PreLevelEffectsStartThreeTenthsOfASecondLater) {
  Select(0, 2, WordDirection::Across);
  // Called directly, without UseBooster, to time the delay alone: 0.3 s of waiting plus 0.2 s to
  // the midpoint puts B at 0.5 s, between the checks at 0.45 and 0.55 s.
  board.ShowWord(true);
  StepFor(0.45);
  EXPECT_TRUE(At(0, 2).IsEmpty()) << "in a level the first letter shows at 0.2 s";
  StepFor(0.1);
  EXPECT_EQ(At(0, 2).LetterInput(), "B");

  board.ShowLetter(true);  // the selected tile, already revealed: nothing changes but the timing
  // N lies outside BEAMS, whose remaining letters are still flipping, so only this second call can
  // reveal it.
  Select(4, 4, WordDirection::Down);
  board.ShowLetter(true);
  StepFor(0.45);
  EXPECT_TRUE(At(4, 4).IsEmpty());
  StepFor(0.1);
  EXPECT_EQ(At(4, 4).LetterInput(), "N");

  std::vector<double> landed;
  board.AddLetters(true, true, 1, {0.0f, 0.0f}, true, [&] { landed.push_back(scheduler.Time()); });
  // No frame has run since the call, so this is also the time the effect began.
  const double start = scheduler.Time();
  StepFor(2.0);
  ASSERT_EQ(landed.size(), 1u);
  EXPECT_NEAR(landed[0] - start, 0.3 + 0.4, 0.05) << "a flight takes 0.4 s";
}

TEST_F(BoosterEffectsTest, AddLettersRevealsAllWhenFewerThanTheCountAndCompletesAtOnceWithNone) {
  // T of STAR and N of SON stay open, and R is cleared next, so three words are unfinished: STAR
  // lacks T and R, RAM lacks R, SON lacks N.
  Fill({{1, 0}, {4, 4}});
  At(3, 0).SetLetterInput("");
  int done = 0;
  board.UseBooster(BoosterType::add_letters, false, [&] { ++done; });
  EXPECT_TRUE(Level().BLetP);
  EXPECT_TRUE(processes.Contains(BoardManager::kAddLettersProcess));
  EXPECT_EQ(AnimatedInUse(), 3u) << "three unsolved tiles, five allowed";
  StepFor(1.5);
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(processes.Contains(BoardManager::kAddLettersProcess));
  EXPECT_TRUE(Level().IsCompleted()) << "the button's add-letters may finish words";
  EXPECT_EQ(levelCompleted, 1);
  for (Cell c : {Cell{1, 0}, Cell{3, 0}, Cell{4, 4}}) EXPECT_FALSE(At(c.first, c.second).IsEditable());

  // With no tile to reveal there is no flight, so the callback runs inside the call and no process
  // may be left running.
  board.AddLetters(false, true, 5, {0.0f, 0.0f}, true, [&] { ++done; });
  EXPECT_EQ(done, 2) << "nothing left to reveal";
  EXPECT_FALSE(processes.Contains(BoardManager::kAddLettersProcess));
}

TEST_F(BoosterEffectsTest, AddLettersFliesBlueTilesFromTheStartAndTheSeededPicksReplay) {
  auto picks = [&](std::uint64_t seed) {
    // The board keeps a pointer to this object, so assigning a new generator into it reseeds the
    // board's source. Reloading empties the tiles, so both runs of a seed start alike.
    random = StdRandom(seed);
    Load(kStar);
    scene.UpdateLayout();
    const PointF start{270.0f, 900.0f};
    board.AddLetters(false, true, 4, start, true);
    std::vector<AnimatedTileView*> flying;
    for (AnimatedTileView* tile : animated->GetComponentsInChildren<AnimatedTileView>())
      if (tile->GetNode().ActiveSelf()) flying.push_back(tile);
    EXPECT_EQ(flying.size(), 4u);
    for (AnimatedTileView* tile : flying) {
      EXPECT_EQ(tile->GetType(), AnimatedTileView::Type::Blue);
      EXPECT_NEAR(tile->GetNode().WorldPosition().y, start.y, 0.5f);
    }
    StepFor(2.0);
    std::set<Cell> revealed;
    for (auto& tile : Level().Tiles)
      if (!tile->IsEmpty() && tile->IsActivated()) revealed.insert({tile->Column(), tile->Row()});
    EXPECT_EQ(revealed.size(), 4u);
    return revealed;
  };
  const auto first = picks(7);
  EXPECT_EQ(picks(7), first);
  // Two seeds may happen to pick the same four tiles, so seeds 8 to 15 are tried until one differs
  // from seed 7.
  bool differs = false;
  for (std::uint64_t seed = 8; seed < 16 && !differs; ++seed) differs = picks(seed) != first;
  EXPECT_TRUE(differs) << "the picks follow the random source";
}

TEST_F(BoosterEffectsTest, WithoutCanFinishWordNoWordIsCompleted) {
  // Open: R and A of RAM (R also ends STAR), O and N of SON. Frenzy's add-letters may take at
  // most one of R and A, and one of O and N: the second of each would finish a word.
  Fill({});
  // STAR now lacks only R, so taking R would finish it; the tile that can be taken from RAM is
  // therefore A. From SON either O or N can go. Of the four letters asked for, two are revealed.
  for (Cell c : {Cell{3, 0}, Cell{3, 1}, Cell{4, 3}, Cell{4, 4}}) At(c.first, c.second).SetLetterInput("");
  board.AddLetters(false, false, 4, {0.0f, 0.0f}, false);
  StepFor(2.0);
  int empty = 0;
  for (Cell c : {Cell{3, 0}, Cell{3, 1}, Cell{4, 3}, Cell{4, 4}}) empty += At(c.first, c.second).IsEmpty() ? 1 : 0;
  EXPECT_EQ(empty, 2) << "one tile of RAM and one of SON stay";
  EXPECT_FALSE(Level().CheckWordCorrect(&At(3, 0), WordDirection::Down));
  EXPECT_FALSE(Level().CheckWordCorrect(&At(4, 2), WordDirection::Down));
}

TEST_F(BoosterEffectsTest, IsLastTileInWordLooksAtBothWordsAndTheIgnoredTiles) {
  Fill({});
  At(3, 0).SetLetterInput("");  // R: end of STAR, start of RAM
  At(3, 1).SetLetterInput("");  // A of RAM
  EXPECT_TRUE(board.IsLastTileInWord(At(3, 0), {})) << "STAR misses only R";
  EXPECT_FALSE(board.IsLastTileInWord(At(3, 1), {}));
  // An ignored tile counts as filled. RAM lacks R and A; with R ignored only A is missing, so A
  // becomes the last one.
  EXPECT_TRUE(board.IsLastTileInWord(At(3, 1), {&At(3, 0)}));
  const Word& ram = *Level().GetWord(At(3, 0), WordDirection::Down);
  // This overload looks at the given word alone: RAM still lacks A, so R is not its last tile,
  // although STAR made the same tile true above.
  EXPECT_FALSE(board.IsLastTileInWord(ram, At(3, 0), {}));
}

}  // namespace
}  // namespace cw
