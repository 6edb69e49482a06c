/*
 * Adds a saved on/off state to the paid booster button. The state lives in two places, the shared
 * variable and the active level's BSeeA. Set copies level to variable on activation and when a
 * game is loaded; SaveData copies variable to level when the variable changes. UseBooster flips
 * only the variable and leaves redrawing and saving to the subscriptions.
 */
#include "board/boosters/UIButton_SeeWrong.h"

#include "engine/scene/Node.h"
#include "framework/variables/ScalarVariables.h"
#include "levels/LevelInPlay.h"

namespace cw {

UIButton_SeeWrong::UIButton_SeeWrong(GameBoosterLinks links, GameBoosterViews views, SeeWrongLinks seeWrong,
                                     Node* goNormal, Node* goSelected)
    : UIButton_GameBooster(BoosterType::see_wrong, links, views),
      _goNormal(goNormal),
      _goSelected(goSelected),
      _seeWrongActivatedVariable(seeWrong.seeWrongActivatedVariable),
      _levelManager(seeWrong.levelManager),
      _onGameLoadedEvent(seeWrong.onGameLoadedEvent) {}

// This calls the class's own Unsubscribe, which hides the private one of the base; the base
// destructor then runs its own.
UIButton_SeeWrong::~UIButton_SeeWrong() { Unsubscribe(); }

bool UIButton_SeeWrong::CanBeUsedForFree() const {
  const auto& level = _levelManager.ActiveLevelData();
  // Without an active level the use is not free. This class only reads BSeeP and writes BSeeA.
  return level && level->BSeeP;
}

void UIButton_SeeWrong::Activated() {
  UIButton_GameBooster::Activated();
  _seeWrongActivatedVariable.Subscribe(this, &UIButton_SeeWrong::ReloadView);
  _seeWrongActivatedVariable.Subscribe(this, &UIButton_SeeWrong::SaveData);
  _onGameLoadedEvent.Subscribe(this, &UIButton_SeeWrong::Set);
  _listening = true;
  // The variable may still hold another level's state, so the active level's is taken over at
  // once.
  Set();
}

void UIButton_SeeWrong::Deactivated() {
  Unsubscribe();
  UIButton_GameBooster::Deactivated();
}

void UIButton_SeeWrong::Unsubscribe() {
  if (!_listening) return;
  _seeWrongActivatedVariable.Unsubscribe(this, &UIButton_SeeWrong::ReloadView);
  _seeWrongActivatedVariable.Unsubscribe(this, &UIButton_SeeWrong::SaveData);
  _onGameLoadedEvent.Unsubscribe(this, &UIButton_SeeWrong::Set);
  _listening = false;
}

void UIButton_SeeWrong::UseBooster() {
  // The base passes the use to the board manager before the variable flips.
  UIButton_GameBooster::UseBooster();
  _seeWrongActivatedVariable.SetValue(!_seeWrongActivatedVariable.Value());
}

void UIButton_SeeWrong::ReloadView() {
  UIButton_GameBooster::ReloadView();
  const bool on = _seeWrongActivatedVariable.Value();
  if (_goNormal) _goNormal->SetActive(!on);
  if (_goSelected) _goSelected->SetActive(on);
}

void UIButton_SeeWrong::Set() {
  const auto& level = _levelManager.ActiveLevelData();
  // No active level counts as off.
  const bool activated = level && level->BSeeA;
  // Unchanged, it is not set again: that would only save the level once more on the next frame.
  if (_seeWrongActivatedVariable.Value() != activated) _seeWrongActivatedVariable.SetValue(activated);
  // Drawn here as well, since an unchanged variable is not set and so brings no redraw.
  ReloadView();
}

void UIButton_SeeWrong::SaveData() {
  const auto& level = _levelManager.ActiveLevelData();
  if (!level) return;
  level->BSeeA = _seeWrongActivatedVariable.Value();
  _levelManager.ForceSerialize();
}

}  // namespace cw
