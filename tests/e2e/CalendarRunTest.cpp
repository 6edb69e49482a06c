// The calendar in the built game on a data directory that never sees a server: a locked day is
// unlocked with coins and played to the end, and the archive unlocks a whole month whose days then
// play. Real time: the bundled days are read off the frame (today's window is all bundled, so
// nothing has to be built before the calendar can show it).
#include <gtest/gtest.h>

#include "e2e/E2ESupport.h"
#include "support/TestSupport.h"

namespace cw {
namespace {

using test::ReadAll;
using test::RunGame;

constexpr const char* kScript =
    "wait 6\n"
    "tap HomeCalendar\n"
    "wait 1.5\n"
    "expect-state Calendar\n"
    "tap CalendarDay20\n"
    "wait 1.5\n"
    "tap UnlockConfirm\n"  // 50 coins
    "wait 2\n"
    "expect-state Game\n"
    "answer-all\n"
    "wait 7.5\n"  // the won crossword's sequence, its coins among it
    "expect-solved\n"
    "tap SolvedHome\n"
    "wait 1.5\n"
    "expect-stored coins 4970\n"  // and the 20 a won crossword earns
    "tap DailyGift1\n"            // the first Classic done: the day's gifts
    "wait 3\n"
    "tap GiftContinue\n"
    "wait 2\n"
    "expect-state Main\n"
    "tap HomeCalendar\n"
    "wait 1.5\n"
    "expect-node CalendarDay20/Completed\n"
    "tap CalendarTypeMini\n"
    "wait 1\n"
    "tap UnlockAll\n"
    "wait 1.5\n"
    "tap ArchiveConfirm\n"
    "wait 3\n"
    "tap CalendarDay12\n"  // unlocked with the month: it opens at once
    "wait 2\n"
    "expect-state Game\n"
    "answer-all\n"
    "wait 3\n"
    "expect-solved\n"
    "quit\n";

TEST(CalendarRunTest, APastDayIsUnlockedAndPlayedAndTheArchiveUnlocksAMonth) {
  test::TempDir dir;
  auto script = test::WriteFile(dir.Path() / "calendar.txt", kScript);
  const auto log = dir.Path() / "calendar.log";
  ASSERT_EQ(RunGame("--headless --realtime --debug --data-dir '" + (dir.Path() / "data").string() +
                        "' --now 2026-12-24T09:00 --set coins=5000 --script '" + script.string() + "'",
                    log),
            0)
      << ReadAll(log);
}

}  // namespace
}  // namespace cw
