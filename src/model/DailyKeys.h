#pragma once
// How daily crosswords are named and filed, in one place for the game, the remote levels store and
// the content tools alike. These texts are stored (catalogues, saved games, level categories), so
// they never change:
//   level id    yyyy_MM_dd_<kind>   2024_05_12_Classic
//   category    yyyy_MM             2024_05 (the catalogue category of the month)
//   day key     sunday ... saturday (localisation keys "full_<day>", level categories "category_<day>")
// and the days around today the game keeps at hand: today +- kWindowDays.

#include <array>
#include <string>
#include <string_view>

#include "framework/DateTime.h"
#include "model/Enums.h"

namespace cw {

struct DailyKeys {
  static constexpr int kWindowDays = 15;
  // The order the three crosswords of one day are downloaded and built in.
  static constexpr std::array<DailyChallengeType, 3> kKindOrder{DailyChallengeType::Mini, DailyChallengeType::Classic,
                                                                DailyChallengeType::Mastery};

  [[nodiscard]] static std::string LevelId(const DateTime& date, DailyChallengeType type);
  // The same with the kind by name ("Classic").
  [[nodiscard]] static std::string LevelId(const DateTime& date, std::string_view kindName);
  [[nodiscard]] static std::string Category(const DateTime& date);
  [[nodiscard]] static std::string_view DayKey(DayOfWeek day);
};

}  // namespace cw
