// Letter frenzy on a real board: the burst size, the base thresholds (one burst takes every
// threshold up to the count), the bonus bursts of a stuck player with their allowance, and the
// skip tracking (time on a word, wrongly filled words, pauses, the game screen shown).
#include <gtest/gtest.h>

#include "board/features/FeaturesFixture.h"

namespace cw {
namespace {

class LetterFrenzyHandlerTest : public test::FeaturesFixture {
 protected:
  void SetUp() override { Load(test::Block10()); }
  // The first `count` tiles, row by row, get their correct letter.
  void MakeCorrect(int count) {
    for (auto& tile : Level().Tiles) {
      tile->SetLetterInput(count-- > 0 ? tile->CorrectLetter() : "");
    }
  }
  // Fills the Across word of row `y` with a wrong letter at its end, through the keyboard.
  void FillWrong(int y) {
    Select(0, y, WordDirection::Across);
    std::string letters = Level().GetWord(At(0, y), WordDirection::Across)->word;
    letters.back() = letters.back() == 'Z' ? 'Y' : 'Z';
    Type(letters);
  }
};

struct BurstCase {
  const char* name;
  int correct;
  int lbftBefore;
  FrenzySettings choice;
  const char* rules;
  int letters;
  int lbftAfter;
};

constexpr const char* kThresholds =
    R"({"disableCompletionRate":0.9,"percentageFillFrenzy":0.1,"baseFrenzyTriggers":[20,40,60]})";

TEST_F(LetterFrenzyHandlerTest, BaseBurstsFollowTheThresholdsAndTheUnsolvedShare) {
  const BurstCase cases[] = {
      {"first threshold passed", 30, 0, FrenzySettings::Regular, kThresholds, 7, 30},
      {"next threshold not reached yet", 35, 30, FrenzySettings::Regular, kThresholds, 0, 30},
      {"one burst takes both thresholds", 45, 0, FrenzySettings::Regular, kThresholds, 5, 45},
      {"the count, not the threshold, is kept", 59, 45, FrenzySettings::Regular, kThresholds, 0, 45},
      {"past the completion rate", 92, 0, FrenzySettings::Regular, kThresholds, 0, 0},
      {"nothing to reveal uses nothing up", 95, 0, FrenzySettings::Regular,
       R"({"disableCompletionRate":1.0,"percentageFillFrenzy":0.1,"baseFrenzyTriggers":[20]})", 0, 0},
      {"reduced bursts have no base bursts", 30, 0, FrenzySettings::Reduced, kThresholds, 0, 0},
      {"a share written as 0.7 reveals seven of ten", 90, 0, FrenzySettings::Regular,
       R"({"disableCompletionRate":1.0,"percentageFillFrenzy":0.7,"baseFrenzyTriggers":[90]})", 7, 90},
      {"no thresholds, no base bursts", 50, 0, FrenzySettings::Regular,
       R"({"disableCompletionRate":1.0,"percentageFillFrenzy":0.5})", 0, 0},
  };
  for (const BurstCase& c : cases) {
    SCOPED_TRACE(c.name);
    Set(frenzyData, std::string(R"({"frenzyClassic":)") + c.rules + "}");
    frenzySettings.SetValue(c.choice);
    MakeCorrect(c.correct);
    Level().LBFT = c.lbftBefore;
    EXPECT_EQ(frenzy.GetLetterFrenzy(), c.letters);
    EXPECT_EQ(Level().LBFT, c.lbftAfter);
  }
}

TEST_F(LetterFrenzyHandlerTest, AMiniTakesTheMiniRules) {
  Load({"ABCDE", "FGHIJ", "KLMNO", "PQRST", "UVWXY"});
  Set(frenzyData, R"({"frenzyClassic":{"percentageFillFrenzy":0.1,"baseFrenzyTriggers":[1]},
                      "frenzyMini":{"percentageFillFrenzy":0.5,"baseFrenzyTriggers":[5]}})");
  MakeCorrect(5);
  EXPECT_EQ(frenzy.GetLetterFrenzy(), 10);
}

TEST_F(LetterFrenzyHandlerTest, BonusBurstsComeWithWrongWordsUpToTheAllowance) {
  // Skip counts [2, 4]: the first bonus needs 2 skipped words, every later one 4. 100 tiles give
  // 3 bonus bursts at one per 33 tiles, 2 at one per 50. Each wrong row keeps 9 correct tiles.
  for (int perLetters : {33, 50}) {
    SCOPED_TRACE(perLetters);
    Load(test::Block10());
    onGameScreenShowed.Invoke();
    Set(frenzyData, R"({"minTimeOnSkippedWords":1000,"frenzyClassic":{"disableCompletionRate":1.0,"percentageFillFrenzy":0.1,
                        "bonusFrenzyPerXLetters":)" + std::to_string(perLetters) + R"(,"bonusFrenzySkipTriggers":[2,4]}})");
    onGameLoaded.Invoke();
    FillWrong(0);
    EXPECT_EQ(frenzy.GetTotalSkippedWords(), 1);
    EXPECT_EQ(frenzy.GetLetterFrenzy(), 0);
    FillWrong(1);
    EXPECT_EQ(frenzy.GetLetterFrenzy(), 8) << "10 % of the 82 unsolved tiles";
    EXPECT_EQ(Level().BFC, 1);
    EXPECT_EQ(frenzy.GetTotalSkippedWords(), 0) << "counting starts afresh after a burst";

