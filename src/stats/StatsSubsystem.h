#pragma once
// The player's statistics and the game's own analytics: the counters of crosswords started and
// won and the current level (UserStatsHandler), the level, streak and tutorial events
// (AnalyticsEventsHandler), the companion app's milestones (HopscapeHandler, with this machine's
// companion service on the facade), and the figures the statistics screen shows, read from the
// saved games and the daily streak. Installed by the game instance after the levels, the board
// and the daily subsystems, whose objects outlive it.

#include <memory>

#include "framework/GameContext.h"
#include "framework/variables/ArrayVariables.h"
#include "framework/variables/ConfigurableVariable.h"
#include "framework/variables/ScalarVariables.h"
#include "platform/companion/CompanionMilestones.h"
#include "stats/AnalyticsEventsHandler.h"
#include "stats/HopscapeHandler.h"
#include "stats/PlayerStats.h"
#include "stats/UserStatsHandler.h"

namespace cw {

class BoardSubsystem;
class DailySubsystem;
class LevelsSubsystem;
struct CompletedGameData;

struct StatsVariables {
  VariableRegistry& made;
  // Crosswords opened for the first time.
  IntVariable& levelsStarted = made.Make<IntVariable>("LevelsStarted");
  // 1 + the crosswords won.
  IntVariable& currentLevel = made.Make<IntVariable>("CurrentLevel");
  // The level numbers whose reaching is sent as "level_<n>".
  IntArrayVariable_Configurable& levelEvents = made.Make<IntArrayVariable_Configurable>("LevelEvents");
};

class StatsSubsystem {
 public:
  // Weeks the statistics screen charts, this one last.
  static constexpr int kChartWeeks = 8;

  static std::unique_ptr<StatsSubsystem> Install(GameContext& context, LevelsSubsystem& levels, BoardSubsystem& board,
                                                 DailySubsystem& daily) {
    return std::make_unique<StatsSubsystem>(context, levels, board, daily);
  }
  StatsSubsystem(GameContext& context, LevelsSubsystem& levels, BoardSubsystem& board, DailySubsystem& daily);
  ~StatsSubsystem();
  StatsSubsystem(const StatsSubsystem&) = delete;
  StatsSubsystem& operator=(const StatsSubsystem&) = delete;

  // The figures now, in the current game language.
  [[nodiscard]] PlayerStats Figures();
  // Which figure a finished crossword counts in: a pack's, else its daily type (Mastery among
  // them), else its grid's.
  [[nodiscard]] StatsCategory CategoryOf(const CompletedGameData& game) const;

  StatsVariables vars;
  AnalyticsEventsHandler analyticsEvents;
  UserStatsHandler userStats;
  HopscapeHandler hopscape;

 private:
  void OnStreakGiftGranted(bool grand);

  GameEvents& _events;
  LevelsSubsystem& _levels;
  DailySubsystem& _daily;
  CompanionMilestones _companion;
};

}  // namespace cw
