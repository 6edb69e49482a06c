#pragma once
// The server-synchronised clock: the UTC now that must not follow a player who sets the device
// clock forward (booster unlock times, the start time of a game record).
//
// This build has no time server to ask, so the synchronised clock is the device's UTC clock plus
// an offset, 0 until a sync sets it: ApplyServerTime() takes a server's UTC reading and from then
// on the clock runs at the device clock shifted by the difference. Nothing to wait for at
// start-up, so Initialize() marks the system initialised at once. One instance, owned by
// src/app; the device clock outlives it.

#include <cstdint>

#include "framework/DateTime.h"
#include "framework/OrbynSystem.h"
#include "platform/device/DeviceClock.h"

namespace cw {

class CloudTimeSystem : public _OrbynSystem {
 public:
  CloudTimeSystem(FrameScheduler& scheduler, const IDeviceClock& deviceClock);

  void Initialize() override;
  void Reset() override;

  [[nodiscard]] DateTime SynchedTimeUtcNow() const;
  // Whole seconds since 1970-01-01 00:00 UTC on the synchronised clock.
  [[nodiscard]] std::int64_t SynchedTimestamp() const;

  // A server said it is `serverUtcNow` now.
  void ApplyServerTime(const DateTime& serverUtcNow);
  [[nodiscard]] bool IsSynchronised() const { return _synchronised; }
  // Synchronised minus device UTC, in microseconds.
  [[nodiscard]] std::int64_t OffsetMicros() const { return _offsetMicros; }

 private:
  const IDeviceClock& _deviceClock;
  std::int64_t _offsetMicros = 0;
  bool _synchronised = false;
};

}  // namespace cw
