/*
 * Tests how TimeService reads the device clock and ticks registered timers once per clock second.
 * RecordingTimer notes the UTC second of its ticks, and the simulated loop moves clock and
 * scheduler together, so the lists show both when a tick came and how many there were. The later
 * tests cover sleeping between ticks, a clock set back, and timers that change the set of timers
 * during a tick.
 */
#include "framework/time/TimeService.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "support/ClockFixture.h"

namespace cw {
namespace {

struct RecordingTimer : ITimeServiceTimer {
  std::vector<std::int64_t> ticks;  // the clock's UTC second at each tick
  // Has to be set before the first tick, since Tick reads the time through it.
  const TimeService* service = nullptr;
  std::function<void()> onTick;
  void Tick() override {
    ticks.push_back(service->UtcTimestamp());
    if (onTick) onTick();
  }
};

TEST(TimeServiceTest, ReadsTheDeviceClockAsUtcAndLocal) {
  test::ClockFixture f(test::LocalMicros(2026, 12, 24, 9, 0, 0), -5 * 3600);
  EXPECT_EQ(f.timeService.LocalNow(), DateTime::FromCivil(2026, 12, 24, 9));
  EXPECT_EQ(f.timeService.LocalNow().Kind(), DateTimeKind::Local);
  EXPECT_EQ(f.timeService.UtcNow(), DateTime::FromCivil(2026, 12, 24, 14));
  EXPECT_EQ(f.timeService.UtcNow().Kind(), DateTimeKind::Utc);
  EXPECT_EQ(f.timeService.UtcTimestamp(), DateTime::FromCivil(2026, 12, 24, 14).UnixSeconds());
}

TEST(TimeServiceTest, TicksOnTheFirstFrameOfEachNewClockSecond) {
  // Half a second into 09:00:00.
  test::ClockFixture f(test::LocalMicros(2026, 12, 24, 9, 0, 0) + 500'000);
  const std::int64_t start = f.UtcSeconds();
  RecordingTimer timer;
  timer.service = &f.timeService;
  f.timeService.StartTicking(timer);
  f.timeService.StartTicking(timer);  // twice is once
  // The clock goes from 0.5 to 0.95 seconds, still inside the first second; the next 0.1 carries
  // it to 1.05. Ticks follow the clock's own seconds, not one second after StartTicking.
  f.Run(0.45);
  EXPECT_TRUE(timer.ticks.empty());
  f.Run(0.1);
  EXPECT_EQ(timer.ticks, (std::vector<std::int64_t>{start + 1}));
  f.Run(3.0);
  EXPECT_EQ(timer.ticks, (std::vector<std::int64_t>{start + 1, start + 2, start + 3, start + 4}));
}

TEST(TimeServiceTest, SchedulesNothingPerFrameAndNothingAtAllWithoutTimers) {
  test::ClockFixture f(test::LocalMicros(2026, 12, 24, 9, 0, 0) + 250'000);
  RecordingTimer timer;
  timer.service = &f.timeService;
  f.timeService.StartTicking(timer);
  // The loop may sleep until the next second is due.
  ASSERT_TRUE(f.scheduler.TimeUntilNextWork().has_value());
  // 0.75 seconds of the current second are left, and the wait is one millisecond longer, so the
  // loop wakes inside the new second and not on its edge.
  EXPECT_NEAR(*f.scheduler.TimeUntilNextWork(), 0.751, 1e-6);
  f.timeService.StopTicking(timer);
  EXPECT_FALSE(f.scheduler.TimeUntilNextWork().has_value());
  f.Run(2.0);
  EXPECT_TRUE(timer.ticks.empty());
}

TEST(TimeServiceTest, AClockMovedBackStillTicks) {
  test::ClockFixture f(test::LocalMicros(2026, 12, 24, 9, 0, 0));
  RecordingTimer timer;
  timer.service = &f.timeService;
  f.timeService.StartTicking(timer);
  f.Run(1.1);
  ASSERT_EQ(timer.ticks.size(), 1u);
  // Waiting for a second later than the last one ticked would leave the timer silent for a whole
  // day. The new time is 2.1 seconds after the start, less a day, hence the +1 below.
  f.clock.Advance(-86400.0);
  f.Run(1.0);
  ASSERT_EQ(timer.ticks.size(), 2u);
  EXPECT_EQ(timer.ticks[1], timer.ticks[0] - 86400 + 1);
}

TEST(TimeServiceTest, TimersMayStopAndStartEachOtherDuringATick) {
  test::ClockFixture f(test::LocalMicros(2026, 12, 24, 9, 0, 0));
  RecordingTimer first, second, third;
  for (RecordingTimer* t : {&first, &second, &third}) t->service = &f.timeService;
  // The first stops the second before its turn and re-arms itself; the third starts late.
  first.onTick = [&] {
    f.timeService.StopTicking(second);
    f.timeService.StopTicking(first);
    f.timeService.StartTicking(first);
    f.timeService.StartTicking(third);
  };
  f.timeService.StartTicking(first);
  f.timeService.StartTicking(second);
  f.Run(1.1);
  EXPECT_EQ(first.ticks.size(), 1u);
  // Stopping takes effect at once, even for a timer whose turn in the current round was still to
  // come.
  EXPECT_TRUE(second.ticks.empty());
  EXPECT_TRUE(third.ticks.empty());  // started during the round: ticked from the next second
  f.Run(1.0);
  EXPECT_EQ(first.ticks.size(), 2u);
  // The first timer starts the third again in this round, but it is already registered, so it
  // still gets a single tick.
  EXPECT_EQ(third.ticks.size(), 1u);
  EXPECT_TRUE(f.timeService.IsTicking(first));
  EXPECT_FALSE(f.timeService.IsTicking(second));
}

}  // namespace
}  // namespace cw
