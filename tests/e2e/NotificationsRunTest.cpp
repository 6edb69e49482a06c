// Reminders in the built game, against a stand-in notification server on a session bus of the
// test's own: going to the background before nine posts today's reminder at nine, and after a
// crossword was begun the hint; coming back withdraws what is shown. A start from the hint's data
// opens that crossword with the hinted word selected; a payload without a clue, of a crossword not
// in progress, or while the tutorial is unfinished opens nothing.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <regex>

#include "platform/notifications/UserTimers.h"

#include "e2e/E2ESupport.h"
#include "support/PrivateSessionBus.h"
#include "support/TestSupport.h"

namespace cw {
namespace {

using test::ReadAll;

// Runs the game headless with `arguments` plus a script; true when it ended with exit 0.
bool Play(const test::TempDir& dir, const std::string& name, std::vector<std::string> arguments,
          const std::string& script, test::Tutorial tutorial = test::Tutorial::Skip) {
  const auto scriptFile = test::WriteFile(dir.Path() / (name + ".txt"), script);
  std::vector<std::string> argv{"--headless", "--debug", "--data-dir", (dir.Path() / "data").string(),
                                "--script", scriptFile.string()};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  const auto log = dir.Path() / (name + ".log");
  test::GameProcess game(argv, log, tutorial);
  const auto status = game.Wait(std::chrono::seconds(120));
  const bool ok = status && WIFEXITED(*status) && WEXITSTATUS(*status) == 0;
  if (!ok) ADD_FAILURE() << name << " failed:\n" << ReadAll(log);
  return ok;
}

class NotificationsRunTest : public ::testing::Test {
 protected:
  NotificationsRunTest() : bus(CW_RECORDER_EXE, dir.Path() / "notifications.jsonl") {
    setenv("DBUS_SESSION_BUS_ADDRESS", bus.Address().c_str(), 1);
    setenv("CROSSWISE_SYSTEMD_RUN", "", 1);  // no user timers: the game posts what falls due
  }

  test::TempDir dir;
  test::PrivateSessionBus bus;
};

TEST_F(NotificationsRunTest, TheBackgroundPostsTheRemindersAndAStartFromTheHintOpensItsWord) {
  ASSERT_TRUE(Play(dir, "first",
                   {"--now", "2026-12-24T08:59", "--set", "hint_notification_delay=2", "--set",
                    "daily_crossword_notification_frequency=[1]"},
                   "wait 2\n"
                   "background\n"
                   "wait 62\n"  // today's reminder falls at 09:00
                   "foreground\n"
                   "wait 1\n"
                   "tap TodayClassic\n"
                   "wait 2\n"
                   "answer\n"
                   "wait 1\n"
                   "key ESCAPE\n"
                   "wait 1\n"
                   "background\n"
                   "wait 3\n"  // the hint, 2 s after leaving
                   "foreground\n"
                   "wait 1\n"
                   "quit\n"));
  const auto posted = bus.Calls("Notify");
  ASSERT_EQ(posted.size(), 2u) << "today's reminder and the hint; tomorrow's is not due yet";
  EXPECT_EQ(posted[0]["summary"], "Crossword");
  EXPECT_EQ(posted[0]["body"], "Your Thursday Classic crossword is waiting for you!");
  EXPECT_EQ(posted[0]["actions"], (nlohmann::json{"default", "Open"}));
  EXPECT_EQ(posted[0]["app"], "Crosswise");
  const std::string hint = posted[1]["body"];
  std::smatch clue;
  ASSERT_TRUE(std::regex_search(hint, clue, std::regex("^Stuck on \"(.+)\"\\? Try [A-Z_]+ \\(.+\\)$"))) << hint;
  EXPECT_EQ(posted[1]["actions"], (nlohmann::json{"default", "Open"}));
  // Coming back withdrew each of them.
  const auto closed = bus.Calls("CloseNotification");
  ASSERT_EQ(closed.size(), 2u);
  EXPECT_EQ(closed[0]["id"], posted[0]["id"]);
  EXPECT_EQ(closed[1]["id"], posted[1]["id"]);

  // The player opens the game from the hint: the crossword, with that word's clue on the bar.
  EXPECT_TRUE(Play(dir, "hinted", {"--now", "2026-12-24T10:00", "--open-notification", "2026_12_24_Classic||" + clue[1].str()},
                   "wait 3\n"
                   "expect-state Game\n"
                   "expect-text ClueBar " + clue[1].str() + "\n"
                   "quit\n"));
  // A payload without its clue, or of a crossword not in progress, leaves the player at home.
  for (const std::string& data : std::vector<std::string>{"2026_12_24_Classic||", "2026_12_23_Classic||" + clue[1].str()})
    EXPECT_TRUE(Play(dir, "ignored", {"--now", "2026-12-24T10:00", "--open-notification", data},
                     "wait 3\n"
                     "expect-state Main\n"
                     "quit\n"))
        << data;
  // So does the hint while the tutorial's Mini part is still to come.
  EXPECT_TRUE(Play(dir, "tutorial",
                   {"--now", "2026-12-24T10:00", "--set", "first_experience_mini_game_completed=false",
                    "--open-notification", "2026_12_24_Classic||" + clue[1].str()},
                   "wait 3\n"
                   "expect-state Main\n"
                   "quit\n",
                   test::Tutorial::Show));
  EXPECT_EQ(ReadAll(dir.Path() / "tutorial.log").find("Try load crossword"), std::string::npos);
}

// Closing the game is going to the background too: where a user session has systemd timers, the
// reminders become timers whose command is the game posting them (systemd's commands are stand-ins
// here that record their arguments; no timer is made).
TEST_F(NotificationsRunTest, ClosingTheGameHandsItsRemindersToUserTimers) {
  const auto calls = dir.Path() / "commands.txt";
  const auto command = test::WriteFile(dir.Path() / "systemd", "#!/bin/sh\n{ printf '%s\\n' \"$@\"; echo '--end--'; } >> '" +
                                                                   calls.string() + "'\n");
  chmod(command.c_str(), 0755);
  setenv("CROSSWISE_SYSTEMD_RUN", command.c_str(), 1);
  setenv("CROSSWISE_SYSTEMCTL", command.c_str(), 1);
  ASSERT_TRUE(Play(dir, "closed", {"--now", "2026-12-24T20:00", "--set", "daily_crossword_notification_frequency=[1,3]"},
                   "wait 2\n"
                   "key ESCAPE\n"  // the home's back key closes the game
                   "wait 5\n"));
  std::vector<std::vector<std::string>> commands{{}};
  std::ifstream in(calls);
  for (std::string line; std::getline(in, line);)
    if (line == "--end--")
      commands.emplace_back();
    else
      commands.back().push_back(line);
  commands.pop_back();
  std::vector<std::string> reminders;
  for (const auto& argv : commands)
    if (argv.size() == 12 && argv[10] == "--post-notification")
      if (auto n = DecodePostedNotification(argv[11])) reminders.push_back(n->message);
  EXPECT_EQ(reminders, (std::vector<std::string>{"Your Friday Classic crossword is waiting for you!",
                                                 "Your Sunday Classic crossword is waiting for you!"}));
  EXPECT_TRUE(bus.Calls("Notify").empty()) << "the timers post them";
}

}  // namespace
}  // namespace cw
