#pragma once
// The framework time service: the device clock read as UTC and local date-times, and the ticking
// of the running timers (the midnight countdown, the no-ads period) on the frame loop.
//
// Timers are ticked once per second of the device clock, on the first frame after the clock's
// whole second changed, so a countdown reaches zero on the frame its end second begins. Between
// ticks nothing runs every frame: the service sleeps in one delayed call until the next second
// is due, and holds no scheduled work at all while no timer runs, so an idle game stays idle.
//
// One instance for the run, owned by src/app. The scheduler and the clock outlive it; a timer
// stops ticking before it goes away (the timer variables do that themselves).

#include <cstdint>
#include <vector>

#include "engine/core/FrameScheduler.h"
#include "framework/DateTime.h"
#include "platform/device/DeviceClock.h"

namespace cw {

// What the time service ticks.
class ITimeServiceTimer {
 public:
  virtual ~ITimeServiceTimer() = default;
  virtual void Tick() = 0;
};

class TimeService {
 public:
  TimeService(FrameScheduler& scheduler, const IDeviceClock& clock);
  ~TimeService();
  TimeService(const TimeService&) = delete;
  TimeService& operator=(const TimeService&) = delete;

  [[nodiscard]] DateTime UtcNow() const;
  [[nodiscard]] DateTime LocalNow() const;
  // Whole seconds since 1970-01-01 00:00 UTC.
  [[nodiscard]] std::int64_t UtcTimestamp() const;
  [[nodiscard]] const IDeviceClock& Clock() const { return _clock; }

  // The timer is ticked from the next clock second on, until it stops. Starting a ticking timer
  // again changes nothing. Both are safe from inside a tick.
  void StartTicking(ITimeServiceTimer& timer);
  void StopTicking(ITimeServiceTimer& timer);
  [[nodiscard]] bool IsTicking(const ITimeServiceTimer& timer) const;

 private:
  [[nodiscard]] std::int64_t CurrentSecond() const;
  void ScheduleTick();
  void OnTickDue();

  FrameScheduler& _scheduler;
  const IDeviceClock& _clock;
  std::vector<ITimeServiceTimer*> _timers;
  RoutineHandle _tick = 0;
  // The clock second of the last tick; a tick runs only once the clock shows another one.
  std::int64_t _lastTickSecond = 0;
};

}  // namespace cw
