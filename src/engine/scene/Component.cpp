#include "engine/scene/Component.h"

#include "engine/scene/Node.h"

namespace cw {

void Component::SetEnabled(bool enabled) {
  _enabled = enabled;
  if (_node) RefreshActive();
}

void Component::RefreshActive() {
  const bool shouldBeActive = _enabled && !_destroying && _node && _node->ActiveInHierarchy();
  if (shouldBeActive == _active) return;
  // The flag changes before the callback so that a callback asking IsActiveAndEnabled(), or
  // changing the tree again, sees the new state and does not call us twice.
  _active = shouldBeActive;
  if (shouldBeActive)
    OnEnable();
  else
    OnDisable();
}

}  // namespace cw
