// Hidden and special words on a real board: the band table (in order, overlapping and backwards
// bands), the hidden-word burst for the found-word count, the hand-over to letter frenzy, the
// player's choice, the first-burst explanation, the special-word thresholds and their
// celebration with the reward popup.
#include <gtest/gtest.h>

#include "board/AnimatedTileView.h"
#include "board/features/FeaturesFixture.h"

namespace cw {
namespace {

// Across: 1 CAT, 4 ORE, 5 WEB; Down: 1 COW, 2 ARE, 3 TEB (nine tiles, six words).
const std::vector<std::string> kThree = {"CAT", "ORE", "WEB"};

// Most tests play Block10, a 10 by 10 board on which one answered row is 10 correct tiles, so
// expected totals read as rows plus burst letters. The special-word tests load kThree instead,
// where a single answer can complete several words at once.
class HiddenWordsHandlerTest : public test::FeaturesFixture {
 protected:
  void SetUp() override {
    Load(test::Block10());
    // With explored already true, no burst stops for the first-burst explanation. The tests about
    // that explanation set it back to false before they answer a row.
    explored.SetValue(true);
  }
  // Completes the Across word of row `y` as its last letter typed would (a burst may already
  // have revealed some of its tiles).
  void AnswerRow(int y) {
    for (int x = 0; x < 10; ++x) At(x, y).SetLetterInput(At(x, y).CorrectLetter());
    Select(9, y, WordDirection::Across);
    // Only the entry at column 9 is reported to the board, so a row counts as one answer, not ten.
    board.TileInputEntered(At(9, y), WordDirection::Across);
  }
  // Lets every burst land and the delayed steps run.
  void Settle() { StepFor(3.0); }
};

// A result of 0 and a result of -1 differ: 0 means a band covers the player but lists nothing for
// that word (5 levels, word 4), while -1 means no usable band covers the player. Both ends of a
// band belong to it, so 10 still gets 2 letters from the first usable band, 11 gets 7 from the
// next, and 31 falls just past [8..30].
TEST(HiddenWordBandsTest, TheFirstBandCoveringThePlayerDecides) {
  const auto band = [](std::vector<int> levels, std::vector<HiddenWordIndex> words) {
    return HiddenWord{std::move(levels), std::move(words)};
  };
  const std::vector<HiddenWord> table = {
      band({}, {{1, 9}}),                    // no levels: skipped
      band({1, 5, 10}, {{3, 2}, {6, 4}}),    // 1..10, the 5 is not read
      band({20, 11}, {{3, 7}}),              // written backwards: 11..20
      band({8, 30}, {{3, 5}}),               // overlaps both: only 21..30 reach it
      band({40, 50}, {}),                    // no words: skipped
  };
  struct Case {
    int levels;
    int found;
    int letters;
  } cases[] = {{5, 3, 2}, {5, 6, 4}, {5, 4, 0}, {10, 3, 2}, {11, 3, 7}, {15, 3, 7},
               {25, 3, 5}, {31, 3, -1}, {45, 1, -1}, {0, 1, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.levels) + " levels, word " + std::to_string(c.found));
    EXPECT_EQ(HiddenWordLetters(table, c.levels, c.found), c.letters);
  }
  const std::vector<std::string> notes = DescribeBands(table);
  // The exact size matters twice: it guards the indexing below, and it shows that band 2 gets no
  // note for its unread middle level and that band 4 gets a single note although it overlaps two
  // earlier bands. The notes number bands from 1.
  ASSERT_EQ(notes.size(), 4u);
  EXPECT_NE(notes[0].find("band 1 has no levels"), std::string::npos);
  EXPECT_NE(notes[1].find("band 3 is written backwards and is read as [11..20]"), std::string::npos) << notes[1];
  EXPECT_NE(notes[2].find("band 4 [8..30] overlaps an earlier band [1..10]"), std::string::npos) << notes[2];
  EXPECT_NE(notes[3].find("band 5 has no levels or no words"), std::string::npos);
  // Bands that merely touch, 1..10 and 11..20, share no level and are not reported.
  EXPECT_TRUE(DescribeBands({band({1, 10}, {{1, 1}}), band({11, 20}, {{1, 1}})}).empty());
}

// The step is the word count divided by the special words plus one, rounded down before it is
// multiplied: 20 / 4 = 5 gives 5, 10, 15, and 7 / 4 = 1 gives 1, 2, 3. With 3 words the step is 0,
// so there are no thresholds. 100 words lie beyond every row and take the last one: 100 / 2 = 50.
TEST(SpecialWordThresholdsTest, TheCrosswordsWordsAreCutIntoEqualSteps) {
  SpecialWordsData data;
  data.number_of_words_setting = {{{0, 10}, 3}, {{11, 30}, 3}, {{31, 60}, 1}};
  struct Case {
    int words;
    std::vector<int> thresholds;
  } cases[] = {{20, {5, 10, 15}}, {7, {1, 2, 3}}, {40, {20}}, {100, {50}}, {3, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.words);
    EXPECT_EQ(data.GetWordIndexesForCrossword(c.words), c.thresholds);
  }
  EXPECT_TRUE(SpecialWordsData{}.GetWordIndexesForCrossword(20).empty()) << "no row, no special words";
}

TEST_F(HiddenWordsHandlerTest, TheTableGivesTheBurstOnTheConfiguredWordAndLetterFrenzyIsNotAsked) {
  Set(hiddenWords, R"({"hiddenWordsClassic":[{"levels":[1,10],"words":[{"word":3,"letters":2}]}]})");
  // Letter frenzy would burst on every word if it were asked.
  Set(frenzyData, R"({"frenzyClassic":{"disableCompletionRate":1.0,"percentageFillFrenzy":0.5,
                      "baseFrenzyTriggers":[1,2,3,4,5,6,7,8,9,10,20,30,40,50,60,70,80,90]}})");
  levelsCompleted.SetValue(5);
  AnswerRow(0);
  AnswerRow(1);
  Settle();
  EXPECT_EQ(Level().HF, 0);
  // Two rows and nothing more. Had the table's silence on words 1 and 2 passed the question on,
  // half of the unsolved tiles would have been revealed as well.
  EXPECT_EQ(CorrectTiles(), 20);
  AnswerRow(2);
  EXPECT_TRUE(processes.Contains(BoardManager::kAddLettersProcess));
  // Read while the burst is still pending, so growth after Settle must come from a check made once
  // the letters are down.
  const std::size_t foundBefore = Level().FW.size();
  Settle();
  EXPECT_EQ(Level().HF, 1);
  EXPECT_EQ(CorrectTiles(), 32) << "the third word and two more letters";
  EXPECT_GT(Level().FW.size(), foundBefore) << "the completion check ran after the letters landed";
  Level().UFWC = 4;
  EXPECT_EQ(hidden.GetFrenzyLetters(), 0) << "the fourth word: the table says none";
  // A base burst of letter frenzy stores the correct-tile count in LBFT, so 0 shows that none was
  // taken.
  EXPECT_EQ(Level().LBFT, 0) << "letter frenzy was never asked";
}

