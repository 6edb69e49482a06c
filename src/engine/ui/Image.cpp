/*
 * Turns an image's settings into draw calls. Setters compare with the stored value and report a
 * visual change only when something differs. Draw() drops what cannot show, then takes the shape
 * or the sprite path; both work out the size in output pixels, ask for a picture of that size and
 * draw it tinted. A partial side fill clips that picture or shortens the shape, and a radial fill
 * maps it onto a triangle fan. Plain upright rectangles, and shapes too big for a picture, go
 * straight to the renderer.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "engine/render/Renderer.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneRenderer.h"

namespace cw {

namespace {

ShapeKind ToKind(ImageShape shape) {
  switch (shape) {
    case ImageShape::RoundedRectangle: return ShapeKind::RoundedRectangle;
    case ImageShape::Ellipse: return ShapeKind::Ellipse;
    // Sprites do not get here, since Draw() sends them to DrawSprite().
    default: return ShapeKind::Rectangle;
  }
}

// Rounds to the nearest pixel, halves upwards (4.5 gives 5), and turns negative sizes into 0,
// which DrawShape() treats as nothing to draw.
int Pixels(float v) { return std::max(0, static_cast<int>(std::lround(v))); }

}  // namespace

Image::Image(Color color, ImageShape shape, float cornerRadius) : _shape(shape), _radius(cornerRadius) {
  SetColor(color);
}

Image::Image(std::string spriteName, bool preserveAspect)
    : _shape(ImageShape::Sprite), _sprite(std::move(spriteName)), _preserveAspect(preserveAspect) {}

void Image::SetShape(ImageShape shape) {
  if (shape == _shape) return;
  _shape = shape;
  VisualChanged();
}

void Image::SetCornerRadius(float radius) {
  radius = std::max(radius, 0.0f);
  if (radius == _radius) return;
  _radius = radius;
  VisualChanged();
}

void Image::SetOutline(float thickness, Color color) {
  thickness = std::max(thickness, 0.0f);
  if (thickness == _outline && color == _outlineColor) return;
  _outline = thickness;
  _outlineColor = color;
  VisualChanged();
}

void Image::SetDropEdge(float offset, Color color) {
  offset = std::max(offset, 0.0f);
  if (offset == _dropOffset && color == _dropColor) return;
  _dropOffset = offset;
  _dropColor = color;
  VisualChanged();
}

void Image::SetSprite(std::string name) {
  // The shape is compared too: after SetShape() has changed it, setting the same name again must
  // still bring the sprite back.
  if (name == _sprite && _shape == ImageShape::Sprite) return;
  _sprite = std::move(name);
  _shape = ImageShape::Sprite;
  VisualChanged();
}

void Image::SetPreserveAspect(bool preserve) {
  if (preserve == _preserveAspect) return;
  _preserveAspect = preserve;
  VisualChanged();
}

void Image::SetFillMethod(FillMethod method, bool reversed) {
  if (method == _fillMethod && reversed == _fillReversed) return;
  _fillMethod = method;
  _fillReversed = reversed;
  VisualChanged();
}

void Image::SetFillAmount(float amount) {
  amount = std::clamp(amount, 0.0f, 1.0f);
  if (amount == _fillAmount) return;
  _fillAmount = amount;
  VisualChanged();
}

void Image::OnDestroy() {
  Graphic::OnDestroy();
  // Zero tells TweenFillAmount() that there is no earlier tween to kill.
  _fillTween = 0;
}

void Image::Draw(const DrawContext& context) {
  // Without a fill method the amount is ignored, so such an image draws in full even at 0.
  if (_fillMethod != FillMethod::None && _fillAmount <= 0.0f) return;
  if (context.rect.IsEmpty() || context.alpha <= 0.0f) return;
  // Scaled to nothing (an icon waiting to pop in): no pixel to draw, no picture to make for it.
  if (context.world.Determinant() == 0.0f) return;
  const Color color = EffectiveColor();
  if (_shape == ImageShape::Sprite) {
    DrawSprite(context, color);
  } else {
    DrawShape(context, color);
  }
}

// Keeps the full extent across the fill and cuts only along it. A rectangle at x 10, 200 wide and
// a quarter filled, gives 50 from x 10, or from x 160 when reversed.
RectF Image::FilledPart(const RectF& rect) const {
  if (_fillMethod == FillMethod::Horizontal) {
    const float w = rect.w * _fillAmount;
    return {_fillReversed ? rect.Right() - w : rect.x, rect.y, w, rect.h};
  }
  if (_fillMethod == FillMethod::Vertical) {
    const float h = rect.h * _fillAmount;
    return {rect.x, _fillReversed ? rect.Bottom() - h : rect.y, rect.w, h};
  }
  return rect;
}

void Image::DrawShape(const DrawContext& context, Color color) {
  Renderer& renderer = context.renderer;
  const Affine& world = context.world;
  const bool upright = world.IsAxisAligned();
  const bool sideFill =
      (_fillMethod == FillMethod::Horizontal || _fillMethod == FillMethod::Vertical) && _fillAmount < 1.0f;

  // Plain upright rectangles are the renderer's exact (and, opaque, very cheap) fills.
  if (_shape == ImageShape::Rectangle && upright && _outline <= 0.0f && _dropOffset <= 0.0f &&
      _fillMethod != FillMethod::Radial) {
    // A shortened rectangle is still a rectangle, so a partial fill needs no clip here.
    renderer.FillRect(world.Bounds(sideFill ? FilledPart(context.rect) : context.rect), color.Faded(context.alpha));
    return;
  }

  // A rounded bar filled from one side grows as a rounded bar: its far end stays round. Below
  // the length of its two end caps it is cut off instead.
  RectF own = context.rect;
  bool clip = sideFill;
  if (sideFill && _shape == ImageShape::RoundedRectangle) {
    const RectF filled = FilledPart(own);
    const bool horizontal = _fillMethod == FillMethod::Horizontal;
    // With radius 10 on a bar 200 wide the caps take 20. A fill of 0.25 is 50 long and is drawn as
    // a rounded bar of that length; a fill of 0.05 is only 10, so a piece 20 long is clipped to
    // 10.
    const float caps = std::min(2.0f * _radius, horizontal ? own.w : own.h);
    if ((horizontal ? filled.w : filled.h) >= caps) {
      own = filled;
      clip = false;
    } else if (horizontal) {
      // The piece keeps this length while the amount changes, so all these short fills share one
      // cached picture.
      own = {_fillReversed ? own.Right() - caps : own.x, own.y, caps, own.h};
    } else {
      own = {own.x, _fillReversed ? own.Bottom() - caps : own.y, own.w, caps};
    }
  }

  const float s = renderer.OutputScale();
  const PointF scale = world.ScaleFactors();
  // A mirrored node can have a negative factor, but a picture size cannot be negative.
  const float sx = std::abs(scale.x) * s;
  const float sy = std::abs(scale.y) * s;
  ShapeImageKey key;
  key.kind = ToKind(_shape);
  key.width = Pixels(own.w * sx);
  key.height = Pixels(own.h * sy);
  // The smaller factor keeps corners circular under uneven scaling: radius 10 at factors 2 and 3
  // becomes 20 pixels.
  key.radius = _shape == ImageShape::RoundedRectangle ? _radius * std::min(sx, sy) : 0.0f;
  // The context's alpha stays out of the key and is applied as a tint when drawing; otherwise each
  // step of a fade would need a new picture.
  key.fill = color;
  key.outline = _outline * std::min(sx, sy);
  key.outlineColor = _outlineColor;
  // An invisible drop edge is left out, so it neither makes the picture taller nor splits the
  // cache.
  if (_dropOffset > 0.0f && _dropColor.a > 0) {
    key.dropOffset = Pixels(_dropOffset * sy);
    key.dropColor = _dropColor;
  }
  const Texture* picture = context.scene.Shapes().Get(key);
  if (picture == nullptr) {
    if (key.width == 0 || key.height == 0) return;
    // Too big for a picture: the renderer's own shapes, upright only.
    const RectF r = world.Bounds(own);
    if (_shape == ImageShape::Ellipse) {
      renderer.FillEllipse(r.Center(), r.w * 0.5f, r.h * 0.5f, color.Faded(context.alpha));
    } else {
      renderer.FillRoundedRect(r, _radius, color.Faded(context.alpha));
    }
    return;
  }
  // The picture is taller by the drop in whole pixels, so the rectangle grows by that rounded
  // amount and not by _dropOffset. An offset of 3 at 1.5 pixels per unit rounds to 5 pixels, which
  // is 3.33 units; using 3 would squash the picture.
  const RectF pictureRect{own.x, own.y, own.w, own.h + (sy > 0.0f ? static_cast<float>(key.dropOffset) / sy : 0.0f)};
  const Color tint = Color::White().Faded(context.alpha);
  if (_fillMethod == FillMethod::Radial) {
    DrawRadial(context, *picture, pictureRect, tint);
    return;
  }
  if (clip) {
    // Measured on the whole rectangle, because own may by now be just the piece with the two end
    // caps.
    RectF filled = FilledPart(context.rect);
    // A horizontal fill cuts the width only; with the plain height the clip would remove the drop
    // edge.
    if (_fillMethod == FillMethod::Horizontal) filled.h = pictureRect.h;
    renderer.PushClip(world.Bounds(filled));
    DrawMappedTexture(renderer, *picture, pictureRect, world, tint);
    renderer.PopClip();
    return;
  }
  DrawMappedTexture(renderer, *picture, pictureRect, world, tint);
}

void Image::DrawSprite(const DrawContext& context, Color color) {
  SpriteLibrary* sprites = context.scene.Sprites();
  if (sprites == nullptr || _sprite.empty()) return;
  const RectF& own = context.rect;
  RectF fitted = own;
  if (_preserveAspect) {
    const auto native = sprites->NativeSize(_sprite);
    if (!native) return;
    const float aspect = static_cast<float>(native->first) / static_cast<float>(native->second);
    // Compares the box with the sprite to find the side that limits it. A 100 by 50 sprite (aspect
    // 2) in a 300 by 100 box (aspect 3) is limited by height: it becomes 200 wide and moves 50 to
    // the right to stay centred.
    if (own.w / own.h > aspect) {
      fitted.w = own.h * aspect;
      fitted.x = own.x + (own.w - fitted.w) * 0.5f;
    } else {
      fitted.h = own.w / aspect;
      fitted.y = own.y + (own.h - fitted.h) * 0.5f;
    }
  }
  const float s = context.renderer.OutputScale();
  const PointF scale = context.world.ScaleFactors();
  // Asks for at least one pixel each way, so a sprite scaled very small does not request an empty
  // size.
  const Texture* texture = sprites->Get(_sprite, std::max(1, Pixels(fitted.w * std::abs(scale.x) * s)),
                                        std::max(1, Pixels(fitted.h * std::abs(scale.y) * s)));
  if (texture == nullptr) return;
  const Color tint = color.Faded(context.alpha);
  if (_fillMethod == FillMethod::Radial) {
    DrawRadial(context, *texture, fitted, tint);
    return;
  }
  const bool sideFill = _fillMethod == FillMethod::Horizontal || _fillMethod == FillMethod::Vertical;
  if (sideFill && _fillAmount < 1.0f) {
    // The amount is measured on the fitted sprite, not on the empty margins beside it.
    context.renderer.PushClip(context.world.Bounds(FilledPart(fitted)));
    DrawMappedTexture(context.renderer, *texture, fitted, context.world, tint);
    context.renderer.PopClip();
    return;
  }
  DrawMappedTexture(context.renderer, *texture, fitted, context.world, tint);
}

// A fan of triangles from the centre to the rectangle's edge, swept clockwise from 12 o'clock;
// the rectangle's corners are vertices of the fan, so its straight edges stay straight.
void Image::DrawRadial(const DrawContext& context, const Texture& texture, const RectF& ownRect, Color tint) {
  const float sweep = 2.0f * std::numbers::pi_v<float> * _fillAmount * (_fillReversed ? -1.0f : 1.0f);
  // Since y grows downwards, this angle points up and increasing angles run clockwise.
  const float start = -0.5f * std::numbers::pi_v<float>;
  const PointF center = ownRect.Center();
  const float hw = ownRect.w * 0.5f;
  const float hh = ownRect.h * 0.5f;
  // Follows a direction from the centre to the first side it meets. With half sizes 50 and 20, a
  // 45 degree ray reaches the sides after 70.7 and 28.3, so it stops at (20, 20) from the centre.
  // The huge fallback avoids dividing by zero when the ray is parallel to a side.
  const auto rim = [&](float angle) {
    const float dx = std::cos(angle);
    const float dy = std::sin(angle);
    const float tx = std::abs(dx) > 1e-6f ? hw / std::abs(dx) : 1e9f;
    const float ty = std::abs(dy) > 1e-6f ? hh / std::abs(dy) : 1e9f;
    const float t = std::min(tx, ty);
    return PointF{center.x + dx * t, center.y + dy * t};
  };
  const auto vertex = [&](PointF p) {
    // Texture coordinates come from the position before the world transform, so the picture stays
    // in place while the fan opens.
    return TexturedVertex{context.world.Apply(p), {(p.x - ownRect.x) / ownRect.w, (p.y - ownRect.y) / ownRect.h}};
  };
  // The corners' angles, in sweep order from the start.
  const float cornerAngles[4] = {std::atan2(-hh, hw), std::atan2(hh, hw), std::atan2(hh, -hw), std::atan2(-hh, -hw)};
  // Room for four corners and the end of the sweep.
  std::array<float, 5> stops{};
  std::size_t stopCount = 0;
  for (float corner : cornerAngles) {
    // Brings each corner to its distance from the start, above 0 and up to a full turn. On a
    // square these are 45, 135, 225 and 315 degrees; reversed they come out in falling order,
    // which is why they are sorted below.
    float offset = corner - start;
    if (_fillReversed) offset = -offset;
    while (offset <= 0.0f) offset += 2.0f * std::numbers::pi_v<float>;
    while (offset > 2.0f * std::numbers::pi_v<float>) offset -= 2.0f * std::numbers::pi_v<float>;
    // Corners beyond the sweep are left out: a quarter fill of a square keeps only the one at 45
    // degrees.
    if (offset < std::abs(sweep)) stops[stopCount++] = offset;
  }
  // At most four corners: an insertion sort.
  for (std::size_t i = 1; i < stopCount; ++i)
    for (std::size_t j = i; j > 0 && stops[j - 1] > stops[j]; --j) std::swap(stops[j - 1], stops[j]);
  // Can be appended after the sort because every corner kept is smaller.
  stops[stopCount++] = std::abs(sweep);

  // Clearing keeps the capacity, so repeated draws reuse the memory.
  _fan.clear();
  _fanIndices.clear();
  _fan.push_back(vertex(center));
  _fan.push_back(vertex(rim(start)));
  const float direction = _fillReversed ? -1.0f : 1.0f;
  for (std::size_t i = 0; i < stopCount; ++i) {
    const float stop = stops[i];
    _fan.push_back(vertex(rim(start + direction * stop)));
    const int last = static_cast<int>(_fan.size()) - 1;
    // Joins the centre, the previous rim point and the new one. The start point was pushed before
    // the loop, so the first pass has a previous point too; a full circle gives five triangles.
    _fanIndices.insert(_fanIndices.end(), {0, last - 1, last});
  }
  context.renderer.DrawTriangles(&texture, _fan, _fanIndices, tint);
}

TweenRef TweenFillAmount(TweenManager& tweens, Image& image, float to, double seconds) {
  Node& node = image.GetNode();
  node.KillTweensOnDestroy(tweens);
  // One fill at a time: a new one takes over from where the old one was.
  if (image._fillTween) tweens.Kill(image._fillTween);
  Image* target = &image;
  // Reads and writes through the image, so each step is clamped and marks the visual as changed.
  TweenRef tween = tweens.To<float>([target] { return target->FillAmount(); },
                                    [target](float v) { target->SetFillAmount(v); }, to, seconds);
  tween.SetOwner(&node);
  image._fillTween = tween;
  // The callbacks hold a plain pointer to the image, so the tween must end with this component
  // even if the node lives on.
  image.KillOnDestroy(tweens, tween);
  return tween;
}

}  // namespace cw
