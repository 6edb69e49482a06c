#pragma once
// Draws a Scene with the Renderer: brings its layout up to date, clears to the scene's
// background, and draws every visible graphic in drawing order with its group alpha and the
// clips of the scroll areas above it. Draw() clears the scene's dirty flag; call it from the
// game loop's redraw, which runs only when something changed.
//
// It also keeps what graphics reuse between frames: the text layout tool, pictures of shapes
// (ShapeImageCache) and one cached texture per graphic that wants one (a text's composed
// glyphs). When the output scale or the fonts' raster scale changes (a window resize), or the
// back end lost its textures, the generation grows and all of that is made again.
//
// Owned by the game instance beside the Renderer, FontLibrary and SpriteLibrary it draws with,
// and destroyed before them. A scene may outlive it. Main thread only.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/render/RectF.h"
#include "engine/render/TextLayout.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/ShapeImageCache.h"

namespace cw {

class FontLibrary;
class Renderer;
class SpriteLibrary;

class SceneRenderer {
 public:
  // A texture kept for one graphic from frame to frame; `key` says what it shows, `rect` where
  // (in the graphic's own terms).
  struct CachedTexture {
    std::unique_ptr<Texture> texture;
    std::uint64_t key = 0;
    RectF rect;
    std::uint64_t lastUsed = 0;
  };

  SceneRenderer(Renderer& renderer, FontLibrary& fonts, SpriteLibrary* sprites = nullptr);
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  // Draws the whole scene (after clearing the canvas, unless `clear` is false) and marks it clean.
  void Draw(Scene& scene, bool clear = true);
  // Drops every cached picture and lays every text out again on the next draw.
  void Invalidate();

  [[nodiscard]] Renderer& GetRenderer() const { return _renderer; }
  [[nodiscard]] FontLibrary& Fonts() const { return _fonts; }
  [[nodiscard]] SpriteLibrary* Sprites() const { return _sprites; }
  [[nodiscard]] TextLayout& GetTextLayout() { return _textLayout; }
  [[nodiscard]] ShapeImageCache& Shapes() { return _shapes; }
  [[nodiscard]] std::uint64_t Generation() const { return _generation; }
  [[nodiscard]] std::uint64_t Frame() const { return _frame; }

  // The cached texture slot of a graphic (see Graphic::Id), made empty on first use. Slots of
  // graphics that stop drawing are dropped after a while.
  [[nodiscard]] CachedTexture& TextureFor(std::uint64_t graphicId);
  [[nodiscard]] std::size_t CachedTextureCount() const { return _textures.size(); }

  // Graphics drawn by the last Draw().
  [[nodiscard]] std::size_t LastDrawCount() const { return _lastDrawCount; }

 private:
  void Sweep();

  Renderer& _renderer;
  FontLibrary& _fonts;
  SpriteLibrary* _sprites;
  TextLayout _textLayout;
  ShapeImageCache _shapes;
  std::unordered_map<std::uint64_t, CachedTexture> _textures;
  DrawList _list;
  std::uint64_t _generation = 1;
  std::uint64_t _frame = 0;
  float _outputScale = 0.0f;
  float _rasterScale = 0.0f;
  std::size_t _lastDrawCount = 0;
};

}  // namespace cw
