/*
 * Ties the level screen's opening and closing to the gameplay events, the coins flag and the safe
 * area. A safe-area change schedules one board refit, whose handle is kept in _refit so it can be
 * replaced or cancelled.
 */
#include "board/UIBehaviour_Game.h"

#include "board/BoardManager.h"

namespace cw {

void UIBehaviour_Game::OnOpened() {
  UIBehaviour::OnOpened();
  _links.animateCoinsMidScreenVariable.SetValue(true);
  // Both callbacks must be set. The starter is copied into the routine, which therefore does not
  // reach back into this screen.
  if (_links.shouldShowGameplayTutorial && _links.shouldShowGameplayTutorial() && _links.startGameplayTutorial)
    _scheduler.NextFrame([start = _links.startGameplayTutorial] { start(); });
  _links.safeAreaSystem.onChanged.Subscribe(this, &UIBehaviour_Game::OnSafeAreaChanged);
  _links.gameplayStartedEvent.Invoke();
}

void UIBehaviour_Game::OnClosed() {
  UIBehaviour::OnClosed();
  _links.animateCoinsMidScreenVariable.SetValue(false);
  _links.safeAreaSystem.onChanged.Unsubscribe(this, &UIBehaviour_Game::OnSafeAreaChanged);
  _links.gameplayFinishedEvent.Invoke();
}

void UIBehaviour_Game::OnSafeAreaChanged() {
  // On the next frame: the fitted containers take their new size first.
  _scheduler.Kill(_refit);
  _refit = _scheduler.NextFrame([this] {
    _refit = 0;
    _links.boardManager.SetupTilesSize();
  });
}

void UIBehaviour_Game::OnDestroy() {
  // The pending refit captures this screen and must not run after it is destroyed.
  _scheduler.Kill(_refit);
  _links.safeAreaSystem.onChanged.Unsubscribe(this, &UIBehaviour_Game::OnSafeAreaChanged);
  UIBehaviour::OnDestroy();
}

}  // namespace cw
