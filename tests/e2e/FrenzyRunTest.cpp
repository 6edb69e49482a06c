// The in-level features in the built game, from a fresh data directory: the hidden-words table
// of a remote-config file bursts letters on the configured found words (the first burst
// explained once), a special word pays its coins (plain and multiplied by an advertisement), and
// a player who stays idle on a grid filled far enough is offered a free booster and takes it.
#include <gtest/gtest.h>

#include "e2e/E2ESupport.h"
#include "support/TestSupport.h"

namespace cw {
namespace {

using test::ReadAll;
using test::RunGame;

std::string Args(const test::TempDir& dir, const std::filesystem::path& remote) {
  return "--headless --debug --data-dir '" + (dir.Path() / "data").string() +
         "' --now 2026-12-24T09:00 --remote-config 'file://" + remote.string() + "' --script ";
}

// A burst of 3 letters on the first word found, of 2 on the third; three special words, so in
// the Mini's ten words one at every second correct word.
constexpr const char* kBurstsConfig = R"({
  "hidden_words": "{\"hiddenWordsClassic\":[{\"levels\":[0,5],\"words\":[{\"word\":1,\"letters\":3},{\"word\":3,\"letters\":2}]}],\"hiddenWordsMini\":[{\"levels\":[0,5],\"words\":[{\"word\":1,\"letters\":3},{\"word\":3,\"letters\":2}]}]}",
  "special_words": "{\"active\":true,\"number_of_words_setting\":[{\"words\":[0,400],\"special_words\":3}],\"reward_coins\":20,\"reward_multiplier\":3,\"interstitial_start_level\":50}",
  "coins_start": "200", "rewarded_ad_seconds": "2"
})";

TEST(FrenzyRunTest, CompletedWordsSetOffTheConfiguredBurstsAndSpecialWordsPayCoins) {
  test::TempDir dir;
  auto remote = test::WriteFile(dir.Path() / "remote.json", kBurstsConfig);
  auto play = test::WriteFile(dir.Path() / "play.txt",
                              "wait 2\n"
                              "tap TodayMini\n"
                              "wait 1.5\n"
                              "answer\n"  // CARE, the first word: three letters fly in
                              "wait 2\n"
                              "expect-node HiddenWordsContinue\n"  // the first burst is explained
                              "tap HiddenWordsContinue\n"
                              "wait 1\n"
                              "expect-filled 7\n"
                              "answer\n"  // the second correct word is a special word
                              "wait 3\n"
                              "expect-node SpecialWordCollect\n"
                              "tap SpecialWordCollect\n"
                              "wait 3\n"
                              "expect-no-node SpecialWordCollect\n"
                              "expect-text CoinsCounter 220\n"
                              "answer\n"  // the third word found: two letters
                              "wait 2\n"
                              "expect-no-node HiddenWordsContinue\n"  // explained once only
                              "expect-filled 16\n"
                              "answer-all\n"
                              "wait 4\n"
                              "expect-node SpecialWordCollectDouble\n"
                              "tap SpecialWordCollectDouble\n"  // an advertisement watched to the end
                              "wait 0.5\n"
                              "expect-node AdRewarded\n"
                              "wait 2.5\n"
                              "tap AdClose\n"
                              "wait 3\n"
                              "expect-text CoinsCounter 280\n"
                              "wait 8\n"  // the won crossword's sequence comes after the reward popup
                              "expect-text CoinsCounter 300\n"  // and 20 for the won crossword
                              "expect-state Game\n"  // each reward popup showed once
                              "quit\n");
  ASSERT_EQ(RunGame(Args(dir, remote) + "'" + play.string() + "'", dir.Path() / "log.txt"), 0)
      << ReadAll(dir.Path() / "log.txt");
}

constexpr const char* kFreeBoosterConfig = R"({
  "free_booster_when_stuck": "{\"enabled\":true,\"booster\":\"add_letters\",\"minLevel\":3,\"gridCompletionPercentage\":0.3,\"maxPerGrid\":1,\"delay\":[5,10]}",
  "rewarded_ad_seconds": "2", "add_letters_booster_count_mini": "3"
})";

TEST(FrenzyRunTest, AnIdlePlayerOnAFilledGridIsOfferedAFreeBoosterAndTakesIt) {
  test::TempDir dir;
  auto remote = test::WriteFile(dir.Path() / "remote.json", kFreeBoosterConfig);
  auto play = test::WriteFile(dir.Path() / "play.txt",
                              "wait 2\n"
                              "tap TodayMini\n"
                              "wait 1.5\n"
                              "answer\n"
                              "answer\n"  // 9 of 21 tiles: past 30 %
                              "wait 4\n"
                              "expect-no-node FreeBoosterAccept\n"
                              "tap NextWord\n"  // a selection starts the countdown over
                              "wait 4\n"
                              "expect-no-node FreeBoosterAccept\n"
                              "wait 1.5\n"
                              "expect-node FreeBoosterAccept\n"
                              "expect-text FreeBooster/Content/Card/Description 3\n"
                              "tap FreeBoosterAccept\n"
                              "wait 0.5\n"
                              "expect-node AdRewarded\n"
                              "wait 2.5\n"
                              "tap AdClose\n"
                              "wait 2\n"
                              "expect-no-node FreeBoosterAccept\n"
                              "expect-filled 12\n"  // three letters added for free
                              "expect-text BoosterAddLetters/Counter 1\n"
                              "wait 30\n"
                              "expect-no-node FreeBoosterAccept\n"  // one accepted offer per crossword
                              "quit\n");
  // Two crosswords won: the player's level number is 3, the offer's first.
  ASSERT_EQ(RunGame("--set levels_completed=2 " + Args(dir, remote) + "'" + play.string() + "'", dir.Path() / "log.txt"),
            0)
      << ReadAll(dir.Path() / "log.txt");
}

