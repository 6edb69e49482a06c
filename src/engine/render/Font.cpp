#include "engine/render/Font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/render/Texture.h"
#include "engine/render/Utf8Decoder.h"

namespace cw {

namespace {

constexpr int kMinPageSize = 256;
constexpr int kMaxPageSize = 2048;
// Transparent border kept round each glyph in the atlas, so linear filtering never pulls in a
// neighbour's edge.
constexpr int kPadding = 1;

int NextPowerOfTwo(int v) {
  int p = 1;
  while (p < v) p <<= 1;
  return p;
}

}  // namespace

Font::Font(Renderer& renderer, SharedFontFace& face, std::string faceName, int pixelSize, int rasterSize)
    : _renderer(renderer),
      _shared(face),
      _face(std::move(faceName)),
      _pixelSize(pixelSize),
      _rasterSize(rasterSize),
      _scale(static_cast<float>(rasterSize) / static_cast<float>(pixelSize)) {
  TTF_Font* font = Use();
  _ascent = static_cast<float>(TTF_FontAscent(font)) / _scale;
  _descent = static_cast<float>(-TTF_FontDescent(font)) / _scale;
  _height = static_cast<float>(TTF_FontHeight(font)) / _scale;
  _lineSkip = static_cast<float>(TTF_FontLineSkip(font)) / _scale;
  _pageSize = std::clamp(NextPowerOfTwo(TTF_FontHeight(font) * 10), kMinPageSize, kMaxPageSize);
  _glyphs.reserve(128);
}

Font::~Font() = default;

TTF_Font* Font::Use() {
  if (_shared.size != _rasterSize) {
    // The library opened the face at a size already, so only the size changes here.
    TTF_SetFontSize(_shared.font.get(), _rasterSize);
    _shared.size = _rasterSize;
  }
  return _shared.font.get();
}

Glyph& Font::Entry(char32_t codePoint) {
  auto it = _glyphs.find(codePoint);
  if (it != _glyphs.end()) return it->second;
  Glyph glyph;
  int minX = 0;
  int maxX = 0;
  int minY = 0;
  int maxY = 0;
  int advance = 0;
  TTF_Font* font = Use();
  const bool measured = TTF_GlyphMetrics32(font, codePoint, &minX, &maxX, &minY, &maxY, &advance) == 0;
  if (measured) {
    glyph.rasterAdvance = advance;
    glyph.rasterMinX = minX;
    glyph.rasterMaxX = maxX;
    glyph.advance = static_cast<float>(advance) / _scale;
    glyph.minX = static_cast<float>(minX) / _scale;
    glyph.maxX = static_cast<float>(maxX) / _scale;
  }
  // Measured alone, a Latin glyph spans its pen travel and its ink: shaping it moves nothing, so
  // its width follows from the metrics without shaping it (FontTest holds SDL_ttf to that). A
  // soft hyphen shapes to nothing, and other scripts may move a lone glyph: those are measured.
  if (measured && codePoint >= U' ' && codePoint < U'\u0250' && codePoint != U'\u00AD') {
    glyph.rasterExtent = std::max(advance, maxX) - std::min(0, minX);
    return _glyphs.emplace(codePoint, glyph).first->second;
  }
  char text[5] = {};
  EncodeCodePoint(codePoint, text);
  int width = 0;
  int height = 0;
  glyph.rasterExtent = TTF_SizeUTF8(font, text, &width, &height) == 0
                           ? width
                           : std::max(advance, maxX) - std::min(0, minX);
  return _glyphs.emplace(codePoint, glyph).first->second;
}

const Glyph& Font::Metrics(char32_t codePoint) { return Entry(codePoint); }

const Glyph& Font::Rasterised(char32_t codePoint) {
  Glyph& glyph = Entry(codePoint);
  if (!glyph.rasterised) Rasterise(codePoint, glyph);
  return glyph;
}

float Font::Kerning(char32_t left, char32_t right) {
  const std::uint64_t key = (static_cast<std::uint64_t>(left) << 32) | right;
  auto it = _kerning.find(key);
  if (it != _kerning.end()) return it->second;

  // SDL_ttf shapes with HarfBuzz, whose kerning (the font's GPOS table) its per-glyph kerning
  // query does not see. So the pair is measured shaped, and the kerning is what the pair's width
  // lacks against the two glyphs measured alone, corrected for the ink that overhangs the pen
  // (the measured width of a run spans its ink as well as its pen travel). When the second glyph
  // tucks entirely under the first (as a comma under a "P") the width only bounds the kerning;
  // the bound is what we use, and it is close.
  const Glyph& a = Entry(left);
  const Glyph& b = Entry(right);
  char pair[9] = {};
  const std::size_t firstLength = EncodeCodePoint(left, pair);
  EncodeCodePoint(right, pair + firstLength);
  int pairWidth = 0;
  int pairHeight = 0;
  float kerning = 0.0f;
  if (TTF_SizeUTF8(Use(), pair, &pairWidth, &pairHeight) == 0) {
    const int overhang = std::max(a.rasterAdvance, a.rasterMaxX) - a.rasterAdvance;
    const int raw = pairWidth - a.rasterExtent - b.rasterExtent + overhang - std::min(0, b.rasterMinX);
    // Shaping can only ever pull a Latin pair together or push it a little apart; anything
    // larger than a glyph is a measuring artefact, not kerning.
    if (std::abs(raw) <= std::max(a.rasterAdvance, b.rasterAdvance)) kerning = static_cast<float>(raw) / _scale;
  }
  _kerning.emplace(key, kerning);
  return kerning;
}

// Most fonts draw a few dozen glyphs (a size used for one title, the digits of a counter), so the
// pages grow: the first is a quarter of a full page's side, each further one twice the last, up
// to the full size.
bool Font::Place(int width, int height, int& x, int& y) {
  if (width > _pageSize || height > _pageSize) return false;
  if (_pages.empty() || _cursorX + width > _side) {
    // Next shelf.
    _cursorX = 0;
    _cursorY += _rowHeight;
    _rowHeight = 0;
  }
  if (_pages.empty() || _cursorY + height > _side || width > _side) {
    int side = _pages.empty() ? std::max(kMinPageSize / 4, _pageSize / 4) : std::min(_pageSize, _side * 2);
    while (side < _pageSize && (width > side || height > side)) side *= 2;
    side = std::min(side, _pageSize);
    auto page = Texture::CreateBlank(_renderer, side, side);
    if (!page) return false;
    _pages.push_back(std::move(page));
    _side = side;
    _cursorX = 0;
    _cursorY = 0;
    _rowHeight = 0;
  }
  x = _cursorX;
  y = _cursorY;
  _cursorX += width;
  _rowHeight = std::max(_rowHeight, height);
  return true;
}

void Font::Rasterise(char32_t codePoint, Glyph& glyph) {
  glyph.rasterised = true;
  ++_rasterisedCount;
  SurfaceHandle rendered(TTF_RenderGlyph32_Blended(Use(), codePoint, SDL_Color{255, 255, 255, 255}));
  if (!rendered) return;  // nothing SDL_ttf can draw: the glyph keeps its advance, shows no ink
  SurfaceHandle argb;
  SDL_Surface* surface = rendered.get();
  if (surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
    argb.reset(SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0));
    if (!argb) return;
    surface = argb.get();
  }

