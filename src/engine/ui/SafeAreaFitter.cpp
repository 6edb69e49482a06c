/*
 * Stretches its node over the scene's safe area on the chosen edges and to the canvas border on
 * the others. A change of the safe area only marks the node dirty; UpdateLayout later computes the
 * rectangle in the parent's space and writes it as offsets.
 */
#include "engine/ui/SafeAreaFitter.h"

#include <cmath>

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace cw {

void SafeAreaFitter::OnEnable() {
  if (Scene* scene = GetNode().GetScene())
    scene->GetSafeArea().onChanged.Subscribe(this, &SafeAreaFitter::SafeAreaChanged);
  GetNode().MarkDirty();
}

void SafeAreaFitter::OnDisable() {
  if (Scene* scene = GetNode().GetScene())
    scene->GetSafeArea().onChanged.Unsubscribe(this, &SafeAreaFitter::SafeAreaChanged);
}

void SafeAreaFitter::SafeAreaChanged() { GetNode().MarkDirty(); }

bool SafeAreaFitter::UpdateLayout() {
  Node& node = GetNode();
  Scene* scene = node.GetScene();
  const Node* parent = node.Parent();
  if (!scene || !parent) return false;
  const std::optional<Affine> toParent = parent->WorldTransform().Inverse();
  // A parent scaled to zero has no inverse, so the node is left as it is.
  if (!toParent) return false;
  const RectF canvas{0.0f, 0.0f, scene->CanvasSize().width, scene->CanvasSize().height};
  const RectF safe = scene->SafeRect();
  const RectF area{_edges.left ? safe.x : canvas.x, _edges.top ? safe.y : canvas.y,
                   (_edges.right ? safe.Right() : canvas.Right()) - (_edges.left ? safe.x : canvas.x),
                   (_edges.bottom ? safe.Bottom() : canvas.Bottom()) - (_edges.top ? safe.y : canvas.y)};
  const PointF topLeft = toParent->Apply({area.x, area.y});
  const PointF bottomRight = toParent->Apply({area.Right(), area.Bottom()});
  const RectF parentRect = parent->Rect();
  // Offsets are measured from the parent's own corners: a right edge at 380 in a parent ending at
  // 400 gives -20.
  const Vec2 offsetMin{topLeft.x - parentRect.x, topLeft.y - parentRect.y};
  const Vec2 offsetMax{bottomRight.x - parentRect.Right(), bottomRight.y - parentRect.Bottom()};
  // The tolerance absorbs rounding from the transform, which could otherwise report a change on
  // every pass.
  const auto near = [](Vec2 a, Vec2 b) { return std::abs(a.x - b.x) < 0.001f && std::abs(a.y - b.y) < 0.001f; };
  const bool same = node.AnchorMin() == Vec2{0.0f, 0.0f} && node.AnchorMax() == Vec2{1.0f, 1.0f} &&
                    near(node.OffsetMin(), offsetMin) && near(node.OffsetMax(), offsetMax);
  if (same) return false;
  node.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  node.SetOffsets(offsetMin, offsetMax);
  return true;
}

}  // namespace cw
