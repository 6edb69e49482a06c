/*
 * Checks play time end to end: a simulated clock drives the time system, which counts seconds into
 * the level through the adapter, and completing the level turns that time into stars. The fixture
 * adds the clock, the variables, the events and a real UI system to the stars fixture, whose level
 * and adapter both sides share. A level has to be put in play before it is opened, and opened
 * before the clock is run. The second test uses the adapter alone, with no timer.
 */
#include "board/LevelInPlayTimeSource.h"

#include <gtest/gtest.h>

#include <memory>

#include "StarsFixture.h"
#include "framework/time/GameTimeSystem.h"
#include "framework/ui/UISystem.h"
#include "support/ClockFixture.h"

namespace cw {
namespace {

// The clock system's level timer wired through the adapter, next to the stars handler, with
// the real UI system: the way src/app puts them together.
struct TimedLevelFixture : test::StarsFixture {
  TimedLevelFixture()
      : clock(test::LocalMicros(2026, 12, 23, 9, 0, 0)),
        nextPuzzleTimer(clock.scheduler, clock.timeService, TimerWithOffsetVariable::Config{.key = "next_puzzle_timer"}),
        calendarDate(clock.scheduler, DateTimeVariable::Config{.key = "selected_calendar_date"}),
        lastFeatured(clock.scheduler, IntVariable::Config{.key = "last_featured"}),
        beforeLastFeatured(clock.scheduler, IntVariable::Config{.key = "before_last_featured"}),
        playedTime(clock.scheduler, DateTimeVariable::Config{.key = "played_time"}),
        playedDays(clock.scheduler, IntVariable::Config{.key = "played_days"}),
        retentionDays(clock.scheduler, IntVariable::Config{.key = "retention_days"}),
        retentionTime(clock.scheduler, DateTimeVariable::Config{.key = "retention_time"}),
        ui(clock.scheduler),
        game("Game", ui),
        popup("Pause", ui),
        paused(clock.scheduler, BoolVariable::Config{.key = "game_paused"}),
        timeSystem(clock.scheduler, clock.clock,
                   {nextPuzzleTimer, calendarDate, lastFeatured, beforeLastFeatured, playedTime, playedDays,
                    retentionDays, retentionTime, onMainSystemsInitialized}) {
    timeSystem.SetLevelTimer({ui, game, levelTime, paused, onNewGameStarted, onGameLoaded, onGameCompleted,
                              onGameScreenShowed, onGameTimeChanged, onApplicationPaused});
    timeSystem.OnEnable();
  }

  // Needs a level already in play, since its T is read here. Only a level with T at 0 raises the
  // new-game event; one with time on it is just loaded.
  void OpenLevel() {
    game.Activate();
    onGameScreenShowed.Invoke();
    if (levels.level->T == 0) onNewGameStarted.Invoke();
    onGameLoaded.Invoke();
    clock.scheduler.Step(0.0);  // the frame in which the count begins
  }
  // The board's completion: the timer stops and the stars are awarded.
  void Complete() {
    onGameCompleted.Invoke();
    onLevelCompleted.Invoke();
  }

  // Members are built in this order, whatever the initialiser list says. The clock comes first
  // because the variables and the UI take its scheduler, and the time system last because it is
  // handed nearly all the others; destruction runs in reverse, so it also goes first.
  test::ClockFixture clock;
  TimerWithOffsetVariable nextPuzzleTimer;
  DateTimeVariable calendarDate;
  IntVariable lastFeatured, beforeLastFeatured;
  DateTimeVariable playedTime;
  IntVariable playedDays, retentionDays;
  DateTimeVariable retentionTime;
  SimpleEvent onMainSystemsInitialized;
  UISystem ui;
  UIState game;
  UIStatePopup popup;
  BoolVariable paused;
  SimpleEvent onNewGameStarted, onGameLoaded, onGameCompleted, onGameScreenShowed, onGameTimeChanged;
  BoolEvent onApplicationPaused;
  GameTimeSystem timeSystem;
};

TEST(LevelInPlayTimeSourceTest, TheTimedCrosswordEarnsItsStarsAndPausedMinutesDoNotCount) {
  TimedLevelFixture f;
  GameLevelData& level = f.levels.Play(test::StarsFixture::kClassic, test::StarsFixture::kClassic);
  f.OpenLevel();
  f.clock.Run(500.0, 0.25);
  f.popup.Activate();
  f.clock.Run(600.0, 0.25);  // ten minutes in a popup
  f.ui.OnBack();
  f.clock.Run(101.0, 0.25);
  // 500 seconds before the popup and 101 after it make 601; had the popup's 600 counted, this
  // would be 1201. The star checks below rest on this value, hence the assert.
  ASSERT_EQ(level.T, 601);

  f.Complete();
  EXPECT_FALSE(f.timeSystem.IsGameTimerRunning());
  EXPECT_EQ(level.S, 2);
  EXPECT_EQ(f.currentStars.Value(), 2);
  // Running on after completion shows that the count itself has stopped, not just the running
  // flag.
  f.clock.Run(5.0, 0.25);
  EXPECT_EQ(level.T, 601);
}

TEST(LevelInPlayTimeSourceTest, WithoutACrosswordInPlayTheTimeReadsZeroAndIsNotWritten) {
  test::StarsFixture f;  // the level manager's empty game
  // A level object exists even here, so the adapter has to tell an empty game from a real one: the
  // 30 is dropped.
  EXPECT_FALSE(f.levelTime.HasLevelInPlay());
  f.levelTime.SetPlayTime(30);
  EXPECT_EQ(f.levels.level->T, 0);
  EXPECT_EQ(f.levelTime.PlayTime(), 0);

  f.levels.Play(test::StarsFixture::kMini, test::StarsFixture::kMini, 12);
  EXPECT_TRUE(f.levelTime.HasLevelInPlay());
  // With a crossword in play the same setter writes straight into the level's T.
  f.levelTime.SetPlayTime(13);
  EXPECT_EQ(f.levels.level->T, 13);
}

}  // namespace
}  // namespace cw
