/*
 * Asks SpriteLibrary for drawings and pictures by name and checks the textures, sizes, load counts
 * and error texts that come back. The fixture pairs a headless 200 by 200 renderer with a library
 * over the shipped sprites folder; tests that need odd files write them to a temporary folder and
 * open another library there. Get returns null with a reason in its error string, and LoadCount
 * tells a fresh load from a reused one. Pixel checks clear the renderer, draw, then read the frame
 * back.
 */
#include "engine/render/SpriteLibrary.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/RenderTestSupport.h"
#include "engine/render/Texture.h"
#include "platform/files/DataRoot.h"
#include "support/TestSupport.h"

namespace cw {
namespace {

const std::filesystem::path kSprites = DataRoot::Assets() / "sprites";

class SpriteLibraryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    renderer = test::MakeHeadless(200, 200);
    ASSERT_NE(renderer, nullptr);
    sprites = std::make_unique<SpriteLibrary>(*renderer, kSprites);
  }
  // The library was built on the renderer, so it goes first; the renderer follows when the
  // fixture's members are destroyed.
  void TearDown() override { sprites.reset(); }

  static void Write(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
  }

  std::unique_ptr<Renderer> renderer;
  std::unique_ptr<SpriteLibrary> sprites;
};

// A zero dimension is worked out: one zero follows the aspect, two zeros take the drawing's own
// size. The ad drawing is 72 to 56, so width 36 gives 36 * 56 / 72 = 28 for the height, and
// ad_white at height 112 comes out 144 wide.
TEST_F(SpriteLibraryTest, SvgRasterisesAtTheAskedSizeOncePerSize) {
  struct Case {
    const char* name;
    int width;
    int height;
    int expectedWidth;
    int expectedHeight;
  };
  const std::vector<Case> cases = {
      {"coins", 48, 48, 48, 48},
      {"coins", 0, 30, 30, 30},    // the drawing is square
      {"ad", 0, 56, 72, 56},       // width follows the drawing's aspect
      {"ad", 36, 0, 36, 28},
      {"clock", 0, 0, 64, 64},     // the drawing's own size
      {"ad_white", 0, 112, 144, 112},
  };
  for (const Case& c : cases) {
    std::string error;
    const Texture* texture = sprites->Get(c.name, c.width, c.height, &error);
    ASSERT_NE(texture, nullptr) << c.name << ": " << error;
    EXPECT_EQ(texture->Width(), c.expectedWidth) << c.name;
    EXPECT_EQ(texture->Height(), c.expectedHeight) << c.name;
  }
  // Taken after the table, whose first case already loaded coins at 48 by 48. Repeating that size
  // must return the same pointer without a load, while 49 by 49 is a new size and adds exactly
  // one.
  const std::size_t loads = sprites->LoadCount();
  EXPECT_EQ(sprites->Get("coins", 48, 48), sprites->Get("coins", 48, 48));
  EXPECT_EQ(sprites->LoadCount(), loads);
  EXPECT_NE(sprites->Get("coins", 49, 49), sprites->Get("coins", 48, 48));
  EXPECT_EQ(sprites->LoadCount(), loads + 1);
}

TEST_F(SpriteLibraryTest, OurSpritesDrawTheirArt) {
  renderer->Clear(Color::Black());
  const Texture* coins = sprites->Get("coins", 64, 64);
  ASSERT_NE(coins, nullptr);
  renderer->DrawTexture(*coins, {0, 0, 64, 64});
  const PixelImage frame = renderer->ReadPixels();
  // Gold in the middle, nothing in the corners.
  const Color middle = frame.At(32, 40);
  EXPECT_GT(middle.r, 200);
  EXPECT_GT(middle.g, 120);
  EXPECT_LT(middle.b, 140);
  EXPECT_EQ(frame.At(1, 1), Color::Black());
  EXPECT_EQ(frame.At(62, 1), Color::Black());

  for (const char* name : {"clock", "ad", "ad_white"}) {
    renderer->Clear(Color::Black());
    const Texture* texture = sprites->Get(name, 0, 64);
    ASSERT_NE(texture, nullptr) << name;
    renderer->DrawTexture(*texture, {0, 0, static_cast<float>(texture->Width()), 64});
    // The box around the non-black pixels must cover over half the drawn area, which a blank or
    // tiny drawing fails. For ad the width is about 82, so the box needs more than 0.5 * 82 * 64 =
    // 2624.
    const RectF ink = test::InkBox(renderer->ReadPixels(), Color::Black());
    EXPECT_GT(ink.w * ink.h, 0.5f * static_cast<float>(texture->Width()) * 64.0f) << name;
  }
}

