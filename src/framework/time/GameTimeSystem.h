#pragma once
// The game's clock system: the game's notion of calendar time.
//
// - Conversions between date-times and the integer timestamps kept in saved data. Timestamps
//   count seconds from 1970-01-01 00:00 on the clock reading itself, without any time-zone
//   conversion: a local midnight is stored as that midnight counted as if it were UTC.
// - The local "now" and "today" the rest of the game reads (GetDateTimeNow / GetDateTimeToday),
//   installed while the system is enabled. It reads the device clock only, never the
//   server-synchronised one; the day changes at local midnight.
// - The countdown to the next local midnight, when new daily puzzles appear; at expiry it is
//   re-armed for the following midnight and a played day is counted.
// - The first values of the calendar month and the featured-puzzle dates.
// - Two usage counters kept at start-up, which only ever grow: retention days (24-hour steps,
//   sent to analytics for days 1 to 10) and played days (distinct local days the game ran).
// - The level timer: the play time of the crossword in play in whole seconds, counted on the
//   frame loop while the player sees the game screen, and paused while a screen or popup covers
//   it. It is wired after construction (SetLevelTimer), once the game screen and the level
//   manager exist.
//
// A shared object of src/app, like every system; the clock fields below are shared objects that
// outlive it. The app calls OnEnable() when the game starts and OnDisable() before it stops.

#include <cstdint>
#include <functional>
#include <optional>

#include "framework/DateTime.h"
#include "framework/Event.h"
#include "framework/OrbynSystem.h"
#include "framework/time/ILevelTimeSource.h"
#include "framework/time/TimeOffsetVariable.h"
#include "framework/time/TimerWithOffsetVariable.h"
#include "framework/ui/UISystem.h"
#include "framework/variables/ScalarVariables.h"
#include "platform/device/DeviceClock.h"

namespace cw {

class GameTimeSystem : public _OrbynSystem {
 public:
  // The shared objects the clock works on.
  struct ClockFields {
    // Countdown to the next local midnight.
    TimerWithOffsetVariable& nextPuzzleTimer;
    // Month the calendar shows.
    DateTimeVariable& selectedCalendarDateVariable;
    // Seconds timestamps of the featured puzzle and the one before it.
    IntVariable& lastFeaturedPuzzleTimestamp;
    IntVariable& beforeLastFeaturedPuzzleTimestamp;
    // Local date-time of the last played-day count, and the count of distinct local days.
    DateTimeVariable& playedTime;
    IntVariable& playedDays;
    // Number of 24-hour steps at which the game was started, and the UTC time of the last one.
    IntVariable& retentionDays;
    DateTimeVariable& retentionTime;
    // Raised when the main systems have started.
    SimpleEvent& onMainSystemsInitializedEvent;
    // Debug tools only: the clock runs ahead of the device clock by the offset variable's value.
    bool allowTimeCheat = false;
    const TimeOffsetVariable* debugTimeOffsetVariable = nullptr;
  };

  // The shared objects the level timer works on; all of them outlive the system.
  struct LevelTimerFields {
    UISystem& uiSystem;
    // The game screen state: time counts only while the player sees it.
    const UIStateBase& gameState;
    // The crossword in play (the board's adapter over the level manager).
    ILevelTimeSource& levelTimeSource;
    // True while the running timer is paused; the letter frenzy and the stuck-player booster
    // listen to it, and the onboarding sets it directly.
    BoolVariable& gamePausedVariable;
    // Inputs: a fresh crossword restarts from 0, a loaded one continues, a completed one and a
    // newly shown game screen stop the count.
    SimpleEvent& onNewGameStartedEvent;
    SimpleEvent& onGameLoadedEvent;
    SimpleEvent& onGameCompletedEvent;
    SimpleEvent& onGameScreenShowedEvent;
    // Raised whenever the level time is set; the in-game time text redraws on it.
    SimpleEvent& onGameTimeChangedEvent;
    // true when the game goes to the background (its window hidden or minimised), false when it
    // comes back: no time counts in between, as on a phone, where no frame runs there.
    BoolEvent& onApplicationPaused;
  };

  GameTimeSystem(FrameScheduler& scheduler, const IDeviceClock& deviceClock, ClockFields clock);
  ~GameTimeSystem() override;

  static DateTime EpochStartTime() { return DateTime::FromCivil(1970, 1, 1, 0, 0, 0, DateTimeKind::Utc); }
  // The first day of the daily-puzzle calendar.
  static DateTime CalendarStartTime() { return DateTime::FromCivil(2023, 4, 1, 0, 0, 0, DateTimeKind::Utc); }

