#pragma once
// Lays rich text out in a box: wrapping at spaces, alignment, line spacing, shrinking to fit, and
// inline sprite tags (<sprite name="coins">) drawn as icons at the height of the line.
//
// The result lists every glyph and sprite with its place, line by line, so a text node lays out
// once when its text or box changes and then draws (and hit-tests, and measures) from the result
// each frame without allocating. TextLayout itself is a reusable tool: one per scene is enough.
// It must not outlive the FontLibrary it reads fonts from. Main thread only.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Color.h"
#include "engine/render/RectF.h"
#include "engine/render/Renderer.h"

namespace cw {

class Font;
class FontLibrary;
class Texture;

enum class TextAlign { Left, Center, Right };
enum class TextVerticalAlign { Top, Middle, Bottom };

// The texture for the inline sprite `name`, rasterised for `pixelHeight` output pixels (an SVG
// sprite library can rasterise at exactly that), or null when there is no such sprite.
using SpriteLookup = std::function<const Texture*(std::string_view name, int pixelHeight)>;

struct TextStyle {
  std::string face = "Regular";
  int fontSize = 32;
  // When above 0 and below fontSize, text that does not fit the box shrinks, a pixel size at a
  // time, down to this size at the smallest before anything else is tried (see LaidOutText::fits).
  int minFontSize = 0;
  TextAlign align = TextAlign::Left;
  TextVerticalAlign verticalAlign = TextVerticalAlign::Top;
  // Multiplies the font's own distance from one line to the next.
  float lineSpacing = 1.0f;
  // Off: lines break only at "\n".
  bool wrap = true;
};

// A glyph's pen position: x where the pen stands, y at the top of its line (canvas units).
// Spaces inside a line are glyphs too (they draw nothing), so a line's glyphs spell its text;
// the spaces a soft line break swallows are not.
struct PlacedGlyph {
  char32_t codePoint = 0;
  PointF pen;
};

struct PlacedSprite {
  const Texture* texture = nullptr;
  RectF rect;
};

struct TextLine {
  RectF rect;  // from the first glyph's pen to the last's advance, one font height tall
  std::size_t firstGlyph = 0;
  std::size_t glyphCount = 0;
  std::size_t firstSprite = 0;
  std::size_t spriteCount = 0;
};

struct LaidOutText {
  // The font at the size chosen; null when the face could not be found (see `error`).
  Font* font = nullptr;
  int fontSize = 0;
  std::vector<PlacedGlyph> glyphs;
  std::vector<PlacedSprite> sprites;
  std::vector<TextLine> lines;
  // All lines together; what the text takes up.
  RectF bounds;
  // Whether the text fits its box at `fontSize`. A text too long for its box shrinks below its
  // style's smallest size, down to 6 pixels; only one that does not fit even then overflows.
  bool fits = true;
  // Problems in the text itself, each reported once: unknown sprite names, tags without a name.
  std::vector<std::string> warnings;
  // Why nothing could be laid out (no font), or empty.
  std::string error;
};

class TextLayout {
 public:
  explicit TextLayout(FontLibrary& fonts, SpriteLookup sprites = {});

  // A box side of 0 or less is unbounded: no wrapping for width, no fitting for height; the box
  // position is then the anchor the text aligns on.
  [[nodiscard]] LaidOutText Layout(std::string_view text, const RectF& box, const TextStyle& style);
  // The same into an existing result, reusing its buffers.
  void Layout(std::string_view text, const RectF& box, const TextStyle& style, LaidOutText& out);

  static void Draw(Renderer& renderer, const LaidOutText& text, Color color, PointF offset = {});
  // Draws through a quad transform shared by every glyph and sprite: `options.pivot` defaults
  // to the centre of the text's bounds, so a scaleX of -1 mirrors the whole text in place.
  static void Draw(Renderer& renderer, const LaidOutText& text, const TextureDraw& options, PointF offset = {});

 private:
  enum class ItemKind { Glyph, Space, Newline, Sprite };
  struct Item {
    ItemKind kind = ItemKind::Glyph;
    char32_t codePoint = 0;
    std::string_view spriteName;
    const Texture* texture = nullptr;
    float aspect = 1.0f;
    // Filled per trial size.
    float advance = 0.0f;
    float kerning = 0.0f;  // against the item before, inside a word
  };
  struct Line {
    std::size_t begin = 0;
    std::size_t end = 0;
    float width = 0.0f;
  };

  void Parse(std::string_view text, LaidOutText& out);
  void Measure(Font& font);
  // Breaks the items into lines; returns the widest line.
  float BreakLines(float maxWidth, bool wrap);
  [[nodiscard]] float SpriteHeight(const Font& font) const;
  [[nodiscard]] float SpritePadding(const Font& font) const;
  [[nodiscard]] bool Fits(Font& font, const RectF& box, const TextStyle& style);

  FontLibrary& _fonts;
  SpriteLookup _sprites;
  // What the last Fits measured: the widest line and the height of the lines.
  float _measuredWidth = 0.0f;
  float _measuredHeight = 0.0f;
  std::vector<Item> _items;
  std::vector<Line> _lines;
};

}  // namespace cw