TEST_F(SpriteLibraryTest, PngLoadsAtItsOwnSize) {
  test::TempDir dir;
  PixelImage image(12, 8);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 12; ++x) image.Set(x, y, Color::Rgb(0x43A047));
  ASSERT_TRUE(image.SavePng(dir.Path() / "badge.png"));
  SpriteLibrary library(*renderer, dir.Path());
  EXPECT_TRUE(library.Exists("badge"));
  std::string error;
  // A PNG is not scaled to the asked size. The later request with height 20 must return this same
  // texture, so the size plays no part in finding a loaded PNG.
  const Texture* texture = library.Get("badge", 100, 100, &error);
  ASSERT_NE(texture, nullptr) << error;
  EXPECT_EQ(texture->Width(), 12);
  EXPECT_EQ(texture->Height(), 8);
  EXPECT_EQ(library.Get("badge", 0, 20), texture);
  EXPECT_EQ(library.LoadCount(), 1u);

  renderer->Clear(Color::Black());
  renderer->DrawTexture(*texture, {10, 10, 24, 16});
  EXPECT_TRUE(test::Near(renderer->ReadPixels().At(20, 20), Color::Rgb(0x43A047)));
}

// The size an image keeps its aspect by is read from the drawing where it can be, without
// rasterising; it must be the size the drawing rasterises at, for every sprite we ship and for
// drawings that state their size in other ways.
TEST_F(SpriteLibraryTest, NativeSizeIsTheSizeTheSpriteRasterisesAt) {
  test::TempDir dir;
  const std::string body = "<rect width=\"10\" height=\"10\" fill=\"#000\"/></svg>";
  Write(dir.Path() / "stated.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40px\" height=\"20px\">" + body);
  Write(dir.Path() / "boxed.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 30 12\">" + body);
  Write(dir.Path() / "inches.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1in\" height=\"0.5in\">" + body);
  Write(dir.Path() / "cut.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40\" height=\"20\"><rect");
  std::vector<std::pair<SpriteLibrary*, std::string>> names;
  for (const auto& file : std::filesystem::directory_iterator(kSprites))
    if (file.path().extension() == ".svg") names.emplace_back(sprites.get(), file.path().stem().string());
  SpriteLibrary written(*renderer, dir.Path());
  for (const char* name : {"stated", "boxed", "inches", "cut"}) names.emplace_back(&written, name);
  // Four names were written above, so at least 17 must come from the shipped folder; an empty
  // folder cannot let the test pass.
  ASSERT_GT(names.size(), 20u);
  for (const auto& [library, name] : names) {
    SCOPED_TRACE(name);
    // A new library for each name means NativeSize is asked before Get, so it cannot take its
    // answer from a texture already loaded.
    SpriteLibrary fresh(*renderer, library->Folder());
    const auto size = fresh.NativeSize(name);
    const Texture* texture = fresh.Get(name);
    ASSERT_EQ(size.has_value(), texture != nullptr);
    if (!texture) continue;
    EXPECT_EQ(size->first, texture->Width());
    EXPECT_EQ(size->second, texture->Height());
  }
  EXPECT_FALSE(written.NativeSize("missing"));
}

TEST_F(SpriteLibraryTest, MissingBrokenAndUnsafeNamesGiveNoneWithAReason) {
  test::TempDir dir;
  // Two files are named garbage. The table expects the SVG's complaint, so the drawing must be
  // picked when both kinds exist.
  Write(dir.Path() / "garbage.svg", "this is not a drawing");
  Write(dir.Path() / "cut.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 10");
  Write(dir.Path() / "garbage.png", "\x89PNG\r\n\x1a\n truncated");
  Write(dir.Path() / "empty.png", "");
  SpriteLibrary library(*renderer, dir.Path());
  struct Case {
    const char* name;
    const char* inError;
  };
  const std::vector<Case> cases = {
      {"nothing", "no sprite \"nothing\""},
      {"garbage", "not an SVG"},
      {"cut", "cut off"},
      {"empty", "empty.png"},
      {"../sprites/coins", "not a plain file name"},
      {"a/b", "not a plain file name"},
      {"", "not a plain file name"},
  };
  for (const Case& c : cases) {
    // The second attempt must give the reason again, even if the first failure was remembered.
    for (int attempt = 0; attempt < 2; ++attempt) {
      std::string error;
      EXPECT_EQ(library.Get(c.name, 32, 32, &error), nullptr) << c.name;
      EXPECT_NE(error.find(c.inError), std::string::npos) << c.name << ": " << error;
    }
  }
  std::string error;
  EXPECT_EQ(library.Get("garbage", 32, 32, &error), nullptr);
  // PNG with a bad body: the file is found, the image is refused.
  EXPECT_EQ(library.Get("garbage", 0, 0, &error), nullptr);
  EXPECT_FALSE(library.Exists("nothing"));
  EXPECT_FALSE(library.Exists("../sprites/coins"));
}

TEST_F(SpriteLibraryTest, RefusesAbsurdSizes) {
  std::string error;
  EXPECT_EQ(sprites->Get("coins", 100000, 100000, &error), nullptr);
  EXPECT_NE(error.find("100000x100000"), std::string::npos) << error;
  // Zero asks for a derived dimension, but a negative one is refused. The plain request after it
  // shows that refusals leave the name usable.
  EXPECT_EQ(sprites->Get("coins", -1, 10, &error), nullptr);
  EXPECT_NE(sprites->Get("coins", 16, 16), nullptr);
}

}  // namespace
}  // namespace cw
