#pragma once
// The see-wrong button: a toggle of the wrong-letter colouring. The first use in a level is paid
// like any booster; from then on the button switches the colouring on and off for free in that
// level. The switch is the shared see-wrong variable; the level keeps its state (BSeeA), saved at
// once, and a loaded level gives it back.
//
// A part of the game screen; its node owns it. The variable, the level in play and the event
// outlive it; the two looks are its node's descendants.

#include "board/boosters/UIButton_GameBooster.h"

namespace cw {

class BoolVariable;
class ILevelInPlay;

struct SeeWrongLinks {
  BoolVariable& seeWrongActivatedVariable;
  ILevelInPlay& levelManager;
  SimpleEvent& onGameLoadedEvent;
};

class UIButton_SeeWrong : public UIButton_GameBooster {
 public:
  // `goNormal` shows while the colouring is off, `goSelected` while it is on.
  UIButton_SeeWrong(GameBoosterLinks links, GameBoosterViews views, SeeWrongLinks seeWrong, Node* goNormal,
                    Node* goSelected);
  ~UIButton_SeeWrong() override;

  // Once see-wrong was used in the level (bought or granted).
  [[nodiscard]] bool CanBeUsedForFree() const override;
  void Activated() override;
  void Deactivated() override;
  void UseBooster() override;
  void ReloadView() override;
  // The level's colouring into the variable.
  void Set();
  // The variable into the level, saved now.
  void SaveData();

 private:
  void Unsubscribe();

  Node* _goNormal;
  Node* _goSelected;
  BoolVariable& _seeWrongActivatedVariable;
  ILevelInPlay& _levelManager;
  SimpleEvent& _onGameLoadedEvent;
  bool _listening = false;
};

}  // namespace cw
