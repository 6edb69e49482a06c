/*
 * Shows a boolean variable as a two-state button and flips it on a tap. Build makes the node with
 * its two looks and icon, then hands the button and the On look to the component. While active,
 * the component listens to the button and the variable, and both paths end in ReloadView, which
 * reads the variable, so the view keeps no state of its own.
 */
#include "board/UIToggle_Pencil.h"

#include "board/ScreenLook.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "framework/variables/ScalarVariables.h"

namespace cw {

UIToggle_Pencil& UIToggle_Pencil::Build(Node& parent, const RectF& rect, BoolVariable& pencilMode) {
  Node& node = look::Place(parent, "PencilToggle", rect);
  // Off: the bar's veil, as the other buttons; on: lit up like a booster that is working.
  Node& off = node.CreateChild("Off");
  off.Stretch();
  auto& offImage = off.AddComponent<Image>(Color::Rgba(0xFFFFFF26), ImageShape::RoundedRectangle, 18.0f);
  Node& on = node.CreateChild("On");
  on.Stretch();
  // Drawn over the Off look but closed to raycasts, so a tap falls through to offImage, the
  // button's target graphic.
  on.AddComponent<Image>(Color::Rgb(0xFFC93C), ImageShape::RoundedRectangle, 18.0f).SetRaycastTarget(false);
  // The icon is a square 10 units smaller than the shorter side, centred: a 60 by 80 rect gives
  // 50, placed at 5, 15.
  const float icon = std::min(rect.w, rect.h) - 10.0f;
  look::Place(node, "Icon", {(rect.w - icon) / 2.0f, (rect.h - icon) / 2.0f, icon, icon})
      .AddComponent<Image>(std::string("pencil"))
      .SetRaycastTarget(false);
  auto& button = node.AddComponent<Button>();
  button.SetTargetGraphic(&offImage);
  return node.AddComponent<UIToggle_Pencil>(pencilMode, button, on);
}

UIToggle_Pencil::UIToggle_Pencil(BoolVariable& pencilMode, Button& button, Node& onLook)
    : _pencilMode(pencilMode), _button(button), _onLook(onLook) {}

void UIToggle_Pencil::Activated() {
  UIBehaviour_Component::Activated();
  _button.onClick.Subscribe(this, &UIToggle_Pencil::OnClick);
  _pencilMode.Subscribe(this, &UIToggle_Pencil::ReloadView);
  // A change made while the component was inactive raised no call here, so the look is read
  // afresh.
  ReloadView();
}

void UIToggle_Pencil::Deactivated() {
  UIBehaviour_Component::Deactivated();
  _button.onClick.Unsubscribe(this, &UIToggle_Pencil::OnClick);
  _pencilMode.Unsubscribe(this, &UIToggle_Pencil::ReloadView);
}

void UIToggle_Pencil::OnDestroy() { UIBehaviour_Component::OnDestroy(); }

void UIToggle_Pencil::ReloadView() { _onLook.SetActive(_pencilMode.Value()); }

void UIToggle_Pencil::OnClick() {
  _pencilMode.SetValue(!_pencilMode.Value());
  // The look follows at once, not a frame later with the variable's notice.
  ReloadView();
}

}  // namespace cw
