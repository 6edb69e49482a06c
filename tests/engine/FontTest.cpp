/*
 * Checks glyph measuring, kerning, drawing, atlas caching and face lookup against a headless
 * renderer, and the UTF-8 decoder on its own. The fixture builds a renderer, then a font library
 * on it, then takes one 40-pixel "Regular" font that most tests share. Measuring works from
 * metrics alone, while drawing also fills a glyph cache that lives as long as the font, so counts
 * of rasterised glyphs build up within a test and depend on the order of calls. Pixel checks read
 * the frame back and look for whatever differs from the background.
 */
#include "engine/render/Font.h"

#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/FontLibrary.h"
#include "engine/render/Texture.h"
#include "engine/render/Utf8Decoder.h"
#include "engine/RenderTestSupport.h"
#include "support/TestSupport.h"

namespace cw {
namespace {

// SetUp clears to this colour and InkBox is given the same one, so both must agree or the whole
// frame would count as ink.
constexpr Color kBackground = Color::Black();

class FontTest : public ::testing::Test {
 protected:
  void SetUp() override {
    renderer = test::MakeHeadless(400, 200);
    ASSERT_NE(renderer, nullptr);
    fonts = std::make_unique<FontLibrary>(*renderer);
    std::string error;
    font = fonts->Get("Regular", 40, &error);
    ASSERT_NE(font, nullptr) << error;
    renderer->Clear(kBackground);
  }
  // The library was built on the renderer, so it goes first, while the renderer still exists. The
  // font pointer is not usable after this.
  void TearDown() override { fonts.reset(); }

