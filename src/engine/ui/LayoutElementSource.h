#pragma once
// Implemented by components that know how big their node wants to be (a text knows its
// measured size; a layout group the space its children need). Layout groups ask the components
// of their children for these sizes; a LayoutElement on the same node overrides them.

#include "engine/render/RectF.h"

namespace cw {

enum class Axis { Horizontal = 0, Vertical = 1 };

// Sizes along one axis: the least the node can take, what it would like, and how much of any
// space left over it takes (relative to its siblings; 0 takes none).
struct LayoutSizes {
  float min = 0.0f;
  float preferred = 0.0f;
  float flexible = 0.0f;
};

class ILayoutElementSource {
 public:
  virtual ~ILayoutElementSource() = default;
  [[nodiscard]] virtual LayoutSizes GetLayoutSizes(Axis axis) = 0;
};

}  // namespace cw
