// The debug actions a play script reaches with --debug ("debug NAME ARGS"): the in-level features
// set off at once, a hint printed, the tutorial reset and completed; without --debug, or with a
// name that does not exist, the script stops with the reason.
#include <gtest/gtest.h>

#include "e2e/E2ESupport.h"
#include "support/TestSupport.h"

namespace cw {
namespace {

using test::ReadAll;
using test::RunGame;

std::string Args(const test::TempDir& dir) {
  return "--headless --data-dir '" + (dir.Path() / "data").string() + "' --now 2026-12-24T09:00 ";
}

TEST(DebugActionsRunTest, AScriptSetsOffTheFeaturesAndResetsTheTutorial) {
  test::TempDir dir;
  auto play = test::WriteFile(dir.Path() / "play.txt",
                              "wait 2\n"
                              "tap TodayMini\n"
                              "wait 1.5\n"
                              "debug hint\n"  // before any letter: every word has two open
                              "debug frenzy-burst 3\n"
                              "wait 2\n"
                              "expect-filled 3\n"
                              "debug free-booster-offer\n"
                              "wait 1\n"
                              "expect-node FreeBoosterAccept\n"
                              "tap FreeBoosterDecline\n"
                              "wait 1\n"
                              "debug special-word\n"
                              "wait 4\n"
                              "expect-node SpecialWordCollect\n"
                              "tap SpecialWordCollect\n"
                              "wait 3\n"
                              "debug tutorial-reset\n"
                              "tap GameHome\n"
                              "wait 2\n"
                              "expect-node TutorialHand\n"
                              "expect-stored first_experience_classic_game_completed false\n"
                              "debug tutorial-complete\n"
                              "wait 0.5\n"
                              "expect-stored first_experience_mini_game_completed true\n"
                              "quit\n");
  ASSERT_EQ(RunGame("--debug " + Args(dir) + "--script '" + play.string() + "'", dir.Path() / "log.txt"), 0)
      << ReadAll(dir.Path() / "log.txt");
  const std::string log = ReadAll(dir.Path() / "log.txt");
  EXPECT_NE(log.find("debug frenzy-burst: bursting 3 letters"), std::string::npos);
  // A pattern of the Mini in progress: its letters and "_".
  EXPECT_NE(log.find("debug hint: "), std::string::npos);
  EXPECT_NE(log.find("in onboarding-1-mini"), std::string::npos) << log;
}

TEST(DebugActionsRunTest, WithoutDebugOrForAnUnknownNameTheScriptStops) {
  test::TempDir dir;
  auto hint = test::WriteFile(dir.Path() / "hint.txt", "wait 2\ndebug hint\nquit\n");
  EXPECT_NE(RunGame(Args(dir) + "--script '" + hint.string() + "'", dir.Path() / "1.log"), 0);
  EXPECT_NE(ReadAll(dir.Path() / "1.log").find("\"debug\" needs --debug"), std::string::npos)
      << ReadAll(dir.Path() / "1.log");
  auto unknown = test::WriteFile(dir.Path() / "unknown.txt", "wait 2\ndebug make-coffee\nquit\n");
  EXPECT_NE(RunGame("--debug " + Args(dir) + "--script '" + unknown.string() + "'", dir.Path() / "2.log"), 0);
  const std::string log = ReadAll(dir.Path() / "2.log");
  EXPECT_NE(log.find("no debug action \"make-coffee\""), std::string::npos) << log;
  EXPECT_NE(log.find("tutorial-reset: "), std::string::npos) << "the known ones are listed";
}

}  // namespace
}  // namespace cw
