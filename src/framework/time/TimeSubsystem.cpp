/*
 * Builds the clock variables, then the game time system on top of them, and enters that system in
 * the context's list.
 */
#include "framework/time/TimeSubsystem.h"

namespace cw {

std::unique_ptr<TimeSubsystem> TimeSubsystem::Install(GameContext& context) {
  auto time = std::make_unique<TimeSubsystem>(context);
  // The list gets a bare pointer into the object returned here, so that object must outlive the
  // list's use of it.
  context.systems.push_back(&time->gameTime);
  return time;
}

// Only the first two members of vars are given; the others are made through `made` by their
// default initializers. vars is declared before gameTime, which needs them.
TimeSubsystem::TimeSubsystem(GameContext& context)
    : vars{context.variables,
           context.variables.Adopt(std::make_unique<TimerWithOffsetVariable>(
               context.scheduler, context.time, context.config.ConfigFor<TimerWithOffsetVariable>("NextPuzzleTimer")))},
      gameTime(context.scheduler, context.clock,
               GameTimeSystem::ClockFields{vars.nextPuzzleTimer, vars.selectedCalendarDate,
                                           vars.lastFeaturedPuzzleTimestamp, vars.beforeLastFeaturedPuzzleTimestamp,
                                           vars.playedTime, vars.playedDays, vars.retentionDays, vars.retentionTime,
                                           context.events.onMainSystemsInitialized, false, &vars.debugTimeOffset}) {}

TimeSubsystem::~TimeSubsystem() { gameTime.OnDisable(); }

}  // namespace cw