    for (int y = 2; y < 5; ++y) FillWrong(y);
    EXPECT_EQ(frenzy.GetLetterFrenzy(), 0) << "three of the four needed";
    FillWrong(5);
    EXPECT_EQ(frenzy.GetLetterFrenzy(), 4);
    EXPECT_EQ(Level().BFC, 2);

    for (int y = 6; y < 10; ++y) FillWrong(y);
    EXPECT_EQ(frenzy.GetLetterFrenzy(), perLetters == 33 ? 1 : 0) << "the last skip count repeats";
    EXPECT_EQ(Level().BFC, perLetters == 33 ? 3 : 2);
  }
}

TEST_F(LetterFrenzyHandlerTest, AWordNoLongerFilledLeavesTheWrongWords) {
  Set(frenzyData, R"({"minTimeOnSkippedWords":1000})");
  onGameLoaded.Invoke();
  FillWrong(3);
  EXPECT_EQ(frenzy.GetTotalSkippedWords(), 1);
  Select(9, 3, WordDirection::Across);
  Back();
  EXPECT_TRUE(At(9, 3).IsEmpty());
  EXPECT_EQ(frenzy.GetTotalSkippedWords(), 0);
}

TEST_F(LetterFrenzyHandlerTest, AWordLookedAtForLongAndLeftCountsAsSkippedWhileItHasAnEmptyTile) {
  Set(frenzyData, R"({"minTimeOnSkippedWords":15})");
  Select(0, 0, WordDirection::Across);
  onGameLoaded.Invoke();
  Advance(20.0);
  Select(0, 1, WordDirection::Across);
  EXPECT_EQ(frenzy.GetSkippedWords(), 1);

  // Row 1 for 10 s, 30 s paused in between, then 6 s more: 16 s in all counts; the pause does not.
  Advance(10.0);
  gamePaused.SetValue(true);
  Step();
  Advance(30.0);
  gamePaused.SetValue(false);
  Step();
  Advance(4.0);
  Select(0, 2, WordDirection::Across);
  EXPECT_EQ(frenzy.GetSkippedWords(), 1) << "14 s on row 1, below the minimum";
  Select(0, 1, WordDirection::Across);
  Advance(2.0);
  Select(0, 3, WordDirection::Across);
  EXPECT_EQ(frenzy.GetSkippedWords(), 2) << "back on row 1 for 2 s more";

  // A word that is filled in no longer counts, wrong or right.
  Select(0, 0, WordDirection::Across);
  Type(Level().GetWord(At(0, 0), WordDirection::Across)->word);
  EXPECT_EQ(frenzy.GetSkippedWords(), 1);

  onGameScreenShowed.Invoke();
  EXPECT_EQ(frenzy.GetTotalSkippedWords(), 0);
  Advance(20.0);
  Select(0, 5, WordDirection::Across);
  EXPECT_EQ(frenzy.GetSkippedWords(), 0) << "no tracking until the next load";
}

TEST_F(LetterFrenzyHandlerTest, FinishingWordsAndThePlayersChoiceFollowTheNewerRules) {
  struct Case {
    const char* json;
    bool canFinish;
    bool choice;
  } cases[] = {
      {R"({"enableNewSystem":false,"enableFinishWord":false,"enablePlayerFrenzySettings":true})", true, false},
      {R"({"enableNewSystem":true,"enableFinishWord":false,"enablePlayerFrenzySettings":true})", false, true},
      {R"({"enableNewSystem":true,"enableFinishWord":true,"enablePlayerFrenzySettings":false})", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    Set(frenzyData, c.json);
    EXPECT_EQ(frenzy.CanFinishWord(), c.canFinish);
    EXPECT_EQ(frenzy.IsLetterFrenzySettingsEnabled(), c.choice);
  }
}

}  // namespace
}  // namespace cw
