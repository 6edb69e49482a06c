#include "engine/render/ShapeTextureCache.h"

#include <algorithm>
#include <cmath>

namespace cw {

namespace {

constexpr std::size_t kMaxEntries = 512;
constexpr std::size_t kMaxPixels = 8u * 1024u * 1024u;

// Sizes are cached in quarter pixels: finer steps are invisible and would only fill the cache.
std::uint64_t Quarter(float v) { return static_cast<std::uint64_t>(std::lround(std::max(v, 0.0f) * 4.0f)) & 0xFFFFFu; }
float FromQuarter(std::uint64_t q) { return static_cast<float>(q) / 4.0f; }

std::uint64_t Key(std::uint64_t kind, std::uint64_t a, std::uint64_t b, std::uint64_t c) {
  return (kind << 60) | (a << 40) | (b << 20) | c;
}

// Pixel coverage from the signed distance of its centre to the edge (positive inside).
float Coverage(float distance) { return std::clamp(distance + 0.5f, 0.0f, 1.0f); }

// Signed distance to the edge of a corner region whose straight edges are the lines qx = 0 and
// qy = 0, rounded with radius r (positive inside).
float CornerDistance(float qx, float qy, float r) {
  if (qx < r && qy < r) return r - std::hypot(r - qx, r - qy);
  return std::min(qx, qy);
}

// Signed distance to an ellipse edge, to first order: exact on a circle, close enough for the
// one-pixel edge ramp on an ellipse.
float EllipseDistance(float dx, float dy, float rx, float ry) {
  if (rx <= 0.0f || ry <= 0.0f) return -1e9f;
  const float f = (dx * dx) / (rx * rx) + (dy * dy) / (ry * ry) - 1.0f;
  const float gx = 2.0f * dx / (rx * rx);
  const float gy = 2.0f * dy / (ry * ry);
  const float g = std::sqrt(gx * gx + gy * gy);
  if (g < 1e-6f) return 1e9f;
  return -f / g;
}

std::uint32_t White(float coverage) {
  const auto alpha = static_cast<std::uint32_t>(std::lround(coverage * 255.0f));
  return (alpha << 24) | 0x00FFFFFFu;
}

}  // namespace

ShapeTextureCache::ShapeTextureCache(Renderer& renderer) : _renderer(renderer) {}

ShapeTextureCache::~ShapeTextureCache() = default;

const Texture* ShapeTextureCache::Find(std::uint64_t key) const {
  auto it = _textures.find(key);
  return it == _textures.end() ? nullptr : it->second.get();
}

const Texture* ShapeTextureCache::Store(std::uint64_t key, int width, int height) {
  const std::size_t pixels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  if (_textures.size() >= kMaxEntries || _pixels + pixels > kMaxPixels) {
    _textures.clear();
    _pixels = 0;
  }
  auto texture = Texture::FromPixels(_renderer, width, height, _scratch.data(), width * 4);
  if (!texture) return nullptr;
  _pixels += pixels;
  return _textures.emplace(key, std::move(texture)).first->second.get();
}

const Texture* ShapeTextureCache::Corners(float radius, float thickness, int& cell) {
  const std::uint64_t rq = Quarter(radius);
  const std::uint64_t tq = Quarter(thickness);
  const float r = FromQuarter(rq);
  const float t = FromQuarter(tq);
  cell = std::max(1, static_cast<int>(std::ceil(std::max(r, t))));
  const int side = 2 * cell;
  if (side > kMaxSide) return nullptr;
  const std::uint64_t key = Key(1, rq, tq, 0);
  if (const Texture* found = Find(key)) return found;

  _scratch.assign(static_cast<std::size_t>(side) * static_cast<std::size_t>(side), 0u);
  const float innerRadius = std::max(r - t, 0.0f);
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      // Fold every quadrant onto the top-left one: distances from the nearest outer edges.
      const float px = static_cast<float>(x) + 0.5f;
      const float py = static_cast<float>(y) + 0.5f;
      const float qx = std::min(px, static_cast<float>(side) - px);
      const float qy = std::min(py, static_cast<float>(side) - py);
      float coverage = Coverage(CornerDistance(qx, qy, r));
      if (t > 0.0f) coverage *= 1.0f - Coverage(CornerDistance(qx - t, qy - t, innerRadius));
      _scratch[static_cast<std::size_t>(y) * static_cast<std::size_t>(side) + static_cast<std::size_t>(x)] =
          White(coverage);
    }
  }
  return Store(key, side, side);
}

const Texture* ShapeTextureCache::Ellipse(float radiusX, float radiusY, float thickness) {
  const std::uint64_t xq = Quarter(radiusX);
  const std::uint64_t yq = Quarter(radiusY);
  const std::uint64_t tq = Quarter(thickness);
  const float rx = FromQuarter(xq);
  const float ry = FromQuarter(yq);
  const float t = FromQuarter(tq);
  // Even sides with a pixel of margin: the centre falls on a pixel corner.
  const int width = 2 * static_cast<int>(std::ceil(rx + 1.0f));
  const int height = 2 * static_cast<int>(std::ceil(ry + 1.0f));
  if (width > kMaxSide || height > kMaxSide) return nullptr;
  const std::uint64_t key = Key(2, xq, yq, tq);
  if (const Texture* found = Find(key)) return found;

  _scratch.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0u);
  const float cx = static_cast<float>(width) * 0.5f;
  const float cy = static_cast<float>(height) * 0.5f;
  const bool ring = t > 0.0f && t < std::min(rx, ry);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const float dx = static_cast<float>(x) + 0.5f - cx;
      const float dy = static_cast<float>(y) + 0.5f - cy;
      float coverage = Coverage(EllipseDistance(dx, dy, rx, ry));
      if (ring) coverage *= 1.0f - Coverage(EllipseDistance(dx, dy, rx - t, ry - t));
      _scratch[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)] =
          White(coverage);
    }
  }
  return Store(key, width, height);
}

}  // namespace cw
