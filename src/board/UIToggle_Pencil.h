#pragma once
// The game screen's pencil toggle (PencilToggle): a tap switches pencil mode on or off, and the
// button shows which (its On look over the Off one). The mode is the player's, kept between runs;
// the board reads it at every letter. Part of the game screen; its node owns it, the variable
// outlives it.

#include "framework/ui/UIBehaviour_Component.h"

namespace cw {

class BoolVariable;
class Button;
class Node;
struct RectF;

class UIToggle_Pencil : public UIBehaviour_Component {
 public:
  // Builds the button "PencilToggle" under `parent` at `rect` (from its top-left corner).
  static UIToggle_Pencil& Build(Node& parent, const RectF& rect, BoolVariable& pencilMode);

  UIToggle_Pencil(BoolVariable& pencilMode, Button& button, Node& onLook);

  void Activated() override;
  void Deactivated() override;
  void ReloadView();

 protected:
  void OnDestroy() override;

 private:
  void OnClick();

  BoolVariable& _pencilMode;
  Button& _button;
  Node& _onLook;
};

}  // namespace cw
