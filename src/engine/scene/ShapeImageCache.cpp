#include "engine/scene/ShapeImageCache.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Renderer.h"

namespace cw {

namespace {

// Counted in pixels, not bytes: 6,291,456 of them, about 24 MiB at four bytes each.
constexpr std::size_t kPixelBudget = 6u * 1024u * 1024u;
constexpr std::uint64_t kKeepFrames = 120;

// Signed distance of a point to the edge of a shape filling (0, 0, w, h), positive inside.
float Distance(ShapeKind kind, float x, float y, float w, float h, float r) {
  // An outline half as thick as the shape leaves no inner shape; the large negative distance gives
  // it zero coverage, so the outline fills everything.
  if (w <= 0.0f || h <= 0.0f) return -1e9f;
  switch (kind) {
    case ShapeKind::Rectangle: return std::min(std::min(x, w - x), std::min(y, h - y));
    case ShapeKind::RoundedRectangle: {
      const float qx = std::min(x, w - x);
      const float qy = std::min(y, h - y);
      // A 40 by 20 shape asking for radius 30 gets 10, which makes it a pill.
      r = std::min(r, std::min(w, h) * 0.5f);
      // Only points in a corner square measure to the arc; elsewhere the nearest straight side
      // decides.
      if (qx < r && qy < r) return r - std::hypot(r - qx, r - qy);
      return std::min(qx, qy);
    }
    case ShapeKind::Ellipse: {
      const float rx = w * 0.5f;
      const float ry = h * 0.5f;
      const float dx = x - rx;
      const float dy = y - ry;
      // First-order distance: exact on a circle, close enough for a one-pixel edge on an ellipse.
      const float f = (dx * dx) / (rx * rx) + (dy * dy) / (ry * ry) - 1.0f;
      const float gx = 2.0f * dx / (rx * rx);
      const float gy = 2.0f * dy / (ry * ry);
      const float g = std::sqrt(gx * gx + gy * gy);
      // The gradient vanishes at the centre, where the division below would fail; the shorter
      // radius is the distance there.
      if (g < 1e-6f) return std::min(rx, ry);
      return -f / g;
    }
  }
  return -1e9f;
}

// A one-pixel ramp centred on the edge: distance -0.5 gives 0, 0 gives one half and 0.5 gives full
// coverage.
float Coverage(float distance) { return std::clamp(distance + 0.5f, 0.0f, 1.0f); }

struct Premultiplied {
  float r = 0.0f;
  float g = 0.0f;
  float b = 0.0f;
  float a = 0.0f;
};

// `color` at `coverage` over what is there.
void Over(Premultiplied& dst, Color color, float coverage) {
  const float a = static_cast<float>(color.a) / 255.0f * coverage;
  if (a <= 0.0f) return;
  const float keep = 1.0f - a;
  dst.r = static_cast<float>(color.r) / 255.0f * a + dst.r * keep;
  dst.g = static_cast<float>(color.g) / 255.0f * a + dst.g * keep;
  dst.b = static_cast<float>(color.b) / 255.0f * a + dst.b * keep;
  dst.a = a + dst.a * keep;
}

std::uint32_t ToArgb(const Premultiplied& p, Color clearColor) {
  if (p.a <= 0.0f) {
    // Transparent pixels keep the shape's colour, so linear filtering of a scaled copy does not
    // pull a dark fringe into the edge.
    return (static_cast<std::uint32_t>(clearColor.r) << 16) | (static_cast<std::uint32_t>(clearColor.g) << 8) |
           clearColor.b;
  }
  // Dividing by alpha undoes the premultiplication; the early return above keeps the divisor
  // positive.
  const auto channel = [&](float v) {
    return static_cast<std::uint32_t>(std::clamp(std::lround(v / p.a * 255.0f), 0L, 255L));
  };
  const auto alpha = static_cast<std::uint32_t>(std::clamp(std::lround(p.a * 255.0f), 0L, 255L));
  return (alpha << 24) | (channel(p.r) << 16) | (channel(p.g) << 8) | channel(p.b);
}

}  // namespace

// Radius and outline are hashed in sixteenths of a pixel but compared exactly, so radii 8.0 and
// 8.01 share a hash and still get separate entries.
std::size_t ShapeImageCache::KeyHash::operator()(const ShapeImageKey& k) const {
  std::size_t h = static_cast<std::size_t>(k.kind);
  const auto mix = [&](std::size_t v) { h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2); };
  const auto color = [](Color c) {
    return (static_cast<std::size_t>(c.r) << 24) | (static_cast<std::size_t>(c.g) << 16) |
           (static_cast<std::size_t>(c.b) << 8) | c.a;
  };
  mix(static_cast<std::size_t>(k.width));
  mix(static_cast<std::size_t>(k.height));
  mix(static_cast<std::size_t>(std::lround(k.radius * 16.0f)));
  mix(color(k.fill));
  mix(static_cast<std::size_t>(std::lround(k.outline * 16.0f)));
  mix(color(k.outlineColor));
  mix(static_cast<std::size_t>(k.dropOffset));
  mix(color(k.dropColor));
  return h;
}

