#pragma once
// The previous-word and next-word arrows beside the clue bar: a tap moves the selection to the
// neighbouring word through the board manager; while pressed the arrow's graphics dim.
//
// Sits on the node of its Button; the board manager and the tween manager outlive it, the
// graphics are parts of the same screen.

#include <vector>

#include "engine/core/Tween.h"
#include "engine/scene/PointerInput.h"
#include "framework/ui/_ButtonElement.h"

namespace cw {

class BoardManager;
class Graphic;

class UIButton_KeyboardArrow : public _ButtonElement, public IPointerHandler {
 public:
  static constexpr float kPressedAlpha = 0.55f;
  static constexpr double kFadeSeconds = 0.2;

  UIButton_KeyboardArrow(BoardManager& boardManager, TweenManager& tweens, bool findNext,
                         std::vector<Graphic*> graphics = {});

  void OnPointerDown(const PointerEventData& data) override;
  void OnPointerExit(const PointerEventData& data) override;
  // A finger lifted over the arrow never leaves it: the arrow comes back up on release too.
  void OnPointerUp(const PointerEventData& data) override;

 protected:
  void OnButtonClick() override;
  void OnDisable() override;

 private:
  void FadeGraphics(float alpha);

  BoardManager& _boardManager;
  TweenManager& _tweens;
  bool _findNext;
  std::vector<Graphic*> _graphics;
};

}  // namespace cw
