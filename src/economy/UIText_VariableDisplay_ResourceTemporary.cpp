/*
 * Shows the larger of two integers in one text; both sources call the same Redraw, which reads the
 * two values again.
 */
#include "economy/UIText_VariableDisplay_ResourceTemporary.h"

#include <algorithm>
#include <string>

namespace cw {

void UIText_VariableDisplay_ResourceTemporary::Activated() {
  UIBehaviour_Component::Activated();
  _resource.Subscribe(this, &UIText_VariableDisplay_ResourceTemporary::Redraw);
  _temporaryVariable.Subscribe(this, &UIText_VariableDisplay_ResourceTemporary::Redraw);
  Redraw();
}

void UIText_VariableDisplay_ResourceTemporary::Deactivated() {
  _resource.Unsubscribe(this, &UIText_VariableDisplay_ResourceTemporary::Redraw);
  _temporaryVariable.Unsubscribe(this, &UIText_VariableDisplay_ResourceTemporary::Redraw);
  UIBehaviour_Component::Deactivated();
}

void UIText_VariableDisplay_ResourceTemporary::Redraw() {
  // With a balance of 100 and a display value of 120 the text reads 120.
  _text.SetText(std::to_string(std::max(_resource.Value(), _temporaryVariable.Value())));
}

}  // namespace cw