ShapeImageCache::ShapeImageCache(Renderer& renderer) : _renderer(renderer) {}

ShapeImageCache::~ShapeImageCache() = default;

void ShapeImageCache::Rasterise(const ShapeImageKey& key, std::vector<std::uint32_t>& pixels) {
  const int w = key.width;
  const int h = key.height + std::max(key.dropOffset, 0);
  pixels.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(std::max(h, 0)), 0u);
  const float fw = static_cast<float>(key.width);
  const float fh = static_cast<float>(key.height);
  const float t = std::clamp(key.outline, 0.0f, std::min(fw, fh) * 0.5f);
  const float drop = static_cast<float>(std::max(key.dropOffset, 0));
  const bool hasDrop = key.dropOffset > 0 && key.dropColor.a > 0;
  const bool hasOutline = t > 0.0f && key.outlineColor.a > 0;
  const Color clearColor = key.fill.a > 0 ? key.fill : key.outlineColor;
  // A pixel is a function of its three coverages alone, and along a row they mostly repeat (all
  // inside, all outside, the same ring of outline): the last pixel's colour is reused for them.
  float lastDrop = -1.0f;
  float lastOuter = -1.0f;
  float lastInner = -1.0f;
  std::uint32_t lastPixel = 0;
  // Between the corners a rectangle's rows are all alike: where the row lies at least a pixel
  // inside every edge and past every corner's radius, a pixel's distance to the outline is its
  // distance to the nearest side, so the row is a copy of the first such row.
  const float fullRadius = key.kind == ShapeKind::RoundedRectangle ? std::min(key.radius, std::min(fw, fh) * 0.5f) : 0.0f;
  const float innerRadius = key.kind == ShapeKind::RoundedRectangle
                                ? std::min(std::max(key.radius - t, 0.0f), std::min(fw - 2.0f * t, fh - 2.0f * t) * 0.5f)
                                : 0.0f;
  const auto straight = [](float y, float height, float radius) {
    const float q = std::min(y, height - y);
    return q >= radius && q + 0.5f >= 1.0f;
  };
  // Whether the row (or column) at `v` along a side of length `extent` lies clear of the corners
  // and the edges of every outline there is: the drop edge's is the shape's own, moved down.
  const auto plainRow = [&](float v, float extent, float shift = 0.0f) {
    if (key.kind == ShapeKind::Ellipse || fw <= 0.0f || fh <= 0.0f) return false;
    if (!straight(v, extent, fullRadius)) return false;
    if (shift > 0.0f && !straight(v - shift, extent, fullRadius)) return false;
    if (hasOutline && (fw - 2.0f * t <= 0.0f || fh - 2.0f * t <= 0.0f || !straight(v - t, extent - 2.0f * t, innerRadius)))
      return false;
    return true;
  };
  // The same holds across: between the corners' columns a row's pixels are all alike.
  std::vector<char> plainColumn(static_cast<std::size_t>(std::max(w, 0)), 0);
  for (int px = 0; px < w; ++px) plainColumn[static_cast<std::size_t>(px)] = plainRow(static_cast<float>(px) + 0.5f, fw) ? 1 : 0;
  int plainSource = -1;
  for (int py = 0; py < h; ++py) {
    const float y = static_cast<float>(py) + 0.5f;
    const bool plain = plainRow(y, fh, hasDrop ? drop : 0.0f);
    if (plain && plainSource >= 0) {
      const auto from = pixels.begin() + static_cast<std::ptrdiff_t>(plainSource) * w;
      std::copy(from, from + w, pixels.begin() + static_cast<std::ptrdiff_t>(py) * w);
      continue;
    }
    if (plain) plainSource = py;
    int plainFrom = -1;  // the first plain column of this row, worked out
    for (int px = 0; px < w; ++px) {
      const std::size_t at = static_cast<std::size_t>(py) * static_cast<std::size_t>(w) + static_cast<std::size_t>(px);
      if (plainColumn[static_cast<std::size_t>(px)] != 0) {
        if (plainFrom >= 0) {
          pixels[at] = pixels[static_cast<std::size_t>(py) * static_cast<std::size_t>(w) + static_cast<std::size_t>(plainFrom)];
          continue;
        }
        plainFrom = px;
      }
      const float x = static_cast<float>(px) + 0.5f;
      const float dropCoverage = hasDrop ? Coverage(Distance(key.kind, x, y - drop, fw, fh, key.radius)) : 0.0f;
      const float outer = Coverage(Distance(key.kind, x, y, fw, fh, key.radius));
      const float inner =
          hasOutline && outer > 0.0f
              ? Coverage(Distance(key.kind, x - t, y - t, fw - 2.0f * t, fh - 2.0f * t, std::max(key.radius - t, 0.0f)))
              : 0.0f;
      if (dropCoverage != lastDrop || outer != lastOuter || inner != lastInner) {
        Premultiplied p;
        if (hasDrop) Over(p, key.dropColor, dropCoverage);
        if (outer > 0.0f) {
          Over(p, key.fill, outer);
          if (hasOutline) Over(p, key.outlineColor, std::max(outer - inner, 0.0f));
        }
        lastPixel = ToArgb(p, clearColor);
        lastDrop = dropCoverage;
        lastOuter = outer;
        lastInner = inner;
      }
      pixels[at] = lastPixel;
    }
  }
}

