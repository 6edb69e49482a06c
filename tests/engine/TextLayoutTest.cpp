/*
 * Lays text out with TextLayout and checks the lines, glyphs, sprites, bounds and font size it
 * chose. The fixture builds a renderer, then font and sprite libraries on it, then the layout,
 * which takes the fonts and a callback that fetches sprites and counts the calls. Layout fills a
 * LaidOutText whose lines index into one glyph array, and Draw paints that result, so the drawing
 * tests can compare pixels with the rectangles laid out. Expected widths are measured from a font
 * rather than written down as numbers.
 */
#include "engine/render/TextLayout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/RenderTestSupport.h"
#include "engine/render/Font.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/Texture.h"
#include "engine/render/Utf8Decoder.h"
#include "platform/files/DataRoot.h"

namespace cw {
namespace {

// Differs from both the white text and the gold coin, so InkBox takes in both when it looks for
// pixels unlike the background.
constexpr Color kBackground = Color::Rgb(0x1E88E5);
const std::string kCoin = "<sprite name=\"coins\">";

class TextLayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    renderer = test::MakeHeadless(540, 300);
    ASSERT_NE(renderer, nullptr);
    fonts = std::make_unique<FontLibrary>(*renderer);
    sprites = std::make_unique<SpriteLibrary>(*renderer, DataRoot::Assets() / "sprites");
    // Width 0 lets the library derive it from the height, so a sprite keeps its aspect. The
    // callback reads the fixture's sprites on each call, so they must outlive the layout.
    layout = std::make_unique<TextLayout>(*fonts, [this](std::string_view name, int height) {
      ++lookups;
      return sprites->Get(name, 0, height);
    });
    // Expected sizes are measured with this font, so its face and size must match what Style()
    // gives by default.
    font = fonts->Get("Regular", 32);
    ASSERT_NE(font, nullptr);
  }
  // Reverse order of building: the layout uses both libraries, and the libraries use the renderer,
  // which is left to the member destructors.
  void TearDown() override {
    layout.reset();
    sprites.reset();
    fonts.reset();
  }

  static TextStyle Style(int size = 32) {
    TextStyle style;
    style.fontSize = size;
    return style;
  }

  // A line's text as its glyphs spell it.
  static std::string LineText(const LaidOutText& text, std::size_t line) {
    // Spaces dropped at a line break have no glyph in the line, so the string built here shows
    // whether they were dropped or kept. Four bytes hold the longest UTF-8 sequence, and
    // EncodeCodePoint returns how many it used.
    std::string out;
    char buffer[4];
    const TextLine& l = text.lines[line];
    for (std::size_t i = l.firstGlyph; i < l.firstGlyph + l.glyphCount; ++i)
      out.append(buffer, EncodeCodePoint(text.glyphs[i].codePoint, buffer));
    return out;
  }
  static std::vector<std::string> Lines(const LaidOutText& text) {
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < text.lines.size(); ++i) lines.push_back(LineText(text, i));
    return lines;
  }

  std::unique_ptr<Renderer> renderer;
  std::unique_ptr<FontLibrary> fonts;
  std::unique_ptr<SpriteLibrary> sprites;
  std::unique_ptr<TextLayout> layout;
  Font* font = nullptr;
  int lookups = 0;
};

