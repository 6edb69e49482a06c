/*
 * Fires a button's own event, then the shared one, only while it can be pressed.
 */
#include "engine/ui/Button.h"

namespace cw {

bool Button::Click() {
  if (!Interactable() || !IsActiveAndEnabled()) return false;
  onClick.Invoke();
  OnAnyClick().Invoke();
  return true;
}

SimpleEvent& Button::OnAnyClick() {
  static SimpleEvent event;
  return event;
}

}  // namespace cw
