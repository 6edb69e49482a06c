#pragma once
// A hit area: catches the pointer over its node's rectangle (grown by the raycast padding)
// without drawing anything. The tap target of a board tile, the full-screen input blocker, a
// small icon's generous touch area. Board tiles are not interface elements: the pointer over a
// tile is not "over the interface" (Scene::IsPointerOverUI). Owned by its node.

#include "engine/scene/Graphic.h"

namespace cw {

class HitArea : public Graphic {
 public:
  explicit HitArea(bool interfaceElement = true, float padding = 0.0f) : _interface(interfaceElement) {
    SetRaycastPadding(padding);
  }

  [[nodiscard]] bool CountsAsInterface() const override { return _interface; }
  void SetCountsAsInterface(bool interfaceElement) { _interface = interfaceElement; }

  [[nodiscard]] bool Draws() const override { return false; }
  void Draw(const DrawContext&) override {}

 private:
  bool _interface;
};

}  // namespace cw
