/*
 * Keeps server time as an offset added to the device clock, so readings advance with that clock
 * between calls to ApplyServerTime. After Reset they equal device time.
 */
#include "framework/time/CloudTimeSystem.h"

namespace cw {

CloudTimeSystem::CloudTimeSystem(FrameScheduler& scheduler, const IDeviceClock& deviceClock)
    : _OrbynSystem("CloudTimeSystem", scheduler), _deviceClock(deviceClock) {}

void CloudTimeSystem::Initialize() {
  _OrbynSystem::Initialize();
  MarkInitialized();
}

void CloudTimeSystem::Reset() {
  _OrbynSystem::Reset();
  _offsetMicros = 0;
  _synchronised = false;
}

DateTime CloudTimeSystem::SynchedTimeUtcNow() const {
  return DateTime::FromUnixMicros(_deviceClock.UtcMicros() + _offsetMicros, DateTimeKind::Utc);
}

std::int64_t CloudTimeSystem::SynchedTimestamp() const { return SynchedTimeUtcNow().UnixSeconds(); }

void CloudTimeSystem::ApplyServerTime(const DateTime& serverUtcNow) {
  // Server 1000500 and device 1000000 give +500; a later device clock change shifts the result
  // equally.
  _offsetMicros = serverUtcNow.UnixMicros() - _deviceClock.UtcMicros();
  _synchronised = true;
}

}  // namespace cw
