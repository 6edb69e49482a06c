#pragma once
// The levels subsystem: where crosswords come from (the content server's cache, the onboarding
// list, the replacements of daily ids) and the level manager that starts, resumes and records
// them, with the saved-games and content variables they keep. Installed by the game instance.

#include <memory>
#include <string>

#include "framework/GameContext.h"
#include "framework/localization/LocalizationSystem.h"
#include "framework/variables/AttributionDataVariable.h"
#include "framework/variables/ConfigurableVariable.h"
#include "framework/variables/DictionaryVariables.h"
#include "levels/LevelManager.h"
#include "levels/LevelsDataOrder.h"
#include "levels/LevelsOnboardingOverrides.h"
#include "levels/LocalLevelsSystem.h"
#include "levels/OverridenLevelsHandler.h"
#include "levels/PurchasableCrosswordData.h"
#include "levels/RemoteLevelsRecords.h"
#include "levels/RemoteLevelsSystem.h"
#include "levels/saved/ActiveGamesDataVariable.h"
#include "levels/saved/CompletedGamesDataVariable.h"
#include "levels/saved/LatestGameDataVariable.h"
#include "levels/saved/PlayedCalendarGamesDataVariable.h"

namespace cw {

class TimeSubsystem;
class PacksSubsystem;

struct LevelsVariables {
  VariableRegistry& made;
  LanguageVariable& language;
  GameEvents& events;
  // The content server remote configuration names (taken at the next start).
  StringVariable_Configurable& remoteLevelsRootConfig =
      made.Make<StringVariable_Configurable>("RemoteLevelsRootConfig", ConfigurableOptions{.syncOnLoad = false});
  StringVariable& remoteLevelsUrlHash = made.Make<StringVariable>("RemoteLevelsUrlHash");
  CachedRemoteLevelsVariable& cachedRemoteLevels = made.Make<CachedRemoteLevelsVariable>("CachedRemoteLevels");
  // The largest catalogue and crossword file a download may bring; a bigger one fails.
  IntVariable_Configurable& remoteLevelsMaxCatalogueBytes =
      made.Make<IntVariable_Configurable>("RemoteLevelsMaxCatalogueBytes");
  IntVariable_Configurable& remoteLevelsMaxCrosswordBytes =
      made.Make<IntVariable_Configurable>("RemoteLevelsMaxCrosswordBytes");
  LatestGameDataVariable& latestGame = made.Make<LatestGameDataVariable>("LatestGameData", language);
  ActiveGamesDataVariable& activeGames =
      made.Make<ActiveGamesDataVariable>("ActiveGamesData", language, latestGame, events.onMainSystemsInitialized);
  CompletedGamesDataVariable& completedGames = made.Make<CompletedGamesDataVariable>("CompletedGamesData", language);
  PlayedCalendarGamesDataVariable& playedCalendarGames =
      made.Make<PlayedCalendarGamesDataVariable>("PlayedCalendarGames", language);
  DictionaryVariable_LangStringArray& purchasedCrosswords =
      made.Make<DictionaryVariable_LangStringArray>("PurchasedCrosswords");
  PurchasableCrosswordDataVariable& purchasableCrossword =
      made.Make<PurchasableCrosswordDataVariable>("PurchasableCrosswordData");
  OverriddenLevelsVariable& overriddenLevels = made.Make<OverriddenLevelsVariable>("OverriddenLevels");
  AttributionDataVariable& attribution = made.Make<AttributionDataVariable>("AttributionData");
  LevelsDataVariable_Configurable& levelsDataOnboarding =
      made.Make<LevelsDataVariable_Configurable>("LevelsDataOnboarding");
  LevelsDataOrderVariable_Configurable& levelsDataOnboardingOrder =
      made.Make<LevelsDataOrderVariable_Configurable>("LevelsDataOnboardingOrder");
  LevelsOnboardingOverrides_Configurable& levelsOnboardingOverrides =
      made.Make<LevelsOnboardingOverrides_Configurable>("LevelsOnboardingOverrides");
  BoolVariable_Configurable& levelsDataOnboardingEnabled =
      made.Make<BoolVariable_Configurable>("LevelsDataOnboardingEnabled");
  BoolVariable_Configurable& levelsOnboardingWaitAttribution =
      made.Make<BoolVariable_Configurable>("LevelsOnboardingWaitAttribution");
  IntVariable_Configurable& singleGameCost = made.Make<IntVariable_Configurable>("SingleGameCost");
};

class LevelsSubsystem {
 public:
  // `contentRoot`: the content server the command line names; empty for the build's default.
  static std::unique_ptr<LevelsSubsystem> Install(GameContext& context, LanguageVariable& language,
                                                  TimeSubsystem& time, const std::string& contentRoot);
  LevelsSubsystem(GameContext& context, LanguageVariable& language, TimeSubsystem& time,
                  const std::string& contentRoot);
  ~LevelsSubsystem();
  LevelsSubsystem(const LevelsSubsystem&) = delete;
  LevelsSubsystem& operator=(const LevelsSubsystem&) = delete;

  LevelsVariables vars;
  // The content server in use: not stored, chosen again at every start (the command line, the
  // remote configuration's server, or the bundled tree).
  StringVariable remoteLevelsRootPath;
  RemoteLevelsSystem remoteLevels;
  LocalLevelsSystem localLevels;
  OverridenLevelsHandler overridenLevels;
  LevelManager levelManager;
  // The themed packs, installed by the game instance once the inventory exists.
  std::unique_ptr<PacksSubsystem> packs;
};

}  // namespace cw
