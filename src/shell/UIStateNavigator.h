#pragma once
// The level manager's way to the game's screens (ILevelNavigator) over the UI state machine.
// Owned by the game shell; the UI system and the states outlive it. The shop and the unlock popup
// are optional: until those screens exist, a request for one is logged as the level manager's
// null navigator logs it, and the current screen stays.

#include "framework/ui/UISystem.h"
#include "levels/NullLevelServices.h"

namespace cw {

class UIStateNavigator final : public ILevelNavigator {
 public:
  struct States {
    UIStateBase& main;
    UIStateBase& game;
    UIStateBase* shop = nullptr;
    UIStateBase* unlockCrossword = nullptr;
  };

  UIStateNavigator(UISystem& uiSystem, States states) : _uiSystem(uiSystem), _states(states) {}

  void ShowGame() override;
  void ShowMain() override { _states.main.Activate(); }
  void ShowShop() override;
  void ShowUnlockCrossword() override;

 private:
  UISystem& _uiSystem;
  States _states;
  NullLevelNavigator _missing;
};

}  // namespace cw
