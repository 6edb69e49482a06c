#pragma once
// The part of the canvas that no notch, rounded corner or system bar covers, as insets from the
// canvas edges. The host (or a test, or a device profile) sets it; views that must stay clear of
// the edges fit themselves to it (SafeAreaFitter) and listen to onChanged. Owned by the Scene.

#include "engine/core/Event.h"
#include "engine/render/RectF.h"

namespace cw {

struct SafeInsets {
  float left = 0.0f;
  float top = 0.0f;
  float right = 0.0f;
  float bottom = 0.0f;

  friend constexpr bool operator==(const SafeInsets&, const SafeInsets&) = default;
};

class SafeArea {
 public:
  // Raised after the insets (or the canvas they apply to) changed.
  SimpleEvent onChanged;

  [[nodiscard]] const SafeInsets& Insets() const { return _insets; }
  // Negative insets count as 0. Raises onChanged only when something changed.
  void SetInsets(SafeInsets insets);
  // The safe rectangle of a canvas of this size; never inverted.
  [[nodiscard]] RectF SafeRect(SizeF canvas) const;

 private:
  SafeInsets _insets;
};

}  // namespace cw
