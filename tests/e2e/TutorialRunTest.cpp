// The new player's tutorial in the built game, from a fresh data directory: the home points at
// today's Classic (nothing else takes a tap), the first Classic demonstrates the word arrows and
// the clue bar with the level timer stopped, the fifth distinct word introduces the boosters, the
// home then points at the Mini, and once the Mini is open the tutorial is over for good.
#include <gtest/gtest.h>

#include "e2e/E2ESupport.h"
#include "support/TestSupport.h"

namespace cw {
namespace {

using test::ReadAll;
using test::RunGame;

std::string Args(const test::TempDir& dir) {
  return "--headless --debug --data-dir '" + (dir.Path() / "data").string() + "' --now 2026-12-24T09:00 --script ";
}

TEST(TutorialRunTest, ANewPlayerIsLedFromTheClassicThroughTheBoostersToTheMini) {
  test::TempDir dir;
  auto play = test::WriteFile(dir.Path() / "play.txt",
                              "wait 2\n"
                              "expect-node Tutorial/Dim\n"
                              "expect-node TutorialHand\n"
                              "expect-text TutorialText today's Classic\n"
                              "tap TodayMini\n"  // dimmed: only the Classic takes a tap
                              "wait 0.5\n"
                              "expect-state Main\n"
                              "tap TodayClassic\n"
                              "wait 1.5\n"
                              "expect-state Game\n"
                              "expect-no-node TutorialHand\n"
                              "expect-text TutorialText arrows\n"
                              "expect-node TutorialNext\n"
                              "wait 2\n"
                              "expect-text GameTimer 00:00\n"  // the timer waits for the player
                              "tap-xy 270 420\n"  // a tap anywhere goes on
                              "wait 1\n"
                              "expect-text TutorialText clue\n"
                              "expect-no-node PreviousWord\n"
                              "tap TutorialNext\n"
                              "wait 1\n"
                              "expect-no-node Tutorial/Dim\n"
                              "expect-no-node TutorialNext\n"
                              "expect-node PreviousWord\n"
                              "expect-stored first_experience_classic_game_completed true\n"
                              "tap NextWord\nwait 0.3\ntap NextWord\nwait 0.3\ntap NextWord\nwait 0.3\n"
                              "tap NextWord\n"  // the fifth distinct word of the crossword
                              "wait 1\n"
                              "expect-node TutorialArrow\n"
                              "expect-text TutorialText Boosters\n"
                              "expect-stored first_experience_boosters_completed true\n"
                              "tap-xy 270 500\n"
                              "wait 1\n"
                              "expect-no-node Tutorial/Dim\n"
                              "expect-no-node TutorialArrow\n"
                              "tap GameHome\n"
                              "wait 2\n"
                              "expect-node TutorialHand\n"
                              "expect-text TutorialText Mini\n"
                              "tap TodayMini\n"
                              "wait 1.5\n"
                              "expect-state Game\n"
                              "expect-no-node Tutorial/Dim\n"
                              "expect-stored first_experience_mini_game_completed true\n"
                              "tap GameHome\n"
                              "wait 2\n"
                              "expect-no-node Tutorial/Dim\n"
                              "expect-no-node TutorialHand\n"
                              "quit\n");
  const std::string args = Args(dir) + "'" + play.string() + "'";
  ASSERT_EQ(RunGame(args, dir.Path() / "log.txt", test::Tutorial::Show), 0) << ReadAll(dir.Path() / "log.txt");
  // Each step is counted once, in the order shown.
  const std::string events = ReadAll(dir.Path() / "data" / "analytics.jsonl");
  std::size_t at = 0;
  for (const char* step : {"tutorial_classic_welcome", "tutorial_classic_arrows", "tutorial_classic_clues",
                           "tutorial_classic_boosters", "tutorial_mini_welcome"}) {
    SCOPED_TRACE(step);
    const std::string needle = std::string(R"("step_id":")") + step + "\"";
    const std::size_t found = events.find(needle, at);
    ASSERT_NE(found, std::string::npos);
    EXPECT_EQ(events.find(needle, found + 1), std::string::npos) << "sent twice";
    at = found;
  }

  // A later start goes straight to the home's usual sequence.
  auto again = test::WriteFile(dir.Path() / "again.txt", "wait 2\nexpect-no-node Tutorial/Dim\ntap TodayMini\nwait 1\nexpect-state Game\nquit\n");
  EXPECT_EQ(RunGame(Args(dir) + "'" + again.string() + "'", dir.Path() / "again.log", test::Tutorial::Show), 0)
      << ReadAll(dir.Path() / "again.log");
}

// A player who finds the boosters alone is never introduced to them.
TEST(TutorialRunTest, ABoosterUsedFirstMeansTheBoosterStepNeverShows) {
  test::TempDir dir;
  auto play = test::WriteFile(dir.Path() / "play.txt",
                              "wait 2\n"
                              "tap TodayClassic\n"
                              "wait 1.5\n"
                              "tap TutorialNext\n"
                              "wait 1\n"
                              "tap TutorialNext\n"
                              "wait 1\n"
                              "tap BoosterAddLetters\n"  // the one unit a new player holds
                              "wait 2\n"
                              "expect-stored first_experience_boosters_completed true\n"
                              "tap NextWord\nwait 0.3\ntap NextWord\nwait 0.3\ntap NextWord\nwait 0.3\n"
                              "tap NextWord\nwait 0.3\ntap NextWord\nwait 1\n"
                              "expect-no-node TutorialArrow\n"
                              "expect-no-node Tutorial/Dim\n"
                              "quit\n");
  ASSERT_EQ(RunGame(Args(dir) + "'" + play.string() + "'", dir.Path() / "log.txt", test::Tutorial::Show), 0)
      << ReadAll(dir.Path() / "log.txt");
  EXPECT_EQ(ReadAll(dir.Path() / "data" / "analytics.jsonl").find("tutorial_classic_boosters"), std::string::npos);
}

// A Mini opened first (here from a file, as a notification could) ends the Mini part: the home
// then points at the Classic, and nothing of the home's pointer stays over the crossword.
TEST(TutorialRunTest, AMiniOpenedFirstLeavesTheClassicToPointAt) {
  test::TempDir dir;
  auto play = test::WriteFile(dir.Path() / "play.txt",
                              "wait 3\n"
                              "expect-state Game\n"
                              "expect-no-node Tutorial/Dim\n"
                              "expect-no-node TutorialHand\n"
                              "expect-stored first_experience_mini_game_completed true\n"
                              "expect-stored first_experience_classic_game_completed false\n"
                              "tap GameHome\n"
                              "wait 2\n"
                              "expect-node TutorialHand\n"
                              "expect-text TutorialText today's Classic\n"
                              "quit\n");
  const std::string file = std::string(CW_TEST_DATA_DIR) + "/formats/mini.ipuz";
  ASSERT_EQ(RunGame(Args(dir) + "'" + play.string() + "' '" + file + "'", dir.Path() / "log.txt", test::Tutorial::Show),
            0)
      << ReadAll(dir.Path() / "log.txt");
  EXPECT_NE(ReadAll(dir.Path() / "data" / "companion-milestones.jsonl").find(R"("milestone":"tutorial_completed")"),
            std::string::npos)
      << "the companion app hears of it";
}

// The back key in the middle of the first Classic's demonstration: the home points at the Mini,
// which takes a tap, and nothing of the demonstration goes on over the home.
TEST(TutorialRunTest, TheBackKeyDuringADemonstrationLeadsToTheMiniPointer) {
  test::TempDir dir;
  auto play = test::WriteFile(dir.Path() / "play.txt",
                              "wait 2\n"
                              "tap TodayClassic\n"
                              "wait 1.5\n"
                              "expect-node TutorialNext\n"
                              "key ESCAPE\n"
                              "wait 3\n"  // longer than a demonstration's press
                              "expect-state Main\n"
                              "expect-no-node TutorialNext\n"
                              "expect-text TutorialText Mini\n"
                              "tap TodayMini\n"
                              "wait 1.5\n"
                              "expect-state Game\n"
                              "expect-no-node Tutorial/Dim\n"
                              "quit\n");
  ASSERT_EQ(RunGame(Args(dir) + "'" + play.string() + "'", dir.Path() / "log.txt", test::Tutorial::Show), 0)
      << ReadAll(dir.Path() / "log.txt");
}

TEST(TutorialRunTest, SkipTutorialMarksEveryStepDone) {
  test::TempDir dir;
  auto play = test::WriteFile(dir.Path() / "play.txt",
                              "wait 2\n"
                              "expect-no-node Tutorial/Dim\n"
                              "expect-stored first_experience_classic_game_completed true\n"
                              "expect-stored first_experience_mini_game_completed true\n"
                              "expect-stored first_experience_boosters_completed true\n"
                              "tap TodayClassic\n"
                              "wait 1.5\n"
                              "expect-state Game\n"
                              "expect-no-node TutorialNext\n"
                              "quit\n");
  ASSERT_EQ(RunGame(Args(dir) + "'" + play.string() + "'", dir.Path() / "log.txt"), 0) << ReadAll(dir.Path() / "log.txt");
}

// A store an older build wrote (crosswords won, and the Classic flag that build set on the first
// Classic won) belongs to a player past the tutorial: it never shows, and the day's gifts, which
// wait for a first Classic won, still come to a player who won one.
TEST(TutorialRunTest, APlayerFromAnOlderBuildIsPastTheTutorial) {
  struct Case {
    const char* stored;
    const char* classicWon;
  };
  for (const Case& c : {Case{"--set levels_completed=4 --set first_experience_classic_game_completed=true", "true"},
                        Case{"--set levels_completed=1", "false"}}) {
    test::TempDir dir;
    auto play = test::WriteFile(dir.Path() / "play.txt",
                                std::string("wait 2\n"
                                            "expect-no-node Tutorial/Dim\n"
                                            "expect-stored first_experience_mini_game_completed true\n"
                                            "expect-stored first_classic_game_won ") +
                                    c.classicWon + "\nquit\n");
    ASSERT_EQ(RunGame(std::string(c.stored) + " " + Args(dir) + "'" + play.string() + "'", dir.Path() / "log.txt",
                      test::Tutorial::Show),
              0)
        << c.stored << "\n" << ReadAll(dir.Path() / "log.txt");
  }
}

// A crossword solved while the booster step is up (the desktop's keys still type under the dim)
// ends the step: nothing of it covers the game-won screen or the solved board.
TEST(TutorialRunTest, SolvingTheClassicEndsTheBoosterStep) {
  test::TempDir dir;
  auto play = test::WriteFile(dir.Path() / "play.txt",
                              "wait 2.5\ntap TodayClassic\nwait 2\ntap TutorialNext\nwait 1\ntap TutorialNext\nwait 1\n"
                              "answer-all\nwait 1.5\nexpect-state GameWon\nexpect-no-node TutorialArrow\n"
                              "expect-no-node Tutorial/Dim\nwait 7\nexpect-no-node TutorialArrow\nquit\n");
  ASSERT_EQ(RunGame(Args(dir) + "'" + play.string() + "'", dir.Path() / "log.txt", test::Tutorial::Show), 0)
      << ReadAll(dir.Path() / "log.txt");
}

}  // namespace
}  // namespace cw
