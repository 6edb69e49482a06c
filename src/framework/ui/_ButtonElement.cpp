/*
 * Connects a button's click event to OnButtonClick() while the element is enabled; the button is
 * settled at creation, and without one a warning is logged and enabling or disabling does nothing.
 */
#include "framework/ui/_ButtonElement.h"

#include "engine/scene/Node.h"
#include "framework/AbstractLogger.h"

namespace cw {

void _ButtonElement::OnCreate() {
  if (!_button) _button = GetNode().GetComponent<Button>();
  if (!_button)
    FrameworkLogger::Log([&] { return "Button element on " + GetNode().Name() + " has no button"; },
                         LogSeverity::Warning);
}

void _ButtonElement::OnEnable() {
  if (_button) _button->onClick.Subscribe(this, &_ButtonElement::OnButtonClick);
}

void _ButtonElement::OnDisable() {
  if (_button) _button->onClick.Unsubscribe(this, &_ButtonElement::OnButtonClick);
}

}  // namespace cw
