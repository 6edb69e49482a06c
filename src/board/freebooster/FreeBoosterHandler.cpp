/*
 * Runs the countdown that leads to a free-booster offer. StartGameplay decides once per loaded
 * crossword whether the handler is active; after that, tile selections, booster uses and pause
 * changes cancel or re-arm the single pending call. StartTimer checks the limits again at each
 * arming, so a countdown refused now can start at a later event. When the call fires,
 * ShowFreeBooster moves on to the next delay and opens the popup.
 */
#include "board/freebooster/FreeBoosterHandler.h"

#include "framework/AbstractLogger.h"
#include "framework/ui/UIState.h"

namespace cw {

FreeBoosterHandler::FreeBoosterHandler(Fields fields)
    : _freeBoosterWhenStuck(fields.freeBoosterWhenStuck),
      _levelManager(fields.levelManager),
      _levelVariable(std::move(fields.levelNumber)),
      _scheduler(fields.scheduler),
      _gamePaused(fields.gamePaused),
      _onGameLoadedEvent(fields.onGameLoadedEvent),
      _onGameCompletedEvent(fields.onGameCompletedEvent),
      _onBoosterUsedEvent(fields.onBoosterUsedEvent) {}

// The pending call captures `this`, so it must be cancelled as well as the events.
FreeBoosterHandler::~FreeBoosterHandler() {
  OnDisable();
  CancelTimer();
}

void FreeBoosterHandler::OnEnable() {
  if (_enabled) return;
  _enabled = true;
  _gamePaused.Subscribe(this, &FreeBoosterHandler::OnGamePauseStateChanged);
  _onGameLoadedEvent.Subscribe(this, &FreeBoosterHandler::StartGameplay);
  // This event is static, shared by the tiles rather than tied to one crossword.
  Tile::OnTileSelected.Subscribe(this, &FreeBoosterHandler::OnTileSelected);
  _onGameCompletedEvent.Subscribe(this, &FreeBoosterHandler::OnGameCompleted);
  _onBoosterUsedEvent.Subscribe(this, &FreeBoosterHandler::ResetTimer);
}

void FreeBoosterHandler::OnDisable() {
  if (!_enabled) return;
  _enabled = false;
  _gamePaused.Unsubscribe(this, &FreeBoosterHandler::OnGamePauseStateChanged);
  _onGameLoadedEvent.Unsubscribe(this, &FreeBoosterHandler::StartGameplay);
  Tile::OnTileSelected.Unsubscribe(this, &FreeBoosterHandler::OnTileSelected);
  _onGameCompletedEvent.Unsubscribe(this, &FreeBoosterHandler::OnGameCompleted);
  _onBoosterUsedEvent.Unsubscribe(this, &FreeBoosterHandler::ResetTimer);
}

void FreeBoosterHandler::CancelTimer() {
  // Zero means that no call is pending.
  if (_pending != 0) _scheduler.Kill(_pending);
  _pending = 0;
}

void FreeBoosterHandler::StartGameplay() {
  CancelTimer();
  const FreeBoosterWhenStuckData& settings = _freeBoosterWhenStuck.Value();
  if (!settings.enabled || _levelVariable() < settings.minLevel) {
    _isActive = false;
    return;
  }
  _isActive = true;
  _currentIndex = 0;
  if (_gamePaused.Value()) {
    // For a crossword loaded during a pause, the countdown is armed later by
    // OnGamePauseStateChanged.
    _isPaused = true;
    return;
  }
  _isPaused = false;
  StartTimer();
}

int FreeBoosterHandler::GetNextBoosterTime() const {
  const std::vector<int>& delays = _freeBoosterWhenStuck.Value().delay;
  // StartTimer makes the same check first, so this 0 is never used as a delay there.
  if (_currentIndex < 0 || static_cast<std::size_t>(_currentIndex) >= delays.size()) return 0;
  return delays[static_cast<std::size_t>(_currentIndex)];
}

void FreeBoosterHandler::StartTimer() {
  const FreeBoosterWhenStuckData& settings = _freeBoosterWhenStuck.Value();
  const GameLevelData& level = *_levelManager.ActiveLevelData();
  if (level.FBU >= settings.maxPerGrid) return;
  if (_currentIndex < 0 || static_cast<std::size_t>(_currentIndex) >= settings.delay.size()) return;
  // With a share of 0.5 and a completion of 0.4 nothing is armed; the next tile selection tries
  // again.
  if (static_cast<double>(level.Completion()) < settings.gridCompletionPercentage) return;
  CancelTimer();
  _pending = _scheduler.CallAfter(GetNextBoosterTime(), [this] {
    // Cleared before the offer opens, so that a pause caused by the popup does not try to kill the
    // call that is now running.
    _pending = 0;
    ShowFreeBooster();
  });
}

void FreeBoosterHandler::ResetTimer() {
  if (!_isActive || _isPaused) return;
  CancelTimer();
  StartTimer();
}

void FreeBoosterHandler::OnTileSelected(Tile& tile) {
  (void)tile;
  ResetTimer();
}

void FreeBoosterHandler::OnGamePauseStateChanged() {
  if (!_isActive) return;
  const bool paused = _gamePaused.Value();
  // A repeated notice of the same state must not restart a running countdown. A real resume starts
  // the full delay again, not the remainder.
  if (paused == _isPaused) return;
  _isPaused = paused;
  if (paused)
    CancelTimer();
  else
    StartTimer();
}

void FreeBoosterHandler::ShowFreeBooster() {
  // With delays 60 and 120, the first offer comes after 60 s and moves the index to 1, the second
  // after 120 s and moves it to 2, which is past the list, so no third is armed.
  _currentIndex += 1;
  if (_freeBoosterPopupState)
    _freeBoosterPopupState->Activate();
  else
    FrameworkLogger::Log([] { return "the free booster is due; no offer popup is wired"; }, LogSeverity::Warning);
}

void FreeBoosterHandler::BoosterUsed() {
  _levelManager.ActiveLevelData()->FBU += 1;
  _levelManager.ForceSerialize();
  // Does nothing while the game is paused; the resume then arms the countdown, with the new FBU
  // already counted.
  ResetTimer();
}

void FreeBoosterHandler::OnGameCompleted() {
  CancelTimer();
  _isActive = false;
}

}  // namespace cw
