#pragma once
// The house advertisements' clock on the frame scheduler: game time, and delayed calls that run
// on the main thread at the first frame they are due. The scheduler must outlive it.

#include "engine/core/FrameScheduler.h"
#include "platform/ads/HouseAdsService.h"

namespace cw {

class SchedulerAdsClock final : public IHouseAdsClock {
 public:
  explicit SchedulerAdsClock(FrameScheduler& scheduler) : _scheduler(scheduler) {}

  [[nodiscard]] double Now() const override { return _scheduler.Time(); }
  void CallAfter(double seconds, std::function<void()> fn) override { _scheduler.CallAfter(seconds, std::move(fn)); }

 private:
  FrameScheduler& _scheduler;
};

}  // namespace cw