  std::unique_ptr<Renderer> renderer;
  std::unique_ptr<FontLibrary> fonts;
  // Borrowed from the library, which hands the same pointer to everyone asking for this face and
  // size; tests must not delete it.
  Font* font = nullptr;
};

// A Latin glyph's width alone is worked out from its metrics rather than shaped: it must be
// what SDL_ttf measures for it, for every face the game draws with, at every size.
TEST_F(FontTest, AGlyphMeasuredAloneIsAsWideAsSdlTtfMeasuresIt) {
  for (const char* face : {"Regular", "Medium", "Bold", "Black"}) {
    const auto path = fonts->FindFace(face);
    ASSERT_TRUE(path.has_value()) << face;
    // The opening size of 10 is only a start, as the loop below sets the real size before each
    // round of measuring.
    FontHandle reference(TTF_OpenFont(path->string().c_str(), 10));
    ASSERT_NE(reference, nullptr);
    TTF_SetFontKerning(reference.get(), 1);
    // Runs 6, 11, 16 and so on up to 96, which makes 19 sizes for each face.
    for (int size = 6; size <= 96; size += 5) {
      ASSERT_EQ(TTF_SetFontSize(reference.get(), size), 0);
      Font* sized = fonts->Get(face, size);
      ASSERT_NE(sized, nullptr);
      int wrong = 0;
      for (char32_t cp = U' '; cp < U'\u0250'; ++cp) {
        // Four bytes hold the longest UTF-8 sequence and the fifth stays zero, so SDL_ttf gets a
        // terminated string. It is cleared for each code point, so no bytes of a longer one are
        // left behind.
        char text[5] = {};
        EncodeCodePoint(cp, text);
        int width = 0, height = 0;
        // A nonzero result means SDL_ttf could not measure the text, so there is no width to
        // compare with.
        if (TTF_SizeUTF8(reference.get(), text, &width, &height) != 0) continue;
        // Mismatches are counted and reported once per face and size, instead of one failure for
        // each of several hundred code points.
        if (sized->Metrics(cp).rasterExtent != width) ++wrong;
      }
      EXPECT_EQ(wrong, 0) << face << " " << size;
    }
  }
}

TEST_F(FontTest, LibraryFindsRobotoAndSharesOneFontPerFaceAndSize) {
  const auto path = fonts->FindFace("Bold");
  ASSERT_TRUE(path.has_value());
  EXPECT_EQ(path->filename(), "Roboto-Bold.ttf");
  EXPECT_EQ(fonts->Get("Regular", 40), font);
  Font* other = fonts->Get("Regular", 20);
  ASSERT_NE(other, nullptr);
  EXPECT_NE(other, font);
  EXPECT_EQ(other->PixelSize(), 20);
  EXPECT_LT(other->Height(), font->Height());
  EXPECT_EQ(font->Face(), "Regular");
  EXPECT_GT(font->Ascent(), font->Descent());
  EXPECT_FLOAT_EQ(font->Height(), font->Ascent() + font->Descent());
}

TEST_F(FontTest, MissingFaceNamesEverythingSearched) {
  std::string error;
  EXPECT_EQ(fonts->Get("Wobbly", 30, &error), nullptr);
  EXPECT_NE(error.find("Wobbly"), std::string::npos) << error;
  EXPECT_NE(error.find("/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Wobbly.ttf"), std::string::npos)
      << error;
  // Asked again, the same answer, without searching again.
  std::string again;
  // A fresh string is passed so the check proves that the error text is filled in again for a
  // remembered failure, not left over from the first call.
  EXPECT_EQ(fonts->Get("Wobbly", 30, &again), nullptr);
  EXPECT_EQ(again, error);
}

TEST_F(FontTest, RefusesPathsAndImpossibleSizes) {
  // The faces cover a climbing path, a plain separator and an empty name; the sizes cover zero, a
  // negative and one far too large. Each must give null and a message.
  const std::vector<std::pair<std::string, int>> bad = {{"../../etc/passwd", 20}, {"a/b", 20}, {"", 20},
                                                        {"Regular", 0}, {"Regular", -3}, {"Regular", 100000}};
  for (const auto& [face, size] : bad) {
    std::string error;
    EXPECT_EQ(fonts->Get(face, size, &error), nullptr) << face << " " << size;
    EXPECT_FALSE(error.empty());
  }
}

TEST_F(FontTest, ConfiguredFolderIsSearchedFirst) {
  test::TempDir dir;
  const auto system = fonts->FindFace("Regular");
  ASSERT_TRUE(system.has_value());
  std::filesystem::copy_file(*system, dir.Path() / "Roboto-Custom.ttf");
  // "Bold" also exists among the system fonts, so finding this copy proves the order of the
  // search. The content is really Regular, which does not matter because only the paths are
  // compared.
  std::filesystem::copy_file(*system, dir.Path() / "Roboto-Bold.ttf");
  std::filesystem::copy_file(*system, dir.Path() / "House.ttf");
  FontLibrary configured(*renderer, {dir.Path()});
  EXPECT_EQ(configured.FindFace("Custom"), dir.Path() / "Roboto-Custom.ttf");
  EXPECT_EQ(configured.FindFace("Bold"), dir.Path() / "Roboto-Bold.ttf");
  // A name that carries its extension matches the file as it is, without the "Roboto-" prefix that
  // "Custom" needed above.
  EXPECT_EQ(configured.FindFace("House.ttf"), dir.Path() / "House.ttf");
  EXPECT_NE(configured.Get("Custom", 24), nullptr);
  EXPECT_NE(configured.Get("House.ttf", 24), nullptr);
}

TEST_F(FontTest, MeasureAddsAdvancesAndKerning) {
  const SizeF hello = font->Measure("Hello");
  float sum = 0.0f;
  for (char32_t c : std::u32string(U"Hello")) sum += font->Advance(c);
  // Five letters have four neighbouring pairs, so four kerning values join the five advances. The
  // width must equal this sum, or text placed glyph by glyph would drift from its measured box.
  sum += font->Kerning(U'H', U'e') + font->Kerning(U'e', U'l') + font->Kerning(U'l', U'l') + font->Kerning(U'l', U'o');
  EXPECT_FLOAT_EQ(hello.width, sum);
  EXPECT_FLOAT_EQ(hello.height, font->Height());

  // Roboto pulls these pairs together; neutral pairs stay apart.
  EXPECT_LT(font->Kerning(U'A', U'V'), 0.0f);
  EXPECT_LT(font->Kerning(U'T', U'o'), 0.0f);
  EXPECT_EQ(font->Kerning(U'n', U'n'), 0.0f);
  EXPECT_LT(font->Measure("AV").width, font->Advance(U'A') + font->Advance(U'V'));

  const SizeF twoLines = font->Measure("Hello\nHi");
  EXPECT_FLOAT_EQ(twoLines.width, hello.width);
  // The second line adds one LineSkip, not another Height, and the width is that of the wider
  // line, here "Hello".
  EXPECT_FLOAT_EQ(twoLines.height, font->Height() + font->LineSkip());
  EXPECT_EQ(font->Measure("").width, 0.0f);
}

TEST_F(FontTest, TextDrawsInsideItsMeasuredBoxInItsColour) {
  const PointF at{20, 30};
  const SizeF size = font->Draw("Hello world", at, Color::Rgb(0xFF4020));
  EXPECT_FLOAT_EQ(size.width, font->Measure("Hello world").width);
  const PixelImage frame = renderer->ReadPixels();
  const RectF ink = test::InkBox(frame, kBackground);
  ASSERT_FALSE(ink.IsEmpty());
  // Sideways the ink may pass the measured box by one pixel, while the top and bottom checks below
  // allow no slack.
  EXPECT_GE(ink.x, at.x - 1);
  EXPECT_LE(ink.Right(), at.x + size.width + 1);
  EXPECT_GE(ink.y, at.y);
  EXPECT_LE(ink.Bottom(), at.y + size.height);
  // Letters reach from the cap height to the baseline.
  EXPECT_NEAR(ink.Bottom(), at.y + font->Ascent(), 2);
  EXPECT_GT(ink.h, static_cast<float>(font->PixelSize()) * 0.6f);
  // Fully covered pixels carry the tint exactly.
  bool found = false;
  for (int y = 0; y < frame.Height() && !found; ++y)
    for (int x = 0; x < frame.Width() && !found; ++x) found = frame.At(x, y) == Color::Rgb(0xFF4020);
  EXPECT_TRUE(found);
}

TEST_F(FontTest, GlyphCacheRastersEachGlyphOnce) {
  EXPECT_EQ(font->RasterisedGlyphCount(), 0u);
  font->Draw("banana", {10, 10}, Color::White());
  // "banana" has three different letters: b, a and n. The next text adds only the space, making 4,
  // and "xyz" later adds three more, making 7.
  EXPECT_EQ(font->RasterisedGlyphCount(), 3u);
  font->Draw("banana nab", {10, 80}, Color::White());
  EXPECT_EQ(font->RasterisedGlyphCount(), 4u);  // only the space is new
  // Measuring never rasterises.
  (void)font->Measure("xyz");
  EXPECT_EQ(font->RasterisedGlyphCount(), 4u);
  font->Draw("xyz", {10, 140}, Color::White());
  EXPECT_EQ(font->RasterisedGlyphCount(), 7u);
  EXPECT_EQ(font->AtlasPageCount(), 1u);

  // Drawn twice, the same glyph lands on the same pixels.
  renderer->Clear(kBackground);
  font->DrawGlyph(U'a', {10, 10}, Color::White());
  const PixelImage first = renderer->ReadPixels();
  renderer->Clear(kBackground);
  font->DrawGlyph(U'a', {10, 10}, Color::White());
  const PixelImage second = renderer->ReadPixels();
  EXPECT_EQ(test::InkBox(first, kBackground), test::InkBox(second, kBackground));
  EXPECT_EQ(font->RasterisedGlyphCount(), 7u);
}

TEST_F(FontTest, ManyGlyphsSpillIntoFurtherAtlasPages) {
  // Latin, Greek and Cyrillic letters: more than one page holds at this size.
  std::string text;
  std::vector<char32_t> letters;
  for (char32_t cp = U'!'; cp <= U'~'; ++cp) letters.push_back(cp);
  for (char32_t cp = 0xC0; cp <= 0x17F; ++cp) letters.push_back(cp);
  for (char32_t cp = 0x391; cp <= 0x3C9; ++cp) letters.push_back(cp);
  for (char32_t cp = 0x410; cp <= 0x44F; ++cp) letters.push_back(cp);
  char buffer[4];
  // EncodeCodePoint returns the number of bytes it wrote, and just that many are appended, so the
  // buffer needs no terminator.
  for (char32_t cp : letters) text.append(buffer, EncodeCodePoint(cp, buffer));
  font->Draw(text, {0, 0}, Color::White());
  EXPECT_GT(font->AtlasPageCount(), 1u);
  EXPECT_LE(font->RasterisedGlyphCount(), letters.size());
  // The ranges hold 94, 192, 57 and 64 code points, 407 in all, so more than 397 glyphs must have
  // been rasterised.
  EXPECT_GT(font->RasterisedGlyphCount(), letters.size() - 10);  // Greek has a few unassigned points
  // Every glyph still has its own place, whatever its page.
  for (char32_t cp : {U'A', U'\u017F', U'\u03A9', U'\u044F'}) {
    const Glyph& g = font->Rasterised(cp);
    EXPECT_NE(g.page, nullptr);
    EXPECT_GT(g.source.w, 0.0f);
  }
}

TEST_F(FontTest, AccentedAndBrokenUtf8BothDraw) {
  const SizeF accented = font->Measure("Été");
  EXPECT_GT(accented.width, font->Measure("te").width);
  // A stray byte and a truncated sequence draw as replacement glyphs, nothing worse.
  const SizeF broken = font->Draw("a\xff" "b\xe2\x82", {10, 10}, Color::White());
  EXPECT_GT(broken.width, font->Measure("ab").width);
}

TEST_F(FontTest, RasterScaleSharpensWithoutChangingLogicalMetrics) {
  // The scale applies to fonts asked for afterwards. The font taken in SetUp stays valid at its
  // old scale and serves as the comparison below.
  fonts->SetRasterScale(2.0f);
  Font* sharp = fonts->Get("Regular", 40);
  ASSERT_NE(sharp, nullptr);
  EXPECT_NE(sharp, font);
  EXPECT_FLOAT_EQ(sharp->RasterScale(), 2.0f);
  EXPECT_NEAR(sharp->Height(), font->Height(), 1.0f);
  EXPECT_NEAR(sharp->Measure("Hello world").width, font->Measure("Hello world").width, 2.0f);
  const Glyph& fine = sharp->Rasterised(U'H');
  const Glyph& coarse = font->Rasterised(U'H');
  EXPECT_NEAR(fine.source.h, 2 * coarse.source.h, 2.0f);  // twice the pixels...
  EXPECT_NEAR(fine.ink.h, coarse.ink.h, 1.0f);            // ...in the same logical space
}

TEST(Utf8DecoderTest, DecodesWellFormedAndReplacesMalformed) {
  struct Case {
    std::string text;
    std::u32string expected;
  };
  // In the malformed rows each byte yields its own U+FFFD: the three-byte surrogate gives three
  // and the four-byte value above the Unicode range gives four. Decoding resumes at the next byte,
  // so the "z" after a stray byte survives.
  const std::vector<Case> cases = {
      {"abc", U"abc"},
      {"\xC3\x89t\xC3\xA9", U"\u00C9t\u00E9"},
      {"\xE2\x82\xAC", U"\u20AC"},
      {"\xF0\x9F\x99\x82", U"\U0001F642"},
      {"\xC0\xAF", U"\uFFFD\uFFFD"},          // overlong
      {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},  // surrogate
      {"\xE2\x82", U"\uFFFD\uFFFD"},          // truncated
      {"\x80z", U"\uFFFDz"},                  // stray continuation byte
      {"\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},  // above U+10FFFF
  };
  for (const Case& c : cases) {
    std::u32string decoded;
    // The loop has no step of its own: NextCodePoint moves pos forward, and must do so even on
    // malformed input, or this would never end.
    for (std::size_t pos = 0; pos < c.text.size();) decoded += NextCodePoint(c.text, pos);
    EXPECT_EQ(decoded, c.expected) << c.text;
  }
  char buffer[4];
  // These take one, two, three and four bytes in UTF-8, so the round trip covers each encoded
  // length.
  for (char32_t cp : {U'a', U'\u00E9', U'\u20AC', U'\U0001F642'}) {
    const std::size_t n = EncodeCodePoint(cp, buffer);
    std::size_t pos = 0;
    EXPECT_EQ(NextCodePoint(std::string_view(buffer, n), pos), cp);
    EXPECT_EQ(pos, n);
  }
}

}  // namespace
}  // namespace cw
