#pragma once
// The tool scene's own level manager, with the saved-games variables and level sources it needs,
// kept in memory only: a preview never writes to a player's saved games, and nothing of it
// outlives the tool. Previewing makes the parsed crossword the game in play, afresh each time,
// so a file edited and previewed again shows what the file holds now.
//
// Owned by the tool scene; the scheduler, the remote level store and the cipher outlive it.

#include <cstdint>
#include <memory>

#include "engine/core/FrameScheduler.h"
#include "framework/Event.h"
#include "framework/OrbynUtility_Encryption.h"
#include "framework/time/TimeService.h"
#include "framework/variables/DictionaryVariables.h"
#include "framework/variables/ScalarVariables.h"
#include "levels/LevelManager.h"
#include "levels/LevelsDataOrder.h"
#include "levels/LevelsOnboardingOverrides.h"
#include "levels/LocalLevelsSystem.h"
#include "levels/OverridenLevelsHandler.h"
#include "levels/PurchasableCrosswordData.h"
#include "levels/RemoteLevelsSystem.h"
#include "levels/saved/ActiveGamesDataVariable.h"
#include "levels/saved/CompletedGamesDataVariable.h"
#include "levels/saved/LatestGameDataVariable.h"
#include "levels/saved/PlayedCalendarGamesDataVariable.h"
#include "platform/device/DeviceClock.h"

namespace cw {

class ToolLevelStore {
 public:
  ToolLevelStore(FrameScheduler& scheduler, RemoteLevelsSystem& remoteLevels, OrbynUtility_Encryption& encryption);
  ~ToolLevelStore();
  ToolLevelStore(const ToolLevelStore&) = delete;
  ToolLevelStore& operator=(const ToolLevelStore&) = delete;

  // Makes `level` the game in play, started now (UTC), with no calendar date and no pack. False
  // (logged by the level manager) when it has no id or its words do not decipher.
  bool SetActiveLevelData(LevelData& level);

  [[nodiscard]] LevelManager& Levels() { return *_levelManager; }
  [[nodiscard]] TimeService& CloudTime() { return _cloudTime; }

  // The level events; the preview board raises onLevelCompleted, nobody needs the others.
  SimpleEvent onLevelStarted;
  SimpleEvent onNewGameStarted;
  SimpleEvent onGameLoaded;
  SimpleEvent onGameScreenShowed;
  SimpleEvent onLevelCompleted;
  SimpleEvent onSystemsInitialized;

 private:
  SystemClock _clock;
  TimeService _cloudTime;
  LanguageVariable _language;
  LatestGameDataVariable _latestGame;
  ActiveGamesDataVariable _activeGames;
  CompletedGamesDataVariable _completedGames;
  PlayedCalendarGamesDataVariable _playedCalendarGames;
  DictionaryVariable_LangStringArray _purchasedCrosswords;
  PurchasableCrosswordDataVariable _purchasableCrossword;
  OverriddenLevelsVariable _overriddenLevels;
  LevelsDataVariable _levelsDataOnboarding;
  _DictionaryVariable_Generic<std::string, LevelsDataOrder> _levelsDataOnboardingOrder;
  LevelsOnboardingOverridesVariable _levelsOnboardingOverrides;
  BoolVariable _levelsDataOnboardingEnabled;
  BoolVariable _levelsOnboardingWaitAttribution;
  IntVariable _playedDays;
  IntVariable _singleGameCost;
  LocalLevelsSystem _localLevels;
  OverridenLevelsHandler _overridenLevels;
  std::unique_ptr<LevelManager> _levelManager;
};

}  // namespace cw
