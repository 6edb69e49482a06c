#pragma once
// Points, sizes and rectangles in logical canvas units (the 540 x 960 portrait canvas), y down.

#include <algorithm>

namespace cw {

struct PointF {
  float x = 0.0f;
  float y = 0.0f;

  friend constexpr PointF operator+(PointF a, PointF b) { return {a.x + b.x, a.y + b.y}; }
  friend constexpr PointF operator-(PointF a, PointF b) { return {a.x - b.x, a.y - b.y}; }
  friend constexpr PointF operator*(PointF a, float s) { return {a.x * s, a.y * s}; }
  friend constexpr bool operator==(const PointF&, const PointF&) = default;
};

struct SizeF {
  float width = 0.0f;
  float height = 0.0f;

  friend constexpr bool operator==(const SizeF&, const SizeF&) = default;
};

struct RectF {
  float x = 0.0f;
  float y = 0.0f;
  float w = 0.0f;
  float h = 0.0f;

  [[nodiscard]] constexpr float Right() const { return x + w; }
  [[nodiscard]] constexpr float Bottom() const { return y + h; }
  [[nodiscard]] constexpr PointF Center() const { return {x + w * 0.5f, y + h * 0.5f}; }
  [[nodiscard]] constexpr SizeF Size() const { return {w, h}; }
  [[nodiscard]] constexpr bool IsEmpty() const { return w <= 0.0f || h <= 0.0f; }
  // Half-open: the right and bottom edges are outside.
  [[nodiscard]] constexpr bool Contains(PointF p) const {
    return p.x >= x && p.y >= y && p.x < x + w && p.y < y + h;
  }
  // The overlap of two rectangles; an empty rectangle (w or h 0) when they do not overlap.
  [[nodiscard]] constexpr RectF Intersect(const RectF& o) const {
    const float left = std::max(x, o.x);
    const float top = std::max(y, o.y);
    const float right = std::min(Right(), o.Right());
    const float bottom = std::min(Bottom(), o.Bottom());
    if (right <= left || bottom <= top) return {left, top, 0.0f, 0.0f};
    return {left, top, right - left, bottom - top};
  }
  // The smallest rectangle holding both; an empty operand is ignored.
  [[nodiscard]] constexpr RectF Union(const RectF& o) const {
    if (IsEmpty()) return o;
    if (o.IsEmpty()) return *this;
    const float left = std::min(x, o.x);
    const float top = std::min(y, o.y);
    return {left, top, std::max(Right(), o.Right()) - left, std::max(Bottom(), o.Bottom()) - top};
  }
  [[nodiscard]] constexpr RectF Inset(float d) const { return {x + d, y + d, w - 2 * d, h - 2 * d}; }

  friend constexpr bool operator==(const RectF&, const RectF&) = default;
};

}  // namespace cw
