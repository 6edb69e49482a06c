#pragma once
// The board's variables: what play inside a crossword keeps between runs (the stars, the see-wrong
// switch, the pause, the boosters' states and the completed levels) and its remotely configured
// tunables. Installed by the game instance with the inventory, the level manager, the clock and
// the texts; it owns the boosters handler. The board's other objects are built with the game screen.

#include <memory>

#include "board/boosters/BoosterConfigVariables.h"
#include "board/boosters/BoostersHandler.h"
#include "board/freebooster/FreeBoosterData.h"
#include "board/frenzy/FrenzyData.h"
#include "board/hidden/HiddenWordsData.h"
#include "board/hints/HintsHandler.h"
#include "framework/GameContext.h"
#include "framework/inventory/InventorySubsystem.h"
#include "framework/variables/ArrayVariables.h"
#include "framework/variables/ConfigurableVariable.h"
#include "framework/variables/ScalarVariables.h"

namespace cw {

class IRewardedAdShower;
class ILevelNavigator;
class LevelManager;
class LocalizationSystem;
class TimeService;

struct BoardVariables {
  VariableRegistry& made;
  BoolVariable& seeWrongActivated = made.Make<BoolVariable>("SeeWrongActivated");
  IntVariable& hopScapeWordsFound = made.Make<IntVariable>("HopScapeWordsFound");
  IntVariable_Configurable& almostCompleteDelayInLetters =
      made.Make<IntVariable_Configurable>("AlmostCompleteDelayInLetters");
  BoolVariable& debugModeEnabled = made.Make<BoolVariable>("DebugModeEnabled");
  // The player's solving habits (settings) and the game screen's pencil toggle.
  BoolVariable& skipFilledSquares = made.Make<BoolVariable>("SkipFilledSquares");
  BoolVariable& backspaceDeletes = made.Make<BoolVariable>("BackspaceDeletes");
  BoolVariable& pencilMode = made.Make<BoolVariable>("PencilMode");
  // The look of the screens: "normal", "dark" or "colour_blind"; and the size of their texts:
  // "small", "normal", "large" or "larger". Anything else reads as "normal".
  StringVariable& palette = made.Make<StringVariable>("Palette");
  StringVariable& textSize = made.Make<StringVariable>("TextSize");
  BoolVariable_Configurable& ratePuzzleEnable = made.Make<BoolVariable_Configurable>("RatePuzzleEnable");
  IntArrayVariable_Configurable& starsClassicConfig =
      made.Make<IntArrayVariable_Configurable>("StarsClassicCrosswordConfig");
  IntArrayVariable_Configurable& starsMiniConfig = made.Make<IntArrayVariable_Configurable>("StarsMiniCrosswordConfig");
  IntVariable& currentStars = made.Make<IntVariable>("CurrentStars");
  BoolVariable& gamePaused = made.Make<BoolVariable>("GamePaused");

  // The boosters: per booster the advertisement switch, the shown price, the unlock instant and
  // the pre-level toggle's state.
  BoolVariable_Configurable& seeWrongBoosterShowAdEnabled =
      made.Make<BoolVariable_Configurable>("SeeWrongBoosterShowAdEnabled");
  CountVariable_Configurable& seeWrongBoosterCost = made.Make<CountVariable_Configurable>("SeeWrongBoosterCost");
  DateTimeVariable& seeWrongBoosterUnlockedTime = made.Make<DateTimeVariable>("SeeWrongBoosterUnlockedTime");
  BoolVariable& seeWrongBoosterInitialState = made.Make<BoolVariable>("SeeWrongBoosterInitialState");
  BoolVariable_Configurable& showWordBoosterShowAdEnabled =
      made.Make<BoolVariable_Configurable>("ShowWordBoosterShowAdEnabled");
  CountVariable_Configurable& showWordBoosterCost = made.Make<CountVariable_Configurable>("ShowWordBoosterCost");
  DateTimeVariable& showWordBoosterUnlockedTime = made.Make<DateTimeVariable>("ShowWordBoosterUnlockedTime");
  BoolVariable& showWordBoosterInitialState = made.Make<BoolVariable>("ShowWordBoosterInitialState");
  BoolVariable_Configurable& showLetterBoosterEnabled = made.Make<BoolVariable_Configurable>("ShowLetterBoosterEnabled");
  BoolVariable_Configurable& showLetterBoosterShowAdEnabled =
      made.Make<BoolVariable_Configurable>("ShowLetterBoosterShowAdEnabled");
  CountVariable_Configurable& showLetterBoosterCost = made.Make<CountVariable_Configurable>("ShowLetterBoosterCost");
  DateTimeVariable& showLetterBoosterUnlockedTime = made.Make<DateTimeVariable>("ShowLetterBoosterUnlockedTime");
  BoolVariable& showLetterBoosterInitialState = made.Make<BoolVariable>("ShowLetterBoosterInitialState");
  BoolVariable_Configurable& addLettersBoosterShowAdEnabled =
      made.Make<BoolVariable_Configurable>("AddLettersBoosterShowAdEnabled");
  CountVariable_Configurable& addLettersBoosterCost = made.Make<CountVariable_Configurable>("AddLettersBoosterCost");
  DateTimeVariable& addLettersBoosterUnlockedTime = made.Make<DateTimeVariable>("AddLettersBoosterUnlockedTime");
  CountVariable_Configurable& addLettersBoosterCountClassic =
      made.Make<CountVariable_Configurable>("AddLettersBoosterCountClassic");
  CountVariable_Configurable& addLettersBoosterCountMini =
      made.Make<CountVariable_Configurable>("AddLettersBoosterCountMini");
  BoolVariable& addLettersBoosterInitialState = made.Make<BoolVariable>("AddLettersBoosterInitialState");
  PreLevelBoosterVariable_Configurable& preLevelBoosterConfig =
      made.Make<PreLevelBoosterVariable_Configurable>("PreLevelBoosterVariable_Configurable");
  BoolVariable& defaultBoosterStatesApplied = made.Make<BoolVariable>("DefaultBoosterStatesApplied");
  BoolVariable_Configurable& boostersInitialStateConfig =
      made.Make<BoolVariable_Configurable>("BoostersInitialStateConfig");
  // Crosswords the player completed ("levels won"), counted by the user statistics.
  IntVariable& levelsCompleted = made.Make<IntVariable>("LevelsCompleted");

