#pragma once
// The tutorial's three helper visuals: the helper text (a bubble with a localised text), the
// pointing hand (which moves back and forth along the way it points) and the arrow. Each shows
// and hides on its events while the component is enabled; a hidden one is scaled to nothing.
//
// Positions are canvas units, y down: the text's from the centre of this component's node (which
// spans the canvas), the hand's and the arrow's from the centre of their first target. Owned by
// its node; the events, the tweens and the texts outlive it.

#include "engine/core/Tween.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "tutorial/TutorialEvents.h"

namespace cw {

class LocalizationSystem;
class UIText_Localized;

class UI_TutorialHelper : public Component {
 public:
  static constexpr double kHandMoveSeconds = 0.75;
  static constexpr float kHandMoveDistance = 20.0f;

  UI_TutorialHelper(TutorialEvents& events, TweenManager& tweens, const LocalizationSystem& localization);

  // Rotation (clockwise degrees) and horizontal mirroring of the hand / the arrow for a direction.
  struct Pose {
    float rotation;
    bool mirrored;
  };
  [[nodiscard]] static Pose HandPose(PointF direction);
  [[nodiscard]] static Pose ArrowPose(PointF direction);
  [[nodiscard]] static bool SameDirection(PointF a, PointF b);

  [[nodiscard]] Node* TextView() const { return _helperTextView; }
  [[nodiscard]] Node* HandView() const { return _helperHandView; }
  [[nodiscard]] Node* ArrowView() const { return _helperArrowView; }

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void ShowText(const ShowTutorialHelperData& data);
  void HideText();
  void ShowHand(const ShowTutorialHandData& data);
  void HideHand();
  void ShowArrow(const ShowTutorialHandData& data);
  void HideArrow();
  // Places `view` at the request's first target and offset; false without a target.
  bool PlaceAtTarget(Node& view, const ShowTutorialHandData& data);

  TutorialEvents& _events;
  TweenManager& _tweens;
  const LocalizationSystem& _localization;
  Node* _helperTextView = nullptr;
  Node* _helperHandView = nullptr;
  Node* _helperArrowView = nullptr;
  UIText_Localized* _text = nullptr;
};

}  // namespace cw
