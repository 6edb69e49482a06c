/*
 * Moves the selection to the previous or next word on a click and dims the arrow while it is
 * pressed. The pointer handlers share FadeGraphics, whose tweens are owned by this button so they
 * can be stopped together.
 */
#include "board/UIButton_KeyboardArrow.h"

#include "board/BoardManager.h"
#include "engine/scene/Graphic.h"

namespace cw {

UIButton_KeyboardArrow::UIButton_KeyboardArrow(BoardManager& boardManager, TweenManager& tweens, bool findNext,
                                               std::vector<Graphic*> graphics)
    : _boardManager(boardManager), _tweens(tweens), _findNext(findNext), _graphics(std::move(graphics)) {}

void UIButton_KeyboardArrow::OnButtonClick() { _boardManager.SelectNeighbourWord(_findNext); }

void UIButton_KeyboardArrow::OnPointerDown(const PointerEventData&) { FadeGraphics(kPressedAlpha); }

void UIButton_KeyboardArrow::OnPointerExit(const PointerEventData&) { FadeGraphics(1.0f); }

void UIButton_KeyboardArrow::OnPointerUp(const PointerEventData&) { FadeGraphics(1.0f); }

void UIButton_KeyboardArrow::OnDisable() {
  // Fades are stopped before full alpha is restored, so an arrow disabled while pressed does not
  // come back dimmed.
  _tweens.KillAll(this);
  for (Graphic* graphic : _graphics) graphic->SetColor(graphic->GetColor().WithAlpha(255));
  _ButtonElement::OnDisable();
}

void UIButton_KeyboardArrow::FadeGraphics(float alpha) {
  _tweens.KillAll(this);
  for (Graphic* graphic : _graphics) FadeGraphicTo(_tweens, *graphic, alpha, kFadeSeconds).SetOwner(this);
}

}  // namespace cw
