/*
 * Builds the daily subsystem and wires its variables into the challenge handler. Install is the
 * way to get a working one: it constructs the object on the heap, then enables the handler, which
 * subscribes to game events by its own address.
 */
#include "daily/DailySubsystem.h"

#include "framework/time/TimeSubsystem.h"

namespace cw {

std::unique_ptr<DailySubsystem> DailySubsystem::Install(GameContext& context, LevelManager& levels,
                                                        LanguageVariable& language, TimeSubsystem& time,
                                                        const BoolVariable* showLetterBoosterEnabled) {
  auto daily = std::make_unique<DailySubsystem>(context, levels, language, time, showLetterBoosterEnabled);
  daily->todayChallenge.OnEnable();
  return daily;
}

DailySubsystem::DailySubsystem(GameContext& context, LevelManager& levels, LanguageVariable& language,
                               TimeSubsystem& time, const BoolVariable* showLetterBoosterEnabled)
    : vars{context.variables},
      calendarMonth(time.vars.selectedCalendarDate),
      todayChallenge(TodayChallengeLinks{
          context.scheduler, levels, language, context.processes, context.events, vars.challengeCompletionByDay,
          vars.startChallengeDate, vars.totalStreaksCompleted, vars.totalGrandStreaksCompleted,
          vars.currentDailyChallengesIndex, vars.currentDailyStreakCount, vars.currentDailyStreak,
          vars.currentDailyTopStreak, vars.rewardsCollected, vars.classicChallengeCompleted,
          vars.miniChallengeCompleted, vars.masteryChallengeCompleted, vars.streakRewards, vars.grandStreakRewards,
          vars.minStreakCount, vars.availableDailyChallenges, vars.availableDailyCoins, showLetterBoosterEnabled}) {}

}  // namespace cw
