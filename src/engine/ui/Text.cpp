/*
 * Lays out a string and draws it from a cached texture, with inline sprites on top. Setters go
 * through Changed(), whose version number outdates both caches: EnsureLayout() compares it
 * directly, and Draw() mixes it into the texture key. Draw() needs a valid layout before it calls
 * Compose(), which renders the glyphs only when the key differs from the stored one. If no target
 * can be made or begun, the glyphs are drawn directly instead.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Font.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneRenderer.h"

namespace cw {

namespace {

// Each step depends on the hash so far, so the order in which values are mixed in matters.
std::uint64_t Mix(std::uint64_t h, std::uint64_t v) {
  h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
  return h;
}

// Rounds to steps of 1/64, so 100.25 becomes 6416 and smaller differences usually leave the
// texture key unchanged.
std::uint64_t Bits(float v) { return static_cast<std::uint64_t>(std::lround(static_cast<double>(v) * 64.0)); }

}  // namespace

Text::Text() {
  SetColor(Color::Black());
  SetRaycastTarget(false);
}

// Writes the field directly: no layout exists yet to outdate, and onTextChanged is not raised for
// the initial string.
Text::Text(std::string text) : Text() { _text = std::move(text); }

Text::Text(std::string text, TextStyle style, Color color) : Text() {
  _text = std::move(text);
  _style = std::move(style);
  SetColor(color);
}

void Text::Changed() {
  ++_version;
  VisualChanged();
  // A different string or style can change the size reported by GetLayoutSizes(), so the
  // surrounding layout has to hear of it. Before the text is attached there is no node to notify.
  if (const Node* node = AttachedNode()) node->NotifyLayoutChanged();
}

void Text::SetText(std::string text) {
  if (text == _text) return;
  _text = std::move(text);
  Changed();
  // Raised last, so a listener that calls Layout() already gets the new string's layout.
  onTextChanged.Invoke(_text);
}

void Text::SetStyle(TextStyle style) {
  _style = std::move(style);
  Changed();
}

void Text::SetFontSize(int size) {
  if (size == _style.fontSize) return;
  _style.fontSize = size;
  Changed();
}

void Text::SetFace(std::string face) {
  if (face == _style.face) return;
  _style.face = std::move(face);
  Changed();
}

void Text::SetAlignment(TextAlign align, TextVerticalAlign verticalAlign) {
  if (align == _style.align && verticalAlign == _style.verticalAlign) return;
  _style.align = align;
  _style.verticalAlign = verticalAlign;
  Changed();
}

void Text::SetWrap(bool wrap) {
  if (wrap == _style.wrap) return;
  _style.wrap = wrap;
  Changed();
}

void Text::SetAutoSize(int minFontSize) {
  if (minFontSize == _style.minFontSize) return;
  _style.minFontSize = minFontSize;
  Changed();
}

bool Text::EnsureLayout(TextLayout& layout, std::uint64_t generation, SizeF size) {
  if (_hasLayout && _layoutTool == &layout && _layoutGeneration == generation && _layoutVersion == _version &&
      _layoutSize == size) {
    // A layout without a font is remembered as well, so a missing font is not looked up again
    // until one of the compared values changes.
    return _laidOut.font != nullptr;
  }
  layout.Layout(_text, {0.0f, 0.0f, size.width, size.height}, _style, _laidOut);
  _hasLayout = true;
  _layoutTool = &layout;
  _layoutGeneration = generation;
  _layoutVersion = _version;
  _layoutSize = size;
  return _laidOut.font != nullptr;
}

const LaidOutText* Text::Layout() {
  const Node* node = AttachedNode();
  Scene* scene = node ? node->GetScene() : nullptr;
  if (!scene || !scene->GetTextLayout()) return nullptr;
  if (!EnsureLayout(*scene->GetTextLayout(), scene->TextGeneration(), node->Size())) return nullptr;
  return &_laidOut;
}

int Text::ShownFontSize() {
  const LaidOutText* laidOut = Layout();
  return laidOut ? laidOut->fontSize : 0;
}

LayoutSizes Text::GetLayoutSizes(Axis axis) {
  const Node* node = AttachedNode();
  Scene* scene = node ? node->GetScene() : nullptr;
  if (!scene || !scene->GetTextLayout()) return {};
  TextLayout& tool = *scene->GetTextLayout();
  // Measured without a bound on the axis asked about; the width wraps at the node's width.
  const RectF box =
      axis == Axis::Horizontal ? RectF{0.0f, 0.0f, 0.0f, 0.0f} : RectF{0.0f, 0.0f, node->Size().width, 0.0f};
  TextStyle style = _style;
  // Auto size is switched off for measuring, so the answer is the size at the style's full font
  // size and not at one shrunk to fit. The result goes into a local, leaving the cached layout
  // untouched.
  style.minFontSize = 0;
  const LaidOutText measured = tool.Layout(_text, box, style);
  const float size = axis == Axis::Horizontal ? measured.bounds.w : measured.bounds.h;
  // Rounded up, so a width of 41.2 asks for 42 and the text is not cut short by a fraction.
  return {0.0f, std::ceil(size), 0.0f};
}

// Requires that EnsureLayout() has succeeded, since the font is dereferenced unchecked, and a
// non-zero key, since 0 marks a slot whose composing failed.
bool Text::Compose(SceneRenderer& scene, Renderer& renderer, std::uint64_t key) {
  SceneRenderer::CachedTexture& slot = scene.TextureFor(Id());
  if (slot.key == key) return true;
  Font& font = *_laidOut.font;
  // Where the ink goes, relative to the rectangle's top left.
  RectF ink;
  for (const PlacedGlyph& glyph : _laidOut.glyphs) {
    if (glyph.codePoint == U' ') continue;
    const Glyph& g = font.Rasterised(glyph.codePoint);
    if (g.page == nullptr) continue;
    ink = ink.Union({glyph.pen.x + g.ink.x, glyph.pen.y + g.ink.y, g.ink.w, g.ink.h});
  }
  // Stored before drawing, so text without any ink also counts as done and is not measured every
  // frame. The failure paths below set it back to 0 to make the next draw try again.
  slot.key = key;
  if (ink.IsEmpty()) {
    slot.texture.reset();
    slot.rect = {};
    return true;
  }
  const float s = renderer.OutputScale();
  // Snaps the origin down to whole output pixels. At scale 2, ink from 3.3 to 10.2 starts at 3.0
  // and needs ceil(14.4) + 1 = 16 pixels, the extra one being a spare at the far edge.
  const float left = std::floor(ink.x * s) / s;
  const float top = std::floor(ink.y * s) / s;
  const int width = static_cast<int>(std::ceil((ink.Right() - left) * s)) + 1;
  const int height = static_cast<int>(std::ceil((ink.Bottom() - top) * s)) + 1;
  // A target of the same size is reused, so recolouring a text allocates nothing new.
  if (!slot.texture || slot.texture->Width() != width || slot.texture->Height() != height) {
    slot.texture = Texture::CreateTarget(renderer, width, height);
    if (!slot.texture) {
      slot.key = 0;
      return false;
    }
  }
  // Tricky: the target starts transparent in the text's own colour, so blending the glyphs onto
  // it leaves exactly that colour with the glyphs' coverage as alpha (straight alpha, no dark
  // fringe). The colour's alpha and the group alpha are applied when the texture is drawn.
  const Color color = EffectiveColor();
  const Color opaque = color.WithAlpha(255);
  if (!renderer.BeginTarget(*slot.texture, s, color.WithAlpha(0))) {
    slot.texture.reset();
    slot.key = 0;
    return false;
  }
  for (const PlacedGlyph& glyph : _laidOut.glyphs) {
    if (glyph.codePoint != U' ') font.DrawGlyph(glyph.codePoint, {glyph.pen.x - left, glyph.pen.y - top}, opaque);
  }
  renderer.EndTarget();
  // Uses the texture's rounded size and not the ink's, so that one texture pixel covers exactly
  // one output pixel before the node's transform.
  slot.rect = {left, top, static_cast<float>(width) / s, static_cast<float>(height) / s};
  return true;
}

void Text::Draw(const DrawContext& context) {
  const Node& node = GetNode();
  Scene* scene = node.GetScene();
  // A node outside a scene, or in one without a text layout, uses the layout tool of the renderer
  // drawing it.
  TextLayout& tool = scene && scene->GetTextLayout() ? *scene->GetTextLayout() : context.scene.GetTextLayout();
  const std::uint64_t generation = scene ? scene->TextGeneration() : context.scene.Generation();
  const SizeF size = context.rect.Size();
  if (!EnsureLayout(tool, generation, size)) return;
  const Color color = EffectiveColor();
  const float alpha = static_cast<float>(color.a) / 255.0f * context.alpha;
  // Leaves before any composing, so an invisible text costs no texture work; its sprites are
  // skipped too.
  if (alpha <= 0.0f) return;
  const RectF& own = context.rect;

  std::uint64_t key = Mix(_version, generation);
  key = Mix(key, context.scene.Generation());
  // Alpha is left out of the key on purpose: it is applied when the texture is copied, so fading a
  // text does not compose it again.
  key = Mix(key, (static_cast<std::uint64_t>(color.r) << 16) | (static_cast<std::uint64_t>(color.g) << 8) | color.b);
  key = Mix(key, Bits(size.width));
  key = Mix(key, Bits(size.height));
  key = Mix(key, Bits(context.renderer.OutputScale()));
  // Keeps a real key apart from the 0 that Compose() stores after a failure.
  if (key == 0) key = 1;
  if (Compose(context.scene, context.renderer, key)) {
    const SceneRenderer::CachedTexture& slot = context.scene.TextureFor(Id());
    // Composing can succeed without a texture when there is no ink, as in a text made only of
    // sprites, which are still drawn below.
    if (slot.texture) {
      DrawMappedTexture(context.renderer, *slot.texture,
                        {own.x + slot.rect.x, own.y + slot.rect.y, slot.rect.w, slot.rect.h}, context.world,
                        Color::White().Faded(alpha));
    }
  } else {
    // No render targets: glyph by glyph, upright.
    const PointF topLeft = context.world.Apply({own.x, own.y});
    TextLayout::Draw(context.renderer, _laidOut, color.Faded(context.alpha), topLeft);
    return;
  }
  // Sprites keep their own colours: they follow the group alpha but neither the text's colour nor
  // its alpha.
  const Color spriteTint = Color::White().Faded(context.alpha);
  for (const PlacedSprite& sprite : _laidOut.sprites) {
    if (sprite.texture == nullptr) continue;
    DrawMappedTexture(context.renderer, *sprite.texture,
                      {own.x + sprite.rect.x, own.y + sprite.rect.y, sprite.rect.w, sprite.rect.h}, context.world,
                      spriteTint);
  }
}

}  // namespace cw
