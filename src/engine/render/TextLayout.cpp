/*
 * Turns a string into glyphs and sprites with fixed places, and draws such a result. Layout opens
 * the font, Parse cuts the text into _items, sprite tags get their textures, and Fits measures the
 * items and breaks them into _lines. While the text is too big for its box, smaller sizes go
 * through Fits again. Placement then reads _items and _lines together, so the last Fits call has
 * to be the one for the font finally chosen. Items hold views into the caller's text and mean
 * nothing once Layout has returned; the Draw functions need only the result.
 */
#include "engine/render/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Font.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/Texture.h"
#include "engine/render/Utf8Decoder.h"

namespace cw {

namespace {
// The smallest size a text shrinks to so as to stay inside its box.
constexpr int kSmallestFitSize = 6;
}  // namespace

namespace {

// Slack for rounding in summed widths, so a line exactly as wide as the box still counts as
// fitting. BreakLines and Fits share it, or one could accept a line that the other refuses.
constexpr float kFitTolerance = 0.01f;

bool StartsSpriteTag(std::string_view text, std::size_t pos) {
  constexpr std::string_view kOpen = "<sprite";
  if (text.compare(pos, kOpen.size(), kOpen) != 0) return false;
  const std::size_t next = pos + kOpen.size();
  // The character after the word must end it: "<sprites>" stays plain text, as does a "<sprite"
  // that ends the string.
  return next < text.size() && (text[next] == ' ' || text[next] == '\t' || text[next] == '=' || text[next] == '>');
}

// The value of the tag's name attribute: name="coins", name='coins', name=coins, and the
// escaped form name=\"coins\" that a text copied out of source code may keep.
std::string_view SpriteName(std::string_view tag) {
  std::size_t at = 0;
  while ((at = tag.find("name", at)) != std::string_view::npos) {
    std::size_t p = at + 4;
    // Only a "name" behind a space or tab is an attribute: in <sprite rename="a" name="b"> the
    // first match follows an 'e' and is passed over, so the result is b.
    const bool attributeStart = at > 0 && (tag[at - 1] == ' ' || tag[at - 1] == '\t');
    // Moves the search on before any continue below, which would otherwise find the same match
    // forever.
    at = p;
    if (!attributeStart) continue;
    while (p < tag.size() && tag[p] == ' ') ++p;
    if (p >= tag.size() || tag[p] != '=') continue;
    ++p;
    while (p < tag.size() && tag[p] == ' ') ++p;
    if (p < tag.size() && tag[p] == '\\') ++p;
    if (p < tag.size() && (tag[p] == '"' || tag[p] == '\'')) {
      const char quote = tag[p++];
      const std::size_t close = tag.find(quote, p);
      // An unclosed quote yields an empty name, which Parse reports like a missing one.
      if (close == std::string_view::npos) return {};
      std::size_t end = close;
      // In the escaped form the closing quote has its own backslash in front, which is not part of
      // the name.
      if (end > p && tag[end - 1] == '\\') --end;
      return tag.substr(p, end - p);
    }
    // An unquoted value ends at a blank, '/' or '>', so name=coins/> gives coins.
    std::size_t end = p;
    while (end < tag.size() && tag[end] != ' ' && tag[end] != '>' && tag[end] != '/' && tag[end] != '\t') ++end;
    return tag.substr(p, end - p);
  }
  return {};
}

void WarnOnce(LaidOutText& out, std::string message) {
  if (std::find(out.warnings.begin(), out.warnings.end(), message) == out.warnings.end()) {
    out.warnings.push_back(std::move(message));
  }
}

}  // namespace

TextLayout::TextLayout(FontLibrary& fonts, SpriteLookup sprites) : _fonts(fonts), _sprites(std::move(sprites)) {}

LaidOutText TextLayout::Layout(std::string_view text, const RectF& box, const TextStyle& style) {
  LaidOutText out;
  Layout(text, box, style, out);
  return out;
}

// Sprites stand as tall as the font's ascent, so they shrink along with the text at each trial
// size.
float TextLayout::SpriteHeight(const Font& font) const { return font.Ascent(); }

// The gap on each side of a sprite: 3 units at a pixel size of 50.
float TextLayout::SpritePadding(const Font& font) const { return static_cast<float>(font.PixelSize()) * 0.06f; }

// Runs once per Layout, since the items do not depend on the font size; Measure fills in what
// does.
void TextLayout::Parse(std::string_view text, LaidOutText& out) {
  _items.clear();
  std::size_t pos = 0;
  while (pos < text.size()) {
    if (text[pos] == '<' && StartsSpriteTag(text, pos)) {
      const std::size_t close = text.find('>', pos);
      if (close != std::string_view::npos) {
        const std::string_view tag = text.substr(pos, close - pos + 1);
        pos = close + 1;
        const std::string_view name = SpriteName(tag);
        if (name.empty()) {
          WarnOnce(out, "sprite tag without a name: " + std::string(tag));
          // The tag is already consumed, so it leaves a warning but no item and no visible text.
          continue;
        }
        Item item;
        item.kind = ItemKind::Sprite;
        item.spriteName = name;
        _items.push_back(item);
        continue;
      }
      // No closing '>': the '<' is just a character.
    }
    const char32_t cp = NextCodePoint(text, pos);
    // Dropping '\r' makes "\r\n" a single line break.
    if (cp == U'\r') continue;
    Item item;
    item.codePoint = cp;
    if (cp == U'\n') {
      item.kind = ItemKind::Newline;
    } else if (cp == U' ' || cp == U'\t') {
      item.kind = ItemKind::Space;
      // A tab is measured and placed as one ordinary space.
      item.codePoint = U' ';
    }
    _items.push_back(item);
  }
}

// Needs the aspect of each sprite, so it runs after the sprite lookup. It overwrites the advances
// and kerning of the size tried before.
void TextLayout::Measure(Font& font) {
  const float spriteHeight = SpriteHeight(font);
  const float padding = SpritePadding(font);
  for (std::size_t i = 0; i < _items.size(); ++i) {
    Item& item = _items[i];
    item.kerning = 0.0f;
    switch (item.kind) {
      case ItemKind::Glyph:
        item.advance = font.Advance(item.codePoint);
        // Kerning applies only between two neighbouring glyphs; next to a space, a sprite or a
        // line break it stays 0.
        if (i > 0 && _items[i - 1].kind == ItemKind::Glyph) {
          item.kerning = font.Kerning(_items[i - 1].codePoint, item.codePoint);
        }
        break;
      case ItemKind::Space: item.advance = font.Advance(U' '); break;
      case ItemKind::Sprite: item.advance = spriteHeight * item.aspect + 2.0f * padding; break;
      case ItemKind::Newline: item.advance = 0.0f; break;
    }
  }
}

// Fills _lines greedily with half-open ranges [begin, end) of _items, using the advances of the
// last Measure. Items between one line's end and the next line's begin belong to no line and are
// not placed.
float TextLayout::BreakLines(float maxWidth, bool wrap) {
  _lines.clear();
  const std::size_t n = _items.size();
  if (n == 0) return 0.0f;
  const bool limited = wrap && maxWidth > 0.0f;
  const auto isWordItem = [&](std::size_t k) {
    return _items[k].kind == ItemKind::Glyph || _items[k].kind == ItemKind::Sprite;
  };
  // Measures the run of glyphs and sprites at `from` and sets `end` just past it. The first item's
  // kerning is left out, because after a break inside a word it would refer to a glyph on the line
  // above.
  const auto wordWidth = [&](std::size_t from, std::size_t& end) {
    float width = 0.0f;
    for (end = from; end < n && isWordItem(end); ++end) {
      width += _items[end].advance + (end > from ? _items[end].kerning : 0.0f);
    }
    return width;
  };

  std::size_t begin = 0;
  float x = 0.0f;        // pen, spaces included
  float content = 0.0f;  // end of the last word: trailing spaces do not count
  float widest = 0.0f;
  // Closes the current line at `end` and starts the next at `nextBegin`; a gap between the two
  // swallows a newline or the spaces of a soft break.
  const auto finish = [&](std::size_t end, std::size_t nextBegin) {
    _lines.push_back({begin, end, content});
    widest = std::max(widest, content);
    begin = nextBegin;
    x = 0.0f;
    content = 0.0f;
  };

  std::size_t i = 0;
  while (i < n) {
    const Item& item = _items[i];
    if (item.kind == ItemKind::Newline) {
      // The newline itself is skipped, so two in a row give an empty line of width 0.
      finish(i, i + 1);
      ++i;
      continue;
    }
    if (item.kind == ItemKind::Space) {
      std::size_t k = i;
      float spaces = 0.0f;
      for (; k < n && _items[k].kind == ItemKind::Space; ++k) spaces += _items[k].advance;
      // A break needs a word after the spaces and something before them on the line. Leading
      // spaces therefore stay as indentation, and trailing ones never cause a new line. With a
      // limit of 100, a pen at 60, spaces of 10 and a word of 40, the sum of 110 breaks the line,
      // which keeps its width of 60.
      if (limited && k < n && isWordItem(k) && begin < i) {
        std::size_t end = k;
        const float word = wordWidth(k, end);
        if (x + spaces + word > maxWidth + kFitTolerance) {
          // Soft break: the spaces vanish into it.
          finish(i, k);
          i = k;
          continue;
        }
      }
      x += spaces;
      i = k;
      continue;
    }
    std::size_t end = i;
    const float word = wordWidth(i, end);
    if (limited && x + word > maxWidth + kFitTolerance) {
      // Only leading spaces can stand before the word here, as the branch above has already tested
      // spaces that follow a word. They become a line of width 0, and the next pass retries the
      // word with begin == i.
      if (begin < i) {
        finish(i, i);
        continue;
      }
      // A word longer than the line breaks between characters, at least one per line.
      float width = 0.0f;
      std::size_t j = i;
      for (; j < end; ++j) {
        const float step = _items[j].advance + (j > i ? _items[j].kerning : 0.0f);
        // The test j > i lets one item through however narrow the line is, so the loop always
        // advances. With a limit of 25, five glyphs of 10 and no kerning split into 2, 2 and 1.
        if (j > i && width + step > maxWidth + kFitTolerance) break;
        width += step;
      }
      i = j;
      // A single glyph or sprite wider than the line gets here. The line stays open, so spaces or
      // a newline behind it are handled as usual.
      if (j == end) {
        // The rest of the word fits: the line goes on after it.
        x = content = width;
        continue;
      }
      content = width;
      finish(j, j);
      continue;
    }
    x += word;
    content = x;
    i = end;
  }
  // Closes the last line even if it is empty: "a\n" gives two lines.
  finish(n, n);
  return widest;
}

// Tries one font size and leaves its traces: the advances in _items, the breaks in _lines and the
// two measured sizes. Three lines with a font height of 40, a line skip of 44 and a spacing of 1
// are 40 + 2 * 44 = 128 tall.
bool TextLayout::Fits(Font& font, const RectF& box, const TextStyle& style) {
  Measure(font);
  const float widest = BreakLines(box.w, style.wrap);
  const std::size_t count = _lines.size();
  const float height =
      count == 0 ? 0.0f : font.Height() + static_cast<float>(count - 1) * font.LineSkip() * style.lineSpacing;
  _measuredWidth = widest;
  _measuredHeight = height;
  const bool widthFits = box.w <= 0.0f || widest <= box.w + kFitTolerance;
  const bool heightFits = box.h <= 0.0f || height <= box.h + kFitTolerance;
  return widthFits && heightFits;
}

void TextLayout::Layout(std::string_view text, const RectF& box, const TextStyle& style, LaidOutText& out) {
  // Clearing keeps the vectors' capacity for reuse. If the font is missing, the caller gets these
  // empty values with only `error` set, and `fits` stays true.
  out.font = nullptr;
  out.fontSize = 0;
  out.glyphs.clear();
  out.sprites.clear();
  out.lines.clear();
  out.bounds = {box.x, box.y, 0.0f, 0.0f};
  out.fits = true;
  out.warnings.clear();
  out.error.clear();

  std::string error;
  Font* font = _fonts.Get(style.face, style.fontSize, &error);
  if (font == nullptr) {
    out.error = error;
    return;
  }
  Parse(text, out);

  // Sprites are looked up once at the starting size for their shape; unknown names drop out.
  const auto lookup = [&](std::string_view name, const Font& at) -> const Texture* {
    if (!_sprites) return nullptr;
    // Converts the height to output pixels: an ascent of 24 at a raster scale of 2 asks for 48.
    // The minimum of 1 covers tiny fonts.
    const int pixels = std::max(1, static_cast<int>(std::lround(SpriteHeight(at) * at.RasterScale())));
    return _sprites(name, pixels);
  };
  for (std::size_t i = 0; i < _items.size();) {
    Item& item = _items[i];
    if (item.kind != ItemKind::Sprite) {
      ++i;
      continue;
    }
    item.texture = lookup(item.spriteName, *font);
    // The height test also guards the division below.
    if (item.texture == nullptr || item.texture->Height() <= 0) {
      WarnOnce(out, "unknown sprite \"" + std::string(item.spriteName) + "\"");
      // The index stays put because the next item slides into this place. Glyphs on both sides
      // become neighbours and kern with each other, as measuring comes later.
      _items.erase(_items.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    item.aspect = static_cast<float>(item.texture->Width()) / static_cast<float>(item.texture->Height());
    ++i;
  }

  bool fits = Fits(*font, box, style);
  // The largest size in [low, high] that fits (text that fits at a size fits at every smaller
  // one), or `low` when none does. Every size tried opens a font and measures the text with it,
  // so the search starts where the size measured last says the text will fit: a line's width
  // grows with the size, a wrapped text's height about with its square. That guess and its
  // neighbour mostly settle it; otherwise the binary search goes on in the half that is left,
  // and finds the size it would have found from the whole range.
  auto shrink = [&](int low, int high) {
    // `low` moves during the search, so the fallback size is kept apart.
    const int floor = low;
    int best = 0;
    const float size = static_cast<float>(font->PixelSize());
    float ratio = 1.0f;
    // The measured sizes must still be those of `font`, which holds as its Fits call was the last
    // one. At size 32, a width of 400 in a box of 300 gives a ratio of 0.75 and a guess of 24. A
    // wrapped height of 144 in a box of 100 gives sqrt(100 / 144), about 0.83, and a guess of 26.
    if (box.w > 0.0f && _measuredWidth > box.w) ratio = std::min(ratio, box.w / _measuredWidth);
    if (box.h > 0.0f && _measuredHeight > box.h) {
      const float tall = box.h / _measuredHeight;
      ratio = std::min(ratio, style.wrap && box.w > 0.0f ? std::sqrt(tall) : tall);
    }
    const int guess = std::clamp(static_cast<int>(std::floor(size * ratio)), low, high);
    if (Font* trial = _fonts.Get(style.face, guess)) {
      const auto tryNeighbour = [&](int neighbour) {
        Font* next = _fonts.Get(style.face, neighbour);
        return next != nullptr && Fits(*next, box, style);
      };
      if (Fits(*trial, box, style)) {
        best = guess;
        if (guess < high && tryNeighbour(guess + 1)) {
          best = guess + 1;
          // Both the guess and the size above it fit, so the search goes on above them: 24 and 25
          // fitting leaves 26 up to `high`.
          low = guess + 2;
        } else {
          low = high + 1;  // settled
        }
      } else if (guess > low && tryNeighbour(guess - 1)) {
        best = guess - 1;
        low = high + 1;
      } else {
        // Neither the guess nor the size below it fits. If the guess was `low` itself, the range
        // is now empty and the fallback applies.
        high = guess - 2;
      }
    }
    while (low <= high) {
      const int mid = low + (high - low) / 2;
      Font* trial = _fonts.Get(style.face, mid);
      if (trial == nullptr) break;
      if (Fits(*trial, box, style)) {
        best = mid;
        low = mid + 1;
      } else {
        high = mid - 1;
      }
    }
    // A `best` of 0 means no size tried did fit; the smallest one is taken then, and `fits` comes
    // out false.
    Font* chosen = _fonts.Get(style.face, best > 0 ? best : floor);
    if (chosen != nullptr) font = chosen;
    fits = Fits(*font, box, style);  // leaves the lines of the chosen size
  };
  // The starting size is already measured, so the range ends one below it: 20 to 31 for a minimum
  // of 20 and a size of 32.
  if (!fits && style.minFontSize > 0 && style.minFontSize < style.fontSize) shrink(style.minFontSize, style.fontSize - 1);
  // A text longer than its box ever was (a translation, a player's name) is never drawn past it:
  // below the style's own smallest size it shrinks as far as it must.
  if (!fits && (box.w > 0.0f || box.h > 0.0f) && font->PixelSize() > kSmallestFitSize)
    shrink(kSmallestFitSize, font->PixelSize() - 1);
  // Textures are fetched again only for the final size, not for each trial. The aspect stays as
  // measured, so the line breaks still hold; a null texture leaves its gap and Draw skips it.
  if (font->PixelSize() != style.fontSize)
    for (Item& item : _items) {
      if (item.kind == ItemKind::Sprite) item.texture = lookup(item.spriteName, *font);
    }
  out.font = font;
  out.fontSize = font->PixelSize();
  out.fits = fits;

  const float lineAdvance = font->LineSkip() * style.lineSpacing;
  const std::size_t count = _lines.size();
  // Must match the height computed in Fits, or text that was found to fit could be placed outside
  // its box.
  const float blockHeight = count == 0 ? 0.0f : font->Height() + static_cast<float>(count - 1) * lineAdvance;
  const float vertical = style.verticalAlign == TextVerticalAlign::Top      ? 0.0f
                         : style.verticalAlign == TextVerticalAlign::Middle ? 0.5f
                                                                            : 1.0f;
  const float horizontal = style.align == TextAlign::Left ? 0.0f : style.align == TextAlign::Center ? 0.5f : 1.0f;
  // The factor is the share of free space that goes above the text. An unbounded height counts as
  // 0, which makes box.y the anchor: Middle at y 100 with a block of 40 starts at 80.
  const float top = box.y + (std::max(box.h, 0.0f) - blockHeight) * vertical;
  const float spriteHeight = SpriteHeight(*font);
  const float padding = SpritePadding(*font);

  float left = 0.0f;
  float right = 0.0f;
  bool anyInk = false;
  for (std::size_t l = 0; l < count; ++l) {
    const Line& line = _lines[l];
    // line.width leaves out trailing spaces, so they do not push centred or right-aligned text
    // aside.
    const float lineX = box.x + (std::max(box.w, 0.0f) - line.width) * horizontal;
    const float y = top + static_cast<float>(l) * lineAdvance;
    TextLine placed;
    placed.rect = {lineX, y, line.width, font->Height()};
    placed.firstGlyph = out.glyphs.size();
    placed.firstSprite = out.sprites.size();
    float x = 0.0f;
    for (std::size_t j = line.begin; j < line.end; ++j) {
      const Item& item = _items[j];
      // Skips the first item's kerning just as BreakLines did, so the pen ends where the width was
      // measured.
      if (j > line.begin) x += item.kerning;
      if (item.kind == ItemKind::Glyph || item.kind == ItemKind::Space) {
        out.glyphs.push_back({item.codePoint, {lineX + x, y}});
      } else if (item.kind == ItemKind::Sprite) {
        const float width = spriteHeight * item.aspect;
        // The padding was counted twice in the advance, once per side, so the icon starts one
        // padding after the pen. It is centred in the font height: 24 in 40 leaves 8 above.
        out.sprites.push_back(
            {item.texture, {lineX + x + padding, y + (font->Height() - spriteHeight) * 0.5f, width, spriteHeight}});
      }
      x += item.advance;
    }
    placed.glyphCount = out.glyphs.size() - placed.firstGlyph;
    placed.spriteCount = out.sprites.size() - placed.firstSprite;
    out.lines.push_back(placed);
    if (line.width > 0.0f) {
      // The first line with a width sets both edges; the initial zeros would otherwise stretch the
      // bounds to x 0.
      left = anyInk ? std::min(left, lineX) : lineX;
      right = anyInk ? std::max(right, lineX + line.width) : lineX + line.width;
      anyInk = true;
    }
  }
  if (count > 0) {
    // With nothing but blank lines the bounds have no width but keep their height and the aligned
    // x.
    if (!anyInk) left = right = out.lines.front().rect.x;
    out.bounds = {left, top, right - left, blockHeight};
  }
}

// The offset is added while drawing, so a finished layout can be moved without laying it out
// again.
void TextLayout::Draw(Renderer& renderer, const LaidOutText& text, Color color, PointF offset) {
  if (text.font == nullptr) return;
  for (const PlacedGlyph& glyph : text.glyphs) {
    if (glyph.codePoint != U' ') text.font->DrawGlyph(glyph.codePoint, glyph.pen + offset, color);
  }
  // Sprites keep their own colours and take only the opacity of the text colour.
  const Color spriteTint = Color::White().WithAlpha(color.a);
  for (const PlacedSprite& sprite : text.sprites) {
    if (sprite.texture == nullptr) continue;
    const RectF source{0.0f, 0.0f, static_cast<float>(sprite.texture->Width()),
                       static_cast<float>(sprite.texture->Height())};
    const RectF rect{sprite.rect.x + offset.x, sprite.rect.y + offset.y, sprite.rect.w, sprite.rect.h};
    renderer.DrawTextureRegion(*sprite.texture, source, rect, spriteTint);
  }
}

void TextLayout::Draw(Renderer& renderer, const LaidOutText& text, const TextureDraw& options, PointF offset) {
  if (text.font == nullptr) return;
  TextureDraw shared = options;
  // One pivot for everything makes the text turn or mirror as a block instead of glyph by glyph. A
  // pivot given by the caller is used as it is, without the offset.
  if (!shared.pivot) shared.pivot = text.bounds.Center() + offset;
  for (const PlacedGlyph& glyph : text.glyphs) {
    if (glyph.codePoint != U' ') text.font->DrawGlyph(glyph.codePoint, glyph.pen + offset, shared);
  }
  TextureDraw spriteDraw = shared;
  // White with the tint's alpha: the icons fade with the text but are not coloured by it.
  spriteDraw.tint = Color::White().WithAlpha(options.tint.a);
  for (const PlacedSprite& sprite : text.sprites) {
    if (sprite.texture == nullptr) continue;
    const RectF rect{sprite.rect.x + offset.x, sprite.rect.y + offset.y, sprite.rect.w, sprite.rect.h};
    renderer.DrawTexture(*sprite.texture, rect, spriteDraw);
  }
}

}  // namespace cw