const Texture* ShapeImageCache::Get(const ShapeImageKey& key) {
  if (key.width <= 0 || key.height <= 0 || key.width > kMaxSide || key.height + key.dropOffset > kMaxSide) {
    return nullptr;
  }
  if (auto it = _entries.find(key); it != _entries.end()) {
    it->second.lastUsed = _frame;
    return it->second.texture.get();
  }
  Rasterise(key, _scratch);
  const int h = key.height + std::max(key.dropOffset, 0);
  auto texture = Texture::FromPixels(_renderer, key.width, h, _scratch.data(), key.width * 4);
  if (!texture) return nullptr;
  ++_made;
  Entry entry;
  entry.texture = std::move(texture);
  entry.lastUsed = _frame;
  entry.pixels = _scratch.size();
  _pixels += entry.pixels;
  return _entries.emplace(key, std::move(entry)).first->second.texture.get();
}

void ShapeImageCache::EndFrame() {
  // Advancing first gives pictures used in the frame just drawn an age of 1, which the loop below
  // spares even when they alone exceed the budget.
  ++_frame;
  if (_pixels <= kPixelBudget) return;
  // Over budget: drop what the last frames did not use (a colour tween leaves a trail of
  // pictures nobody needs again).
  for (auto it = _entries.begin(); it != _entries.end();) {
    // While over budget, any entry not used in the last frame goes, in map order rather than
    // oldest first. Once back under it, the rest of the pass removes only those idle for more than
    // kKeepFrames.
    if (_frame - it->second.lastUsed > 1 && (_frame - it->second.lastUsed > kKeepFrames || _pixels > kPixelBudget)) {
      _pixels -= it->second.pixels;
      it = _entries.erase(it);
    } else {
      ++it;
    }
  }
}

void ShapeImageCache::Clear() {
  _entries.clear();
  _pixels = 0;
}

}  // namespace cw
