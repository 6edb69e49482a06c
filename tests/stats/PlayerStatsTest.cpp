/*
 * Checks how a list of solved crosswords, a current time and two streak numbers become the
 * player's statistics, and how play times are written as text. Each test passes its input straight
 * to a function and inspects the result, so no state is carried between them. The reference time
 * is fixed, which keeps the week boundaries the same on whatever day the tests run.
 */
#include "stats/PlayerStats.h"

#include <gtest/gtest.h>

#include "framework/DateTime.h"

namespace cw {
namespace {

// Turns a calendar date into the Unix seconds that the solve times, the week starts and the
// current time are all compared in. Leaving out the time of day means midnight.
std::int64_t At(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
  return DateTime::FromCivil(year, month, day, hour, minute, second).UnixSeconds();
}

// Today is Wednesday 23 December 2026; its week began on Monday the 21st.
const std::int64_t kToday = At(2026, 12, 23, 18, 30);

TEST(PlayerStatsTest, SolvesFallInTheWeekOfTheirMondayAndOnlyTheChartedWeeksCount) {
  const std::vector<SolvedCrossword> solved{
      {StatsCategory::Classic, 300, At(2026, 12, 21, 0, 0, 0)},    // this week's first second
      {StatsCategory::Mini, 60, At(2026, 12, 20, 23, 59, 59)},      // last week's last second
      {StatsCategory::Mini, 90, At(2026, 12, 23, 9, 0)},
      {StatsCategory::Packs, 200, At(2026, 10, 26, 12, 0)},         // the Monday of the oldest charted week
      {StatsCategory::Packs, 100, At(2026, 10, 25, 12, 0)},         // one week too early
      {StatsCategory::Mastery, 500, 0},                             // solved at a moment not kept
  };
  // Nine weeks ending with the one of 21 December reach back eight Mondays, to 26 October.
  const PlayerStats stats = ComputePlayerStats(solved, kToday, 9, 0, 0);
  ASSERT_EQ(stats.weeks.size(), 9u);
  EXPECT_EQ(stats.weeks.back().monday, At(2026, 12, 21));
  EXPECT_EQ(stats.weeks.front().monday, At(2026, 10, 26));
  std::vector<int> solves;
  for (const WeekSolves& week : stats.weeks) solves.push_back(week.solves);
  // Oldest week first: one Packs solve on 26 October, one Mini on 20 December, then the Classic
  // and the Mini of this week. The solve of 25 October and the one without a time appear in no
  // week.
  EXPECT_EQ(solves, (std::vector<int>{1, 0, 0, 0, 0, 0, 0, 1, 2}));
  EXPECT_EQ(stats.MostInAWeek(), 2);
  // Every solve counts in its kind, charted or not.
  EXPECT_EQ(stats.Of(StatsCategory::Packs).solved, 2);
  EXPECT_EQ(stats.Of(StatsCategory::Mastery).solved, 1);
}

// Averages are rounded to the nearest second, with a half going up: 60, 75 and 91 give 226 / 3 =
// 75.33, so 75, while 1 and 2 give 1.5, so 2. A kind without solves has no times at all, whereas a
// solve of 0 seconds yields a real 0 for both.
TEST(PlayerStatsTest, BestAndAverageTimesPerKind) {
  const std::vector<SolvedCrossword> solved{{StatsCategory::Classic, 60, 1}, {StatsCategory::Classic, 75, 1},
                                            {StatsCategory::Classic, 91, 1}, {StatsCategory::Mini, 1, 1},
                                            {StatsCategory::Mini, 2, 1},     {StatsCategory::Packs, 0, 1}};
  const PlayerStats stats = ComputePlayerStats(solved, kToday, 8, 0, 0);
  struct Case {
    StatsCategory category;
    int solved;
    std::optional<int> best, average;
  };
  for (const Case& c : {Case{StatsCategory::Classic, 3, 60, 75}, Case{StatsCategory::Mini, 2, 1, 2},
                        Case{StatsCategory::Mastery, 0, std::nullopt, std::nullopt}, Case{StatsCategory::Packs, 1, 0, 0}}) {
    SCOPED_TRACE(StatsCategoryName(c.category));
    const CategoryFigures& figures = stats.Of(c.category);
    EXPECT_EQ(figures.solved, c.solved);
    EXPECT_EQ(figures.bestSeconds, c.best);
    EXPECT_EQ(figures.averageSeconds, c.average);
  }
}

TEST(PlayerStatsTest, TheLongestStreakIsNeverShorterThanTheCurrentOne) {
  // The last two arguments are the current and the longest streak.
  EXPECT_EQ(ComputePlayerStats({}, kToday, 8, 4, 9).longestStreak, 9);
  // A top streak kept before the current one grew past it.
  const PlayerStats stats = ComputePlayerStats({}, kToday, 8, 6, 2);
  EXPECT_EQ(stats.currentStreak, 6);
  EXPECT_EQ(stats.longestStreak, 6);
}

TEST(PlayerStatsTest, PlayTimesReadAsMinutesOrHours) {
  // Below an hour the minutes are padded to two digits; from an hour on, the hours come first
  // without padding, so 3723 = 3600 + 2 * 60 + 3 reads 1:02:03. A negative time reads as zero.
  const std::pair<int, const char*> cases[] = {{0, "00:00"},    {45, "00:45"},      {727, "12:07"},
                                               {3599, "59:59"}, {3723, "1:02:03"}, {-5, "00:00"}};
  for (const auto& [seconds, text] : cases) EXPECT_EQ(FormatPlayTime(seconds), text) << seconds;
}

}  // namespace
}  // namespace cw
