#pragma once
// Finished pictures of flat shapes, in their colours, at the exact pixel size they are drawn:
// a rounded tile with its outline and its drop edge, a circle, a plain rectangle that has to turn.
//
// Why: on the software renderer a tinted or blended draw costs about ten times a plain copy of
// a finished texture, so the board's 225 tiles are drawn as copies of a few cached pictures (one
// per size and colour state) rather than as shapes. Edges are anti-aliased from the exact
// distance to the outline and composed in straight alpha on the CPU, so they match the shapes
// the Renderer draws.
//
// Owned by the SceneRenderer, and so destroyed before the Renderer. Entries that were not used
// for a while are dropped when the cache grows past its budget.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/Color.h"
#include "engine/render/Texture.h"

namespace cw {

class Renderer;

enum class ShapeKind : std::uint8_t { Rectangle, RoundedRectangle, Ellipse };

// Everything in output pixels.
struct ShapeImageKey {
  ShapeKind kind = ShapeKind::Rectangle;
  int width = 0;
  int height = 0;
  float radius = 0.0f;
  Color fill = Color::White();
  float outline = 0.0f;
  Color outlineColor = Color::Transparent();
  // The same shape again, this many pixels lower, in this colour, under the shape: the "depth"
  // edge of a flat tile. The picture is that much taller.
  int dropOffset = 0;
  Color dropColor = Color::Transparent();

  friend bool operator==(const ShapeImageKey&, const ShapeImageKey&) = default;
};

class ShapeImageCache {
 public:
  // Bigger pictures are not made; the caller draws the shape directly instead.
  static constexpr int kMaxSide = 2048;

  explicit ShapeImageCache(Renderer& renderer);
  ~ShapeImageCache();
  ShapeImageCache(const ShapeImageCache&) = delete;
  ShapeImageCache& operator=(const ShapeImageCache&) = delete;

  // The picture, made on first use; null when the size is empty or too large.
  [[nodiscard]] const Texture* Get(const ShapeImageKey& key);

  // Called once per drawn frame: ages the entries and drops old ones past the budget.
  void EndFrame();
  void Clear();

  [[nodiscard]] std::size_t Size() const { return _entries.size(); }
  [[nodiscard]] std::size_t MadeCount() const { return _made; }

  // The picture's pixels (ARGB8888, straight alpha), for tests and for callers that compose.
  static void Rasterise(const ShapeImageKey& key, std::vector<std::uint32_t>& pixels);

 private:
  struct KeyHash {
    std::size_t operator()(const ShapeImageKey& key) const;
  };
  struct Entry {
    std::unique_ptr<Texture> texture;
    std::uint64_t lastUsed = 0;
    std::size_t pixels = 0;
  };

  Renderer& _renderer;
  std::unordered_map<ShapeImageKey, Entry, KeyHash> _entries;
  std::vector<std::uint32_t> _scratch;
  std::uint64_t _frame = 0;
  std::size_t _pixels = 0;
  std::size_t _made = 0;
};

}  // namespace cw
