/*
 * Polls through a chain of one-shot scheduler calls: each clears its own handle, checks, then
 * books the next.
 */
#include "shell/ReachabilityWatcher.h"

namespace cw {

ReachabilityWatcher::ReachabilityWatcher(FrameScheduler& scheduler, const IConnectivity& connectivity)
    : _scheduler(scheduler), _connectivity(connectivity), _last(connectivity.HasInternet()) {
  Schedule();
}

ReachabilityWatcher::~ReachabilityWatcher() {
  if (_next != 0) _scheduler.Kill(_next);
}

void ReachabilityWatcher::Schedule() {
  _next = _scheduler.CallAfter(kIntervalSeconds, [this] {
    _next = 0;
    Check();
    Schedule();
  });
}

void ReachabilityWatcher::Check() {
  bool now = _connectivity.HasInternet();
  if (now == _last) return;
  // Stored before the event goes out, so a listener that calls Check again finds no change.
  _last = now;
  onChanged.Invoke(now);
}

}  // namespace cw
