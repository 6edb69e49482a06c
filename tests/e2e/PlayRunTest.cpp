// Plays crosswords through the built game executable, headless: the whole road from the home
// screen through the keyboard to the solved banner, and a game killed mid-play.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <thread>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "e2e/E2ESupport.h"
#include "support/TestSupport.h"

// The environment of the test process, passed on to the spawned game so that it runs with the same
// variables as the tests.
extern char** environ;

namespace cw {
namespace {

using test::ReadAll;
using test::RunGame;

// The unnamed stream closes the file within its own statement, so the script is complete on disk
// when the path is returned.
std::filesystem::path WriteScript(const std::filesystem::path& dir, const std::string& name, const std::string& text) {
  std::filesystem::path path = dir / name;
  std::ofstream(path) << text;
  return path;
}

// Each test gets its own fixture and with it a new temporary folder. Runs within one test share
// the data folder below it, so a later run finds what an earlier one saved.
class PlayRunTest : public ::testing::Test {
 protected:
  // Adds --debug, which the answer commands need, and pins the date so that "today's" crosswords
  // are the same in each run.
  std::string Args(const std::filesystem::path& script) const {
    return "--headless --debug --script '" + script.string() + "' --data-dir '" + (dir.Path() / "data").string() +
           "' --now 2026-12-24T09:00";
  }
  test::TempDir dir;
};

TEST_F(PlayRunTest, TodaysClassicIsSolvedThroughTheKeyboardAndStaysSolved) {
  auto play = WriteScript(dir.Path(), "play.txt",
                          "wait 2\n"
                          "expect-state Main\n"
                          "tap TodayClassic\n"
                          "wait 1\n"
                          "expect-state Game\n"
                          "answer\n"
                          "expect-filled 3\n"
                          "answer-all\n"
                          "wait 0.5\n"
                          "expect-state Game\n"  // the game-won screen opens a second after the last letter
                          "wait 1\n"
                          "expect-state GameWon\n"
                          "expect-node GameWonTitle\n"
                          "tap GameWonContinue\n"  // the input is blocked while the sequence runs
                          "key ESCAPE\n"
                          "wait 2.5\n"
                          "expect-state GameWon\n"
                          "expect-node GameWonStar1/Fill\n"  // the rewards: the stars and the coins to come
                          "expect-text GameWonCoins +20\n"
                          "expect-text CoinsCounter 200\n"
                          "wait 2.5\n"
                          "expect-text CoinsCounter 220\n"  // they flew in
                          "expect-state GameWon\n"
                          "wait 1.5\n"
                          "expect-state Game\n"  // no advertisement within the cool-down: back to the board
                          "expect-solved\n"
                          "tap SolvedBanner\n"  // the banner is there and active
                          "screenshot " + (dir.Path() / "solved.png").string() + "\n"
                          "tap SolvedHome\n"
                          "wait 1\n"
                          "expect-state DailyGifts\n"  // the first Classic done: the day's gifts
                          "key ESCAPE\n"
                          "wait 0.5\n"
                          "expect-state Main\n"
                          "quit\n");
  ASSERT_EQ(RunGame(Args(play), dir.Path() / "log1.txt"), 0) << ReadAll(dir.Path() / "log1.txt");
  EXPECT_TRUE(std::filesystem::exists(dir.Path() / "solved.png"));

  // A second run on the same data: the crossword opens solved, with its banner, stars and time.
  auto again = WriteScript(dir.Path(), "again.txt",
                           "wait 2\n"
                           "expect-state DailyGifts\n"  // none opened yet today: offered again
                           "key ESCAPE\n"
                           "wait 0.5\n"
                           "tap TodayClassic\n"
                           "wait 1\n"
                           "expect-state Game\n"
                           "expect-solved\n"
                           "tap SolvedStars\n"
                           "tap SolvedTime\n"
                           "quit\n");
  EXPECT_EQ(RunGame(Args(again), dir.Path() / "log2.txt"), 0) << ReadAll(dir.Path() / "log2.txt");
}

// An older daily left half done is continued from the home's list of games in progress after a
// restart; the list lies below the fold, so the tap scrolls it into view first.
TEST_F(PlayRunTest, AGameLeftInProgressIsContinuedFromTheHomeAfterARestart) {
  const std::string quiet = " --set last_daily_reward_date=2026-12-24T00:00:00Z";
  auto first = WriteScript(dir.Path(), "first.txt",
                           "wait 2\n"
                           "tap HomeCalendar\n"
                           "wait 1\n"
                           "tap CalendarDay23\n"
                           "wait 0.6\n"
                           "tap UnlockConfirm\n"
                           "wait 1.5\n"
                           "expect-state Game\n"
                           "answer\n"
                           "wait 0.3\n"
                           "tap GameHome\n"
                           "wait 1.5\n"
                           "quit\n");
  // In real time: yesterday's crossword comes from the content worker, which back-to-back frames
  // outrun on a busy machine.
  ASSERT_EQ(RunGame(Args(first) + quiet + " --realtime", dir.Path() / "log1.txt"), 0) << ReadAll(dir.Path() / "log1.txt");

  auto again = WriteScript(dir.Path(), "again.txt",
                           "wait 2\n"
                           "tap Continue1\n"
                           "wait 1.5\n"
                           "expect-state Game\n"
                           "expect-text GameTitle 12/23/2026\n"
                           "quit\n");
  EXPECT_EQ(RunGame(Args(again) + quiet, dir.Path() / "log2.txt"), 0) << ReadAll(dir.Path() / "log2.txt");
}

TEST_F(PlayRunTest, DebugCommandsNeedTheDebugFlag) {
  // The arguments are put together here without --debug instead of through Args. The refused
  // command ends the run with 1, the code of a command that fails, not with the 3 of a failed
  // expectation.
  auto script = WriteScript(dir.Path(), "answer.txt", "wait 2\ntap TodayMini\nwait 1\nanswer\n");
  std::string args = "--headless --script '" + script.string() + "' --data-dir '" + (dir.Path() / "data").string() +
                     "' --now 2026-12-24T09:00";
  EXPECT_EQ(RunGame(args, dir.Path() / "log.txt"), 1);
  EXPECT_NE(ReadAll(dir.Path() / "log.txt").find("--debug"), std::string::npos);
}

TEST_F(PlayRunTest, ExpectFilledAndExpectSolvedFailWithExitThree) {
  // Nothing has been entered on this board, so not even one filled square is found. The second
  // script fills in one answer, which is not enough to solve the crossword. Both must end with the
  // code for a failed expectation.
  auto script = WriteScript(dir.Path(), "fresh.txt", "wait 2\ntap TodayMini\nwait 1\nexpect-filled 1\n");
  EXPECT_EQ(RunGame(Args(script), dir.Path() / "log1.txt"), 3) << ReadAll(dir.Path() / "log1.txt");
  auto unsolved = WriteScript(dir.Path(), "unsolved.txt", "wait 2\ntap TodayMini\nwait 1\nanswer\nexpect-solved\n");
  EXPECT_EQ(RunGame(Args(unsolved), dir.Path() / "log2.txt"), 3) << ReadAll(dir.Path() / "log2.txt");
}

// A full board with wrong letters opens the almost-completed popup; its button goes back to the game.
TEST_F(PlayRunTest, AFullBoardWithMistakesAsksToKeepGoing) {
  // The run of Qs must be at least as long as the mini crossword has squares, or the board would
  // not fill and the popup would not open. Afterwards answer-all has to replace the wrong letters,
  // since the crossword is expected to count as solved.
  auto script = WriteScript(dir.Path(), "wrong.txt",
                            "wait 2\n"
                            "tap TodayMini\n"
                            "wait 1\n"
                            "type QQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQ\n"
                            "wait 1\n"
                            "expect-state AlmostCompleted\n"
                            "tap AlmostCompletedOk\n"
                            "wait 1\n"
                            "expect-state Game\n"
                            "answer-all\n"
                            "expect-solved\n"
                            "quit\n");
  EXPECT_EQ(RunGame(Args(script), dir.Path() / "log.txt"), 0) << ReadAll(dir.Path() / "log.txt");
}

// Once solved, the desktop keys leave the crossword as it is: no letter replaced under the banner,
// no almost-completed popup over it.
TEST_F(PlayRunTest, ASolvedCrosswordTakesNoKeys) {
  auto script = WriteScript(dir.Path(), "solved.txt",
                            "wait 2\n"
                            "tap TodayMini\n"
                            "wait 1\n"
                            "answer-all\n"
                            "wait 7.5\n"
                            "type ZZ\n"
                            "key BACKSPACE\n"
                            "wait 1\n"
                            "expect-state Game\n"
                            "expect-solved\n"
                            "tap SolvedHome\n"
                            "wait 1\n"
                            "tap TodayMini\n"
                            "wait 1\n"
                            "type ZZ\n"
                            "wait 1\n"
                            "expect-state Game\n"
                            "expect-solved\n"
                            "quit\n");
  EXPECT_EQ(RunGame(Args(script), dir.Path() / "log.txt"), 0) << ReadAll(dir.Path() / "log.txt");
}

// The game killed with SIGKILL mid-play keeps every letter typed more than a second before.
TEST_F(PlayRunTest, AGameKilledMidPlayKeepsItsLetters) {
  std::filesystem::path marker = dir.Path() / "marker.png";
  auto script = WriteScript(dir.Path(), "kill.txt",
                            "wait 2\n"
                            "tap TodayClassic\n"
                            "wait 1\n"
                            "answer\n"
                            "answer\n"
                            "expect-filled 5\n"
                            "wait 1.5\n"
                            "screenshot " + marker.string() + "\n"
                            "answer\n"  // typed just before the kill: may be lost, must not corrupt
                            "wait 600\n");
  std::string data = (dir.Path() / "data").string();
  std::string scriptPath = script.string();
  std::vector<std::string> argv = test::GameArgv(
      {"--headless", "--debug", "--realtime", "--script", scriptPath, "--data-dir", data, "--now", "2026-12-24T09:00"});
  std::vector<char*> cargv;
  for (auto& a : argv) cargv.push_back(a.data());
  cargv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  std::string logPath = (dir.Path() / "killed.txt").string();
  posix_spawn_file_actions_addopen(&actions, 1, logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  pid_t pid = 0;
  ASSERT_EQ(posix_spawn(&pid, CW_CROSSWISE_EXE, &actions, nullptr, cargv.data(), environ), 0);
  posix_spawn_file_actions_destroy(&actions);
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!std::filesystem::exists(marker) && std::chrono::steady_clock::now() < deadline) {
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid) FAIL() << "the game ended early: " << ReadAll(logPath);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  ASSERT_TRUE(std::filesystem::exists(marker)) << ReadAll(logPath);
  kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status));

  auto resume = WriteScript(dir.Path(), "resume.txt",
                            "wait 2\n"
                            "tap TodayClassic\n"
                            "wait 1\n"
                            "expect-state Game\n"
                            "expect-filled 5\n"
                            "answer-all\n"
                            "expect-solved\n"
                            "quit\n");
  EXPECT_EQ(RunGame(Args(resume), dir.Path() / "resumed.txt"), 0) << ReadAll(dir.Path() / "resumed.txt");
}

}  // namespace
}  // namespace cw
