#pragma once
// A part of a screen or popup (a booster button, a progress bar, a title). Its screen calls
// Activated() when it opens and Deactivated() when it has closed; that is where a part
// subscribes to the variables and events it shows, and unsubscribes again. Overrides call the
// base first. A part destroyed while activated is deactivated first, so it never stays
// subscribed. The scene node owns it.

#include "engine/scene/Component.h"

namespace cw {

class UIBehaviour_Component : public Component {
 public:
  virtual void Activated() { _isActive = true; }
  virtual void Deactivated() { _isActive = false; }
  [[nodiscard]] bool IsActive() const { return _isActive; }

 protected:
  // Overrides call the base.
  void OnDestroy() override {
    if (_isActive) Deactivated();
  }

 private:
  bool _isActive = false;
};

}  // namespace cw
