#pragma once
// The free booster for a player who is stuck: while a crossword is played and already filled to
// the configured share, a countdown restarts at every tile selection and every booster use; when
// it runs out the offer opens (a booster for a rewarded advertisement). The offers since the
// crossword was opened follow the configured delays, and each crossword allows a configured
// number of accepted offers (FBU, saved with the crossword).
//
// One for the run, owned by the board play. The countdown is one delayed call of the frame
// scheduler and lives in memory only; it starts afresh whenever a crossword is loaded. Everything
// in Fields outlives the handler; the popup state is set by the popup and reset before it goes.

#include <functional>

#include "board/freebooster/FreeBoosterData.h"
#include "engine/core/FrameScheduler.h"
#include "framework/Event.h"
#include "framework/variables/ScalarVariables.h"
#include "levels/LevelInPlay.h"

namespace cw {

class UIStateBase;

class FreeBoosterHandler {
 public:
  struct Fields {
    const FreeBoosterWhenStuckVariable_Configurable& freeBoosterWhenStuck;
    ILevelInPlay& levelManager;
    // The player's level number (1 plus the crosswords completed), compared with minLevel.
    std::function<int()> levelNumber;
    FrameScheduler& scheduler;
    // The level timer's pause flag: the popup pauses the game while it is open.
    BoolVariable& gamePaused;
    SimpleEvent& onGameLoadedEvent;
    SimpleEvent& onGameCompletedEvent;
    SimpleEvent& onBoosterUsedEvent;
  };

  explicit FreeBoosterHandler(Fields fields);
  ~FreeBoosterHandler();
  FreeBoosterHandler(const FreeBoosterHandler&) = delete;
  FreeBoosterHandler& operator=(const FreeBoosterHandler&) = delete;

  // The offer; without one it is only logged.
  void SetFreeBoosterPopupState(UIStateBase* state) { _freeBoosterPopupState = state; }

  void OnEnable();
  void OnDisable();

  void StartGameplay();
  void StartTimer();
  void ResetTimer();
  void OnTileSelected(Tile& tile);
  void OnGamePauseStateChanged();
  void OnGameCompleted();
  // Seconds of the countdown to arm next.
  [[nodiscard]] int GetNextBoosterTime() const;
  void ShowFreeBooster();
  // An offer was accepted: counted in the crossword, and the countdown starts over.
  void BoosterUsed();

  [[nodiscard]] bool IsActive() const { return _isActive; }
  [[nodiscard]] bool IsCounting() const { return _scheduler.IsRunning(_pending); }
  [[nodiscard]] int CurrentIndex() const { return _currentIndex; }

 private:
  void CancelTimer();

  const FreeBoosterWhenStuckVariable_Configurable& _freeBoosterWhenStuck;
  ILevelInPlay& _levelManager;
  std::function<int()> _levelVariable;
  UIStateBase* _freeBoosterPopupState = nullptr;
  FrameScheduler& _scheduler;
  BoolVariable& _gamePaused;
  SimpleEvent& _onGameLoadedEvent;
  SimpleEvent& _onGameCompletedEvent;
  SimpleEvent& _onBoosterUsedEvent;
  int _currentIndex = 0;
  bool _isPaused = false;
  bool _isActive = false;
  RoutineHandle _pending = 0;
  bool _enabled = false;
};

}  // namespace cw
