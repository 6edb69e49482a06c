/*
 * Checks that CloudTimeSystem reports the device's UTC time at first, and after ApplyServerTime
 * reports the server's time carried forward by the clock.
 */
#include "framework/time/CloudTimeSystem.h"

#include <gtest/gtest.h>

#include "support/ClockFixture.h"

namespace cw {
namespace {

TEST(CloudTimeSystemTest, IsTheDeviceUtcClockUntilAServerTimeIsApplied) {
  test::ClockFixture f(test::LocalMicros(2026, 12, 24, 9, 0, 0), 3600);
  CloudTimeSystem cloud(f.scheduler, f.clock);
  cloud.Initialize();
  EXPECT_TRUE(cloud.Initialized());
  EXPECT_FALSE(cloud.IsSynchronised());
  // Local 09:00 with an offset of 3600 seconds is 08:00 UTC.
  EXPECT_EQ(cloud.SynchedTimeUtcNow(), DateTime::FromCivil(2026, 12, 24, 8, 0, 0));
  EXPECT_EQ(cloud.SynchedTimeUtcNow().Kind(), DateTimeKind::Utc);

  // The player set the device clock a day ahead; a server knows better.
  f.clock.Advance(86400.0);
  cloud.ApplyServerTime(DateTime::FromCivil(2026, 12, 24, 8, 0, 0, DateTimeKind::Utc));
  EXPECT_TRUE(cloud.IsSynchronised());
  f.clock.Advance(90.0);
  // The device reads the 25th, yet the 90 seconds are added to the server's 08:00:00.
  EXPECT_EQ(cloud.SynchedTimeUtcNow(), DateTime::FromCivil(2026, 12, 24, 8, 1, 30));
  EXPECT_EQ(cloud.SynchedTimestamp(), DateTime::FromCivil(2026, 12, 24, 8, 1, 30).UnixSeconds());
}

}  // namespace
}  // namespace cw
