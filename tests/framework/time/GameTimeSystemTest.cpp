#include "framework/time/GameTimeSystem.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "support/TestSupport.h"
#include "support/ClockFixture.h"
#include "framework/ui/UISystem.h"

namespace cw {
namespace {

// The clock's shared objects as the app wires them, with defaults a fresh install has.
struct ClockObjects {
  explicit ClockObjects(std::int64_t localMicros, std::int64_t offsetSeconds = 0)
      : ClockObjects(FixedClock(localMicros, offsetSeconds)) {}
  explicit ClockObjects(FixedClock clock)
      : f(clock),
        nextPuzzleTimer(f.scheduler, f.timeService, TimerWithOffsetVariable::Config{.key = "next_puzzle_timer"}),
        selectedCalendarDate(f.scheduler, DateTimeVariable::Config{.key = "selected_calendar_date"}),
        lastFeatured(f.scheduler, IntVariable::Config{.key = "last_featured_puzzle"}),
        beforeLastFeatured(f.scheduler, IntVariable::Config{.key = "before_last_featured_puzzle"}),
        playedTime(f.scheduler, DateTimeVariable::Config{.key = "played_time", .defaultValue = DateTime::MinValue()}),
        playedDays(f.scheduler, IntVariable::Config{.key = "played_days"}),
        retentionDays(f.scheduler, IntVariable::Config{.key = "retention_days"}),
        retentionTime(f.scheduler,
                      DateTimeVariable::Config{.key = "retention_time", .defaultValue = DateTime::MinValue()}),
        debugOffset(f.scheduler, TimeOffsetVariable::Config{.key = "debug_time_offset"}) {}

  // The system works on this struct's own variables, so the struct has to outlive what is returned
  // here. The debug offset is handed over in both cases; allowTimeCheat alone decides whether it
  // has an effect.
  std::unique_ptr<GameTimeSystem> MakeSystem(bool allowTimeCheat = false) {
    return std::make_unique<GameTimeSystem>(f.scheduler, f.clock,
                                            GameTimeSystem::ClockFields{
                                                .nextPuzzleTimer = nextPuzzleTimer,
                                                .selectedCalendarDateVariable = selectedCalendarDate,
                                                .lastFeaturedPuzzleTimestamp = lastFeatured,
                                                .beforeLastFeaturedPuzzleTimestamp = beforeLastFeatured,
                                                .playedTime = playedTime,
                                                .playedDays = playedDays,
                                                .retentionDays = retentionDays,
                                                .retentionTime = retentionTime,
                                                .onMainSystemsInitializedEvent = onMainSystemsInitialized,
                                                .allowTimeCheat = allowTimeCheat,
                                                .debugTimeOffsetVariable = &debugOffset,
                                            });
  }

