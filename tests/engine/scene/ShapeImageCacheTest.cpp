/*
 * Checks the rasteriser against a slow reference that works out each pixel alone. Distance gives a
 * signed distance to an outline, positive inside. ReferencePixel turns such distances into
 * coverage, layers drop, fill and outline, and packs the result with alpha in the top byte. The
 * test compares both for a list of shapes and asks for exact equality, so a change in the formula
 * or rounding on one side has to be matched on the other.
 */
#include "engine/scene/ShapeImageCache.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace cw {
namespace {

// Every pixel worked out on its own from its distances to the outlines: what the cache's
// pictures must equal, however it shares the work between rows.
float Distance(ShapeKind kind, float x, float y, float w, float h, float r) {
  // An outline can use up the whole shape and leave an empty inside; the huge negative distance
  // makes its coverage 0.
  if (w <= 0.0f || h <= 0.0f) return -1e9f;
  const float qx = std::min(x, w - x);
  const float qy = std::min(y, h - y);
  if (kind == ShapeKind::Rectangle) return std::min(qx, qy);
  if (kind == ShapeKind::RoundedRectangle) {
    // Corners cannot be larger than half the shorter side: a radius of 40 on a 30 x 30 shape
    // becomes 15.
    r = std::min(r, std::min(w, h) * 0.5f);
    // Only within the corner square does the arc count; elsewhere the nearest straight edge does.
    return qx < r && qy < r ? r - std::hypot(r - qx, r - qy) : std::min(qx, qy);
  }
  const float rx = w * 0.5f, ry = h * 0.5f, dx = x - rx, dy = y - ry;
  // Zero on the ellipse and negative inside. Dividing by the length of its gradient gives a
  // first-order distance, and the minus sign makes the inside positive.
  const float f = (dx * dx) / (rx * rx) + (dy * dy) / (ry * ry) - 1.0f;
  const float gx = 2.0f * dx / (rx * rx), gy = 2.0f * dy / (ry * ry);
  const float g = std::sqrt(gx * gx + gy * gy);
  // The gradient vanishes at the centre, which a 33 x 21 ellipse hits exactly at pixel (16, 10);
  // the smaller radius stands in for the division by zero.
  return g < 1e-6f ? std::min(rx, ry) : -f / g;
}

std::uint32_t ReferencePixel(const ShapeImageKey& key, int px, int py) {
  const float fw = static_cast<float>(key.width), fh = static_cast<float>(key.height);
  const float t = std::clamp(key.outline, 0.0f, std::min(fw, fh) * 0.5f);
  const float x = static_cast<float>(px) + 0.5f, y = static_cast<float>(py) + 0.5f;
  // A ramp one pixel wide: a pixel centre right on the outline gives 0.5, and half a pixel further
  // in gives 1.
  const auto coverage = [](float d) { return std::clamp(d + 0.5f, 0.0f, 1.0f); };
  const bool hasDrop = key.dropOffset > 0 && key.dropColor.a > 0;
  const bool hasOutline = t > 0.0f && key.outlineColor.a > 0;
  const float drop = hasDrop ? coverage(Distance(key.kind, x, y - static_cast<float>(key.dropOffset), fw, fh, key.radius)) : 0.0f;
  const float outer = coverage(Distance(key.kind, x, y, fw, fh, key.radius));
  const float inner = hasOutline && outer > 0.0f ? coverage(Distance(key.kind, x - t, y - t, fw - 2 * t, fh - 2 * t,
                                                                     std::max(key.radius - t, 0.0f)))
                                                 : 0.0f;
  float r = 0, g = 0, b = 0, a = 0;
  // Paints a colour over what is there. The sums hold colour already multiplied by alpha, so the
  // order of calls matters: drop, fill, then outline.
  const auto over = [&](Color c, float cover) {
    const float ca = static_cast<float>(c.a) / 255.0f * cover;
    if (ca <= 0.0f) return;
    const float keep = 1.0f - ca;
    r = static_cast<float>(c.r) / 255.0f * ca + r * keep;
    g = static_cast<float>(c.g) / 255.0f * ca + g * keep;
    b = static_cast<float>(c.b) / 255.0f * ca + b * keep;
    a = ca + a * keep;
  };
  if (hasDrop) over(key.dropColor, drop);
  if (outer > 0.0f) {
    over(key.fill, outer);
    // The outline is the band between the outer shape and the inset one.
    if (hasOutline) over(key.outlineColor, std::max(outer - inner, 0.0f));
  }
  const Color clear = key.fill.a > 0 ? key.fill : key.outlineColor;
  // An uncovered pixel has alpha 0 but keeps the shape's colour, so smooth scaling does not blend
  // its edges towards black.
  if (a <= 0.0f) return (static_cast<std::uint32_t>(clear.r) << 16) | (static_cast<std::uint32_t>(clear.g) << 8) | clear.b;
  // Divides the alpha back out; the return above ensures that it is not zero.
  const auto channel = [&](float v) { return static_cast<std::uint32_t>(std::clamp(std::lround(v / a * 255.0f), 0L, 255L)); };
  return (static_cast<std::uint32_t>(std::clamp(std::lround(a * 255.0f), 0L, 255L)) << 24) | (channel(r) << 16) |
         (channel(g) << 8) | channel(b);
}

TEST(ShapeImageCacheTest, PicturesMatchTheShapeWorkedOutPixelByPixel) {
  struct Case {
    ShapeKind kind;
    int width, height;
    float radius, outline;
    int drop;
  };
  const std::vector<Case> cases = {
      {ShapeKind::RoundedRectangle, 468, 566, 28.0f, 0.0f, 6},  // a card with its drop edge
      {ShapeKind::RoundedRectangle, 48, 40, 10.0f, 2.0f, 0},    // outlined
      {ShapeKind::RoundedRectangle, 48, 48, 16.0f, 3.0f, 4},    // outlined, with a drop edge
      {ShapeKind::RoundedRectangle, 312, 7, 3.5f, 0.0f, 0},     // a bar thinner than its corners
      {ShapeKind::RoundedRectangle, 30, 30, 40.0f, 20.0f, 2},   // radius and outline past the middle
      {ShapeKind::Rectangle, 40, 25, 0.0f, 1.5f, 3},
      {ShapeKind::Rectangle, 1, 1, 0.0f, 0.0f, 0},
      {ShapeKind::Ellipse, 33, 21, 0.0f, 2.0f, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << static_cast<int>(c.kind) << " " << c.width << "x" << c.height << " r"
                                      << c.radius << " o" << c.outline << " d" << c.drop);
    ShapeImageKey key;
    key.kind = c.kind;
    key.width = c.width;
    key.height = c.height;
    key.radius = c.radius;
    key.fill = Color::Rgba(0x2E7D32F0);
    key.outline = c.outline;
    key.outlineColor = Color::Rgba(0xFFFFFFC0);
    key.dropOffset = c.drop;
    key.dropColor = Color::Rgba(0x00000060);
    std::vector<std::uint32_t> pixels;
    ShapeImageCache::Rasterise(key, pixels);
    // The drop edge adds rows at the bottom: 566 with a drop of 6 gives 572.
    const int rows = c.height + c.drop;
    ASSERT_EQ(pixels.size(), static_cast<std::size_t>(c.width * rows));
    // Counted, so that a bad shape reports one number and not a failure per pixel.
    int wrong = 0;
    for (int y = 0; y < rows; ++y)
      for (int x = 0; x < c.width; ++x)
        if (pixels[static_cast<std::size_t>(y * c.width + x)] != ReferencePixel(key, x, y)) ++wrong;
    EXPECT_EQ(wrong, 0);
  }
}

}  // namespace
}  // namespace cw
