/*
 * Wires the counters, analytics and companion milestones to the game's events, and gathers the
 * figures for the statistics screen. The constructor hands the handlers references into the
 * levels, board and daily subsystems, then enables and subscribes; the destructor takes back its
 * own subscriptions and the facade command. Figures runs separately, on request: it sorts each
 * saved game into a category through CategoryOf and leaves the arithmetic to ComputePlayerStats.
 */
#include "stats/StatsSubsystem.h"

#include "board/BoardSubsystem.h"
#include "daily/DailySubsystem.h"
#include "framework/Facade.h"
#include "framework/time/GameTimeSystem.h"
#include "levels/LevelsSubsystem.h"

namespace cw {

// Members are built in the order the class declares them, so vars must stay ahead of
// analyticsEvents, and analyticsEvents ahead of userStats, because each is handed references to
// the earlier ones.
StatsSubsystem::StatsSubsystem(GameContext& context, LevelsSubsystem& levels, BoardSubsystem& board,
                               DailySubsystem& daily)
    : vars{context.variables},
      analyticsEvents(AnalyticsEventsHandler::Fields{levels.levelManager, daily.vars.totalStreaksCompleted,
                                                     daily.vars.totalGrandStreaksCompleted, vars.levelsStarted,
                                                     board.vars.levelsCompleted, vars.currentLevel,
                                                     board.vars.frenzySettings, vars.levelEvents}),
      userStats(UserStatsHandler::Fields{analyticsEvents, vars.levelsStarted, board.vars.levelsCompleted,
                                         vars.currentLevel, context.events.onLevelStarted,
                                         context.events.onLevelCompleted, context.events.onMainSystemsInitialized}),
      hopscape(levels.levelManager, context.events),
      _events(context.events),
      _levels(levels),
      _daily(daily),
      _companion(context.dataDir, context.clock) {
  Facade::Instance().RegisterCommand(HopscapeCommands::FireMilestone, this, [this](const FacadeParams& p) -> std::any {
    // The pointer form of any_cast gives null for another type instead of throwing, so a call
    // whose first parameter is not a std::string does nothing.
    if (!p.empty())
      if (const auto* name = std::any_cast<std::string>(&p.front())) _companion.Fire(*name);
    return {};
  });
  userStats.OnEnable();
  hopscape.OnEnable();
  // The level milestones follow the level once the stored one is read.
  _events.onMainSystemsInitialized.Subscribe(this, SimpleEvent::Callback([this] { analyticsEvents.OnEnable(); }));
  _events.onGameScreenLeft.Subscribe(this, SimpleEvent::Callback([this] { analyticsEvents.SendLevelQuitEvent(); }));
  _events.onStreakGiftGranted.Subscribe(this, &StatsSubsystem::OnStreakGiftGranted);
}

StatsSubsystem::~StatsSubsystem() {
  // The callbacks use this object, so they have to be gone before it is. The lambdas are removed
  // by owner pointer, as there is no method to name for them.
  _events.onMainSystemsInitialized.Unsubscribe(static_cast<const void*>(this));
  _events.onGameScreenLeft.Unsubscribe(static_cast<const void*>(this));
  _events.onStreakGiftGranted.Unsubscribe(this, &StatsSubsystem::OnStreakGiftGranted);
  Facade::Instance().UnregisterCommands(this);
}

void StatsSubsystem::OnStreakGiftGranted(bool grand) {
  if (grand)
    analyticsEvents.SendGrandStreakCompletedEvent();
  else
    analyticsEvents.SendStreakCompletedEvent();
}

StatsCategory StatsSubsystem::CategoryOf(const CompletedGameData& game) const {
  if (game.IsPartOfPack()) return StatsCategory::Packs;
  // The onboarding lookup goes first, and the id itself is tried only when that finds no type.
  std::optional<DailyChallengeType> type = _levels.localLevels.GetDailyChallengeTypeFromOnboardingLevelId(game.id);
  if (!type) type = LevelManager::GetDailyChallengeTypeFromId(game.id);
  if (type) {
    switch (*type) {
      case DailyChallengeType::Classic: return StatsCategory::Classic;
      case DailyChallengeType::Mini: return StatsCategory::Mini;
      case DailyChallengeType::Mastery: return StatsCategory::Mastery;
    }
  }
  return game.GetCrosswordType() == CrosswordType::Mini ? StatsCategory::Mini : StatsCategory::Classic;
}

PlayerStats StatsSubsystem::Figures() {
  std::vector<SolvedCrossword> solved;
  // A record whose fallback start is 0 as well counts in the totals but in no week.
  for (const auto& [id, game] : _levels.vars.completedGames.LangValue()) {
    // Records from before the solve moment was kept have the start instead: close enough for a
    // week's bar.
    solved.push_back({CategoryOf(game), game.Time(), game.ft != 0 ? game.ft : game.StartTimestamp()});
  }
  return ComputePlayerStats(solved, GameTimeSystem::Timestamp(GameTimeSystem::Now()), kChartWeeks,
                            _daily.vars.currentDailyStreak.Value(), _daily.vars.currentDailyTopStreak.Value());
}

}  // namespace cw
