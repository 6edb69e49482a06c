#pragma once
// Anti-aliased shape pieces for the Renderer: white coverage masks, drawn tinted.
//
// Rounded corners and ellipses are rasterised once per size, in output pixels, with the edge
// coverage computed from the exact distance to the curve; the Renderer tints and places them.
// This gives the same clean edges on every back end: the software renderer snaps triangle
// vertices to whole pixels, so edges feathered with triangles come out faceted there.
//
// Owned by the Renderer. The cache is bounded: when it grows past its limit it starts over,
// which is safe because no piece is held past the draw call that asked for it.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/Texture.h"

namespace cw {

class Renderer;

class ShapeTextureCache {
 public:
  // Pieces larger than this on a side are not cached; the Renderer meshes those instead.
  static constexpr int kMaxSide = 1024;

  explicit ShapeTextureCache(Renderer& renderer);
  ~ShapeTextureCache();
  ShapeTextureCache(const ShapeTextureCache&) = delete;
  ShapeTextureCache& operator=(const ShapeTextureCache&) = delete;

  // A (2 * cell) square whose four quadrants are the four corners of a rounded rectangle of
  // `radius`, an outline of `thickness` when above 0, else filled. All in output pixels. Null
  // when too large.
  [[nodiscard]] const Texture* Corners(float radius, float thickness, int& cell);
  // An ellipse centred in its texture: a ring of `thickness` when above 0, else filled.
  [[nodiscard]] const Texture* Ellipse(float radiusX, float radiusY, float thickness);

  [[nodiscard]] std::size_t Size() const { return _textures.size(); }

 private:
  const Texture* Find(std::uint64_t key) const;
  const Texture* Store(std::uint64_t key, int width, int height);

  Renderer& _renderer;
  std::unordered_map<std::uint64_t, std::unique_ptr<Texture>> _textures;
  std::size_t _pixels = 0;
  std::vector<std::uint32_t> _scratch;
};

}  // namespace cw
