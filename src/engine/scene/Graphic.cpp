/*
 * Holds the state graphics share: colour and tint, the pointer hit area, and the tweens that write
 * to them. Visual setters mark the node dirty only on a real change, so repeated values cost no
 * redraw. Fades go through the same colour setter, and their handles are kept so they die with the
 * graphic. The drawing helper picks between a pixel-aligned copy and a general transformed draw.
 */
#include "engine/scene/Graphic.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

namespace cw {

namespace {

// The counter starts at 1 and has no lock, so graphics must be constructed on one thread.
std::uint64_t NextGraphicId() {
  static std::uint64_t next = 1;
  return next++;
}

// Rounds to nearest, so white leaves a channel unchanged: 200 * 255 + 127 over 255 gives 200.
std::uint8_t MultiplyChannel(std::uint8_t a, std::uint8_t b) {
  return static_cast<std::uint8_t>((static_cast<unsigned>(a) * static_cast<unsigned>(b) + 127u) / 255u);
}

}  // namespace

Graphic::Graphic() : _id(NextGraphicId()) {}

void Graphic::SetColor(Color color) {
  if (color == _color) return;
  _color = color;
  VisualChanged();
}

void Graphic::SetTint(Color tint) {
  if (tint == _tint) return;
  _tint = tint;
  VisualChanged();
}

Color Graphic::EffectiveColor() const {
  return {MultiplyChannel(_color.r, _tint.r), MultiplyChannel(_color.g, _tint.g), MultiplyChannel(_color.b, _tint.b),
          MultiplyChannel(_color.a, _tint.a)};
}

void Graphic::SetRaycastTarget(bool target) { _raycastTarget = target; }

bool Graphic::HitTest(PointF canvasPoint) const {
  const Node* node = AttachedNode();
  if (node == nullptr) return false;
  const std::optional<PointF> local = node->WorldToLocal(canvasPoint);
  if (!local) return false;
  // Padding is in the node's own units and so scales with the node; 10 makes a 40-wide area 60
  // wide.
  const RectF area = node->Rect().Inset(-_raycastPadding);
  // Closed on every side: a tap on the very edge of a button counts.
  return local->x >= area.x && local->y >= area.y && local->x <= area.Right() && local->y <= area.Bottom();
}

// Only the latest manager is remembered, so all tweens of one graphic must come from the same one.
// Finished handles are dropped first to keep repeated fades from growing the list.
void Graphic::KillOnDestroy(TweenManager& tweens, TweenHandle tween) {
  _tweens = &tweens;
  std::erase_if(_tweenHandles, [&](TweenHandle h) { return !tweens.IsRunning(h); });
  _tweenHandles.push_back(tween);
}

void Graphic::OnDestroy() {
  if (_tweens) {
    for (TweenHandle h : _tweenHandles) _tweens->Kill(h);
  }
  _tweenHandles.clear();
}

// The graphic must already be attached, since its node is dereferenced. Both tween callbacks hold
// a raw pointer to it, hence the registration with the graphic as well as the node.
TweenRef FadeGraphicTo(TweenManager& tweens, Graphic& graphic, float alpha, double seconds) {
  Graphic* g = &graphic;
  Node& node = graphic.GetNode();
  node.KillTweensOnDestroy(tweens);
  TweenRef tween = tweens.To<float>([g] { return static_cast<float>(g->GetColor().a) / 255.0f; },
                                    [g](float a) {
                                      // Clamping matters because the byte cast would wrap: 1.1
                                      // would become 281, then 25.
                                      const float clamped = std::clamp(a, 0.0f, 1.0f);
                                      g->SetColor(g->GetColor().WithAlpha(
                                          static_cast<std::uint8_t>(std::lround(clamped * 255.0f))));
                                    },
                                    alpha, seconds);
  tween.SetOwner(&node);
  graphic.KillOnDestroy(tweens, tween);
  return tween;
}

void Graphic::VisualChanged() const {
  if (const Node* node = AttachedNode()) node->MarkDirty();
}

void DrawMappedTexture(Renderer& renderer, const Texture& texture, const RectF& ownRect, const Affine& world,
                       Color tint) {
  if (ownRect.IsEmpty()) return;
  if (world.IsAxisAligned() && world.a > 0.0f && world.d > 0.0f) {
    RectF dest = world.Bounds(ownRect);
    // A texture made at the size it shows lands on whole output pixels and copies 1:1.
    const float s = renderer.OutputScale();
    const float tw = static_cast<float>(texture.Width());
    const float th = static_cast<float>(texture.Height());
    // With a scale of 2, a 100-pixel texture shown 50.2 units wide differs by 0.4 pixels, so it
    // snaps to 50 units; x = 10.3 moves to 10.5.
    if (std::abs(dest.w * s - tw) < 0.75f && std::abs(dest.h * s - th) < 0.75f) {
      dest = {std::round(dest.x * s) / s, std::round(dest.y * s) / s, tw / s, th / s};
    }
    renderer.DrawTextureRegion(texture, {0.0f, 0.0f, tw, th}, dest, tint);
    return;
  }
  // The node's origin lands on the pivot. The rectangle is placed there unscaled, and the options
  // then scale and turn it about that point.
  const PointF pivot = world.Apply({0.0f, 0.0f});
  const PointF scale = world.ScaleFactors();
  TextureDraw options;
  options.tint = tint;
  options.pivot = pivot;
  options.scaleX = scale.x;
  options.scaleY = scale.y;
  // A mirrored upright transform already has a negative scale. With a = -1, RotationDegrees()
  // would give 180 and turn the image a second time.
  options.rotation = world.IsAxisAligned() ? 0.0f : world.RotationDegrees();
  renderer.DrawTexture(texture, {pivot.x + ownRect.x, pivot.y + ownRect.y, ownRect.w, ownRect.h}, options);
}

}  // namespace cw
