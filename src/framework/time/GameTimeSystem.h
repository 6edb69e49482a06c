#pragma once
// The game's notion of calendar time: conversions between date-times and the integer timestamps
// kept in saved data, and the "now" / "today" hooks the rest of the game reads.
// Timestamps count seconds from 1970-01-01 00:00 on the clock reading itself, without any time-zone
// conversion: a local midnight is stored as that midnight counted as if it were UTC.

#include <cstdint>
#include <functional>

#include "framework/DateTime.h"

namespace cw {

class GameTimeSystem {
 public:
  static DateTime EpochStartTime() { return DateTime::FromCivil(1970, 1, 1, 0, 0, 0, DateTimeKind::Utc); }
  // The first day of the daily-puzzle calendar.
  static DateTime CalendarStartTime() { return DateTime::FromCivil(2023, 4, 1, 0, 0, 0, DateTimeKind::Utc); }

  static std::int64_t Timestamp(const DateTime& value) { return value.UnixSeconds(); }
  static std::int32_t ToTotalSeconds(const DateTime& value) { return static_cast<std::int32_t>(value.UnixSeconds()); }
  static DateTime ToDateTime(std::int64_t seconds) { return EpochStartTime().AddMicros(seconds * DateTime::kMicrosPerSecond); }

  // The local now the game reads. Installed by the clock system while it is enabled; when no
  // hook is installed the device's local clock answers.
  static std::function<DateTime()> GetDateTimeNow;
  static DateTime Now();
  // Local midnight of Now().
  static DateTime Today() { return Now().Date(); }
};

}  // namespace cw
