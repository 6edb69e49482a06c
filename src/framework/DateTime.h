#pragma once
// A calendar date-time as the game stores and compares it: a clock reading (year ... microsecond)
// plus what kind of reading it is. Arithmetic and comparison work on the reading alone, never
// converting between time zones; that is what makes a local midnight count "as if it were UTC"
// in saved timestamps. Converting a device reading is the clock service's job.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace cw {

enum class DateTimeKind { Unspecified = 0, Utc = 1, Local = 2 };

// Sunday = 0 ... Saturday = 6, as the weekday names of the localisation keys count them.
enum class DayOfWeek { Sunday = 0, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

class DateTime {
 public:
  static constexpr std::int64_t kMicrosPerSecond = 1'000'000;
  static constexpr std::int64_t kSecondsPerDay = 86'400;

  constexpr DateTime() = default;
  // Year 1 ... 9999; out-of-range parts are normalised (month 13 is January of the next year).
  static DateTime FromCivil(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                            DateTimeKind kind = DateTimeKind::Unspecified);
  static DateTime FromUnixSeconds(std::int64_t seconds, DateTimeKind kind = DateTimeKind::Utc);
  static DateTime FromUnixMicros(std::int64_t micros, DateTimeKind kind = DateTimeKind::Utc);
  // 0001-01-01 00:00:00, the smallest value (what a never-set date reads as).
  static DateTime MinValue();

  [[nodiscard]] int Year() const;
  [[nodiscard]] int Month() const;
  [[nodiscard]] int Day() const;
  [[nodiscard]] int Hour() const;
  [[nodiscard]] int Minute() const;
  [[nodiscard]] int Second() const;
  [[nodiscard]] int Millisecond() const;
  [[nodiscard]] DayOfWeek GetDayOfWeek() const;
  [[nodiscard]] DateTimeKind Kind() const { return _kind; }
  [[nodiscard]] DateTime WithKind(DateTimeKind kind) const { return DateTime(_micros, kind); }
  // Midnight of the same day, same kind.
  [[nodiscard]] DateTime Date() const;

  [[nodiscard]] DateTime AddSeconds(double seconds) const;
  [[nodiscard]] DateTime AddMicros(std::int64_t micros) const { return DateTime(_micros + micros, _kind); }
  [[nodiscard]] DateTime AddDays(int days) const { return AddMicros(days * kSecondsPerDay * kMicrosPerSecond); }
  [[nodiscard]] DateTime AddMonths(int months) const;

  // The reading counted as microseconds / whole seconds from 1970-01-01 00:00 (negative before).
  [[nodiscard]] std::int64_t UnixMicros() const { return _micros; }
  [[nodiscard]] std::int64_t UnixSeconds() const;
  // Seconds from other to this (negative when this is earlier).
  [[nodiscard]] double SecondsSince(const DateTime& other) const {
    return static_cast<double>(_micros - other._micros) / static_cast<double>(kMicrosPerSecond);
  }
  // Whole days between the two dates' midnights (this minus other).
  [[nodiscard]] int DaysSince(const DateTime& other) const;

  // A subset of .NET custom format strings: yyyy yy MM M dd d HH H mm m ss s fff, and any other
  // character as itself ('literal' quoted text too). Example: "yyyy_MM_dd".
  [[nodiscard]] std::string Format(std::string_view format) const;
  // Round-trippable text: "2026-12-24T09:00:00" with ".ffffff" when needed and "Z" for UTC.
  [[nodiscard]] std::string ToIsoString() const;
  // Reads what ToIsoString writes, and also "YYYY-MM-DD" and "YYYY-MM-DDTHH:MM".
  static std::optional<DateTime> ParseIso(std::string_view text);

  friend bool operator==(const DateTime& a, const DateTime& b) { return a._micros == b._micros; }
  friend auto operator<=>(const DateTime& a, const DateTime& b) { return a._micros <=> b._micros; }

 private:
  constexpr DateTime(std::int64_t micros, DateTimeKind kind) : _micros(micros), _kind(kind) {}

  std::int64_t _micros = 0;
  DateTimeKind _kind = DateTimeKind::Unspecified;
};

}  // namespace cw
