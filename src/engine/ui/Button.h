#pragma once
// A button: a component that turns a tap on its node into its onClick event. Input code (the
// raycast, scripted taps in tests) calls Click(); a button that is not interactable, or whose
// node is not active in the hierarchy, ignores it, as the player could not have tapped it.

#include "engine/scene/Component.h"
#include "engine/core/Event.h"

namespace cw {

class Button : public Component {
 public:
  SimpleEvent onClick;

  [[nodiscard]] bool Interactable() const { return _interactable; }
  void SetInteractable(bool interactable) { _interactable = interactable; }

  // Fires onClick when the button can be pressed; returns whether it fired.
  bool Click();

 private:
  bool _interactable = true;
};

}  // namespace cw
