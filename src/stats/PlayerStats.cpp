/*
 * Turns a list of finished crosswords into counts, best and average times and solves per week, and
 * formats durations as text. ComputePlayerStats lays out the empty weeks first, then passes over
 * the records once, adding each to its category and, if its date is known and in range, to a week.
 * Averages come last because they need complete totals.
 */
#include "stats/PlayerStats.h"

#include <algorithm>
#include <cstdio>

namespace cw {

namespace {

constexpr std::int64_t kSecondsPerDay = 86'400;

// Rounds down where C++ division rounds towards zero: day -1 over 7 gives -1, not 0, so moments
// before 1970 land in the right week.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// Weeks start on Monday; 1970-01-01 was a Thursday, so day 0 is the fourth day of week 0.
std::int64_t WeekOf(std::int64_t seconds) { return FloorDiv(FloorDiv(seconds, kSecondsPerDay) + 3, 7); }
// Week 1 gives day 4, which is Monday 1970-01-05.
std::int64_t MondayOf(std::int64_t week) { return (week * 7 - 3) * kSecondsPerDay; }

}  // namespace

const char* StatsCategoryName(StatsCategory category) {
  switch (category) {
    case StatsCategory::Classic: return "Classic";
    case StatsCategory::Mini: return "Mini";
    case StatsCategory::Mastery: return "Mastery";
    case StatsCategory::Packs: return "Packs";
  }
  return "Classic";
}

int PlayerStats::MostInAWeek() const {
  int most = 0;
  for (const WeekSolves& week : weeks) most = std::max(most, week.solves);
  return most;
}

PlayerStats ComputePlayerStats(const std::vector<SolvedCrossword>& solved, std::int64_t today, int weekCount,
                               int currentStreak, int longestStreak) {
  PlayerStats stats;
  stats.currentStreak = std::max(0, currentStreak);
  stats.longestStreak = std::max(stats.currentStreak, longestStreak);
  std::array<std::int64_t, 4> totals{};
  const std::int64_t thisWeek = WeekOf(today);
  // A weekCount below 1 still yields the current week.
  const std::int64_t firstWeek = thisWeek - std::max(1, weekCount) + 1;
  for (std::int64_t week = firstWeek; week <= thisWeek; ++week) stats.weeks.push_back({MondayOf(week), 0});
  for (const SolvedCrossword& crossword : solved) {
    const auto index = static_cast<std::size_t>(crossword.category);
    CategoryFigures& figures = stats.categories[index];
    const int seconds = std::max(0, crossword.seconds);
    ++figures.solved;
    totals[index] += seconds;
    figures.bestSeconds = figures.bestSeconds ? std::min(*figures.bestSeconds, seconds) : seconds;
    if (crossword.solvedAt == 0) continue;
    const std::int64_t week = WeekOf(crossword.solvedAt);
    // The difference is the slot because weeks were pushed in order from firstWeek; older and
    // future solves are left out.
    if (week >= firstWeek && week <= thisWeek) ++stats.weeks[static_cast<std::size_t>(week - firstWeek)].solves;
  }
  for (std::size_t i = 0; i < stats.categories.size(); ++i) {
    CategoryFigures& figures = stats.categories[i];
    // Adding half the count rounds to the nearest second: 21 seconds over 2 solves is (21 + 1) / 2
    // = 11. Without solves there is no average and no division by zero.
    if (figures.solved > 0)
      figures.averageSeconds = static_cast<int>((totals[i] + figures.solved / 2) / figures.solved);
  }
  return stats;
}

std::string FormatPlayTime(int seconds) {
  seconds = std::max(0, seconds);
  char text[32];
  if (seconds >= 3600)
    std::snprintf(text, sizeof text, "%d:%02d:%02d", seconds / 3600, seconds / 60 % 60, seconds % 60);
  else
    std::snprintf(text, sizeof text, "%02d:%02d", seconds / 60, seconds % 60);
  return text;
}

}  // namespace cw
