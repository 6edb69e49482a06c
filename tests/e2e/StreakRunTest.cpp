// The daily streak across days in the built game, on one data directory that never sees a server:
// today's Classic solved on three days running counts the streak 1, 2, 3 (the third day opens the
// run's gift), and a run two days later shows it restarted.
#include <gtest/gtest.h>

#include "e2e/E2ESupport.h"
#include "support/TestSupport.h"

namespace cw {
namespace {

using test::ReadAll;
using test::RunGame;

std::string DayScript(int day, bool giftsFirst, bool runGift) {
  std::string script = "wait 3\n";
  // From the second day on, the day's gift boxes greet the player first.
  if (giftsFirst) script += "expect-state DailyGifts\ntap DailyGift1\nwait 3\ntap GiftContinue\nwait 2\n";
  script += "expect-state Main\nexpect-text StreakCount " + std::to_string(day - 1) +
            "\ntap TodayClassic\nwait 2\nexpect-state Game\nanswer-all\nwait 7.5\ntap SolvedHome\nwait 6\n";
  if (runGift) script += "expect-node StreakGiftClaim\nexpect-node Reward_add_letters/Icon/Booster\ntap StreakGiftClaim\nwait 4\n";
  script += "expect-text StreakCount " + std::to_string(day) + "\nquit\n";
  return script;
}

TEST(StreakRunTest, ThreeDaysRunningCountTheStreakAndAMissedDayRestartsIt) {
  test::TempDir dir;
  const std::string data = (dir.Path() / "data").string();
  auto remote = test::WriteFile(dir.Path() / "remote.json", R"({"min_streak_count": "1"})");
  for (int day = 1; day <= 3; ++day) {
    SCOPED_TRACE(day);
    auto script = test::WriteFile(dir.Path() / ("day" + std::to_string(day) + ".txt"), DayScript(day, day > 1, day == 3));
    const auto log = dir.Path() / ("day" + std::to_string(day) + ".log");
    ASSERT_EQ(RunGame("--headless --debug --data-dir '" + data + "' --remote-config 'file://" + remote.string() +
                          "' --now 2026-12-" + std::to_string(23 + day) + "T09:00 --script '" + script.string() + "'",
                      log),
              0)
        << ReadAll(log);
  }
  auto later = test::WriteFile(dir.Path() / "later.txt", "wait 8\nexpect-text StreakCount 0\nquit\n");
  const auto log = dir.Path() / "later.log";
  ASSERT_EQ(RunGame("--headless --debug --data-dir '" + data + "' --remote-config 'file://" + remote.string() +
                        "' --now 2026-12-28T09:00 --script '" + later.string() + "'",
                    log),
            0)
      << ReadAll(log);
}

}  // namespace
}  // namespace cw
