#include "platform/device/DeviceClock.h"

#include <algorithm>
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

std::int64_t SystemClock::LocalOffsetSecondsAt(std::int64_t utcMicros) const { return ZoneOffsetSecondsAt(utcMicros); }

std::int64_t SystemClock::ZoneOffsetSecondsAt(std::int64_t utcMicros) {
  std::int64_t seconds = utcMicros / 1'000'000;
  if (utcMicros % 1'000'000 < 0) --seconds;
  const auto t = static_cast<std::time_t>(seconds);
  std::tm local{};
  if (!localtime_r(&t, &local)) return 0;
  return local.tm_gmtoff;
}

FixedClock FixedClock::InDeviceZone(std::int64_t utcMicros) {
  FixedClock clock(utcMicros, 0);
  clock._deviceZone = true;
  return clock;
}

// The instant of local reading L is L - offset, with the offset of that very instant. Zone
// offsets lie within -12 h and +14 h, so 15 h before L (as UTC) comes before any instant that
// reads L, and 13 h after comes after all of them; their two offsets are the only ones a change of
// the clocks near L can give (two changes within a day do not happen).
std::int64_t UtcMicrosOfLocalReading(const IDeviceClock& clock, std::int64_t localMicros) {
  constexpr std::int64_t kHour = 3600LL * 1'000'000;
  const std::int64_t before = localMicros - clock.LocalOffsetSecondsAt(localMicros - 15 * kHour) * 1'000'000;
  const std::int64_t after = localMicros - clock.LocalOffsetSecondsAt(localMicros + 13 * kHour) * 1'000'000;
  auto reads = [&](std::int64_t utc) { return utc + clock.LocalOffsetSecondsAt(utc) * 1'000'000 == localMicros; };
  const bool beforeReads = reads(before);
  const bool afterReads = reads(after);
  if (beforeReads && afterReads) return std::min(before, after);
  if (afterReads) return after;
  return before;  // reads L, or L falls in the skipped hour: the old offset lands past the jump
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
