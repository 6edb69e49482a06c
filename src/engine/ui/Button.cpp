#include "engine/ui/Button.h"

namespace cw {

bool Button::Click() {
  if (!Interactable() || !IsActiveAndEnabled()) return false;
  onClick.Invoke();
  return true;
}

}  // namespace cw