// 11 completed levels is one past the band, so the table's 2 letters do not apply. The 10 correct
// tiles reach the trigger at 10, LBFT keeps that count, and 9 letters land. HF counts this burst
// just as it counts one from the table.
TEST_F(HiddenWordsHandlerTest, APlayerOutsideEveryBandGetsLetterFrenzysBurst) {
  Set(hiddenWords, R"({"hiddenWordsClassic":[{"levels":[1,10],"words":[{"word":1,"letters":2}]}]})");
  Set(frenzyData, R"({"frenzyClassic":{"disableCompletionRate":1.0,"percentageFillFrenzy":0.1,"baseFrenzyTriggers":[10]}})");
  levelsCompleted.SetValue(11);
  AnswerRow(0);
  Settle();
  EXPECT_EQ(Level().HF, 1);
  EXPECT_EQ(Level().LBFT, 10);
  EXPECT_EQ(CorrectTiles(), 19) << "the word and 10 % of the 90 unsolved tiles";
}

TEST_F(HiddenWordsHandlerTest, ThePlayersChoiceCountsOnlyWhenTheConfigurationLetsThemChoose) {
  Set(hiddenWords, R"({"hiddenWordsClassic":[{"levels":[0,10],"words":[{"word":1,"letters":3}]}]})");
  Set(frenzyData, R"({"enableNewSystem":true,"enablePlayerFrenzySettings":true,
                      "frenzyClassic":{"disableCompletionRate":1.0,"percentageFillFrenzy":0.1,"bonusFrenzyPerXLetters":0}})");
  struct Case {
    FrenzySettings choice;
    bool choiceAllowed;
    int answer;   // CheckHiddenWordFrenzy
    int letters;  // GetFrenzyLetters
  } cases[] = {
      {FrenzySettings::Regular, true, 3, 3},
      {FrenzySettings::Reduced, true, -1, 0},   // the table is skipped; frenzy has no base bursts
      {FrenzySettings::Disabled, true, 3, 0},   // no burst at all
      {FrenzySettings::Disabled, false, 3, 3},  // a stale choice means nothing without the switch
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.choice));
    Set(frenzyData, std::string(R"({"enableNewSystem":true,"enablePlayerFrenzySettings":)") +
                        (c.choiceAllowed ? "true" : "false") + "}");
    frenzySettings.SetValue(c.choice);
    Level().UFWC = 1;
    // The two calls are checked apart because the choices act at different points: Reduced already
    // turns the table's answer into -1, while Disabled leaves it at 3 and only the final letter
    // count becomes 0.
    EXPECT_EQ(hidden.CheckHiddenWordFrenzy(), c.answer);
    EXPECT_EQ(hidden.GetFrenzyLetters(), c.letters);
  }
}

