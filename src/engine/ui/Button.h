#pragma once
// A button: turns a tap on its node into its onClick event. The pointer input calls it when a
// press is released over the button; scripted taps and tests call Click() directly. A button
// that is not interactable, or whose node is not active in the hierarchy, ignores both, as the
// player could not have tapped it. While held it shows the pressed look (see Selectable). The
// pointer finds it through a raycast target on its node or below it (an image, a hit area).
// Owned by its node.

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace cw {

class Button : public Selectable {
 public:
  SimpleEvent onClick;
  // Raised after any button's onClick: the host plays the click sound here.
  static SimpleEvent& OnAnyClick();

  // Fires onClick when the button can be pressed; returns whether it fired.
  bool Click();

 protected:
  void OnTapped() override { Click(); }
};

}  // namespace cw