TEST_F(TextLayoutTest, WrapsAtSpacesAndBreaksWordsLongerThanALine) {
  // Measured limits keep the cases on the edge whatever the font: one unit more than "alpha beta"
  // keeps both words on a line, one unit less sends "beta" to the next. Four letters and a half
  // unit cut "abcdefghij" after "abcd" and "efgh".
  const float upToBeta = font->Measure("alpha beta").width;
  const float fourLetters = font->Measure("abcd").width;
  struct Case {
    const char* text;
    float width;
    bool wrap;
    std::vector<std::string> lines;
  };
  const std::vector<Case> cases = {
      {"alpha beta gamma", upToBeta + 1, true, {"alpha beta", "gamma"}},
      {"alpha beta gamma", upToBeta - 1, true, {"alpha", "beta", "gamma"}},
      {"alpha beta gamma", 0, true, {"alpha beta gamma"}},  // unbounded
      {"alpha beta gamma", 10, false, {"alpha beta gamma"}},
      {"alpha   beta", font->Measure("alpha").width + 2, true, {"alpha", "beta"}},  // spaces vanish in the break
      {"a  b", 500, true, {"a  b"}},                                              // ... but stay inside a line
      {"abcdefghij", fourLetters + 0.5f, true, {"abcd", "efgh", "ij"}},
      {"xy abcdefghij", fourLetters + 0.5f, true, {"xy", "abcd", "efgh", "ij"}},
      {"abc", 1, true, {"a", "b", "c"}},  // narrower than a letter: one per line, never stuck
      {"one\ntwo", 500, true, {"one", "two"}},
      {"one\n\ntwo\n", 500, true, {"one", "", "two", ""}},
      {"one\r\ntwo", 500, false, {"one", "two"}},
      {"  indented", 500, true, {"  indented"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << '"' << c.text << "\" in " << c.width);
    TextStyle style = Style();
    style.wrap = c.wrap;
    const LaidOutText text = layout->Layout(c.text, {0, 0, c.width, 0}, style);
    EXPECT_TRUE(text.error.empty()) << text.error;
    EXPECT_EQ(Lines(text), c.lines);
    // Width 0 sets no limit, and at width 1 even a single letter sticks out, so neither can be
    // held to the box.
    if (c.wrap && c.width > 1) {
      for (const TextLine& line : text.lines) EXPECT_LE(line.rect.w, c.width + 0.01f);
    }
  }
  // With wrapping off the text cannot be broken to suit a box 10 wide, and the result must say so
  // through fits.
  const LaidOutText tooLong = layout->Layout("alpha beta gamma", {0, 0, 10, 100}, [] {
    TextStyle s;
    s.wrap = false;
    return s;
  }());
  EXPECT_FALSE(tooLong.fits);

  const LaidOutText empty = layout->Layout("", {10, 10, 100, 100}, Style());
  EXPECT_TRUE(empty.lines.empty());
  EXPECT_TRUE(empty.bounds.IsEmpty());
  EXPECT_TRUE(empty.fits);
}

TEST_F(TextLayoutTest, AlignsInsideTheBox) {
  const RectF box{100, 50, 300, 200};
  const SizeF size = font->Measure("Hi there");
  struct Case {
    TextAlign align;
    TextVerticalAlign vertical;
    float x;
    float y;
  };
  // The box spans x 100 to 400 and y 50 to 250, so its middle is (250, 150). Text 120 wide, say,
  // would start at 100 + 180 / 2 = 190 when centred and at 280 when right-aligned.
  const std::vector<Case> cases = {
      {TextAlign::Left, TextVerticalAlign::Top, 100, 50},
      {TextAlign::Center, TextVerticalAlign::Top, 100 + (300 - size.width) / 2, 50},
      {TextAlign::Right, TextVerticalAlign::Top, 400 - size.width, 50},
      {TextAlign::Left, TextVerticalAlign::Middle, 100, 150 - size.height / 2},
      {TextAlign::Center, TextVerticalAlign::Middle, 100 + (300 - size.width) / 2, 150 - size.height / 2},
      {TextAlign::Right, TextVerticalAlign::Bottom, 400 - size.width, 250 - size.height},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << static_cast<int>(c.align) << "/" << static_cast<int>(c.vertical));
    TextStyle style = Style();
    style.align = c.align;
    style.verticalAlign = c.vertical;
    const LaidOutText text = layout->Layout("Hi there", box, style);
    EXPECT_NEAR(text.bounds.x, c.x, 0.01f);
    EXPECT_NEAR(text.bounds.y, c.y, 0.01f);
    EXPECT_NEAR(text.bounds.w, size.width, 0.01f);
    EXPECT_NEAR(text.bounds.h, size.height, 0.01f);
    // Pens are in the same coordinates as the box, not relative to the line or the bounds.
    EXPECT_NEAR(text.glyphs.front().pen.x, c.x, 0.01f);
  }

  // Each line of a paragraph aligns on its own.
  TextStyle centred = Style();
  centred.align = TextAlign::Center;
  const LaidOutText two = layout->Layout("wide first line\nshort", box, centred);
  ASSERT_EQ(two.lines.size(), 2u);
  EXPECT_NEAR(two.lines[0].rect.Center().x, 250, 0.01f);
  EXPECT_NEAR(two.lines[1].rect.Center().x, 250, 0.01f);
  // Without a difference in width, the two equal centres above would not show that each line was
  // aligned by itself.
  EXPECT_LT(two.lines[1].rect.w, two.lines[0].rect.w);
}

