#pragma once
// Fits its node to the scene's safe area (the canvas minus notches and system bars), edge by
// edge, so what is inside never hides under them. It follows every change of the safe area and
// of the parent's rectangle. Usually the screen's content root, directly below the scene root.
// Owned by its node.

#include "engine/scene/Component.h"
#include "engine/scene/LayoutController.h"

namespace cw {

struct SafeEdges {
  bool left = true;
  bool top = true;
  bool right = true;
  bool bottom = true;
};

class SafeAreaFitter : public Component, public ILayoutController {
 public:
  explicit SafeAreaFitter(SafeEdges edges = {}) : _edges(edges) {}

  bool UpdateLayout() override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void SafeAreaChanged();

  SafeEdges _edges;
};

}  // namespace cw
