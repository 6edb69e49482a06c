#pragma once
// A text that shows a balance (the coins of the game screen's CoinsCounter): the number, redrawn
// whenever the balance changes while the text is active.
// A part of a screen; its node owns it. The resource outlives it.

#include "framework/ui/UIBehaviour_Component.h"

namespace cw {

class IntVariable;
class Text;

class UIText_ResourceValue : public UIBehaviour_Component {
 public:
  UIText_ResourceValue(IntVariable& resource, Text* text = nullptr);
  ~UIText_ResourceValue() override;

  void Activated() override;
  void Deactivated() override;
  void UpdateText();

 protected:
  void OnCreate() override;

 private:
  IntVariable& _resource;
  Text* _text;
};

}  // namespace cw