TEST_F(TextLayoutTest, LineSpacingScalesTheDistanceBetweenLines) {
  for (float spacing : {1.0f, 1.5f, 0.8f}) {
    TextStyle style = Style();
    style.lineSpacing = spacing;
    const LaidOutText text = layout->Layout("one\ntwo\nthree", {0, 0, 500, 0}, style);
    ASSERT_EQ(text.lines.size(), 3u);
    EXPECT_NEAR(text.lines[1].rect.y - text.lines[0].rect.y, font->LineSkip() * spacing, 0.01f);
    // Spacing scales the gaps, not the last line's own height. With a height of 40 and a skip of
    // 38, spacing 1.5 gives 40 + 2 * 57 = 154 for three lines.
    EXPECT_NEAR(text.bounds.h, font->Height() + 2 * font->LineSkip() * spacing, 0.01f);
  }
}

TEST_F(TextLayoutTest, AutoSizeShrinksToTheLargestSizeThatFits) {
  const std::string clue = "A word for a long journey across the sea, often with a ship";
  struct Case {
    std::string text;
    RectF box;
    bool wrap;
    int smallest;  // the sizes it may end at: [smallest, 40]
    int largest;
    bool expectFit;
  };
  const std::vector<Case> cases = {
      {clue, {0, 0, 500, 100}, true, 12, 39, true},
      {clue, {0, 0, 500, 0}, false, 12, 39, true},  // one line: shrinks to the width
      {"Short", {0, 0, 500, 100}, true, 40, 40, true},
      // Too long for the style's smallest size (a long translation): smaller still, inside its box.
      {clue, {0, 0, 220, 0}, false, 6, 11, true},
      {clue, {0, 0, 60, 20}, true, 6, 6, false},  // hopeless: the smallest of all, overflowing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.text << " in " << c.box.w << "x" << c.box.h);
    TextStyle style = Style(40);
    // The smallest size is a preference, not a floor: the table allows results down to 6 when the
    // text does not fit at 12.
    style.minFontSize = 12;
    style.wrap = c.wrap;
    const LaidOutText text = layout->Layout(c.text, c.box, style);
    ASSERT_NE(text.font, nullptr);
    EXPECT_EQ(text.fits, c.expectFit);
    EXPECT_EQ(text.font->PixelSize(), text.fontSize);
    EXPECT_GE(text.fontSize, c.smallest);
    EXPECT_LE(text.fontSize, c.largest);
    // An overflowing result has no bounds to check, and one still at 40 was not shrunk, so there
    // is no larger size to rule out.
    if (!c.expectFit || text.fontSize == 40) continue;
    if (c.box.h > 0) {
      EXPECT_LE(text.bounds.h, c.box.h + 0.01f);
    }
    EXPECT_LE(text.bounds.w, c.box.w + 0.01f);
    // One size larger would not have fitted: laid out from there, it shrinks.
    TextStyle fixed = style;
    // If the result was 24, a layout started at 25 must come out below 25; staying there would
    // prove that 24 was not the largest fit. The minimum is cleared because the start can be as
    // low as 7, under the style's 12.
    fixed.minFontSize = 0;
    fixed.fontSize = text.fontSize + 1;
    EXPECT_LT(layout->Layout(c.text, c.box, fixed).fontSize, text.fontSize + 1);
  }
}

TEST_F(TextLayoutTest, SpriteTagsReserveSpaceAtTheLineHeight) {
  const LaidOutText plain = layout->Layout("Get 25 now", {0, 0, 0, 0}, Style());
  const LaidOutText tagged = layout->Layout("Get 25" + kCoin + " now", {0, 0, 0, 0}, Style());
  EXPECT_TRUE(tagged.warnings.empty());
  ASSERT_EQ(tagged.sprites.size(), 1u);
  const PlacedSprite& coin = tagged.sprites.front();
  ASSERT_NE(coin.texture, nullptr);
  EXPECT_NEAR(coin.rect.h, font->Ascent(), 0.01f);
  EXPECT_NEAR(coin.rect.w, coin.rect.h, 0.01f);  // the coin is round
  // The sprite was rasterised for its drawn height.
  EXPECT_NEAR(coin.texture->Height(), coin.rect.h, 1.0f);
  // It sits inside the line, after "25", and pushes " now" along by its width and a little.
  EXPECT_GE(coin.rect.y, tagged.lines[0].rect.y);
  EXPECT_LE(coin.rect.Bottom(), tagged.lines[0].rect.Bottom());
  EXPECT_GE(coin.rect.x, font->Measure("Get 25").width);
  // The coin's advance includes a small gap: for a coin 30 wide the line must grow by more than 30
  // and less than 39.
  const float extra = tagged.bounds.w - plain.bounds.w;
  EXPECT_GT(extra, coin.rect.w);
  EXPECT_LT(extra, coin.rect.w * 1.3f);
  EXPECT_EQ(tagged.glyphs.size(), plain.glyphs.size());
  EXPECT_EQ(tagged.lines[0].spriteCount, 1u);
}

