#pragma once
// The economy's part of the shell: attaches the economy to the UI, builds the views that sit
// above every screen (the advertisement cards and banner, the store's sheet, the reward box) and
// hands them to the services that show them, connects the generic popup, and lets an ad card or
// the store sheet take the back key first.

#include "engine/core/Tween.h"
#include "engine/scene/Node.h"

namespace cw {

class GameCore;
class UISystem;
class UIStates;
class UI_HouseAds;
class UI_StoreSheet;

class ShellEconomy {
 public:
  ShellEconomy(GameCore& core, UISystem& uiSystem, UIStates& states, TweenManager& tweens);
  ~ShellEconomy();
  ShellEconomy(const ShellEconomy&) = delete;
  ShellEconomy& operator=(const ShellEconomy&) = delete;

  // Once the screens are built.
  void BuildOverlays(Node& root);
  // True when an ad card or the store sheet took the back key.
  bool Back();

 private:
  GameCore& _core;
  UIStates& _states;
  TweenManager& _tweens;
  UI_HouseAds* _ads = nullptr;
  UI_StoreSheet* _sheet = nullptr;
};

}  // namespace cw