TEST_F(HiddenWordsHandlerTest, TheFirstBurstIsExplainedOnceAndThePlayGoesOnAfterIt) {
  Set(hiddenWords, R"({"hiddenWordsClassic":[{"levels":[0,10],"words":[{"word":1,"letters":1},{"word":2,"letters":1}]}]})");
  explored.SetValue(false);
  // Holds the continuation handed to the popup's listener, so the test decides when the player
  // closes the explanation.
  std::function<void()> explanationDone;
  int tutorials = 0;
  onShowExplanation.Subscribe(this, [&](std::function<void()> next) { explanationDone = std::move(next); });
  onShowFrenzyTutorial.Subscribe(this, [&](std::function<void()>) { ++tutorials; });
  AnswerRow(0);
  StepFor(0.7);  // the one letter lands after 0.4 s
  // The flag is set by the time the letter has landed, before the popup appears at about 0.9 s.
  // The two steps, 0.7 s and then 0.3 s, look just before and just after that moment.
  EXPECT_TRUE(explored.Value());
  EXPECT_FALSE(explanationDone) << "half a second after the landing";
  const std::size_t found = Level().FW.size();
  StepFor(0.3);
  ASSERT_TRUE(explanationDone);
  EXPECT_EQ(tutorials, 0) << "players without a choice get the plain explanation";
  EXPECT_EQ(Level().FW.size(), found) << "the completion check waits for the popup";
  explanationDone();
  EXPECT_GT(Level().FW.size(), found);

  // Cleared so that the last check can only see a new request, not the callback already used.
  explanationDone = nullptr;
  AnswerRow(1);
  Settle();
  // Proves that the second burst did happen; without it, the missing explanation would show
  // nothing.
  EXPECT_EQ(Level().HF, 2);
  EXPECT_FALSE(explanationDone) << "once per installation";
}

TEST_F(HiddenWordsHandlerTest, PlayersWhoMayChooseGetTheFrenzyTutorialAndNoListenerHoldsNothingUp) {
  Set(hiddenWords, R"({"hiddenWordsClassic":[{"levels":[0,10],"words":[{"word":1,"letters":1}]}]})");
  Set(frenzyData, R"({"enableNewSystem":true,"enablePlayerFrenzySettings":true})");
  explored.SetValue(false);
  AnswerRow(0);
  // Taken before the burst lands. Nothing subscribes to the tutorial event here, so no callback
  // can resume play, and the count must still grow.
  const std::size_t found = Level().FW.size();
  Settle();
  EXPECT_GT(Level().FW.size(), found) << "no tutorial popup is listening: play goes straight on";
}

TEST_F(HiddenWordsHandlerTest, EachSpecialWordThresholdIsCelebratedOnceWithItsRewardPopup) {
  Load(kThree);
  Set(specialWords, R"({"active":true,"number_of_words_setting":[{"words":[0,10],"special_words":2}],
                        "reward_coins":20,"reward_multiplier":3})");
  // Six words, two special words: at 2 and 4 correct words.
  Answer(0, 0, WordDirection::Across);
  Settle();
  EXPECT_EQ(rewardsOpened, 0);
  Answer(0, 1, WordDirection::Across);
  EXPECT_TRUE(processes.Contains(BoardManager::kShowSpecialWordProcess));
  EXPECT_EQ(Level().FW.size(), 2u) << "the completion check does not wait for the celebration";
  StepFor(0.5);
  // Tiles created minus tiles free are those in use: at least one for each letter of ORE. Once the
  // celebration ends the two counts must match again, or tiles were not returned to the pool.
  EXPECT_GE(board.AnimatedTilePool()->CreatedCount() - board.AnimatedTilePool()->FreeCount(), 3u)
      << "orange letters over the word";
  StepFor(2.5);
  EXPECT_FALSE(processes.Contains(BoardManager::kShowSpecialWordProcess));
  EXPECT_EQ(board.AnimatedTilePool()->CreatedCount(), board.AnimatedTilePool()->FreeCount());
  EXPECT_EQ(rewardsOpened, 1);
  EXPECT_EQ(Level().SF, 1);
  uiSystem.OnBack();

  // The count jumps from 2 to 6 and never equals the threshold 4, so a threshold has to count as
  // reached when it is passed. It still brings just one more reward, even though the same answer
  // completes the level.
  Answer(0, 2, WordDirection::Across);  // completes WEB and the three Down words: 6 correct
  Settle();
  EXPECT_EQ(rewardsOpened, 2);
  EXPECT_EQ(Level().SF, 2);
  EXPECT_EQ(levelCompleted, 1);
  uiSystem.OnBack();
}

// Five special words among six would put the thresholds at 1 to 5, so the very first answer would
// be celebrated if the feature were on.
TEST_F(HiddenWordsHandlerTest, NoSpecialWordsWhileTheFeatureIsOff) {
  Load(kThree);
  Set(specialWords, R"({"active":false,"number_of_words_setting":[{"words":[0,10],"special_words":5}]})");
  Answer(0, 0, WordDirection::Across);
  Settle();
  EXPECT_EQ(rewardsOpened, 0);
  EXPECT_EQ(Level().SF, 0);
}

}  // namespace
}  // namespace cw
