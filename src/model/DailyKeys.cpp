/*
 * Builds the stored names of daily crosswords from a date and a kind, and maps weekdays to their
 * keys.
 */
#include "model/DailyKeys.h"

namespace cw {

std::string DailyKeys::LevelId(const DateTime& date, DailyChallengeType type) {
  return LevelId(date, EnumName(type));
}

std::string DailyKeys::LevelId(const DateTime& date, std::string_view kindName) {
  return date.Format("yyyy_MM_dd") + "_" + std::string(kindName);
}

std::string DailyKeys::Category(const DateTime& date) { return date.Format("yyyy_MM"); }

std::string_view DailyKeys::DayKey(DayOfWeek day) {
  // Indexed by the DayOfWeek number, so the order must run from Sunday as 0 to Saturday as 6.
  static constexpr std::string_view kDays[] = {"sunday",   "monday", "tuesday", "wednesday",
                                               "thursday", "friday", "saturday"};
  return kDays[static_cast<int>(day)];
}

}  // namespace cw
