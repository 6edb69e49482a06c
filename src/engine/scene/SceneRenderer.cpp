/*
 * Draws a scene's graphics in list order and keeps the textures made for them between frames. Draw
 * checks the output and raster scales, hands its text layout to the scene, collects the visible
 * graphics and lets each draw itself under its clip. Textures are cached by graphic id, stamped
 * with the frame of their last use and dropped by Sweep once they go unused.
 */
#include "engine/scene/SceneRenderer.h"

#include "engine/render/FontLibrary.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/scene/Graphic.h"

namespace cw {

namespace {

// Serves as both the interval between sweeps and the age limit. A texture last used in frame 10
// survives the sweep at 64 (age 54) and goes at 128 (age 118).
constexpr std::uint64_t kSweepEvery = 64;

}  // namespace

SceneRenderer::SceneRenderer(Renderer& renderer, FontLibrary& fonts, SpriteLibrary* sprites)
    : _renderer(renderer),
      _fonts(fonts),
      _sprites(sprites),
      _textLayout(fonts,
                  [sprites](std::string_view name, int pixelHeight) -> const Texture* {
                    return sprites ? sprites->Get(name, 0, pixelHeight) : nullptr;
                  }),
      _shapes(renderer) {}

SceneRenderer::~SceneRenderer() = default;

void SceneRenderer::Invalidate() {
  // Draw passes the generation to Scene::SetTextLayout, which lays texts out again when it
  // differs, although the layout pointer is the same.
  ++_generation;
  _textures.clear();
  _shapes.Clear();
}

SceneRenderer::CachedTexture& SceneRenderer::TextureFor(std::uint64_t graphicId) {
  CachedTexture& slot = _textures[graphicId];
  slot.lastUsed = _frame;
  return slot;
}

void SceneRenderer::Draw(Scene& scene, bool clear) {
  const float outputScale = _renderer.OutputScale();
  const float rasterScale = _fonts.RasterScale();
  if (outputScale != _outputScale || rasterScale != _rasterScale) {
    // Glyphs and pictures were made for other pixels: make them again.
    if (_outputScale != 0.0f) Invalidate();
    _outputScale = outputScale;
    _rasterScale = rasterScale;
  }
  // Has to come after the scale check, which may raise the generation, and before collecting,
  // which runs the layout that measures texts.
  scene.SetTextLayout(&_textLayout, _generation);
  scene.CollectGraphics(_list, true);
  if (clear) _renderer.Clear(scene.Background());

  int clip = -1;
  std::size_t drawn = 0;
  for (const DrawList::Item& item : _list.items) {
    // Only one clip is pushed at a time, since the list's rectangles are already intersected with
    // their parents. Neighbouring items with the same index share one push.
    if (item.clip != clip) {
      if (clip >= 0) _renderer.PopClip();
      clip = item.clip;
      if (clip >= 0) _renderer.PushClip(_list.clips[static_cast<std::size_t>(clip)]);
    }
    const Node& node = item.graphic->GetNode();
    const DrawContext context{_renderer, *this, node.WorldTransform(), node.Rect(), item.alpha};
    item.graphic->Draw(context);
    ++drawn;
  }
  if (clip >= 0) _renderer.PopClip();
  _lastDrawCount = drawn;

  ++_frame;
  _shapes.EndFrame();
  if (_frame % kSweepEvery == 0) Sweep();
  // Cleared last, so marks set by the layout run during collection do not leave the scene dirty.
  scene.ClearDirty();
}

void SceneRenderer::Sweep() {
  for (auto it = _textures.begin(); it != _textures.end();) {
    if (_frame - it->second.lastUsed > kSweepEvery) {
      it = _textures.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace cw
