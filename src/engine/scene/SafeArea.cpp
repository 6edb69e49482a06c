/*
 * Keeps the safe-area insets, tells listeners when they change and cuts them from a canvas size.
 */
#include "engine/scene/SafeArea.h"

#include <algorithm>

namespace cw {

void SafeArea::SetInsets(SafeInsets insets) {
  insets.left = std::max(insets.left, 0.0f);
  insets.top = std::max(insets.top, 0.0f);
  insets.right = std::max(insets.right, 0.0f);
  insets.bottom = std::max(insets.bottom, 0.0f);
  // Compared after clamping, so -5 over a stored 0 raises nothing.
  if (insets == _insets) return;
  _insets = insets;
  onChanged.Invoke();
}

RectF SafeArea::SafeRect(SizeF canvas) const {
  // Insets of 60 and 60 on a width of 100 give 0, not -20.
  const float w = std::max(canvas.width - _insets.left - _insets.right, 0.0f);
  const float h = std::max(canvas.height - _insets.top - _insets.bottom, 0.0f);
  return {std::min(_insets.left, canvas.width), std::min(_insets.top, canvas.height), w, h};
}

}  // namespace cw