  // Keep only the inked part: the glyph surface is a whole line tall.
  SDL_LockSurface(surface);
  const auto* pixels = static_cast<const std::uint8_t*>(surface->pixels);
  int left = surface->w;
  int right = -1;
  int top = surface->h;
  int bottom = -1;
  for (int y = 0; y < surface->h; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(pixels + static_cast<std::ptrdiff_t>(y) * surface->pitch);
    for (int x = 0; x < surface->w; ++x) {
      if ((row[x] >> 24) == 0) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  if (right >= left && bottom >= top) {
    const int w = right - left + 1;
    const int h = bottom - top + 1;
    int atX = 0;
    int atY = 0;
    if (Place(w + 2 * kPadding, h + 2 * kPadding, atX, atY)) {
      Texture& page = *_pages.back();
      page.Update(atX + kPadding, atY + kPadding, w, h,
                  pixels + static_cast<std::ptrdiff_t>(top) * surface->pitch + static_cast<std::ptrdiff_t>(left) * 4,
                  surface->pitch);
      glyph.page = &page;
      glyph.source = {static_cast<float>(atX + kPadding), static_cast<float>(atY + kPadding), static_cast<float>(w),
                      static_cast<float>(h)};
      // The glyph surface starts at the pen, or at the ink when the ink reaches left of the pen.
      const int originX = std::min(0, glyph.rasterMinX);
      glyph.ink = {static_cast<float>(originX + left) / _scale, static_cast<float>(top) / _scale,
                   static_cast<float>(w) / _scale, static_cast<float>(h) / _scale};
    }
  }
  SDL_UnlockSurface(surface);
}

void Font::DrawGlyph(char32_t codePoint, PointF pen, Color color) {
  const Glyph& glyph = Rasterised(codePoint);
  if (glyph.page == nullptr) return;
  // Snap to whole raster pixels so the atlas maps one to one and stays crisp.
  const float x = std::round((pen.x + glyph.ink.x) * _scale) / _scale;
  const float y = std::round((pen.y + glyph.ink.y) * _scale) / _scale;
  _renderer.DrawTextureRegion(*glyph.page, glyph.source, {x, y, glyph.ink.w, glyph.ink.h}, color);
}

void Font::DrawGlyph(char32_t codePoint, PointF pen, const TextureDraw& options) {
  const Glyph& glyph = Rasterised(codePoint);
  if (glyph.page == nullptr) return;
  TextureDraw draw = options;
  draw.source = glyph.source;
  // Snapped as in the plain path, so a transformed glyph starts from the same pixels.
  const float x = std::round((pen.x + glyph.ink.x) * _scale) / _scale;
  const float y = std::round((pen.y + glyph.ink.y) * _scale) / _scale;
  _renderer.DrawTexture(*glyph.page, {x, y, glyph.ink.w, glyph.ink.h}, draw);
}

SizeF Font::Measure(std::string_view utf8) {
  float width = 0.0f;
  float line = 0.0f;
  int lines = 1;
  char32_t previous = 0;
  for (std::size_t pos = 0; pos < utf8.size();) {
    const char32_t cp = NextCodePoint(utf8, pos);
    if (cp == U'\n') {
      width = std::max(width, line);
      line = 0.0f;
      previous = 0;
      ++lines;
      continue;
    }
    if (previous != 0) line += Kerning(previous, cp);
    line += Advance(cp);
    previous = cp;
  }
  width = std::max(width, line);
  return {width, _height + static_cast<float>(lines - 1) * _lineSkip};
}

SizeF Font::Draw(std::string_view utf8, PointF topLeft, Color color) {
  PointF pen = topLeft;
  float width = 0.0f;
  int lines = 1;
  char32_t previous = 0;
  for (std::size_t pos = 0; pos < utf8.size();) {
    const char32_t cp = NextCodePoint(utf8, pos);
    if (cp == U'\n') {
      width = std::max(width, pen.x - topLeft.x);
      pen = {topLeft.x, pen.y + _lineSkip};
      previous = 0;
      ++lines;
      continue;
    }
    if (previous != 0) pen.x += Kerning(previous, cp);
    DrawGlyph(cp, pen, color);
    pen.x += Advance(cp);
    previous = cp;
  }
  width = std::max(width, pen.x - topLeft.x);
  return {width, _height + static_cast<float>(lines - 1) * _lineSkip};
}

}  // namespace cw
