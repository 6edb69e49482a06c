#pragma once
// The pressable part of buttons and toggles: the interactable switch and the pressed look.
//
// While the player holds it, a selectable scales its node down a little and tints its target
// graphic (the first graphic on its node unless set), easing in and out over a short duration
// with the scene's tweens; when the pointer slides off, it springs back, and a release there is
// no tap. A selectable that is not interactable ignores the pointer and shows the disabled tint.
// Owned by its node.

#include "engine/core/Tween.h"
#include "engine/render/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/PointerInput.h"

namespace cw {

class Graphic;

struct SelectableLook {
  float pressedScale = 0.95f;
  // Multiplies the target graphic's colour while pressed / while not interactable.
  Color pressedTint = Color::Rgb(0xDADADA);
  Color disabledTint = Color::Rgba(0xC8C8C8B4);
  double duration = 0.08;
};

class Selectable : public Component, public IPointerHandler {
 public:
  [[nodiscard]] bool Interactable() const { return _interactable; }
  void SetInteractable(bool interactable);
  // Held down by a pointer that is over it.
  [[nodiscard]] bool IsPressed() const { return _pressed; }

  [[nodiscard]] Graphic* TargetGraphic() const;
  void SetTargetGraphic(Graphic* graphic);
  [[nodiscard]] const SelectableLook& Look() const { return _look; }
  void SetLook(const SelectableLook& look) { _look = look; }
  // 0 at rest, 1 fully pressed; the pressed look is eased between the two.
  [[nodiscard]] float PressAmount() const { return _pressAmount; }

  void OnPointerDown(const PointerEventData& data) override;
  void OnPointerUp(const PointerEventData& data) override;
  void OnPointerExit(const PointerEventData& data) override;
  void OnPointerEnter(const PointerEventData& data) override;
  void OnPointerClick(const PointerEventData& data) override;

 protected:
  // A tap landed (pressed and released over it while interactable).
  virtual void OnTapped() = 0;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void ShowPressed(bool pressed, bool instant);
  void ApplyLook();
  void StopTween();

  bool _interactable = true;
  bool _pressed = false;
  bool _held = false;  // a pointer is down on it, over it or not
  bool _clickArmed = false;
  bool _scaling = false;  // the node's scale follows the press until it is back at rest
  float _pressAmount = 0.0f;
  Vec2 _restScale{1.0f, 1.0f};
  Graphic* _target = nullptr;
  bool _targetSet = false;
  SelectableLook _look;
  TweenManager* _tweens = nullptr;
  TweenHandle _tween = 0;
};

}  // namespace cw
