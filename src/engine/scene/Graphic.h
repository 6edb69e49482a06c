#pragma once
// A graphic: a component that draws something in its node's rectangle (an image, a text, a
// particle burst) and, when it is a raycast target, catches the pointer there.
//
// The SceneRenderer calls Draw() in drawing order with the node's world transform and group
// alpha. Every visual setter marks the scene dirty, so a changed graphic is redrawn on the next
// frame and an unchanged scene is not redrawn at all. Owned by its node.

#include <cstdint>
#include <vector>

#include "engine/core/Tween.h"
#include "engine/render/Color.h"
#include "engine/render/RectF.h"
#include "engine/scene/Affine.h"
#include "engine/scene/Component.h"

namespace cw {

class Renderer;
class SceneRenderer;
class Texture;

// What a graphic gets to draw itself with; valid during the Draw() call only.
struct DrawContext {
  Renderer& renderer;
  SceneRenderer& scene;
  // From the node's own space (origin at its pivot) to canvas units.
  const Affine& world;
  // The node's rectangle in its own space.
  RectF rect;
  // The product of the group alphas above and at the node.
  float alpha = 1.0f;
};

class Graphic : public Component {
 public:
  Graphic();

  // A number no other graphic of this run has: caches key their entries by it.
  [[nodiscard]] std::uint64_t Id() const { return _id; }

  [[nodiscard]] Color GetColor() const { return _color; }
  void SetColor(Color color);
  // Multiplies the colour channel by channel; buttons tint their graphic when pressed.
  [[nodiscard]] Color Tint() const { return _tint; }
  void SetTint(Color tint);
  // The colour times the tint.
  [[nodiscard]] Color EffectiveColor() const;

  // Whether the UI raycast can hit this graphic (images by default, texts not).
  [[nodiscard]] bool RaycastTarget() const { return _raycastTarget; }
  void SetRaycastTarget(bool target);
  // Grows (or, negative, shrinks) the area that catches the pointer on every side, so a small
  // icon can be easy to tap.
  [[nodiscard]] float RaycastPadding() const { return _raycastPadding; }
  void SetRaycastPadding(float padding) { _raycastPadding = padding; }
  // Whether a hit on this graphic means "the pointer is over the interface" (Scene::
  // IsPointerOverUI). Board tiles are hit by the raycast but are not interface elements.
  [[nodiscard]] virtual bool CountsAsInterface() const { return true; }
  // Whether the canvas point lies in the hit area (the rectangle grown by the raycast padding).
  [[nodiscard]] virtual bool HitTest(PointF canvasPoint) const;

  // A tween that writes to this graphic: it is killed when the graphic goes, even when its node
  // stays. The tween helpers call it; the manager must outlive the graphic.
  void KillOnDestroy(TweenManager& tweens, TweenHandle tween);

  // False for graphics that only catch the pointer (HitArea): the renderer skips them.
  [[nodiscard]] virtual bool Draws() const { return true; }
  virtual void Draw(const DrawContext& context) = 0;

 protected:
  // A visual property changed: the scene redraws.
  void VisualChanged() const;
  // Overrides call the base.
  void OnDestroy() override;

 private:
  std::uint64_t _id;
  Color _color = Color::White();
  Color _tint = Color::White();
  bool _raycastTarget = true;
  float _raycastPadding = 0.0f;
  TweenManager* _tweens = nullptr;
  std::vector<TweenHandle> _tweenHandles;
};

// Fades the graphic's own colour alpha (not the group alpha of its node) to `alpha` (0..1). Owned
// by the graphic's node, like the node tweens.
TweenRef FadeGraphicTo(TweenManager& tweens, Graphic& graphic, float alpha, double seconds);

// Draws `texture` over `ownRect` (in the node's own space) through the world transform: straight
// and pixel-aligned when the transform keeps rectangles upright and unmirrored (the fast path),
// else turned, scaled and mirrored about the node's pivot.
void DrawMappedTexture(Renderer& renderer, const Texture& texture, const RectF& ownRect, const Affine& world,
                       Color tint);

}  // namespace cw
