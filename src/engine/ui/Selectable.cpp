/*
 * Turns pointer events into a pressed look and, for a complete press, a call to OnTapped().
 * Pointer handlers update the held and armed flags and call ShowPressed(), which drives one press
 * amount between 0 and 1, by tween or at once. ApplyLook() derives both scale and tint from that
 * amount, so it can run at any time. A tap needs down, up and click in that order, because the
 * release arms the click.
 */
#include "engine/ui/Selectable.h"

#include "engine/scene/Graphic.h"
#include "engine/scene/Scene.h"

namespace cw {

namespace {

std::uint8_t Mix(std::uint8_t a, std::uint8_t b, float t) {
  // The added half rounds to nearest: halfway from 255 to 218 is 236.5, stored as 237. Expects t
  // between 0 and 1.
  return static_cast<std::uint8_t>(static_cast<float>(a) + (static_cast<float>(b) - static_cast<float>(a)) * t + 0.5f);
}

Color Mix(Color a, Color b, float t) {
  return {Mix(a.r, b.r, t), Mix(a.g, b.g, t), Mix(a.b, b.b, t), Mix(a.a, b.a, t)};
}

}  // namespace

void Selectable::SetInteractable(bool interactable) {
  if (interactable == _interactable) return;
  _interactable = interactable;
  if (!interactable && (_pressed || _pressAmount > 0.0f || _scaling)) {
    ShowPressed(false, true);
  } else {
    ApplyLook();
  }
}

Graphic* Selectable::TargetGraphic() const {
  if (_targetSet) return _target;
  const Node* node = AttachedNode();
  if (!node) return nullptr;
  for (Graphic* graphic : node->GetComponents<Graphic>())
    if (graphic->Draws()) return graphic;
  return nullptr;
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
  // The graphic being replaced goes back to white, or it would keep the last tint.
  if (Graphic* old = TargetGraphic(); old && old != graphic) old->SetTint(Color::White());
  _target = graphic;
  // Set even for null, which therefore means no tinted graphic and not a return to the automatic
  // search.
  _targetSet = true;
  ApplyLook();
}

void Selectable::OnPointerDown(const PointerEventData&) {
  if (!_interactable) return;
  _held = true;
  ShowPressed(true, false);
}

void Selectable::OnPointerUp(const PointerEventData&) {
  // Only a press that lasted (not one cut short by switching the selectable off) may click.
  _clickArmed = _held;
  _held = false;
  if (_pressed) ShowPressed(false, false);
}

void Selectable::OnPointerExit(const PointerEventData&) {
  if (_pressed) ShowPressed(false, false);
}

void Selectable::OnPointerEnter(const PointerEventData&) {
  if (_held && _interactable) ShowPressed(true, false);
}

void Selectable::OnPointerClick(const PointerEventData&) {
  const bool armed = _clickArmed;
  // Consumed by the first click, so one press gives at most one tap.
  _clickArmed = false;
  if (armed && _interactable && IsActiveAndEnabled()) OnTapped();
}

void Selectable::OnEnable() { ApplyLook(); }

void Selectable::OnDisable() {
  _held = false;
  _clickArmed = false;
  if (_pressed || _pressAmount > 0.0f || _scaling) ShowPressed(false, true);
}

// The tween's callbacks capture this object and must not outlive it.
void Selectable::OnDestroy() { StopTween(); }

void Selectable::StopTween() {
  if (_tweens && _tween) _tweens->Kill(_tween);
  _tween = 0;
}

void Selectable::ShowPressed(bool pressed, bool instant) {
  Node& node = GetNode();
  // The scale at rest is read when a press starts from rest, so the node may be scaled by others
  // between presses; from then until the look is back at rest, the scale is ours.
  if (pressed && !_scaling) {
    _restScale = node.LocalScale();
    _scaling = true;
  }
  _pressed = pressed;
  const float target = pressed ? 1.0f : 0.0f;
  // Only one tween may drive the amount. The new one reads the present value, so a release halfway
  // through turns back from there.
  StopTween();
  Scene* scene = node.GetScene();
  if (instant || scene == nullptr || _look.duration <= 0.0) {
    _pressAmount = target;
    ApplyLook();
    return;
  }
  _tweens = &scene->Tweens();
  _tween = _tweens
               ->To<float>([this] { return _pressAmount; },
                           [this](float v) {
                             _pressAmount = v;
                             ApplyLook();
                           },
                           target, _look.duration)
               .SetEase(Ease::OutQuad)
               .SetOwner(this)
               .OnComplete([this] { _tween = 0; });
}

void Selectable::ApplyLook() {
  Node* node = AttachedNode();
  if (!node) return;
  if (_scaling) {
    // With a pressed scale of 0.95 and an amount of 0.5 the factor is 0.975, so a rest scale of 2
    // shows as 1.95.
    const float factor = 1.0f + (_look.pressedScale - 1.0f) * _pressAmount;
    node->SetLocalScale(Vec2{_restScale.x * factor, _restScale.y * factor});
    // Released only after the rest scale has been written back. The _pressed test is needed
    // because a press also begins at amount 0.
    if (!_pressed && _pressAmount <= 0.0f) _scaling = false;
  }
  if (Graphic* graphic = TargetGraphic()) {
    const Color rest = _interactable ? Color::White() : _look.disabledTint;
    graphic->SetTint(Mix(rest, _look.pressedTint, _pressAmount));
  }
}

}  // namespace cw
