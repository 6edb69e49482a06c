#pragma once
// Watches the device's connectivity: looks once a second (game time) and raises onChanged with
// the new status whenever it differs from the last one seen. Owned by the game shell; the
// scheduler and the connectivity service outlive it.

#include "engine/core/FrameScheduler.h"
#include "framework/Event.h"
#include "platform/device/DeviceServices.h"

namespace cw {

class ReachabilityWatcher {
 public:
  static constexpr double kIntervalSeconds = 1.0;

  ReachabilityWatcher(FrameScheduler& scheduler, const IConnectivity& connectivity);
  ~ReachabilityWatcher();
  ReachabilityWatcher(const ReachabilityWatcher&) = delete;
  ReachabilityWatcher& operator=(const ReachabilityWatcher&) = delete;

  BoolEvent onChanged;
  // Looks now; raises onChanged when the status moved.
  void Check();

 private:
  void Schedule();

  FrameScheduler& _scheduler;
  const IConnectivity& _connectivity;
  bool _last;
  RoutineHandle _next = 0;
};

}  // namespace cw
