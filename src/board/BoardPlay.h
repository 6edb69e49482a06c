#pragma once
// Play inside a crossword, as the game screen and the level manager share it: the board manager,
// the stars, the level's clock, the game's keyboard event and the play events the views listen
// to. One for the run, created and owned by the shell; the shared objects in BoardPlayLinks
// outlive it, and it outlives the screens that refer to it.

#include <memory>

#include "board/BoardManager.h"
#include "board/KeyboardInputEvent.h"
#include "board/LevelInPlayTimeSource.h"
#include "board/StarsHandler.h"
#include "framework/variables/ArrayVariables.h"

namespace cw {

struct BoardPlayLinks {
  ILevelInPlay& levelManager;
  FrameScheduler& scheduler;
  TweenManager& tweens;
  ProcessesVariable& processesVariable;
  BoolVariable& seeWrongActivatedVariable;
  IntVariable& hopScapeWordsFoundVariable;
  IntVariable_Configurable& almostCompleteDelayInLettersConfig;
  IntVariable& currentStarsVariable;
  const IntArrayVariable& starsClassicCrosswordConfig;
  const IntArrayVariable& starsMiniCrosswordConfig;
  SimpleEvent& onLevelCompletedEvent;
  // The boosters' settings (the board subsystem's handler); without one add-letters reveals the
  // board manager's default count.
  const BoostersHandler* boostersHandler = nullptr;
  // The order add-letters picks its tiles in; the board's own source without one.
  IRandom* random = nullptr;
  // The counters the booster analytics carry; 0 without them.
  const IntVariable* levelsStartedVariable = nullptr;
  const IntVariable* levelsWonVariable = nullptr;
};

class BoardPlay {
 public:
  explicit BoardPlay(BoardPlayLinks links);
  BoardPlay(const BoardPlay&) = delete;
  BoardPlay& operator=(const BoardPlay&) = delete;

  [[nodiscard]] BoardManager& Board() { return *_board; }
  [[nodiscard]] StarsHandler& Stars() { return *_stars; }
  [[nodiscard]] LevelInPlayTimeSource& LevelTime() { return _levelTime; }
  // True while the game screen is open.
  [[nodiscard]] BoolVariable& AnimateCoinsMidScreen() { return _animateCoinsMidScreen; }

  // The game's own keyboard: its keys raise it, the keyboard controller types with it.
  KeyboardInputEvent keyboardEvent;
  SimpleEvent onWordDirectionChangedEvent;
  SimpleEvent onBoosterUsedEvent;
  SimpleEvent onGameTimeChangedEvent;
  SimpleEvent gameplayStartedEvent;
  SimpleEvent gameplayFinishedEvent;

 private:
  BoolVariable _animateCoinsMidScreen;
  LevelInPlayTimeSource _levelTime;
  std::unique_ptr<BoardManager> _board;
  std::unique_ptr<StarsHandler> _stars;
};

}  // namespace cw
