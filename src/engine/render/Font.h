#pragma once
// One typeface at one pixel size, with its glyph cache.
//
// Each glyph is rasterised once, in white, the first time it is drawn, into an atlas texture
// shared by the font's glyphs; strings are then drawn glyph by glyph from the atlas, kerned, and
// tinted by colour modulation. Metrics (advances, kerning, measuring) never rasterise anything,
// so text can be measured at many sizes cheaply. Sizes and positions are logical units; the
// glyphs themselves may be rasterised at a finer raster scale (see FontLibrary).
//
// Made and owned by FontLibrary; valid while the library lives. Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/Color.h"
#include "engine/render/RectF.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlHandles.h"

namespace cw {

class Texture;

// One open font file shared by every size of it: a Font sets its size on it before each use, so
// the file's tables are read and its shaping plans made once per file rather than once per size.
// Owned by FontLibrary, beside the fonts that use it.
struct SharedFontFace {
  FontHandle font;
  int size = 0;  // the raster size it is set to now
};

// A glyph's metrics and, once drawn, its place in the atlas. Logical units.
struct Glyph {
  float advance = 0.0f;
  // Horizontal ink extent relative to the pen.
  float minX = 0.0f;
  float maxX = 0.0f;
  // Set when rasterised; `page` stays null for glyphs without ink (spaces).
  bool rasterised = false;
  const Texture* page = nullptr;
  RectF source;  // atlas pixels
  RectF ink;     // where the ink goes, relative to (pen x, line top)

  // Raw raster metrics kept for kerning.
  int rasterAdvance = 0;
  int rasterMinX = 0;
  int rasterMaxX = 0;
  int rasterExtent = 0;  // SDL_ttf's measured width of the glyph alone
};

class Font {
 public:
  // `face` must outlive the font; `rasterSize` is the size its glyphs are rasterised at.
  Font(Renderer& renderer, SharedFontFace& face, std::string faceName, int pixelSize, int rasterSize);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  [[nodiscard]] const std::string& Face() const { return _face; }
  [[nodiscard]] int PixelSize() const { return _pixelSize; }
  [[nodiscard]] float RasterScale() const { return _scale; }
  // Distances from the line top: the baseline sits at Ascent(); Height() is ascent plus descent.
  [[nodiscard]] float Ascent() const { return _ascent; }
  [[nodiscard]] float Descent() const { return _descent; }
  [[nodiscard]] float Height() const { return _height; }
  // The font's recommended distance from one baseline to the next.
  [[nodiscard]] float LineSkip() const { return _lineSkip; }

  [[nodiscard]] float Advance(char32_t codePoint) { return Metrics(codePoint).advance; }
  // The adjustment between two neighbours (negative pulls them together).
  [[nodiscard]] float Kerning(char32_t left, char32_t right);
  // Width of the pen run and height of the lines ("\n" starts a new line).
  [[nodiscard]] SizeF Measure(std::string_view utf8);

  // Metrics only; the reference stays valid as long as the font.
  [[nodiscard]] const Glyph& Metrics(char32_t codePoint);
  // Metrics and atlas place, rasterising the glyph on first use.
  [[nodiscard]] const Glyph& Rasterised(char32_t codePoint);

  // Draws a glyph whose pen is at `pen` (x at the pen, y at the line top).
  void DrawGlyph(char32_t codePoint, PointF pen, Color color);
  // The same with a full quad transform (rotation, flip scale about a shared pivot).
  void DrawGlyph(char32_t codePoint, PointF pen, const TextureDraw& options);
  // Draws one or more lines with the first line's top-left at `topLeft`; returns the size drawn.
  SizeF Draw(std::string_view utf8, PointF topLeft, Color color);

  // How many glyphs have been rasterised so far (each at most once) and how many atlas pages
  // they fill.
  [[nodiscard]] std::size_t RasterisedGlyphCount() const { return _rasterisedCount; }
  [[nodiscard]] std::size_t AtlasPageCount() const { return _pages.size(); }

 private:
  // The shared face, set to this font's size.
  _TTF_Font* Use();
  Glyph& Entry(char32_t codePoint);
  void Rasterise(char32_t codePoint, Glyph& glyph);
  bool Place(int width, int height, int& x, int& y);

  Renderer& _renderer;
  SharedFontFace& _shared;
  std::string _face;
  int _pixelSize = 0;
  int _rasterSize = 0;
  float _scale = 1.0f;
  float _ascent = 0.0f;
  float _descent = 0.0f;
  float _height = 0.0f;
  float _lineSkip = 0.0f;

  std::unordered_map<char32_t, Glyph> _glyphs;
  std::unordered_map<std::uint64_t, float> _kerning;
  std::vector<std::unique_ptr<Texture>> _pages;
  int _pageSize = 0;  // the side of a full page
  int _side = 0;      // the side of the page being filled
  int _cursorX = 0;
  int _cursorY = 0;
  int _rowHeight = 0;
  std::size_t _rasterisedCount = 0;
};

}  // namespace cw