  // Letter frenzy: the rules, and the player's choice of bursts.
  FrenzyDataVariable_Configurable& frenzyData = made.Make<FrenzyDataVariable_Configurable>("FrenzyDataVariable_Configurable");
  FrenzySettingsVariable& frenzySettings = made.Make<FrenzySettingsVariable>("FrenzySettingsVariable");
  // Hidden and special words: the tables, and whether the first burst was explained.
  HiddenWordsVariable_Configurable& hiddenWords = made.Make<HiddenWordsVariable_Configurable>("HiddenWordsVariable_Configurable");
  SpecialWordsVariable_Configurable& specialWords = made.Make<SpecialWordsVariable_Configurable>(
      "SpecialWordsVariable_Configurable", ConfigurableOptions::KeepValue());
  BoolVariable& hiddenWordsFeatureExplored = made.Make<BoolVariable>("HiddenWordsFeatureExplored");
  // The free booster offered to a player who is stuck.
  FreeBoosterWhenStuckVariable_Configurable& freeBoosterWhenStuck = made.Make<FreeBoosterWhenStuckVariable_Configurable>(
      "FreeBoosterWhenStuckVariable_Configurable", ConfigurableOptions::KeepValue());

  // The player's level number: 1 plus the crosswords completed.
  [[nodiscard]] int LevelNumber() const { return levelsCompleted.Value() + 1; }
};

// What the in-level booster buttons reach at run time. The advertisement shower and the navigator
// are attached by whoever has them (null: no advertisement is loaded; the shop is only logged).
struct BoosterButtonServices {
  BoostersHandler& boosters;
  // Raised when a crossword is started or resumed (the buttons redraw).
  SimpleEvent& onNewLevelStarted;
  // Raised when a crossword is loaded (the see-wrong button takes the level's colouring).
  SimpleEvent& onGameLoaded;
  IRewardedAdShower* rewardedAds = nullptr;
  ILevelNavigator* navigator = nullptr;
};

class BoardSubsystem {
 public:
  static std::unique_ptr<BoardSubsystem> Install(GameContext& context, InventorySubsystem& inventory,
                                                 LevelManager& levelManager, TimeService& cloudTime,
                                                 LocalizationSystem& localization);
  BoardSubsystem(GameContext& context, InventorySubsystem& inventory, ILevelInPlay& levelManager,
                 TimeService& cloudTime, LocalizationSystem& localization);
  ~BoardSubsystem();
  BoardSubsystem(const BoardSubsystem&) = delete;
  BoardSubsystem& operator=(const BoardSubsystem&) = delete;

  [[nodiscard]] BoostersHandler& Boosters() { return *_boosters; }
  [[nodiscard]] BoosterButtonServices& BoosterButtons() { return _boosterButtons; }
  // Hints from the crosswords in progress, for reminders.
  [[nodiscard]] HintsHandler& Hints() { return *_hints; }
  [[nodiscard]] GameEvents& Events() { return _events; }

  BoardVariables vars;

 private:
  GameEvents& _events;
  std::unique_ptr<BoostersHandler> _boosters;
  BoosterButtonServices _boosterButtons;
  StdRandom _hintsRandom;
  std::unique_ptr<HintsHandler> _hints;
};

}  // namespace cw
