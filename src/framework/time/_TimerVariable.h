#pragma once
// The common part of the persisted timers of the time package (the midnight countdown, the no-ads
// period): a stored end, a remaining time measured against the time service's clock, and the
// running state the service drives.
//
// While running, every tick of the time service raises OnUpdate and then checks the end: once
// the remaining time is zero or less the timer stops, reads as expired and raises OnExpired, once
// per run. Starting it again (re-arming) clears the expired state. A timer that never ran reads
// as expired. The time service outlives the timer.

#include <cstdint>

#include "framework/Event.h"
#include "framework/time/TimeService.h"
#include "framework/time/TimeSpan.h"
#include "framework/variables/CustomSerializer_JSON.h"
#include "framework/variables/ReactiveVariable.h"

namespace cw {

template <class Data>
class _TimerVariable : public _ReactiveVariable_CustomSerialized<Data, CustomSerializer_JSON<Data>>,
                       public ITimeServiceTimer {
 public:
  using Base = _ReactiveVariable_CustomSerialized<Data, CustomSerializer_JSON<Data>>;
  using Config = typename Base::Config;

  _TimerVariable(FrameScheduler& scheduler, TimeService& timeService, Config config)
      : Base(scheduler, std::move(config)), _timeService(timeService) {}
  ~_TimerVariable() override { _timeService.StopTicking(*this); }

  [[nodiscard]] SimpleEvent& OnUpdate() { return _onUpdate; }
  [[nodiscard]] SimpleEvent& OnExpired() { return _onExpired; }

  [[nodiscard]] bool IsRunning() const { return _timeService.IsTicking(*this); }
  [[nodiscard]] bool IsExpired() const { return _isExpired; }

  // Whole seconds since 1970-01-01 00:00 UTC at which the timer ends.
  [[nodiscard]] virtual std::int64_t EndTimestamp() const = 0;
  // The timer's now, in the same seconds.
  [[nodiscard]] virtual std::int64_t CurrentTimestamp() const { return _timeService.UtcTimestamp(); }
  // End minus now; zero or negative once the end has come.
  [[nodiscard]] std::int64_t RemainingSeconds() const { return EndTimestamp() - CurrentTimestamp(); }
  [[nodiscard]] TimeSpan GetRemainingTime() const { return TimeSpan::FromSeconds(RemainingSeconds()); }

  void Tick() override {
    _onUpdate.Invoke();
    CheckExpire();
  }
  void CheckExpire() {
    if (RemainingSeconds() > 0) return;
    const bool wasExpired = _isExpired;
    Stop();
    _isExpired = true;
    if (!wasExpired) _onExpired.Invoke();
  }
  // Stops ticking without expiring.
  void Stop() { _timeService.StopTicking(*this); }

 protected:
  // Ticked from the next clock second on; no longer expired.
  void Run() {
    _isExpired = false;
    _timeService.StartTicking(*this);
  }

  TimeService& _timeService;

 private:
  SimpleEvent _onUpdate;
  SimpleEvent _onExpired;
  bool _isExpired = true;
};

}  // namespace cw
