// Hints from the crosswords in progress: the pattern of a word with one more letter given away,
// the words that cannot be hints, the order of the crosswords tried.
#include <gtest/gtest.h>

#include <deque>
#include <map>

#include "board/BoardTestSupport.h"
#include "board/hints/HintsHandler.h"

namespace cw {
namespace {

// Answers the ranges' lowest values unless told otherwise, in order.
class ScriptedRandom : public IRandom {
 public:
  std::deque<int> picks;
  double Value() override { return 0.0; }
  int Range(int minInclusive, int maxExclusive) override {
    if (picks.empty() || maxExclusive <= minInclusive) return minInclusive;
    const int pick = picks.front();
    picks.pop_front();
    return std::clamp(pick, minInclusive, maxExclusive - 1);
  }
};

class HintsHandlerTest : public ::testing::Test {
 protected:
  std::shared_ptr<GameLevelData> Game(const std::vector<std::string>& rows, const std::string& id) {
    auto game = test::MakeGame(rows, id);
    game->BuildTiles();
    games[id] = game;
    return game;
  }
  HintsHandler Handler() {
    return HintsHandler(
        {[this](CrosswordType type) { return type == CrosswordType::Classic ? classic : mini; },
         [this](const std::string& id) { return games.count(id) ? games[id] : nullptr; }},
        random);
  }
  void Type(GameLevelData& game, int x, int y) {
    Tile* tile = game.GetTile(x, y);
    tile->SetLetterInput(tile->CorrectLetter());
  }

  std::map<std::string, std::shared_ptr<GameLevelData>> games;
  std::vector<std::string> classic;
  std::vector<std::string> mini;
  ScriptedRandom random;
};

TEST_F(HintsHandlerTest, APatternShowsTheCorrectLettersAndOneMore) {
  auto game = Game({"CRANE"}, "five");
  game->C = "animals";
  Type(*game, 0, 0);
  Type(*game, 3, 0);
  game->GetTile(1, 0)->SetLetterInput("X");  // a wrong letter is no help: "_"
  mini = {"five"};
  random.picks = {0, 1};  // the word, the second open position
  const auto hint = Handler().GetRandomHint();
  ASSERT_TRUE(hint);
  EXPECT_EQ(hint->Word, "C_AN_");
  EXPECT_EQ(hint->Clue, "clue CRANE");
  EXPECT_EQ(hint->GameId, "five");
  EXPECT_EQ(hint->GameCategory, game->GetLocalizedCategory(false));
}

TEST_F(HintsHandlerTest, AWordWithOneOpenLetterIsNoHintAndTheNextCrosswordIsTried) {
  auto almost = Game({"CRANE"}, "almost");
  for (int x = 0; x < 4; ++x) Type(*almost, x, 0);
  auto solved = Game({"OWL"}, "solved");
  for (int x = 0; x < 3; ++x) Type(*solved, x, 0);
  Game({"BAT"}, "fresh");
  classic = {"almost", "solved"};
  mini = {"fresh", "missing"};
  // Classic ids come first; with no shuffling the three are tried in that order.
  random.picks = {3, 2, 1};
  const auto hint = Handler().GetRandomHint();
  ASSERT_TRUE(hint);
  EXPECT_EQ(hint->GameId, "fresh");
  EXPECT_EQ(hint->Word, "B__");

  EXPECT_FALSE(Handler().HintFor(*almost, "almost"));
  EXPECT_FALSE(Handler().HintFor(*solved, "solved"));
  classic = {"almost", "solved"};
  mini = {"missing"};
  EXPECT_FALSE(Handler().GetRandomHint()) << "no crossword gives a hint";
}

}  // namespace
}  // namespace cw