TEST_F(TextLayoutTest, SpriteTagForms) {
  struct Case {
    std::string text;
    std::size_t sprites;
    std::size_t warnings;
    std::string glyphs;  // what stays as text
  };
  // The columns are the text, the sprites placed, the warnings given and the glyphs left. A closed
  // sprite tag leaves the text whether or not its sprite is found, and an unknown name warns once
  // however often it occurs. An unclosed tag and other tags stay as text without a warning.
  const std::vector<Case> cases = {
      {"<sprite name=\"coins\">", 1, 0, ""},
      {"<sprite name='coins'>", 1, 0, ""},
      {"<sprite name=coins>", 1, 0, ""},
      {"<sprite name=\\\"coins\\\">", 1, 0, ""},  // escaped quotes copied out of source
      {"<sprite name=\"ad\"><sprite name=\"ad_white\"><sprite name=\"clock\">", 3, 0, ""},
      {"a<sprite name=\"nope\">b<sprite name=\"nope\">", 0, 1, "ab"},  // reported once
      {"<sprite>x", 0, 1, "x"},
      {"<sprite name=\"coins\"", 0, 0, "<sprite name=\"coins\""},  // never closed: plain text
      {"<b>bold</b>", 0, 0, "<b>bold</b>"},
      {"1 < 2", 0, 0, "1 < 2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const LaidOutText text = layout->Layout(c.text, {0, 0, 500, 0}, Style());
    EXPECT_EQ(text.sprites.size(), c.sprites);
    EXPECT_EQ(text.warnings.size(), c.warnings);
    std::string glyphs;
    for (std::size_t l = 0; l < text.lines.size(); ++l) glyphs += LineText(text, l);
    EXPECT_EQ(glyphs, c.glyphs);
  }
  const LaidOutText unknown = layout->Layout("a<sprite name=\"nope\">b", {0, 0, 500, 0}, Style());
  ASSERT_EQ(unknown.warnings.size(), 1u);
  EXPECT_NE(unknown.warnings[0].find("nope"), std::string::npos);
  // An unknown sprite takes no room: the line is as wide as "ab" alone.
  EXPECT_NEAR(unknown.bounds.w, font->Measure("ab").width, 0.01f);
}

TEST_F(TextLayoutTest, SpritesWrapWithTheirWord) {
  // Four units past "Win 100" leave no room for the coin. If the coin were a word of its own,
  // "100" would stay on the first line and the coin alone would wrap.
  const float width = font->Measure("Win 100").width + 4;
  const LaidOutText text = layout->Layout("Win 100" + kCoin + " today", {0, 0, width, 0}, Style());
  ASSERT_EQ(text.sprites.size(), 1u);
  ASSERT_GE(text.lines.size(), 2u);
  // "100" and the coin are one word: they move to the next line together.
  EXPECT_EQ(LineText(text, 0), "Win");
  EXPECT_EQ(text.lines[1].spriteCount, 1u);
  EXPECT_EQ(LineText(text, 1).substr(0, 3), "100");
}

TEST_F(TextLayoutTest, DrawsGlyphsAndSpritesWhereItLaidThemOut) {
  TextStyle style = Style(40);
  style.align = TextAlign::Center;
  style.verticalAlign = TextVerticalAlign::Middle;
  const RectF box{20, 20, 500, 260};
  const LaidOutText text = layout->Layout("Free 25" + kCoin, box, style);
  ASSERT_EQ(text.sprites.size(), 1u);
  renderer->Clear(kBackground);
  TextLayout::Draw(*renderer, text, Color::White());
  const PixelImage frame = renderer->ReadPixels();
  const RectF ink = test::InkBox(frame, kBackground);
  EXPECT_GE(ink.x, text.bounds.x - 1);
  EXPECT_LE(ink.Right(), text.bounds.Right() + 1);
  EXPECT_GE(ink.y, text.bounds.y);
  EXPECT_LE(ink.Bottom(), text.bounds.Bottom());
  // The coin is drawn in its own colours, not in the text's white.
  const PointF c = text.sprites[0].rect.Center();
  // Probes the coin three quarters of the way down. Low blue tells it from both others: white has
  // 255 and the background 0xE5, which is 229.
  const Color coin = frame.At(static_cast<int>(c.x), static_cast<int>(c.y + text.sprites[0].rect.h * 0.25f));
  EXPECT_GT(coin.r, 200) << coin;
  EXPECT_LT(coin.b, 140) << coin;
  EXPECT_GT(test::CountDiffering(frame, kBackground, text.sprites[0].rect), 100);

  // An offset moves everything.
  renderer->Clear(kBackground);
  // The offset is applied while drawing, so the same layout serves again and the ink moves by
  // exactly 10 down and 0 across.
  TextLayout::Draw(*renderer, text, Color::White(), {0, 10});
  const RectF moved = test::InkBox(renderer->ReadPixels(), kBackground);
  EXPECT_EQ(moved.y, ink.y + 10);
  EXPECT_EQ(moved.x, ink.x);
}

TEST_F(TextLayoutTest, FlipScaleMirrorsTheWholeTextInPlace) {
  TextStyle style = Style(60);
  style.align = TextAlign::Center;
  style.verticalAlign = TextVerticalAlign::Middle;
  const LaidOutText text = layout->Layout("R", {0, 0, 540, 300}, style);
  renderer->Clear(Color::Black());
  TextLayout::Draw(*renderer, text, Color::White());
  const PixelImage straight = renderer->ReadPixels();
  renderer->Clear(Color::Black());
  // The pivot is the centre of the 540 by 300 frame, where the text is centred, so the mirrored
  // letter lands on its own place. "R" has no left-right symmetry, so a flip that did nothing
  // would show.
  TextureDraw flip;
  flip.scaleX = -1.0f;
  flip.pivot = PointF{270, 150};
  TextLayout::Draw(*renderer, text, flip);
  const PixelImage mirrored = renderer->ReadPixels();
  // Pixel for pixel, the mirror image about x = 270.
  int mismatches = 0;
  int ink = 0;
  for (int y = 0; y < 300; ++y) {
    for (int x = 0; x < 540; ++x) {
      const Color a = straight.At(x, y);
      // Column x covers x to x + 1, so its mirror about 270 is column 539 - x: 200 pairs with 339.
      // The difference limit of 100 lets antialiased edges vary, and the ink count guards against
      // two blank frames matching.
      const Color b = mirrored.At(539 - x, y);
      if (a.r > 128) ++ink;
      if (std::abs(a.r - b.r) > 100) ++mismatches;
    }
  }
  EXPECT_GT(ink, 200);
  EXPECT_LT(mismatches, ink / 20);
}

TEST_F(TextLayoutTest, MissingFontIsAnErrorNotACrash) {
  TextStyle style = Style();
  style.face = "Nonexistent";
  const LaidOutText text = layout->Layout("hello", {0, 0, 100, 100}, style);
  EXPECT_EQ(text.font, nullptr);
  EXPECT_NE(text.error.find("Nonexistent"), std::string::npos);
  EXPECT_TRUE(text.glyphs.empty());
  // Drawing a result that has no font and no glyphs must be harmless, so a caller need not check
  // the error first.
  TextLayout::Draw(*renderer, text, Color::White());
}

TEST_F(TextLayoutTest, RelayoutReusesTheResultAndLooksSpritesUpSparingly) {
  LaidOutText text;
  layout->Layout("Win 100" + kCoin + " and 5" + kCoin, {0, 0, 500, 0}, Style(), text);
  EXPECT_EQ(text.sprites.size(), 2u);
  const int first = lookups;
  EXPECT_LE(first, 2);
  // The second layout writes into the same object, so the two coins from the first must be gone.
  // Text without tags must not call the callback at all, which leaves the count where it was.
  layout->Layout("Hello", {0, 0, 500, 0}, Style(), text);
  EXPECT_TRUE(text.sprites.empty());
  EXPECT_EQ(LineText(text, 0), "Hello");
  EXPECT_EQ(lookups, first);
}

}  // namespace
}  // namespace cw
