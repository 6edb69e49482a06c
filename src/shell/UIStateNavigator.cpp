#include "shell/UIStateNavigator.h"

namespace cw {

void UIStateNavigator::ShowGame() {
  // Activating the current state again would push it onto the history a second time.
  if (_uiSystem.CurrentState() != &_states.game) _states.game.Activate();
}

void UIStateNavigator::ShowShop() {
  if (_states.shop)
    _states.shop->Activate();
  else
    _missing.ShowShop();
}

void UIStateNavigator::ShowUnlockCrossword() {
  if (_states.unlockCrossword)
    _states.unlockCrossword->Activate();
  else
    _missing.ShowUnlockCrossword();
}

}  // namespace cw
