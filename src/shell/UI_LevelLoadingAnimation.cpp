/*
 * Two conditions gate the pulse: Activated and OnEnable each check the other's condition before
 * calling Play, and losing either one calls Pause. The _playing flag makes repeated calls of both
 * harmless.
 */
#include "shell/UI_LevelLoadingAnimation.h"

#include "engine/scene/NodeTweens.h"
#include "engine/ui/Image.h"

namespace cw {

namespace {
constexpr double kPulseSeconds = 0.4;
constexpr double kStaggerSeconds = 0.15;
constexpr float kRestScale = 0.6f;
}  // namespace

void UI_LevelLoadingAnimation::OnCreate() {
  Node& node = GetNode();
  for (std::size_t i = 0; i < _circles.size(); ++i) {
    Node& circle = node.CreateChild("Circle" + std::to_string(i + 1));
    circle.SetSizeDelta({_circleSize, _circleSize});
    float spacing = _circleSize * 1.6f;
    // Subtracting 1 centres the row on the node: at size 18 the spacing is 28.8, so the circles
    // sit at -28.8, 0 and 28.8.
    circle.SetAnchoredPosition({(static_cast<float>(i) - 1.0f) * spacing, 0.0f});
    circle.SetLocalScale(kRestScale);
    circle.AddComponent<Image>(_color, ImageShape::Ellipse);
    _circles[i] = &circle;
  }
}

void UI_LevelLoadingAnimation::Activated() {
  UIBehaviour_Component::Activated();
  if (AttachedNode() && GetNode().ActiveInHierarchy()) Play();
}

void UI_LevelLoadingAnimation::Deactivated() {
  UIBehaviour_Component::Deactivated();
  Pause();
}

void UI_LevelLoadingAnimation::OnEnable() {
  if (IsActive()) Play();
}

void UI_LevelLoadingAnimation::OnDisable() { Pause(); }

void UI_LevelLoadingAnimation::OnDestroy() {
  Pause();
  UIBehaviour_Component::OnDestroy();
}

void UI_LevelLoadingAnimation::Play() {
  if (_playing) return;
  _playing = true;
  for (std::size_t i = 0; i < _circles.size(); ++i) {
    // Starts of 0, 0.15 and 0.3 seconds make the pulse travel along the row; -1 repeats it until
    // Pause kills the tweens by their owner.
    ScaleTo(_tweens, *_circles[i], 1.0f, kPulseSeconds)
        .SetDelay(kStaggerSeconds * static_cast<double>(i))
        .SetLoops(-1, LoopType::Yoyo)
        .SetEase(Ease::InOutSine)
        .SetOwner(this);
  }
}

void UI_LevelLoadingAnimation::Pause() {
  if (!_playing) return;
  _playing = false;
  // The tweens go first, since a live one would overwrite the rest scale set below.
  _tweens.KillAll(this);
  for (Node* circle : _circles)
    if (circle) circle->SetLocalScale(kRestScale);
}

}  // namespace cw
