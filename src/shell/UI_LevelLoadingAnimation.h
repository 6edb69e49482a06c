#pragma once
// The looping three-circle loading animation of waiting screens. It plays while the part is
// activated by its screen and its node is shown, and pauses (circles back at rest) otherwise.
// Builds its three circles as children of its node. Owned by its node; the tweens outlive it.

#include <array>

#include "engine/core/Tween.h"
#include "engine/render/Color.h"
#include "engine/scene/Node.h"
#include "framework/ui/UIBehaviour_Component.h"

namespace cw {

class UI_LevelLoadingAnimation : public UIBehaviour_Component {
 public:
  explicit UI_LevelLoadingAnimation(TweenManager& tweens, Color color = Color::White(), float circleSize = 18.0f)
      : _tweens(tweens), _color(color), _circleSize(circleSize) {}

  void Activated() override;
  void Deactivated() override;
  void Play();
  void Pause();
  [[nodiscard]] bool IsPlaying() const { return _playing; }
  [[nodiscard]] Node* Circle(std::size_t index) const { return _circles.at(index); }

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  TweenManager& _tweens;
  Color _color;
  float _circleSize;
  std::array<Node*, 3> _circles{};
  bool _playing = false;
};

}  // namespace cw
