/*
 * Assembles a self-contained set of variables and level sources, puts a LevelManager on top of
 * them, and makes a given level the active one on request. The variables are built first, then the
 * sources that read them, and the manager last, in the constructor body. The manager and the
 * override handler refer to each other, so that link is closed after construction and opened again
 * before destruction.
 */
#include "tools/scene/ToolLevelStore.h"

namespace cw {

// Members are initialised in the order the class declares them, not the order written here.
// _activeGames takes _language, _latestGame and the public event onSystemsInitialized, so those
// must stay declared above it; the same holds for _localLevels and the onboarding variables in its
// settings.
ToolLevelStore::ToolLevelStore(FrameScheduler& scheduler, RemoteLevelsSystem& remoteLevels,
                               OrbynUtility_Encryption& encryption)
    : _cloudTime(scheduler, _clock),
      _language(scheduler, LanguageVariable::Config{.key = "tool_language", .defaultValue = SystemLanguage::English}),
      _latestGame(scheduler, LatestGameDataVariable::Config{.key = "tool_latest_game"}, _language),
      _activeGames(scheduler, ActiveGamesDataVariable::Config{.key = "tool_active_games"}, _language, _latestGame,
                   onSystemsInitialized),
      _completedGames(scheduler, CompletedGamesDataVariable::Config{.key = "tool_completed_games"}, _language),
      _playedCalendarGames(scheduler, PlayedCalendarGamesDataVariable::Config{.key = "tool_played_calendar"},
                           _language),
      _purchasedCrosswords(scheduler, DictionaryVariable_LangStringArray::Config{.key = "tool_purchased"}),
      _purchasableCrossword(scheduler, PurchasableCrosswordDataVariable::Config{.key = "tool_purchasable"}),
      _overriddenLevels(scheduler, OverriddenLevelsVariable::Config{.key = "tool_overridden"}),
      _levelsDataOnboarding(scheduler, LevelsDataVariable::Config{.key = "tool_onboarding_levels"}),
      _levelsDataOnboardingOrder(scheduler, decltype(_levelsDataOnboardingOrder)::Config{.key = "tool_onboarding_order"}),
      _levelsOnboardingOverrides(scheduler, LevelsOnboardingOverridesVariable::Config{.key = "tool_onboarding_overrides"}),
      _levelsDataOnboardingEnabled(scheduler, BoolVariable::Config{.key = "tool_onboarding_enabled"}),
      _levelsOnboardingWaitAttribution(scheduler, BoolVariable::Config{.key = "tool_onboarding_wait"}),
      _playedDays(scheduler, IntVariable::Config{.key = "tool_played_days"}),
      _singleGameCost(scheduler, IntVariable::Config{.key = "tool_single_game_cost"}),
      _localLevels(scheduler, encryption,
                   LocalLevelsSystem::Settings{_levelsDataOnboarding, _levelsDataOnboardingOrder,
                                               _levelsOnboardingOverrides, _levelsDataOnboardingEnabled,
                                               _levelsOnboardingWaitAttribution},
                   nullptr),
      _overridenLevels(_overriddenLevels, _language) {
  _levelManager = std::make_unique<LevelManager>(LevelManager::Fields{
      scheduler, _cloudTime, remoteLevels, _localLevels, _overridenLevels, _activeGames, _completedGames, _latestGame,
      _playedCalendarGames, _language, _purchasedCrosswords, _purchasableCrossword, _playedDays, _singleGameCost,
      encryption, LevelEvents{onLevelStarted, onNewGameStarted, onGameLoaded, onGameScreenShowed, onLevelCompleted}});
  // The manager received the handler in its fields, but the handler can be given the manager only
  // now that it exists.
  _overridenLevels.SetLevelManager(_levelManager.get());
}

ToolLevelStore::~ToolLevelStore() {
  // The handler outlives the manager by a moment, so its pointer is cleared first and never
  // dangles.
  _overridenLevels.SetLevelManager(nullptr);
  _levelManager.reset();
}

bool ToolLevelStore::SetActiveLevelData(LevelData& level) {
  // Every parse is called "placeholder": an earlier preview of that id would otherwise be resumed,
  // showing the words the file had then.
  _activeGames.RemoveGameDataById(level.Id);
  // The old entry is already removed at this point, so a call that returns false has still dropped
  // the saved game of that id.
  return _levelManager->SetActiveLevelData(level, _cloudTime.UtcTimestamp(), 0, "");
}

}  // namespace cw
