#pragma once
// Implemented by components that place or size nodes (layout groups, safe-area fitters). The
// scene asks every active one, parents before children, before it draws or raycasts; a
// controller does its work only when something it depends on changed and returns whether it
// moved or resized anything.

namespace cw {

class ILayoutController {
 public:
  virtual ~ILayoutController() = default;
  virtual bool UpdateLayout() = 0;
};

}  // namespace cw
