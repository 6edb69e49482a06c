/*
 * Keeps a text equal to an integer variable by listening to it between Activated and Deactivated.
 */
#include "board/boosters/UIText_ResourceValue.h"

#include <string>

#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "framework/variables/ScalarVariables.h"

namespace cw {

UIText_ResourceValue::UIText_ResourceValue(IntVariable& resource, Text* text) : _resource(resource), _text(text) {}

// Repeats the unsubscription of Deactivated, so the variable keeps no callback into a destroyed
// text.
UIText_ResourceValue::~UIText_ResourceValue() { _resource.Unsubscribe(this, &UIText_ResourceValue::UpdateText); }

void UIText_ResourceValue::OnCreate() {
  // A text passed to the constructor wins over the node's own.
  if (!_text) _text = GetNode().GetComponent<Text>();
}

void UIText_ResourceValue::Activated() {
  UIBehaviour_Component::Activated();
  _resource.Subscribe(this, &UIText_ResourceValue::UpdateText);
  // Shows at once a value that changed while the text was inactive and not listening.
  UpdateText();
}

void UIText_ResourceValue::Deactivated() {
  _resource.Unsubscribe(this, &UIText_ResourceValue::UpdateText);
  UIBehaviour_Component::Deactivated();
}

void UIText_ResourceValue::UpdateText() {
  if (_text) _text->SetText(std::to_string(_resource.Value()));
}

}  // namespace cw
