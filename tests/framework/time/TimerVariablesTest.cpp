/*
 * Drives two countdown timers on a simulated clock and checks what they report, save and announce.
 * Each fixture subscribes to its timer's update and expiry signals and writes a string per call
 * into one events list, so a test can compare the order of calls as well as their number. Tests
 * set or load an end, move the clock through the fixture, then read the timer and the list. The
 * last test checks the span type on its own.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/time/NoAdsTimer.h"
#include "framework/time/TimeOffsetVariable.h"
#include "framework/time/TimerWithOffsetVariable.h"
#include "support/TestSupport.h"
#include "support/ClockFixture.h"

namespace cw {
namespace {

class TimerWithOffsetVariableTest : public ::testing::Test {
 protected:
  TimerWithOffsetVariableTest()
      : f(test::LocalMicros(2026, 12, 24, 9, 0, 0), 3600),
        timer(f.scheduler, f.timeService, TimerWithOffsetVariable::Config{.key = "next_puzzle_timer"}) {
    // The string holds the remaining seconds as read inside the callback, so the tests see what a
    // subscriber would see at that moment.
    timer.OnUpdate().Subscribe(this, [this] { events.push_back("update " + std::to_string(timer.RemainingSeconds())); });
    timer.OnExpired().Subscribe(this, [this] { events.push_back("expired"); }, 1);
  }

  // Declared before the timer, whose constructor takes its scheduler and time service; members are
  // built in declaration order.
  test::ClockFixture f;
  TimerWithOffsetVariable timer;
  std::vector<std::string> events;
};

TEST_F(TimerWithOffsetVariableTest, CountsDownAgainstUtcExpiresOnceAndReArms) {
  EXPECT_TRUE(timer.IsExpired());  // never started
  timer.Initialize();
  timer.SetStartTimestamp(f.UtcSeconds());
  timer.SetEndTimestamp(f.UtcSeconds() + 2);
  EXPECT_TRUE(timer.IsRunning());
  EXPECT_FALSE(timer.IsExpired());
  EXPECT_EQ(timer.GetRemainingTime(), TimeSpan::FromSeconds(2));
  // Runs 3 seconds past the end, yet the list stops at the expiry: no update follows it.
  f.Run(5.0);
  EXPECT_EQ(events, (std::vector<std::string>{"update 1", "update 0", "expired"}));
  EXPECT_TRUE(timer.IsExpired());
  EXPECT_FALSE(timer.IsRunning());
  // Not clamped at zero: an end 2 seconds ahead, read 5 seconds later, gives 2 - 5 = -3.
  EXPECT_EQ(timer.RemainingSeconds(), -3);
  timer.CheckExpire();  // already expired: no second notification
  EXPECT_EQ(events.size(), 3u);

  events.clear();
  timer.Initialize();
  timer.SetEndTimestamp(f.UtcSeconds() + 1);
  f.Run(1.5);
  EXPECT_EQ(events, (std::vector<std::string>{"update 0", "expired"}));
}

TEST_F(TimerWithOffsetVariableTest, StoresStartAndEndAsJson) {
  timer.SetStartTimestamp(1'798'102'800);
  timer.SetEndTimestamp(1'798'156'800);
  // Compared as exact text: the keys come out as end, then start, although start was set first.
  EXPECT_EQ(timer.Serialized_Save(), R"({"end":1798156800,"start":1798102800})");

  TimerWithOffsetVariable loaded(f.scheduler, f.timeService, TimerWithOffsetVariable::Config{.key = "t"});
  ASSERT_TRUE(loaded.Serialized_Load(R"({"start":5,"end":7})"));
  EXPECT_EQ(loaded.StartTimestamp(), 5);
  EXPECT_EQ(loaded.EndTimestamp(), 7);
  test::LogCapture log;
  EXPECT_FALSE(loaded.Serialized_Load(R"({"start":5})"));
  EXPECT_FALSE(loaded.Serialized_Load("[1,2]"));
  // Neither rejected text touched the stored end: 7 survives from the load that succeeded.
  EXPECT_EQ(loaded.EndTimestamp(), 7);
}

TEST_F(TimerWithOffsetVariableTest, FollowsItsOffsetVariable) {
  TimeOffsetVariable offset(f.scheduler, TimeOffsetVariable::Config{.key = "debug_time_offset"});
  timer.SetEndTimestamp(f.UtcSeconds() + 3600);
  timer.SetOffsetVariable(&offset);
  offset.SetValue(TimeSpan::FromSeconds(600));
  // The offset moves the timer's idea of now, not its end: 3600 - 600 = 3000 seconds remain.
  EXPECT_EQ(timer.RemainingSeconds(), 3000);
  EXPECT_EQ(offset.Serialized_Save(), "600");
  // Detaching brings back the full 3600 seconds. It also leaves the timer without a pointer to
  // offset, a local that is destroyed before the fixture's timer.
  timer.SetOffsetVariable(nullptr);
  EXPECT_EQ(timer.RemainingSeconds(), 3600);
}

class NoAdsTimerTest : public ::testing::Test {
 protected:
  NoAdsTimerTest()
      : f(test::LocalMicros(2026, 12, 24, 9, 0, 0)),
        timer(f.scheduler, f.timeService, NoAdsTimer::Config{.key = "no_ads_timer"}) {
    timer.OnUpdate().Subscribe(this, [this] { events.push_back("update"); });
    timer.OnExpired().Subscribe(this, [this] { events.push_back("expired"); }, 1);
    timer.Subscribe(this, [this] { ++changes; });
  }

  test::ClockFixture f;
  NoAdsTimer timer;
  std::vector<std::string> events;
  int changes = 0;
};

TEST_F(NoAdsTimerTest, NeverStartedOrEndedPeriodsReadAsExpired) {
  EXPECT_TRUE(timer.IsExpired());
  // A stored end in the past (the period ran out while the game was closed): expires at start.
  ASSERT_TRUE(timer.Serialized_Load(R"({"noAdsEndDateTime":100})"));
  timer.Start();
  EXPECT_EQ(events, (std::vector<std::string>{"update", "expired"}));
  EXPECT_TRUE(timer.IsExpired());
  EXPECT_FALSE(timer.IsRunning());
}

TEST_F(NoAdsTimerTest, StartAndAddDaysWriteTheEndAtOnce) {
  const std::int64_t now = f.UtcSeconds();
  timer.StartTimer(3);
  EXPECT_EQ(changes, 1);  // notified (and so saved) now, not on the next frame
  EXPECT_EQ(timer.Serialized_Save(), "{\"noAdsEndDateTime\":" + std::to_string(now + 3 * 86400) + "}");
  EXPECT_EQ(events, (std::vector<std::string>{"update"}));  // the tick at start
  EXPECT_FALSE(timer.IsExpired());
  EXPECT_TRUE(timer.IsRunning());

  timer.AddDays(7);  // a 7-day grant while 3 days remain
  EXPECT_EQ(changes, 2);
  // The 7 days extend the existing end instead of counting from now: 3 + 7 = 10.
  EXPECT_EQ(timer.EndTimestamp(), now + 10 * 86400);
  EXPECT_EQ(timer.GetRemainingTime().Days(), 10);
}

TEST_F(NoAdsTimerTest, ExpiresWhenThePeriodEnds) {
  timer.StartTimer(1);
  f.Jump(86400.0 - 2.0);
  f.Run(1.5);
  EXPECT_FALSE(timer.IsExpired());
  // The jump stops 2 seconds before the end and the run uses 1.5 of them. Half a second is left,
  // which reads as 1 on a clock of whole seconds.
  EXPECT_EQ(timer.GetRemainingTime(), TimeSpan::FromSeconds(1));
  events.clear();
  f.Run(1.0);
  EXPECT_EQ(events, (std::vector<std::string>{"update", "expired"}));
  EXPECT_TRUE(timer.IsExpired());
  // A new period after the old one ended starts again from now.
  timer.StartTimer(2);
  EXPECT_FALSE(timer.IsExpired());
  // Exactly two days: the end that has already passed adds nothing.
  EXPECT_EQ(timer.RemainingSeconds(), 2 * 86400);
}

TEST(TimeSpanTest, SplitsIntoClockParts) {
  const TimeSpan span = TimeSpan::FromSeconds(2 * 86400 + 5 * 3600 + 7 * 60 + 9);
  EXPECT_EQ(span.Days(), 2);
  EXPECT_EQ(span.Hours(), 5);
  EXPECT_EQ(span.Minutes(), 7);
  EXPECT_EQ(span.Seconds(), 9);
  const TimeSpan negative = TimeSpan::FromSeconds(-61);
  // Each part truncates towards zero and keeps the sign: -61 seconds is -1 minute and -1 second,
  // not -2 minutes and 59 seconds.
  EXPECT_EQ(negative.Minutes(), -1);
  EXPECT_EQ(negative.Seconds(), -1);
}

}  // namespace
}  // namespace cw
