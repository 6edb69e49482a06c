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
#include "board/freebooster/FreeBoosterHandler.h"
#include "board/frenzy/LetterFrenzyHandler.h"
#include "board/hidden/HiddenWordsHandler.h"
#include "framework/variables/ArrayVariables.h"

namespace cw {

class BoardSubsystem;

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
  // The board subsystem's variables and the game's events: with them the board runs letter
  // frenzy, the hidden and special words and the free booster when stuck; without them a
  // completed word goes straight on to the completion check.
  BoardSubsystem* features = nullptr;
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
  // The running processes that block input (the board's effects register theirs here).
  [[nodiscard]] ProcessesVariable& Processes() { return _processes; }
  // The in-level features; null when the play was made without the board subsystem.
  [[nodiscard]] LetterFrenzyHandler* Frenzy() { return _frenzy.get(); }
  [[nodiscard]] HiddenWordsHandler* HiddenWords() { return _hiddenWords.get(); }
  [[nodiscard]] FreeBoosterHandler* FreeBooster() { return _freeBooster.get(); }
  [[nodiscard]] BoardSubsystem* Features() { return _features; }

  // The game's own keyboard: its keys raise it, the keyboard controller types with it.
  KeyboardInputEvent keyboardEvent;
  SimpleEvent onWordDirectionChangedEvent;
  SimpleEvent onBoosterUsedEvent;
  SimpleEvent onGameTimeChangedEvent;
  SimpleEvent gameplayStartedEvent;
  SimpleEvent gameplayFinishedEvent;
  // The first burst is explained by one of these two popups; each carries what comes after it.
  ActionEvent onShowFrenzyTutorial;
  ActionEvent onShowHiddenWordsExplanation;

  ~BoardPlay();

 private:
  void RegisterDebugActions();
  [[nodiscard]] GameLevelData& LevelInPlay() const { return *_levelManager.ActiveLevelData(); }

  BoolVariable _animateCoinsMidScreen;
  LevelInPlayTimeSource _levelTime;
  std::unique_ptr<BoardManager> _board;
  std::unique_ptr<StarsHandler> _stars;
  ProcessesVariable& _processes;
  ILevelInPlay& _levelManager;
  BoardSubsystem* _features = nullptr;
  std::unique_ptr<LetterFrenzyHandler> _frenzy;
  std::unique_ptr<HiddenWordsHandler> _hiddenWords;
  std::unique_ptr<FreeBoosterHandler> _freeBooster;
};

}  // namespace cw
