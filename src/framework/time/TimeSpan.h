#pragma once
// A length of time in whole seconds: what the timers report as their remaining time, and the
// debug clock offset. The parts split like a clock face: Days(), Hours() 0..23, Minutes() 0..59,
// Seconds() 0..59; a negative span gives parts that are all zero or negative.
// Stored in JSON as its number of seconds.

#include <compare>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "framework/variables/CustomSerializer.h"

namespace cw {

struct TimeSpan {
  static constexpr std::int64_t kSecondsPerDay = 86'400;

  std::int64_t totalSeconds = 0;

  [[nodiscard]] static constexpr TimeSpan FromSeconds(std::int64_t seconds) { return TimeSpan{seconds}; }
  [[nodiscard]] static constexpr TimeSpan FromDays(std::int64_t days) { return TimeSpan{days * kSecondsPerDay}; }

  [[nodiscard]] constexpr std::int64_t TotalSeconds() const { return totalSeconds; }
  [[nodiscard]] constexpr int Days() const { return static_cast<int>(totalSeconds / kSecondsPerDay); }
  [[nodiscard]] constexpr int Hours() const { return static_cast<int>(totalSeconds / 3600 % 24); }
  [[nodiscard]] constexpr int Minutes() const { return static_cast<int>(totalSeconds / 60 % 60); }
  [[nodiscard]] constexpr int Seconds() const { return static_cast<int>(totalSeconds % 60); }

  friend constexpr TimeSpan operator+(TimeSpan a, TimeSpan b) { return TimeSpan{a.totalSeconds + b.totalSeconds}; }
  friend constexpr TimeSpan operator-(TimeSpan a, TimeSpan b) { return TimeSpan{a.totalSeconds - b.totalSeconds}; }
  friend constexpr auto operator<=>(const TimeSpan&, const TimeSpan&) = default;
};

inline void to_json(nlohmann::json& j, const TimeSpan& value) { j = value.totalSeconds; }
inline void from_json(const nlohmann::json& j, TimeSpan& value) {
  if (!j.is_number_integer())
    throw SerializationError("expected a whole number of seconds, found " + std::string(j.type_name()));
  value.totalSeconds = j.get<std::int64_t>();
}

}  // namespace cw
