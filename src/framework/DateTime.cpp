/*
 * Converts between a signed count of microseconds from 1970-01-01 and calendar fields. Fields are
 * not stored: each getter floors the count to a day or smaller unit and, for dates, runs
 * CivilFromDays. FromCivil goes the other way through DaysFromCivil, and AddMonths and ParseIso
 * build their results with it. Division rounds down throughout, which keeps readings before 1970
 * on the right day and their time of day positive.
 */
#include "framework/DateTime.h"

#include <cstdio>

namespace cw {

namespace {

// Days from 1970-01-01 to the civil date (proleptic Gregorian), after H. Hinnant.
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
  // Counts years from March, so that a leap day is the last day of its year; January and February
  // belong to the year before.
  y -= m <= 2;
  // An era is 400 years, or 146097 days, after which the calendar repeats. Subtracting 399 makes
  // the division round down for negative years.
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const auto yoe = static_cast<unsigned>(y - era * 400);
  // Days since 1 March: the 153/5 term yields the month starts 0, 31, 61, 92 and so on, up to 306
  // for January.
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // 719468 is the day number of 1970-01-01 in this count. That date gives y 1969, era 4, yoe 369,
  // doy 306 and doe 135080; 4 * 146097 + 135080 - 719468 = 0.
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

struct Civil {
  std::int64_t year;
  unsigned month;
  unsigned day;
};

// The inverse of DaysFromCivil, with the same March-based years and eras.
Civil CivilFromDays(std::int64_t z) {
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const auto doe = static_cast<unsigned>(z - era * 146097);
  // Takes out the leap days gathered so far, so that dividing by 365 gives the year of the era:
  // doe 135080 becomes 134991, and so 369.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  const unsigned m = mp < 10 ? mp + 3 : mp - 9;
  // Moves January and February back into the civil year they open.
  return {y + (m <= 2), m, d};
}

// Rounds towards minus infinity, where plain division rounds towards zero: FloorDiv(-1, 12) is -1,
// not 0.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

constexpr std::int64_t kMicrosPerDay = DateTime::kSecondsPerDay * DateTime::kMicrosPerSecond;

}  // namespace

DateTime DateTime::FromCivil(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind) {
  // Carries surplus months into the year: month 13 becomes January of the next year, month 0
  // December of the year before.
  std::int64_t y = year + FloorDiv(month - 1, 12);
  auto m = static_cast<unsigned>(month - 1 - FloorDiv(month - 1, 12) * 12 + 1);
  // The day is an offset from the first of the month, so 31 April becomes 1 May and day 0 the last
  // day of the month before.
  std::int64_t days = DaysFromCivil(y, m, 1) + (day - 1);
  std::int64_t secs = days * kSecondsPerDay + std::int64_t{hour} * 3600 + std::int64_t{minute} * 60 + second;
  return DateTime(secs * kMicrosPerSecond, kind);
}

DateTime DateTime::FromUnixSeconds(std::int64_t seconds, DateTimeKind kind) {
  return DateTime(seconds * kMicrosPerSecond, kind);
}

DateTime DateTime::FromUnixMicros(std::int64_t micros, DateTimeKind kind) { return DateTime(micros, kind); }

DateTime DateTime::MinValue() { return FromCivil(1, 1, 1); }

std::int64_t DateTime::UnixSeconds() const { return FloorDiv(_micros, kMicrosPerSecond); }

int DateTime::Year() const { return static_cast<int>(CivilFromDays(FloorDiv(_micros, kMicrosPerDay)).year); }
int DateTime::Month() const { return static_cast<int>(CivilFromDays(FloorDiv(_micros, kMicrosPerDay)).month); }
int DateTime::Day() const { return static_cast<int>(CivilFromDays(FloorDiv(_micros, kMicrosPerDay)).day); }

int DateTime::Hour() const {
  // Microseconds since the day's midnight, never negative: one microsecond before 1970 gives hour
  // 23.
  return static_cast<int>((_micros - FloorDiv(_micros, kMicrosPerDay) * kMicrosPerDay) / (3600 * kMicrosPerSecond));
}
int DateTime::Minute() const {
  return static_cast<int>((_micros - FloorDiv(_micros, 3600 * kMicrosPerSecond) * 3600 * kMicrosPerSecond) /
                          (60 * kMicrosPerSecond));
}
int DateTime::Second() const {
  return static_cast<int>((_micros - FloorDiv(_micros, 60 * kMicrosPerSecond) * 60 * kMicrosPerSecond) /
                          kMicrosPerSecond);
}
int DateTime::Millisecond() const {
  return static_cast<int>((_micros - FloorDiv(_micros, kMicrosPerSecond) * kMicrosPerSecond) / 1000);
}

DayOfWeek DateTime::GetDayOfWeek() const {
  // 1970-01-01 was a Thursday.
  std::int64_t days = FloorDiv(_micros, kMicrosPerDay);
  // Adds 4 for Thursday, and 7 because % can be negative: day -1 gives (-1 + 7 + 4) % 7 = 3,
  // Wednesday.
  return static_cast<DayOfWeek>(((days % 7) + 7 + 4) % 7);
}

DateTime DateTime::Date() const { return DateTime(FloorDiv(_micros, kMicrosPerDay) * kMicrosPerDay, _kind); }

DateTime DateTime::AddSeconds(double seconds) const {
  // The cast drops any fraction of a microsecond, rounding towards zero.
  return AddMicros(static_cast<std::int64_t>(seconds * static_cast<double>(kMicrosPerSecond)));
}

DateTime DateTime::AddMonths(int months) const {
  int y = Year();
  // Zero-based, so that FloorDiv can carry years both ways: January minus one month is -1, which
  // gives December of the year before.
  int m = Month() - 1 + months;
  y += static_cast<int>(FloorDiv(m, 12));
  m = static_cast<int>(m - FloorDiv(m, 12) * 12) + 1;
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
  int maxDay = kDays[m - 1] + (m == 2 && leap ? 1 : 0);
  // Clamps to the target month's length, since FromCivil would spill into the next month: 31
  // January 2024 plus one month is 29 February.
  int d = Day() < maxDay ? Day() : maxDay;
  std::int64_t timeOfDay = _micros - FloorDiv(_micros, kMicrosPerDay) * kMicrosPerDay;
  // FromCivil takes only whole seconds, so the time of day is added back in microseconds.
  return FromCivil(y, m, d, 0, 0, 0, _kind).AddMicros(timeOfDay);
}

int DateTime::DaysSince(const DateTime& other) const {
  // Counts midnights crossed, not 24-hour spans: from 23:59 to 00:01 the next day is 1.
  return static_cast<int>(FloorDiv(_micros, kMicrosPerDay) - FloorDiv(other._micros, kMicrosPerDay));
}

std::string DateTime::Format(std::string_view format) const {
  std::string out;
  auto pad = [&](long long v, int width) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%0*lld", width, v);
    out += buf;
  };
  // Each pass handles one run of equal characters, whose length sets the field's width.
  for (std::size_t i = 0; i < format.size();) {
    char c = format[i];
    std::size_t run = 1;
    while (i + run < format.size() && format[i + run] == c) ++run;
    switch (c) {
      case 'y':
        // For 2005, "yyyy" gives 2005, "yy" gives 05 and "y" gives 5.
        if (run >= 4) pad(Year(), static_cast<int>(run));
        else pad(Year() % 100, run == 1 ? 1 : 2);
        break;
      case 'M': pad(Month(), run >= 2 ? 2 : 1); break;
      case 'd': pad(Day(), run >= 2 ? 2 : 1); break;
      case 'H': pad(Hour(), run >= 2 ? 2 : 1); break;
      case 'm': pad(Minute(), run >= 2 ? 2 : 1); break;
      case 's': pad(Second(), run >= 2 ? 2 : 1); break;
      case 'f': {
        long long frac = _micros - FloorDiv(_micros, kMicrosPerSecond) * kMicrosPerSecond;
        std::size_t digits = run > 6 ? 6 : run;
        // Cuts digits off without rounding: 123456 microseconds under "fff" loses three digits and
        // prints 123.
        for (std::size_t k = digits; k < 6; ++k) frac /= 10;
        pad(frac, static_cast<int>(digits));
        break;
      }
      case '\'': {
        std::size_t end = format.find('\'', i + 1);
        // An unclosed quote takes the rest of the format as literal text.
        if (end == std::string_view::npos) end = format.size();
        out.append(format.substr(i + 1, end - i - 1));
        i = end + 1;
        // Skips the shared i += run, as i already stands past the closing quote.
        continue;
      }
      default: out.append(run, c); break;
    }
    i += run;
  }
  return out;
}

