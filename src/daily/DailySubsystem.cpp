#include "daily/DailySubsystem.h"

namespace cw {

std::unique_ptr<DailySubsystem> DailySubsystem::Install(GameContext& context, LevelManager& levels,
                                                        LanguageVariable& language, ProcessesVariable& processes,
                                                        const BoolVariable* showLetterBoosterEnabled) {
  auto daily = std::make_unique<DailySubsystem>(context, levels, language, processes, showLetterBoosterEnabled);
  daily->todayChallenge.OnEnable();
  return daily;
}

DailySubsystem::DailySubsystem(GameContext& context, LevelManager& levels, LanguageVariable& language,
                               ProcessesVariable& processes, const BoolVariable* showLetterBoosterEnabled)
    : vars{context.variables},
      todayChallenge(TodayChallengeLinks{
          context.scheduler, levels, language, processes, context.events, vars.challengeCompletionByDay,
          vars.startChallengeDate, vars.totalStreaksCompleted, vars.totalGrandStreaksCompleted,
          vars.currentDailyChallengesIndex, vars.currentDailyStreakCount, vars.currentDailyStreak,
          vars.currentDailyTopStreak, vars.rewardsCollected, vars.classicChallengeCompleted,
          vars.miniChallengeCompleted, vars.masteryChallengeCompleted, vars.streakRewards, vars.grandStreakRewards,
          vars.minStreakCount, vars.availableDailyChallenges, vars.availableDailyCoins, showLetterBoosterEnabled}) {}

}  // namespace cw
