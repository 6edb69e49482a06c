#pragma once
// The player's figures as the statistics screen shows them: crosswords solved, best and average
// time per kind of crossword, the daily streaks, and the solves of the last weeks. Pure: computed
// from the records of finished crosswords handed in, so it is tested without a game.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace cw {

enum class StatsCategory { Classic = 0, Mini = 1, Mastery = 2, Packs = 3 };
inline constexpr std::array<StatsCategory, 4> kStatsCategories{StatsCategory::Classic, StatsCategory::Mini,
                                                               StatsCategory::Mastery, StatsCategory::Packs};
// "Classic", "Mini", "Mastery", "Packs": the node names' suffix.
[[nodiscard]] const char* StatsCategoryName(StatsCategory category);

// One finished crossword as the figures need it.
struct SolvedCrossword {
  StatsCategory category = StatsCategory::Classic;
  int seconds = 0;
  // When it was solved: seconds since 1970 of the local clock reading (0: not known).
  std::int64_t solvedAt = 0;
};

struct CategoryFigures {
  int solved = 0;
  std::optional<int> bestSeconds;     // none while nothing is solved
  std::optional<int> averageSeconds;  // rounded to the nearest second
};

struct WeekSolves {
  // The Monday that starts the week: seconds since 1970 of its local midnight.
  std::int64_t monday = 0;
  int solves = 0;
};

struct PlayerStats {
  std::array<CategoryFigures, 4> categories{};
  int currentStreak = 0;
  int longestStreak = 0;
  // Oldest first; the last one is the week of `today`.
  std::vector<WeekSolves> weeks;

  [[nodiscard]] const CategoryFigures& Of(StatsCategory category) const {
    return categories[static_cast<std::size_t>(category)];
  }
  [[nodiscard]] int MostInAWeek() const;
};

// `today`: seconds since 1970 of the local clock reading now. A crossword with no solve time
// known counts in every figure but the weeks.
[[nodiscard]] PlayerStats ComputePlayerStats(const std::vector<SolvedCrossword>& solved, std::int64_t today,
                                             int weekCount, int currentStreak, int longestStreak);

// A play time as the game writes it elsewhere ("00:45", "12:07"), with the hours from an hour on
// ("1:02:03").
[[nodiscard]] std::string FormatPlayTime(int seconds);

}  // namespace cw
