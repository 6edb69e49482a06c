#pragma once
// The board's variables: what play inside a crossword keeps between runs (the stars, the see-wrong
// switch, the pause) and its remotely configured tunables. Installed by the game instance; the
// board's objects are built with the game screen.

#include <memory>

#include "framework/GameContext.h"
#include "framework/variables/ArrayVariables.h"
#include "framework/variables/ConfigurableVariable.h"
#include "framework/variables/ScalarVariables.h"

namespace cw {

struct BoardVariables {
  VariableRegistry& made;
  BoolVariable& seeWrongActivated = made.Make<BoolVariable>("SeeWrongActivated");
  IntVariable& hopScapeWordsFound = made.Make<IntVariable>("HopScapeWordsFound");
  IntVariable_Configurable& almostCompleteDelayInLetters =
      made.Make<IntVariable_Configurable>("AlmostCompleteDelayInLetters");
  BoolVariable& debugModeEnabled = made.Make<BoolVariable>("DebugModeEnabled");
  IntArrayVariable_Configurable& starsClassicConfig =
      made.Make<IntArrayVariable_Configurable>("StarsClassicCrosswordConfig");
  IntArrayVariable_Configurable& starsMiniConfig = made.Make<IntArrayVariable_Configurable>("StarsMiniCrosswordConfig");
  IntVariable& currentStars = made.Make<IntVariable>("CurrentStars");
  BoolVariable& gamePaused = made.Make<BoolVariable>("GamePaused");
};

class BoardSubsystem {
 public:
  static std::unique_ptr<BoardSubsystem> Install(GameContext& context) {
    return std::make_unique<BoardSubsystem>(context);
  }
  explicit BoardSubsystem(GameContext& context) : vars{context.variables} {}

  BoardVariables vars;
};

}  // namespace cw