std::string DateTime::ToIsoString() const {
  std::string text = Format("yyyy-MM-ddTHH:mm:ss");
  if (_micros % kMicrosPerSecond != 0) text += Format(".ffffff");
  if (_kind == DateTimeKind::Utc) text += "Z";
  else if (_kind == DateTimeKind::Local) text += "L";
  return text;
}

std::optional<DateTime> DateTime::ParseIso(std::string_view text) {
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
  std::string buf(text);
  int consumed = 0;
  int n = std::sscanf(buf.c_str(), "%4d-%2d-%2d%n", &y, &mo, &d, &consumed);
  // Requiring 10 characters enforces the padded form: "2026-1-2" yields three numbers but consumes
  // only 8, so it is refused.
  if (n < 3 || consumed != 10) return std::nullopt;
  std::size_t pos = 10;
  std::int64_t micros = 0;
  if (pos < buf.size() && (buf[pos] == 'T' || buf[pos] == ' ')) {
    int c2 = 0;
    if (std::sscanf(buf.c_str() + pos + 1, "%2d:%2d%n", &h, &mi, &c2) != 2 || c2 != 5) return std::nullopt;
    pos += 1 + 5;
    if (pos < buf.size() && buf[pos] == ':') {
      int c3 = 0;
      if (std::sscanf(buf.c_str() + pos + 1, "%2d%n", &s, &c3) != 1 || c3 != 2) return std::nullopt;
      pos += 3;
    }
    if (pos < buf.size() && buf[pos] == '.') {
      ++pos;
      int digits = 0;
      while (pos < buf.size() && buf[pos] >= '0' && buf[pos] <= '9') {
        // Digits after the sixth are read but dropped.
        if (digits < 6) {
          micros = micros * 10 + (buf[pos] - '0');
          ++digits;
        }
        ++pos;
      }
      if (digits == 0) return std::nullopt;
      // Scales short fractions up to microseconds: ".5" reads as 5 and becomes 500000.
      for (int k = digits; k < 6; ++k) micros *= 10;
    }
  }
  DateTimeKind kind = DateTimeKind::Unspecified;
  if (pos < buf.size()) {
    if (buf[pos] == 'Z') kind = DateTimeKind::Utc;
    else if (buf[pos] == 'L') kind = DateTimeKind::Local;
    else return std::nullopt;
    ++pos;
  }
  if (pos != buf.size()) return std::nullopt;
  // Checked here because FromCivil would accept month 13 or hour 25 and carry it over instead of
  // failing.
  if (mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || s > 59 || y < 1) return std::nullopt;
  return FromCivil(y, mo, d, h, mi, s, kind).AddMicros(micros);
}

}  // namespace cw