  // Declared first because the variables below are built with its scheduler and time service.
  // Members are destroyed in reverse order, so it also goes last.
  test::ClockFixture f;
  TimerWithOffsetVariable nextPuzzleTimer;
  DateTimeVariable selectedCalendarDate;
  IntVariable lastFeatured;
  IntVariable beforeLastFeatured;
  DateTimeVariable playedTime;
  IntVariable playedDays;
  IntVariable retentionDays;
  DateTimeVariable retentionTime;
  TimeOffsetVariable debugOffset;
  SimpleEvent onMainSystemsInitialized;
};

// Timestamp reads the date and clock fields as if they were UTC, and ignores the zone. A real
// conversion would fail here: at 14 hours ahead, local midnight on 1 April is 10:00 UTC on 31
// March, 50,400 seconds less than expected.
TEST(GameTimeSystemTest, ALocalMidnightCountsAsTheSameMidnightInUtcWhateverTheZone) {
  const std::int64_t calendarStart = GameTimeSystem::Timestamp(GameTimeSystem::CalendarStartTime());
  EXPECT_EQ(calendarStart, 1'680'307'200);
  // The offsets reach from 10 hours behind to 14 hours ahead, with a half-hour zone among them.
  for (std::int64_t offset : {-10 * 3600, -5 * 3600, 0, 5 * 3600 + 1800, 14 * 3600}) {
    ClockObjects o(test::LocalMicros(2023, 4, 1, 15, 30, 0), offset);
    auto system = o.MakeSystem();
    const DateTime localMidnight = system->GetDateTime().Date();
    EXPECT_EQ(localMidnight.Kind(), DateTimeKind::Local);
    EXPECT_EQ(GameTimeSystem::Timestamp(localMidnight), calendarStart) << offset;
    EXPECT_EQ(GameTimeSystem::ToTotalSeconds(localMidnight), 1'680'307'200) << offset;
  }
  EXPECT_EQ(GameTimeSystem::ToDateTime(calendarStart), GameTimeSystem::CalendarStartTime());
  EXPECT_EQ(GameTimeSystem::ToDateTime(0), GameTimeSystem::EpochStartTime());
  // Fractions of a second are dropped.
  EXPECT_EQ(GameTimeSystem::Timestamp(GameTimeSystem::CalendarStartTime().AddSeconds(59.9)), calendarStart + 59);
}

TEST(GameTimeSystemTest, TheNowAndTodayHooksExistOnlyWhileEnabled) {
  ClockObjects o(test::LocalMicros(2026, 12, 24, 23, 30, 0), -8 * 3600);
  auto system = o.MakeSystem();
  // The hooks are static and shared by the whole process, so this holds only if earlier tests left
  // none installed.
  EXPECT_FALSE(GameTimeSystem::GetDateTimeNow);
  system->OnEnable();
  ASSERT_TRUE(GameTimeSystem::GetDateTimeNow);
  ASSERT_TRUE(GameTimeSystem::GetDateTimeToday);
  EXPECT_EQ(GameTimeSystem::Now(), DateTime::FromCivil(2026, 12, 24, 23, 30, 0));  // local, though UTC is the 25th
  EXPECT_EQ(GameTimeSystem::Today(), DateTime::FromCivil(2026, 12, 24));
  o.f.clock.Advance(1800.0);
  // 23:30 plus 1800 seconds is exactly midnight, and that instant already belongs to the new day.
  EXPECT_EQ(GameTimeSystem::Today(), DateTime::FromCivil(2026, 12, 25));
  system->OnDisable();
  EXPECT_FALSE(GameTimeSystem::GetDateTimeNow);
  EXPECT_FALSE(GameTimeSystem::GetDateTimeToday);

  // A system going away enabled takes its hooks with it.
  system->OnEnable();
  // The hooks are static, so they would outlast the system that installed them if destruction did
  // not clear them.
  system.reset();
  EXPECT_FALSE(GameTimeSystem::GetDateTimeNow);
}

// Retention goes by hours elapsed in UTC, not by calendar dates. A check adds at most one day
// however long the gap was: 120 hours take 9 to 10, not to 14. Days after the tenth are still
// counted but send no event.
TEST(GameTimeSystemTest, RetentionCountsEveryFullDayButReportsOnlyDaysOneToTen) {
  struct Case {
    std::optional<double> hoursSinceLast;  // none: never counted (the minimum date)
    int daysBefore;
    int daysAfter;
    const char* event;  // nullptr: none sent
  };
  // 23.99 and 24.0 hours stand on either side of the limit, which is inclusive. The steps 9 to 10
  // and 10 to 11 do the same for the last reported day.
  const Case cases[] = {
      {std::nullopt, 0, 1, "active_days_1"},
      {23.99, 3, 3, nullptr},
      {24.0, 3, 4, "active_days_4"},
      {120.0, 9, 10, "active_days_10"},
      {48.0, 10, 11, nullptr},
      {30.0, 41, 42, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.daysBefore);
    ClockObjects o(test::LocalMicros(2026, 12, 24, 9, 0, 0), 3600);
    const DateTime utcNow = o.f.timeService.UtcNow();
    const DateTime last = c.hoursSinceLast ? utcNow.AddSeconds(-*c.hoursSinceLast * 3600.0) : DateTime::MinValue();
    o.retentionTime.SetValue(last);
    o.retentionDays.SetValue(c.daysBefore);
    auto system = o.MakeSystem();
    // Both captures have to exist before CheckRetention, since the event and its log line are
    // produced inside that call.
    test::LogCapture log;
    test::AnalyticsCapture analytics;
    system->CheckRetention();
    EXPECT_EQ(o.retentionDays.Value(), c.daysAfter);
    // A counted day moves the stored time to now, not to 24 hours after the last one. An uncounted
    // check leaves it alone, so repeated early starts cannot keep pushing the next day away.
    EXPECT_EQ(o.retentionTime.Value(), c.daysAfter == c.daysBefore ? last : utcNow);
    if (c.event) {
      // ASSERT leaves the test here when nothing was sent, before events[0] is read.
      ASSERT_EQ(analytics.events.size(), 1u);
      EXPECT_EQ(analytics.events[0].name, c.event);
      EXPECT_TRUE(analytics.events[0].parameters.empty());
      EXPECT_TRUE(log.Contains(std::string("<color=#42a4f5>Log Analytics Event</color> ") + c.event));
    } else {
      EXPECT_TRUE(analytics.events.empty());
    }
  }
}

// Played days compare local dates, unlike retention. A different date adds one, whether it is a
// minute, a week or a day in the wrong direction away. A zero count with retention days present
// takes over their number, so 0 and 6 give 6.
TEST(GameTimeSystemTest, PlayedDaysCountEachOtherLocalDayAndCarryOverRetentionDays) {
  struct Case {
    const char* name;
    int playedBefore;
    int retentionDays;
    std::optional<DateTime> lastPlayed;  // none: never
    int playedAfter;
  };
  // Local now is 2026-12-24 00:30 in a zone 5 hours behind UTC (the 24th already in UTC too).
  const Case cases[] = {
      {"first start", 0, 0, std::nullopt, 1},
      {"carried over", 0, 6, DateTime::FromCivil(2026, 12, 24, 0, 10), 6},
      {"same local day", 5, 6, DateTime::FromCivil(2026, 12, 24, 0, 10), 5},
      {"a minute before midnight", 5, 6, DateTime::FromCivil(2026, 12, 23, 23, 59), 6},
      {"a week ago", 5, 6, DateTime::FromCivil(2026, 12, 17, 12, 0), 6},
      {"clock moved back a day", 5, 6, DateTime::FromCivil(2026, 12, 25, 8, 0), 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Local 00:30 is 05:30 UTC. The row at 23:59 on the 23rd is 04:59 UTC on the 24th, so a
    // comparison of UTC dates would see one day and miss the change.
    ClockObjects o(test::LocalMicros(2026, 12, 24, 0, 30, 0), -5 * 3600);
    if (c.lastPlayed) o.playedTime.SetValue(*c.lastPlayed);
    o.playedDays.SetValue(c.playedBefore);
    o.retentionDays.SetValue(c.retentionDays);
    const DateTime before = o.playedTime.Value();
    auto system = o.MakeSystem();
    system->InitializePlayedTime();
    EXPECT_EQ(o.playedDays.Value(), c.playedAfter);
    // The stored time moves only together with the count; on the same day the earlier time of
    // 00:10 stays.
    EXPECT_EQ(o.playedTime.Value(), c.playedAfter == c.playedBefore ? before : DateTime::FromCivil(2026, 12, 24, 0, 30));
  }
}

TEST(GameTimeSystemTest, FirstStartCountsDayOneAndFillsTheDateVariablesFromLocalToday) {
  // Local 24 December 01:00, three hours ahead of UTC: UTC is still the 23rd.
  ClockObjects o(test::LocalMicros(2026, 12, 24, 1, 0, 0), 3 * 3600);
  auto system = o.MakeSystem();
  // Set up before Initialize, because the day-one event is sent during that call.
  test::AnalyticsCapture analytics;
  system->OnEnable();
  system->Initialize();
  EXPECT_TRUE(system->Initialized());
  EXPECT_EQ(o.retentionDays.Value(), 1);
  EXPECT_EQ(o.playedDays.Value(), 1);
  ASSERT_EQ(analytics.Named("active_days_1").size(), 1u);

  // The counters are ready after Initialize; the date variables and the countdown are looked at
  // only once this event has been raised.
  o.onMainSystemsInitialized.Invoke();
  EXPECT_EQ(o.selectedCalendarDate.Value(), DateTime::FromCivil(2026, 12, 1));
  // The two featured dates are yesterday and the day before, taken from the local 24th. Starting
  // from the UTC date would give the 22nd and the 21st.
  EXPECT_EQ(o.lastFeatured.Value(), GameTimeSystem::ToTotalSeconds(DateTime::FromCivil(2026, 12, 23)));
  EXPECT_EQ(o.beforeLastFeatured.Value(), GameTimeSystem::ToTotalSeconds(DateTime::FromCivil(2026, 12, 22)));
  EXPECT_TRUE(o.nextPuzzleTimer.IsRunning());

  // Featured dates already chosen are kept; the calendar always opens on the current month.
  o.lastFeatured.SetValue(1'700'000'000);
  o.beforeLastFeatured.SetValue(1'690'000'000);
  o.selectedCalendarDate.SetValue(DateTime::FromCivil(2025, 3, 1));
  // Called directly a second time, to show that it overwrites the calendar date but not the
  // featured ones.
  system->InitializeDateTimeVariables();
  EXPECT_EQ(o.lastFeatured.Value(), 1'700'000'000);
  EXPECT_EQ(o.beforeLastFeatured.Value(), 1'690'000'000);
  EXPECT_EQ(o.selectedCalendarDate.Value(), DateTime::FromCivil(2026, 12, 1));
}

TEST(GameTimeSystemTest, TheCountdownExpiresAtLocalMidnightAndReArmsForTheNext) {
  for (std::int64_t offset : {2 * 3600, -5 * 3600}) {
    SCOPED_TRACE(offset);
    ClockObjects o(test::LocalMicros(2026, 12, 24, 23, 59, 57), offset);
    // These values make today already counted for both counters, so Initialize adds nothing. The
    // step from 3 to 4 further down can then come only from midnight.
    o.playedTime.SetValue(DateTime::FromCivil(2026, 12, 24, 8, 0));
    o.playedDays.SetValue(3);
    o.retentionDays.SetValue(3);
    o.retentionTime.SetValue(o.f.timeService.UtcNow());
    auto system = o.MakeSystem();
    system->OnEnable();
    system->Initialize();
    o.onMainSystemsInitialized.Invoke();
    EXPECT_EQ(o.playedDays.Value(), 3);

    const std::int64_t christmas = DateTime::FromCivil(2026, 12, 25).UnixSeconds();
    // The start holds the local clock fields read as UTC, while the end is a true UTC second. With
    // an offset of 7200 the end is 22:00 UTC on the 24th, and the three seconds left are measured
    // from the UTC clock, not from this start.
    EXPECT_EQ(o.nextPuzzleTimer.StartTimestamp(), DateTime::FromCivil(2026, 12, 24, 23, 59, 57).UnixSeconds());
    EXPECT_EQ(o.nextPuzzleTimer.EndTimestamp(), christmas - offset);  // local midnight on the UTC clock
    EXPECT_EQ(o.nextPuzzleTimer.RemainingSeconds(), 3);

    std::vector<DateTime> expiredAt;
    // The address of expiredAt serves as the subscriber's key for Unsubscribe at the end of the
    // loop body. The timer outlives the vector, so the callback must not stay behind.
    o.nextPuzzleTimer.OnExpired().Subscribe(&expiredAt, [&] { expiredAt.push_back(GameTimeSystem::Now()); });
    // 2.9 seconds end just short of midnight and the next 0.2 cross it, so an early expiry and a
    // late one both show.
    o.f.Run(2.9);
    EXPECT_TRUE(expiredAt.empty());
    o.f.Run(0.2);
    ASSERT_EQ(expiredAt.size(), 1u);
    EXPECT_EQ(expiredAt[0].Date(), DateTime::FromCivil(2026, 12, 25));
    EXPECT_LT(expiredAt[0], DateTime::FromCivil(2026, 12, 25, 0, 0, 1));
    // Re-armed for the following midnight, and the new day counted.
    EXPECT_TRUE(o.nextPuzzleTimer.IsRunning());
    EXPECT_FALSE(o.nextPuzzleTimer.IsExpired());
    EXPECT_EQ(o.nextPuzzleTimer.EndTimestamp(), christmas + 86400 - offset);
    EXPECT_EQ(o.playedDays.Value(), 4);
    EXPECT_EQ(o.playedTime.Value().Date(), DateTime::FromCivil(2026, 12, 25));

    // Disabled, the expiry no longer re-arms nor counts.
    system->OnDisable();
    // The jump passes the end set for the 26th, and 1.1 seconds more are sure to include a new
    // clock second. The timer still announces its expiry, now with no system listening.
    o.f.Jump(86400.0);
    o.f.Run(1.1);
    EXPECT_EQ(expiredAt.size(), 2u);
    EXPECT_TRUE(o.nextPuzzleTimer.IsExpired());
    EXPECT_EQ(o.playedDays.Value(), 4);
    o.nextPuzzleTimer.OnExpired().Unsubscribe(&expiredAt);
  }
}

// Berlin moves its clocks at 02:00 on 29 March 2026 (to UTC+2) and at 03:00 on 25 October 2026
// (back to UTC+1). The countdown rolls over at the midnight before and is armed for a day of 23
// and of 25 hours; tonight's offset would make it an hour off both times.
TEST(GameTimeSystemTest, TheCountdownOnTheNightsTheClocksChangeEndsAtTheRealMidnight) {
  test::ScopedTimeZone berlin("Europe/Berlin");
  ASSERT_EQ(SystemClock::ZoneOffsetSecondsAt(DateTime::FromCivil(2026, 7, 1).UnixMicros()), 7200)
      << "no zone data for Europe/Berlin on this machine";
  struct Case {
    DateTime startUtc;          // three seconds before local midnight
    DateTime midnightAfterUtc;  // the local midnight that ends the day after it
  };
  for (const Case& c : {Case{DateTime::FromCivil(2026, 3, 28, 22, 59, 57), DateTime::FromCivil(2026, 3, 29, 22, 0, 0)},
                        Case{DateTime::FromCivil(2026, 10, 24, 21, 59, 57), DateTime::FromCivil(2026, 10, 25, 23, 0, 0)}}) {
    SCOPED_TRACE(c.startUtc.Format("yyyy-MM-dd"));
    ClockObjects o(FixedClock::InDeviceZone(c.startUtc.UnixMicros()));
    auto system = o.MakeSystem();
    system->OnEnable();
    system->Initialize();
    o.onMainSystemsInitialized.Invoke();
    EXPECT_EQ(o.nextPuzzleTimer.RemainingSeconds(), 3);
    o.f.Run(3.1);
    EXPECT_EQ(o.nextPuzzleTimer.EndTimestamp(), c.midnightAfterUtc.UnixSeconds());
    system->OnDisable();
  }
}

// The offset shifts now and the target midnight by the same day. When it is allowed, the end lies
// 39 hours ahead of the device clock, so 15 remaining hours also require the timer to measure from
// the shifted time.
TEST(GameTimeSystemTest, TheDebugOffsetMovesNowAndTheCountdownOnlyWhenAllowed) {
  for (bool allowed : {false, true}) {
    SCOPED_TRACE(allowed);
    ClockObjects o(test::LocalMicros(2026, 12, 24, 9, 0, 0), 3600);
    o.debugOffset.SetValue(TimeSpan::FromDays(1));
    auto system = o.MakeSystem(allowed);
    system->InitializeNextPuzzleTimer();
    const int shift = allowed ? 1 : 0;
    EXPECT_EQ(system->GetDateTime(), DateTime::FromCivil(2026, 12, 24 + shift, 9, 0, 0));
    EXPECT_EQ(o.nextPuzzleTimer.EndTimestamp(), DateTime::FromCivil(2026, 12, 25 + shift).UnixSeconds() - 3600);
    // Either way fifteen hours are left until the (shifted) midnight.
    EXPECT_EQ(o.nextPuzzleTimer.RemainingSeconds(), 15 * 3600);
  }
}

// The crossword in play, as far as the level timer sees it.
struct FakeLevelTime : ILevelTimeSource {
  // Always true, even before OpenLevel and after completion, so a stopped count in these tests
  // comes from events or screens and not from a missing level.
  bool HasLevelInPlay() override { return true; }
  int PlayTime() override { return time; }
  void SetPlayTime(int seconds) override { time = seconds; }
  int time = 0;
};

// The clock system with its level timer wired to the real UI system, as the app wires it.
struct LevelTimerObjects : ClockObjects {
  LevelTimerObjects()
      : ClockObjects(test::LocalMicros(2026, 12, 24, 9, 0, 0)),
        ui(f.scheduler),
        menu("MainMenu", ui),
        game("Game", ui),
        popup("Settings", ui),
        paused(f.scheduler, BoolVariable::Config{.key = "game_paused"}),
        system(MakeSystem()) {
    system->SetLevelTimer({ui, game, level, paused, onNewGameStarted, onGameLoaded, onGameCompleted,
                           onGameScreenShowed, onGameTimeChanged, onApplicationPaused});
    onGameTimeChanged.Subscribe(this, [this] { announced.push_back(level.time); });
    system->OnEnable();
    menu.Activate();
  }

  // What loading the game screen raises, in its order, for a crossword with this saved state.
  void OpenLevel(int storedTime, bool completed) {
    // A fresh level raises both the new-game and the loaded event, a resumed one only the loaded
    // event, and a completed one with a saved time neither of them.
    level.time = storedTime;
    game.Activate();
    onGameScreenShowed.Invoke();
    if (level.time == 0) onNewGameStarted.Invoke();
    if (!completed) onGameLoaded.Invoke();
    // The frame in which the timer's routine begins.
    f.scheduler.Step(0.0);
  }
  // A quarter of a second is exact in binary, so twelve frames make precisely 3.0 and whole
  // seconds do not slip by a frame through rounding.
  void Run(double seconds) { f.Run(seconds, 0.25); }

  UISystem ui;
  UIState menu;
  UIState game;
  UIStatePopup popup;
  BoolVariable paused;
  FakeLevelTime level;
  SimpleEvent onNewGameStarted, onGameLoaded, onGameCompleted, onGameScreenShowed, onGameTimeChanged;
  BoolEvent onApplicationPaused;
  std::vector<int> announced;
  std::unique_ptr<GameTimeSystem> system;
};

TEST(GameTimeSystemLevelTimerTest, LoadingALevelStartsFreshContinuesSavedTimeOrStaysStoppedWhenCompleted) {
  struct Case {
    const char* name;
    int storedTime;
    bool completed;
    int timeAfterThreeSeconds;
    bool running;
  };
  for (const Case& c : {Case{"fresh", 0, false, 3, true}, Case{"resumed", 125, false, 128, true},
                        Case{"completed", 300, true, 300, false}}) {
    LevelTimerObjects o;
    o.OpenLevel(c.storedTime, c.completed);
    o.Run(3.0);
    EXPECT_EQ(o.level.time, c.timeAfterThreeSeconds) << c.name;
    EXPECT_EQ(o.system->IsGameTimerRunning(), c.running) << c.name;
    if (c.running) {
      // Every value is announced: the starting value first, then one per second.
      std::vector<int> expected;
      if (c.storedTime == 0) expected.push_back(0);  // the restart's SetTime(0)
      // The fresh level announces 0, 0, 1, 2, 3 and the resumed one 125, 126, 127, 128.
      for (int t = c.storedTime; t <= c.timeAfterThreeSeconds; ++t) expected.push_back(t);
      EXPECT_EQ(o.announced, expected) << c.name;
    } else {
      EXPECT_TRUE(o.announced.empty()) << c.name;
    }
  }
}

// A pause does not keep the fraction of a second. At 1.5 seconds the count is 1; on resuming, the
// half second is rounded up to give 2 at once, and a new full second leads to 3.
TEST(GameTimeSystemLevelTimerTest, APopupOverTheGamePausesAndClosingItAddsTheSecondInProgress) {
  LevelTimerObjects o;
  o.OpenLevel(0, false);
  o.Run(1.5);
  ASSERT_EQ(o.level.time, 1);

  o.popup.Activate();
  EXPECT_TRUE(o.paused.Value());
  o.Run(5.0);
  EXPECT_EQ(o.level.time, 1);

  o.ui.OnBack();  // back to the empty popup over the game
  EXPECT_FALSE(o.paused.Value());
  // No time passes in this step; it only gives the waiting routine a frame in which to go on.
  o.f.scheduler.Step(0.0);
  EXPECT_EQ(o.level.time, 2) << "the second under way at the pause is added at once";
  o.Run(1.0);
  EXPECT_EQ(o.level.time, 3);

  // A completed crossword stops the count; a popup then does not count as a pause.
  o.onGameCompleted.Invoke();
  o.popup.Activate();
  // With the count already stopped there is nothing to pause, so the flag stays false although a
  // popup covers the game.
  EXPECT_FALSE(o.paused.Value());
  o.Run(3.0);
  EXPECT_EQ(o.level.time, 3);
}

// A popup that opens over the game before its timer starts (the boosters offered before a fresh
// crossword) pauses it from the first second: those seconds counted against the stars.
TEST(GameTimeSystemLevelTimerTest, APopupAlreadyOverTheGameWhenTheTimerStartsHoldsItUntilItCloses) {
  LevelTimerObjects o;
  o.level.time = 0;
  o.game.Activate();
  o.onGameScreenShowed.Invoke();
  o.popup.Activate();  // shown with the game screen, before the crossword is loaded
  o.onNewGameStarted.Invoke();
  o.onGameLoaded.Invoke();
  o.f.scheduler.Step(0.0);
  EXPECT_TRUE(o.paused.Value());
  o.Run(5.0);
  EXPECT_EQ(o.level.time, 0);

  o.ui.OnBack();
  EXPECT_FALSE(o.paused.Value());
  o.Run(2.0);
  EXPECT_EQ(o.level.time, 2);
}

// In the background (the window minimised) the frames go on, for the reminders, but no time counts.
TEST(GameTimeSystemLevelTimerTest, NoTimeCountsWhileTheGameIsInTheBackground) {
  LevelTimerObjects o;
  o.OpenLevel(10, false);
  o.Run(2.0);
  ASSERT_EQ(o.level.time, 12);
  o.onApplicationPaused.Invoke(true);
  o.Run(20.0);
  EXPECT_EQ(o.level.time, 12);
  o.onApplicationPaused.Invoke(false);
  o.Run(2.0);
  EXPECT_EQ(o.level.time, 14);
}

TEST(GameTimeSystemLevelTimerTest, TimeDoesNotCountOnTheMainMenuEvenAfterAPopupThereCloses) {
  LevelTimerObjects o;
  o.OpenLevel(40, false);
  o.Run(2.0);
  ASSERT_EQ(o.level.time, 42);

  o.menu.Activate();
  EXPECT_TRUE(o.paused.Value());
  o.popup.Activate();
  // Closing a popup resumes the count only when the game screen is beneath it. Without that
  // condition time would run on in the menu.
  o.ui.OnBack();  // the empty popup, but over the main menu
  EXPECT_TRUE(o.paused.Value());
  o.Run(4.0);
  EXPECT_EQ(o.level.time, 42);

  // Back to the same crossword: the screen change alone lets the paused count go on.
  o.game.Activate();
  EXPECT_FALSE(o.paused.Value());
  o.f.scheduler.Step(0.0);
  // The second is added here too, although the pause came right as 42 was reached, so resuming can
  // count up to one second that was not played.
  EXPECT_EQ(o.level.time, 43);
  o.Run(1.0);
  EXPECT_EQ(o.level.time, 44);
}

TEST(GameTimeSystemLevelTimerTest, WhileDisabledTheEventsAreNotHeardAndTheTimerIsStopped) {
  LevelTimerObjects o;
  o.OpenLevel(10, false);
  o.Run(1.0);
  ASSERT_TRUE(o.system->IsGameTimerRunning());

  // Disabling stops the timer and does not pause it, which is why the paused flag is false below.
  o.system->OnDisable();
  EXPECT_FALSE(o.system->IsGameTimerRunning());
  // If this were heard, the restart would set the time to 0, so the 11 checked below shows that it
  // was not.
  o.onNewGameStarted.Invoke();
  o.onGameLoaded.Invoke();
  o.popup.Activate();
  o.Run(3.0);
  EXPECT_EQ(o.level.time, 11);
  EXPECT_FALSE(o.paused.Value());

  o.system->OnEnable();
  o.ui.OnBack();
  // The timer was stopped, so it needs the loaded event to start again. It goes on from 11 and,
  // unlike a resumed pause, adds no extra second: two seconds give 13.
  o.onGameLoaded.Invoke();
  o.f.scheduler.Step(0.0);
  o.Run(2.0);
  EXPECT_EQ(o.level.time, 13);
}

}  // namespace
}  // namespace cw
