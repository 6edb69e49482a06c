#pragma once
// A screen part that is one button: OnButtonClick() runs for every accepted tap while the part
// is enabled. The button is the first Button on the same node unless one is given; it must
// outlive the element (on the same node it does).

#include "engine/ui/Button.h"
#include "framework/ui/UIBehaviour_Component.h"

namespace cw {

class _ButtonElement : public UIBehaviour_Component {
 public:
  explicit _ButtonElement(Button* button = nullptr) : _button(button) {}

  [[nodiscard]] Button* ThisButton() const { return _button; }

 protected:
  virtual void OnButtonClick() = 0;

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  Button* _button;
};

}  // namespace cw