TEST(FrenzyRunTest, BelowTheOffersLevelAnIdlePlayerIsOfferedNothing) {
  test::TempDir dir;
  auto remote = test::WriteFile(dir.Path() / "remote.json", kFreeBoosterConfig);
  auto play = test::WriteFile(dir.Path() / "play.txt",
                              "wait 2\ntap TodayMini\nwait 1.5\nanswer\nanswer\nwait 12\n"
                              "expect-no-node FreeBoosterAccept\n"
                              "debug free-booster-state\n"
                              "quit\n");
  ASSERT_EQ(RunGame("--set levels_completed=1 " + Args(dir, remote) + "'" + play.string() + "'", dir.Path() / "log.txt"),
            0)
      << ReadAll(dir.Path() / "log.txt");
  EXPECT_NE(ReadAll(dir.Path() / "log.txt").find("debug free-booster-state: not active"), std::string::npos);
}

// Bursts of a quarter of the open tiles once 8 and then 14 of the Mini's 21 tiles are correct; no
// hidden-words table, so letter frenzy decides every word.
constexpr const char* kThresholdsConfig = R"({
  "frenzy_data": "{\"frenzyMini\":{\"disableCompletionRate\":0.9,\"percentageFillFrenzy\":0.25,\"baseFrenzyTriggers\":[8,14]}}"
})";

TEST(FrenzyRunTest, CompletedWordsSetOffALetterBurstAtEachThresholdOfCorrectTiles) {
  test::TempDir dir;
  auto remote = test::WriteFile(dir.Path() / "remote.json", kThresholdsConfig);
  auto play = test::WriteFile(dir.Path() / "play.txt",
                              "wait 2\n"
                              "tap TodayMini\n"
                              "wait 1.5\n"
                              "answer\n"  // 4 correct: below the first threshold
                              "wait 2\n"
                              "debug frenzy-state\n"
                              "answer\n"  // 9 correct: a burst of 3
                              "wait 2\n"
                              "expect-filled 12\n"
                              "debug frenzy-state\n"
                              "answer\n"  // past 14: a burst of one more
                              "wait 2\n"
                              "debug frenzy-state\n"
                              "answer\n"  // no threshold left
                              "wait 2\n"
                              "debug frenzy-state\n"
                              "quit\n");
  ASSERT_EQ(RunGame(Args(dir, remote) + "'" + play.string() + "'", dir.Path() / "log.txt"), 0)
      << ReadAll(dir.Path() / "log.txt");
  // The correct tiles at the last base burst, after each word.
  const std::string log = ReadAll(dir.Path() / "log.txt");
  const std::string marker = "debug frenzy-state: last base trigger ";
  std::vector<int> triggers;
  for (std::size_t at = log.find(marker); at != std::string::npos; at = log.find(marker, at + 1))
    triggers.push_back(std::stoi(log.substr(at + marker.size())));
  ASSERT_EQ(triggers.size(), 4u) << log;
  EXPECT_EQ(triggers[0], 0) << "4 correct tiles: below the first threshold";
  EXPECT_EQ(triggers[1], 9);
  EXPECT_GE(triggers[2], 14) << "the second threshold";
  EXPECT_EQ(triggers[3], triggers[2]) << "every threshold consumed";
}

TEST(FrenzyRunTest, PlayersWhoMayChooseGetTheTutorialAndTheirChoiceIsKept) {
  test::TempDir dir;
  auto remote = test::WriteFile(
      dir.Path() / "remote.json",
      R"({"hidden_words": "{\"hiddenWordsMini\":[{\"levels\":[0,5],\"words\":[{\"word\":1,\"letters\":3}]}]}",
          "frenzy_data": "{\"enableNewSystem\":true,\"enablePlayerFrenzySettings\":true}"})");
  auto play = test::WriteFile(dir.Path() / "play.txt",
                              "wait 2\n"
                              "tap TodayMini\n"
                              "wait 1.5\n"
                              "answer\n"
                              "wait 2\n"
                              "expect-node FrenzyTutorialOk\n"
                              "expect-no-node HiddenWordsContinue\n"
                              "tap LetterBurstChoose\n"
                              "wait 1\n"
                              "expect-node LetterBurstRegular/Selected\n"
                              "tap LetterBurstDisabled\n"
                              "wait 0.5\n"
                              "expect-node LetterBurstDisabled/Selected\n"
                              "expect-no-node LetterBurstRegular/Selected\n"
                              "tap LetterBurstClose\n"
                              "wait 1\n"
                              "expect-state Game\n"
                              "expect-stored frenzy_settings 2\n"
                              "quit\n");
  ASSERT_EQ(RunGame(Args(dir, remote) + "'" + play.string() + "'", dir.Path() / "log.txt"), 0)
      << ReadAll(dir.Path() / "log.txt");
  EXPECT_NE(ReadAll(dir.Path() / "data" / "analytics.jsonl").find(R"("selected_option":"disabled")"), std::string::npos);
}

}  // namespace
}  // namespace cw
