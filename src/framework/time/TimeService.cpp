#include "framework/time/TimeService.h"

#include <algorithm>

namespace cw {

namespace {
constexpr std::int64_t kMicrosPerSecond = DateTime::kMicrosPerSecond;
// Wake a little after the second turns, so a frame that lands on the boundary sees the new second.
constexpr double kTickSlackSeconds = 0.001;

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }
}  // namespace

TimeService::TimeService(FrameScheduler& scheduler, const IDeviceClock& clock) : _scheduler(scheduler), _clock(clock) {}

TimeService::~TimeService() {
  if (_tick) _scheduler.Kill(_tick);
}

DateTime TimeService::UtcNow() const { return DateTime::FromUnixMicros(_clock.UtcMicros(), DateTimeKind::Utc); }

DateTime TimeService::LocalNow() const { return DateTime::FromUnixMicros(_clock.LocalMicros(), DateTimeKind::Local); }

std::int64_t TimeService::UtcTimestamp() const { return CurrentSecond(); }

std::int64_t TimeService::CurrentSecond() const { return FloorDiv(_clock.UtcMicros(), kMicrosPerSecond); }

void TimeService::StartTicking(ITimeServiceTimer& timer) {
  if (IsTicking(timer)) return;
  _timers.push_back(&timer);
  if (!_tick) {
    _lastTickSecond = CurrentSecond();
    ScheduleTick();
  }
}

void TimeService::StopTicking(ITimeServiceTimer& timer) {
  std::erase(_timers, &timer);
  if (_timers.empty() && _tick) {
    _scheduler.Kill(_tick);
    _tick = 0;
  }
}

bool TimeService::IsTicking(const ITimeServiceTimer& timer) const {
  return std::find(_timers.begin(), _timers.end(), &timer) != _timers.end();
}

void TimeService::ScheduleTick() {
  const std::int64_t micros = _clock.UtcMicros();
  const std::int64_t intoSecond = micros - FloorDiv(micros, kMicrosPerSecond) * kMicrosPerSecond;
  const double wait =
      static_cast<double>(kMicrosPerSecond - intoSecond) / static_cast<double>(kMicrosPerSecond) + kTickSlackSeconds;
  _tick = _scheduler.CallAfter(wait, [this] { OnTickDue(); });
}

void TimeService::OnTickDue() {
  _tick = 0;
  const std::int64_t second = CurrentSecond();
  // A clock moved back also counts as a new second: the timers must see it.
  if (second != _lastTickSecond) {
    _lastTickSecond = second;
    // Ticks may stop timers (expiry) and start them again (re-arming); a timer stopped by an
    // earlier one in this round is not ticked.
    const std::vector<ITimeServiceTimer*> round = _timers;
    for (ITimeServiceTimer* timer : round)
      if (IsTicking(*timer)) timer->Tick();
  }
  if (!_timers.empty() && !_tick) ScheduleTick();
}

}  // namespace cw
