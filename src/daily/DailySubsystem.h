/*
 * Groups the daily variables with the handler that works on them. DailyVariables makes each
 * variable in the game's registry and keeps a reference, so the registry must outlive this
 * subsystem. DailySubsystem builds that set first and hands most of it to TodayChallengeHandler,
 * which does the reading and writing.
 */
#pragma once
// The daily habit: today's challenge and the streak run, with the variables they keep. Installed
// by the game instance after the levels and the board.

#include <memory>

#include "daily/ThirdDailyChallengeData.h"
#include "daily/TodayChallengeHandler.h"
#include "framework/GameContext.h"
#include "framework/variables/ArrayVariables.h"
#include "framework/variables/ConfigurableVariable.h"
#include "framework/variables/DictionaryVariables.h"
#include "framework/variables/CustomSerializer_Enum.h"
#include "levels/saved/PlayedCalendarGamesDataVariable.h"

namespace cw {

class LevelManager;
class TimeSubsystem;

// The crossword type the calendar shows.
class DailyChallengeTypeVariable
    : public _ReactiveVariable_CustomSerialized<DailyChallengeType, CustomSerializer_Enum<DailyChallengeType>> {
 public:
  using _ReactiveVariable_CustomSerialized::_ReactiveVariable_CustomSerialized;
};

struct DailyVariables {
  // Has to stay the first member, since the initialisers below call it.
  VariableRegistry& made;
  // Per language, one count of finished crosswords for each of the seven day slots: {2, 1, 0, 0,
  // 0, 0, 0} is two on the first day and one on the second.
  DictionaryVariable_LangIntArray& challengeCompletionByDay =
      made.Make<DictionaryVariable_LangIntArray>("ChallengeCompletionByDay");
  // Per language, the day that slot 0 stands for. The handler takes a date before 1970 to mean
  // that no run has begun.
  DictionaryVariable_LangDateTime& startChallengeDate = made.Make<DictionaryVariable_LangDateTime>("StartChallengeDate");
  IntVariable& totalStreaksCompleted = made.Make<IntVariable>("TotalStreaksCompleted");
  IntVariable& totalGrandStreaksCompleted = made.Make<IntVariable>("TotalGrandStreaksCompleted");
  // Position in availableDailyChallenges and availableDailyCoins; the handler clamps it to the
  // list's range.
  IntVariable& currentDailyChallengesIndex = made.Make<IntVariable>("CurrentDailyChallengesIndex");
  IntVariable& currentDailyStreakCount = made.Make<IntVariable>("CurrentDailyStreakCount");
  // Days on which the goal was reached since the last restart. Unlike the counts above, it is
  // shared by all languages.
  IntVariable& currentDailyStreak = made.Make<IntVariable>("CurrentDailyStreak");
  IntVariable& currentDailyTopStreak = made.Make<IntVariable>("CurrentDailyTopStreak");
  BoolVariable& rewardsCollected = made.Make<BoolVariable>("StreakRewardsCollected");
  BoolVariable& classicChallengeCompleted = made.Make<BoolVariable>("ClassicChallengeCompleted");
  BoolVariable& miniChallengeCompleted = made.Make<BoolVariable>("MiniChallengeCompleted");
  BoolVariable& masteryChallengeCompleted = made.Make<BoolVariable>("MasteryChallengeCompleted");
  MultipleRewardsVariable_Configurable& streakRewards = made.Make<MultipleRewardsVariable_Configurable>("StreakRewards");
  MultipleRewardsVariable_Configurable& grandStreakRewards =
      made.Make<MultipleRewardsVariable_Configurable>("GrandStreakRewards");
  // Crosswords needed for a day to count; the handler accepts 1 to 3 and otherwise uses the
  // default.
  IntVariable_Configurable& minStreakCount = made.Make<IntVariable_Configurable>("MinStreakCount");
  // Run lengths in days, paired by position with availableDailyCoins. The handler uses the two
  // configured lists only if both pass its check.
  IntArrayVariable_Configurable& availableDailyChallenges =
      made.Make<IntArrayVariable_Configurable>("AvailableDailyChallenges");
  IntArrayVariable_Configurable& availableDailyCoins = made.Make<IntArrayVariable_Configurable>("AvailableDailyCoins");
  ThirdDailyChallengeData_Configurable& thirdDailyChallenge =
      made.Make<ThirdDailyChallengeData_Configurable>("ThirdDailyChallengeData");
  DailyChallengeTypeVariable& calendarType = made.Make<DailyChallengeTypeVariable>("CalendarSelectedType");
  // The date the home's date badge showed last.
  DateTimeVariable& currentAnimatedDate = made.Make<DateTimeVariable>("CurrentAnimatedDate");
};

class DailySubsystem {
 public:
  // `showLetterBoosterEnabled`: the board's switch between show-letter and show-word (none: show-word).
  static std::unique_ptr<DailySubsystem> Install(GameContext& context, LevelManager& levels, LanguageVariable& language,
                                                 TimeSubsystem& time, const BoolVariable* showLetterBoosterEnabled);
  DailySubsystem(GameContext& context, LevelManager& levels, LanguageVariable& language, TimeSubsystem& time,
                 const BoolVariable* showLetterBoosterEnabled);

  // Declared before todayChallenge because members are built in this order and the handler's links
  // refer to these variables.
  DailyVariables vars;
  // The month the calendar shows (its first day); set to today's month at every start.
  DateTimeVariable& calendarMonth;
  TodayChallengeHandler todayChallenge;
};

}  // namespace cw
