#include "engine/ui/Button.h"

namespace cw {

bool Button::Click() {
  if (!_interactable || !IsActiveAndEnabled()) return false;
  onClick.Invoke();
  return true;
}

}  // namespace cw