  static std::int64_t Timestamp(const DateTime& value) { return value.UnixSeconds(); }
  static std::int32_t ToTotalSeconds(const DateTime& value) { return static_cast<std::int32_t>(value.UnixSeconds()); }
  static DateTime ToDateTime(std::int64_t seconds) { return EpochStartTime().AddMicros(seconds * DateTime::kMicrosPerSecond); }

  // The local now and today the game reads, installed by the clock system while it is enabled.
  static std::function<DateTime()> GetDateTimeNow;
  static std::function<DateTime()> GetDateTimeToday;
  // What the hooks answer; when none is installed, the device's local clock.
  static DateTime Now();
  // Local midnight of Now().
  static DateTime Today();

  // The device's local now (shifted by the debug offset when time cheats are allowed).
  [[nodiscard]] DateTime GetDateTime() const;

  // Start-up: the base step, CheckRetention, InitializePlayedTime, then marks itself initialised.
  void Initialize() override;

  // Installs the now / today hooks and subscribes to the main-systems event and the countdown's
  // expiry, and to the level timer's inputs once it is wired; OnDisable undoes all that and
  // stops the level timer. Enabling twice changes nothing.
  void OnEnable();
  void OnDisable();
  [[nodiscard]] bool IsEnabled() const { return _enabled; }

  // Arms the countdown: start = Timestamp(local now), end = the next local midnight in UTC.
  void InitializeNextPuzzleTimer();
  // The calendar shows the current month; featured dates left at 0 become yesterday and the day
  // before, as seconds.
  void InitializeDateTimeVariables();
  // Counts a played day when local today differs from the day of the last count.
  void InitializePlayedTime();
  // Counts a retention day when 24 hours have passed since the last one.
  void CheckRetention();

  // Wires the level timer. Wiring again (while enabled) moves the subscriptions to the new
  // fields and stops a timer that was running on the old ones.
  void SetLevelTimer(LevelTimerFields fields);
  [[nodiscard]] bool HasLevelTimer() const { return _levelTimer.has_value(); }
  // Stops the timer and lets go of the level timer's inputs (their owner is going away).
  void ClearLevelTimer();

  // The level timer. Start begins the counting routine (announcing the current time on the
  // next frame, then adding a second after each whole second that passes while not paused);
  // Stop ends it; Restart = Stop, SetTime(0), Start; Continue = Stop, Start, counting on from
  // the crossword's saved time. All do nothing before the level timer is wired.
  void StartGameTimer();
  void StopGameTimer();
  void RestartGameTimer();
  void ContinueGameTimer();
  // Writes the play time into the crossword in play and raises the time-changed event.
  void SetTime(int seconds);
  [[nodiscard]] bool IsGameTimerRunning() const;

  // The pause rule, run on every screen or popup change: the timer is paused exactly when it
  // runs and the game screen is not what the player sees.
  void OnUiStateChanged(UIStateBase* state, bool isPopup);
  void OnApplicationPaused(bool paused) { _inBackground = paused; }
  // The game screen is what the player sees: the screen itself, or the empty popup over it.
  [[nodiscard]] bool GameUncovered(const UIStateBase* state) const;

 private:
  void OnMainSystemsInitialized();
  void OnNextPuzzleTimerExpired();
  // One reading of the device clock, so UTC and local now differ by exactly the zone offset.
  struct ClockReading {
    DateTime utc;
    DateTime local;
  };
  [[nodiscard]] ClockReading ReadClock() const;
  void SubscribeLevelTimer();
  void UnsubscribeLevelTimer();
  Routine GameTimerRoutine();

  const IDeviceClock& _deviceClock;
  TimerWithOffsetVariable& _nextPuzzleTimer;
  DateTimeVariable& _selectedCalendarDateVariable;
  IntVariable& _lastFeaturedPuzzleTimestamp;
  IntVariable& _beforeLastFeaturedPuzzleTimestamp;
  DateTimeVariable& _playedTime;
  IntVariable& _playedDays;
  IntVariable& _retentionDays;
  DateTimeVariable& _retentionTime;
  SimpleEvent& _onMainSystemsInitializedEvent;
  bool _allowTimeCheat;
  const TimeOffsetVariable* _debugTimeOffsetVariable;
  bool _enabled = false;
  std::optional<LevelTimerFields> _levelTimer;
  RoutineHandle _gameTimerHandle = 0;
  bool _inBackground = false;
};

}  // namespace cw
