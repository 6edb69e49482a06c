/*
 * Reads UTC time and the local offset from the system, and turns a written local reading into a
 * FixedClock. Parse matches the text, checks the field ranges and counts the reading as if it were
 * UTC. The FixedClock constructor then subtracts the offset to reach real UTC.
 */
#include "platform/device/DeviceClock.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <string>

namespace cw {

std::int64_t SystemClock::UtcMicros() const {
  return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

std::int64_t SystemClock::LocalOffsetSeconds() const {
  std::time_t t = std::time(nullptr);
  std::tm local{};
  localtime_r(&t, &local);
  return local.tm_gmtoff;
}

std::optional<FixedClock> FixedClock::Parse(std::string_view text, std::int64_t localOffsetSeconds) {
  std::string buf(text);
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0, used = 0;
  // %n stores the number of characters consumed but is not counted in the result, hence 5 for six
  // arguments.
  if (std::sscanf(buf.c_str(), "%4d-%2d-%2dT%2d:%2d%n", &y, &mo, &d, &h, &mi, &used) != 5) return std::nullopt;
  // Anything after the minutes must be exactly the seconds: "2026-12-24T09:00:30" gives used 16
  // and more 3, which match its 19 characters.
  if (static_cast<std::size_t>(used) != buf.size()) {
    int more = 0;
    if (std::sscanf(buf.c_str() + used, ":%2d%n", &s, &more) != 1 || static_cast<std::size_t>(used + more) != buf.size())
      return std::nullopt;
  }
  if (y < 1970 || mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || s > 59) return std::nullopt;
  std::tm tm{};
  tm.tm_year = y - 1900;
  tm.tm_mon = mo - 1;
  tm.tm_mday = d;
  tm.tm_hour = h;
  tm.tm_min = mi;
  tm.tm_sec = s;
  std::int64_t seconds = timegm(&tm);  // the reading itself, counted as if it were UTC
  // With an offset of 3600, a reading of 09:00 becomes 08:00 UTC.
  return FixedClock(seconds * 1'000'000, localOffsetSeconds);
}

}  // namespace cw
