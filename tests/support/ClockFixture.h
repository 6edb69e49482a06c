#pragma once
// A device clock and a frame loop that move together, as in the game run with --now: tests set
// the clock to a local reading and run the loop frame by frame.

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "engine/core/FrameScheduler.h"
#include "framework/DateTime.h"
#include "framework/time/TimeService.h"
#include "platform/device/DeviceClock.h"

namespace cw::test {

// Local reading as a FixedClock takes it.
inline std::int64_t LocalMicros(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
  return DateTime::FromCivil(y, mo, d, h, mi, s).UnixMicros();
}

struct ClockFixture {
  explicit ClockFixture(std::int64_t localMicros, std::int64_t offsetSeconds = 0)
      : ClockFixture(FixedClock(localMicros, offsetSeconds)) {}
  explicit ClockFixture(FixedClock fixed) : clock(fixed), timeService(scheduler, clock) {}

  // Runs the loop for `seconds` of game time in frames of `dt`, the clock advancing with it.
  void Run(double seconds, double dt = 0.05) {
    const auto frames = static_cast<int>(seconds / dt + 0.5);
    for (int i = 0; i < frames; ++i) {
      clock.Advance(dt);
      scheduler.Step(dt);
    }
  }
  // Jumps the clock (a player setting the device clock), then runs one frame.
  void Jump(double seconds) {
    clock.Advance(seconds);
    scheduler.Step(0.0);
  }
  [[nodiscard]] DateTime LocalNow() const { return timeService.LocalNow(); }
  [[nodiscard]] std::int64_t UtcSeconds() const { return timeService.UtcTimestamp(); }

  FrameScheduler scheduler;
  FixedClock clock;
  TimeService timeService;
};

// The device's zone for one test, set through TZ as a user would, restored afterwards.
class ScopedTimeZone {
 public:
  explicit ScopedTimeZone(const char* zone) {
    if (const char* old = std::getenv("TZ")) _old = old;
    setenv("TZ", zone, 1);
    tzset();
  }
  ~ScopedTimeZone() {
    if (_old) setenv("TZ", _old->c_str(), 1);
    else unsetenv("TZ");
    tzset();
  }
  ScopedTimeZone(const ScopedTimeZone&) = delete;
  ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

 private:
  std::optional<std::string> _old;
};

}  // namespace cw::test
