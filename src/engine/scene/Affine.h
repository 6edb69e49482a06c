#pragma once
// A 2D affine transform in canvas units (y down): what a node's position, rotation and scale
// make of the space of its own rectangle.
//
//   x' = a * x + c * y + tx
//   y' = b * x + d * y + ty
//
// Rotations are clockwise on screen, in degrees, as the renderer turns textures.

#include <cmath>
#include <numbers>
#include <optional>

#include "engine/render/RectF.h"

namespace cw {

struct Affine {
  float a = 1.0f;
  float b = 0.0f;
  float c = 0.0f;
  float d = 1.0f;
  float tx = 0.0f;
  float ty = 0.0f;

  static constexpr Affine Translation(PointF t) { return {1.0f, 0.0f, 0.0f, 1.0f, t.x, t.y}; }
  static constexpr Affine Scaling(float sx, float sy) { return {sx, 0.0f, 0.0f, sy, 0.0f, 0.0f}; }
  static Affine Rotation(float degrees) {
    if (degrees == 0.0f) return {};
    const float r = degrees * std::numbers::pi_v<float> / 180.0f;
    const float cs = std::cos(r);
    const float sn = std::sin(r);
    return {cs, sn, -sn, cs, 0.0f, 0.0f};
  }

  // This transform applied after `o`.
  friend constexpr Affine operator*(const Affine& m, const Affine& o) {
    return {m.a * o.a + m.c * o.b, m.b * o.a + m.d * o.b,          m.a * o.c + m.c * o.d,
            m.b * o.c + m.d * o.d, m.a * o.tx + m.c * o.ty + m.tx, m.b * o.tx + m.d * o.ty + m.ty};
  }

  [[nodiscard]] constexpr PointF Apply(PointF p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  // Applies the linear part only: for directions and distances.
  [[nodiscard]] constexpr PointF ApplyVector(PointF v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }

  [[nodiscard]] constexpr float Determinant() const { return a * d - b * c; }
  // None when the transform squashes everything onto a line or a point (a scale of 0).
  [[nodiscard]] std::optional<Affine> Inverse() const {
    const float det = Determinant();
    if (std::abs(det) < 1e-12f) return std::nullopt;
    const float inv = 1.0f / det;
    Affine r{d * inv, -b * inv, -c * inv, a * inv, 0.0f, 0.0f};
    r.tx = -(r.a * tx + r.c * ty);
    r.ty = -(r.b * tx + r.d * ty);
    return r;
  }

  // No rotation (mirroring allowed): rectangles stay axis-aligned rectangles.
  [[nodiscard]] bool IsAxisAligned() const { return std::abs(b) < 1e-5f && std::abs(c) < 1e-5f; }
  // The rotation and scale that make up the linear part, read as rotate(scale(p)); a shear (from
  // a non-uniform scale above a rotation) is ignored.
  [[nodiscard]] float RotationDegrees() const { return std::atan2(b, a) * 180.0f / std::numbers::pi_v<float>; }
  [[nodiscard]] PointF ScaleFactors() const {
    if (IsAxisAligned()) return {a, d};
    const float sx = std::sqrt(a * a + b * b);
    return {sx, sx > 0.0f ? Determinant() / sx : 0.0f};
  }

  // The axis-aligned bounds of a rectangle after the transform.
  [[nodiscard]] RectF Bounds(const RectF& r) const {
    const PointF p0 = Apply({r.x, r.y});
    const PointF p1 = Apply({r.Right(), r.y});
    const PointF p2 = Apply({r.x, r.Bottom()});
    const PointF p3 = Apply({r.Right(), r.Bottom()});
    const float left = std::fmin(std::fmin(p0.x, p1.x), std::fmin(p2.x, p3.x));
    const float right = std::fmax(std::fmax(p0.x, p1.x), std::fmax(p2.x, p3.x));
    const float top = std::fmin(std::fmin(p0.y, p1.y), std::fmin(p2.y, p3.y));
    const float bottom = std::fmax(std::fmax(p0.y, p1.y), std::fmax(p2.y, p3.y));
    return {left, top, right - left, bottom - top};
  }
};

}  // namespace cw
