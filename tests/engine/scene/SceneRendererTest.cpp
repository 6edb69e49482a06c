/*
 * Draws small scenes and checks the pixels that come out. Most tests place nodes in canvas
 * coordinates, give them an Image or Text, call Draw and then sample single points or measure the
 * box of pixels that differ from the black background. Others watch counters instead: sprite
 * loads, pictures made, draws issued and requests for a new drawing. The last test builds its own
 * renderer, fonts and scene, because it needs a window whose scale differs from the canvas.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/SceneTestSupport.h"
#include "engine/scene/SceneRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace cw {
namespace {

constexpr Color kRed = Color::Rgb(0xE53935);
constexpr Color kBlue = Color::Rgb(0x1E88E5);
constexpr Color kWhite = Color::White();
constexpr Color kBlack = Color::Black();

class SceneRendererTest : public test::DrawingFixture {};

TEST_F(SceneRendererTest, SiblingOrderAndSortingOrderDecideWhatIsOnTop) {
  Node& red = Place(Root(), "Red", {20, 20, 100, 100});
  red.AddComponent<Image>(kRed);
  Node& blue = Place(Root(), "Blue", {60, 60, 100, 100});
  blue.AddComponent<Image>(kBlue);
  // The point (90, 90) lies in both squares: red covers 20 to 120 and blue 60 to 160 on each axis.
  EXPECT_EQ(Draw().At(90, 90), kBlue) << "later siblings draw on top";

  blue.SetAsFirstSibling();
  EXPECT_EQ(Draw().At(90, 90), kRed);

  // A sorting order lifts a whole subtree above everything of a lower order, wherever it is.
  Node& popup = Place(Root(), "Popup", {0, 0, 200, 200});
  Node& dim = Place(popup, "Dim", {0, 0, 200, 200});
  // Dim sets no order of its own and is drawn at the 10 its parent is given below.
  dim.AddComponent<Image>(kBlack);
  popup.SetSortingOrder(10);
  // Positions are relative to the parent: blue starts at 60, so this tile covers 85 to 105 and
  // includes the sampled (90, 90).
  Node& lifted = Place(blue, "Lifted", {25, 25, 20, 20});  // inside blue, which draws first
  lifted.AddComponent<Image>(kWhite);
  lifted.SetSortingOrder(11);
  const PixelImage image = Draw();
  EXPECT_EQ(image.At(90, 90), kWhite) << "the lifted tile draws above the dimmed popup";
  // Red covers this point too, so black here means that the popup's order beat the tree order.
  EXPECT_EQ(image.At(30, 30), kBlack);
  // If tree order still counted, the popup would now be drawn before red, and (30, 30) would turn
  // red.
  popup.SetAsFirstSibling();  // tree order does not matter across orders
  EXPECT_EQ(Draw().At(30, 30), kBlack);
}

TEST_F(SceneRendererTest, GroupAlphaMultipliesDownTheTree) {
  Node& group = Place(Root(), "Group", {0, 0, 200, 200});
  Node& a = Place(group, "A", {10, 10, 50, 50});
  a.AddComponent<Image>(kWhite);
  Node& inner = Place(group, "Inner", {100, 10, 50, 50});
  Node& b = Place(inner, "B", {0, 0, 50, 50});
  b.AddComponent<Image>(kWhite);
  // A rounded shape is drawn from a cached picture, so the fade has to be applied when it is
  // drawn, apart from the plain rectangles above.
  Node& rounded = Place(group, "Rounded", {10, 100, 60, 60});
  rounded.AddComponent<Image>(kWhite, ImageShape::RoundedRectangle, 8.0f);

  group.SetAlpha(0.5f);
  inner.SetAlpha(0.5f);
  PixelImage image = Draw();
  // White over black at alpha 0.5 gives 255 * 0.5 = 127.5, about 128. Below Inner the alphas
  // multiply to 0.25, which gives about 64. The tolerance of 2 absorbs rounding.
  EXPECT_TRUE(test::Near(image.At(30, 30), {128, 128, 128, 255}, 2)) << image.At(30, 30);
  EXPECT_TRUE(test::Near(image.At(120, 30), {64, 64, 64, 255}, 2)) << image.At(120, 30);
  EXPECT_TRUE(test::Near(image.At(40, 130), {128, 128, 128, 255}, 2)) << "cached pictures fade too";

  group.SetAlpha(0.0f);
  image = Draw();
  EXPECT_EQ(test::InkBox(image, kBlack), RectF{}) << "nothing drawn at alpha 0";
}

TEST_F(SceneRendererTest, ClippingNodesHideWhatTheirChildrenDrawOutside) {
  Node& viewport = Place(Root(), "Viewport", {50, 50, 100, 100});
  viewport.SetClipsChildren(true);
  // On the canvas this starts at 50 - 40 = 10 and runs to 310, so it overhangs the viewport's 50
  // to 150 on all four sides.
  Node& content = Place(viewport, "Content", {-40, -40, 300, 300});
  content.AddComponent<Image>(kRed);
  Node& outside = Place(Root(), "Outside", {0, 160, 40, 40});
  outside.AddComponent<Image>(kBlue);
  const PixelImage image = Draw();
  // The ink runs from x = 0, the left edge of Outside, to x = 150, where the viewport cuts the
  // content.
  EXPECT_EQ(test::InkBox(image, kBlack, 8).w, 150.0f);
  EXPECT_EQ(image.At(60, 60), kRed);
  // This point and (155, 155) lie inside the content but outside the viewport.
  EXPECT_EQ(image.At(45, 60), kBlack);
  EXPECT_EQ(image.At(155, 155), kBlack);
  EXPECT_EQ(image.At(10, 170), kBlue) << "the clip ends with the clipping subtree";
}

TEST_F(SceneRendererTest, ShapesSpritesAndFills) {
  Node& rounded = Place(Root(), "Rounded", {10, 10, 80, 40});
  rounded.AddComponent<Image>(kWhite, ImageShape::RoundedRectangle, 12.0f);
  Node& circle = Place(Root(), "Circle", {110, 10, 40, 40});
  circle.AddComponent<Image>(kBlue, ImageShape::Ellipse);
  Node& bar = Place(Root(), "Bar", {10, 70, 100, 20});
  Image& fill = bar.AddComponent<Image>(kRed);
  fill.SetFillMethod(FillMethod::Horizontal);
  // The bar spans x 10 to 110, so half of it ends at x = 60: the sample at 30 is filled and the
  // one at 80 is not.
  fill.SetFillAmount(0.5f);
  Node& ring = Place(Root(), "Ring", {130, 70, 40, 40});
  Image& pie = ring.AddComponent<Image>(kWhite);
  pie.SetFillMethod(FillMethod::Radial);
  // The ring's centre is (150, 90). The three samples sit 10 pixels off it diagonally, one in each
  // of three quarters, and only the upper right one may be filled.
  pie.SetFillAmount(0.25f);
  Node& coin = Place(Root(), "Coin", {10, 120, 100, 50});
  coin.AddComponent<Image>(std::string("coins"));
  Node& outlined = Place(Root(), "Outlined", {130, 130, 50, 50});
  Image& box = outlined.AddComponent<Image>(kBlack, ImageShape::RoundedRectangle, 10.0f);
  // The outline lies inside the rectangle: the left edge covers x 130 to 134, which the sample at
  // x = 132 hits.
  box.SetOutline(4.0f, kRed);

  const PixelImage image = Draw();
  EXPECT_EQ(image.At(50, 30), kWhite);
  EXPECT_EQ(image.At(10, 10), kBlack) << "the rounded corner is cut";
  EXPECT_EQ(image.At(130, 30), kBlue);
  EXPECT_EQ(image.At(112, 12), kBlack) << "outside the circle";
  EXPECT_EQ(image.At(30, 80), kRed);
  EXPECT_EQ(image.At(80, 80), kBlack) << "beyond half the fill";
  EXPECT_EQ(image.At(160, 80), kWhite) << "the first quarter, clockwise from 12 o'clock";
  EXPECT_EQ(image.At(140, 80), kBlack);
  EXPECT_EQ(image.At(160, 100), kBlack);
  // The coin keeps its square aspect, centred in the wide rectangle.
  const RectF ink = test::InkBox(image, kBlack, 24);
  EXPECT_GE(ink.Bottom(), 165.0f);
  // A 50 pixel square centred in x 10 to 110 covers 35 to 85, so the strip from 10 to 34 must stay
  // untouched.
  EXPECT_EQ(test::CountDiffering(image, kBlack, {10, 120, 24, 50}), 0);
  EXPECT_GT(test::CountDiffering(image, kBlack, {40, 120, 40, 50}), 1000);
  EXPECT_EQ(image.At(132, 155), kRed) << "the outline";
  EXPECT_EQ(image.At(155, 155), kBlack) << "inside the outline";
}

TEST_F(SceneRendererTest, RotatedAndFlippedImagesTurnAboutThePivot) {
  Node& square = Place(Root(), "Square", {70, 70, 60, 60});
  square.SetPivot({0.5f, 0.5f});
  // The position is measured to the pivot, so changing the pivot can shift the rectangle; setting
  // the rectangle again puts it back at 70 to 130.
  square.SetRect({70, 70, 60, 60});
  square.AddComponent<Image>(kWhite);
  square.SetLocalRotation(45.0f);
  RectF ink = test::InkBox(Draw(), kBlack, 60);
  // Turned by 45 degrees, the square is as wide as its diagonal, about 84.9. Its centre stays at
  // 100, since it turns about its middle.
  EXPECT_NEAR(ink.w, 60.0f * std::sqrt(2.0f), 3.0f);
  EXPECT_NEAR(ink.Center().x, 100.0f, 1.5f);

  square.SetLocalRotation(0.0f);
  square.SetLocalScale(Vec2{0.5f, 1.0f});  // half-way through a flip
  ink = test::InkBox(Draw(), kBlack, 60);
  EXPECT_NEAR(ink.w, 30.0f, 1.0f);
  EXPECT_NEAR(ink.h, 60.0f, 1.0f);
  EXPECT_NEAR(ink.Center().x, 100.0f, 1.0f);
}

// An icon scaled to nothing (waiting to pop in) draws nothing and has no picture made for it;
// as it grows it is drawn at the size it shows.
TEST_F(SceneRendererTest, AnImageScaledToNothingMakesNoPicture) {
  Node& coin = Place(Root(), "Coin", {50, 50, 64, 64});
  coin.SetPivot({0.5f, 0.5f});
  coin.SetRect({50, 50, 64, 64});
  coin.AddComponent<Image>(std::string("coins"));
  coin.SetLocalScale(0.0f);
  // Taken after the component is added, so the counts below cover only what drawing loads.
  const std::size_t loads = sprites->LoadCount();
  EXPECT_EQ(test::CountDiffering(Draw(), kBlack, {0, 0, 200, 200}), 0);
  EXPECT_EQ(sprites->LoadCount(), loads);
  coin.SetLocalScale(1.0f);
  EXPECT_GT(test::CountDiffering(Draw(), kBlack, {50, 50, 64, 64}), 1000);
  // Exactly one load, made by the first drawing in which the coin has a size.
  EXPECT_EQ(sprites->LoadCount(), loads + 1);
}

TEST_F(SceneRendererTest, TextDrawsInItsColourAlignedInItsRectangle) {
  Node& label = Place(Root(), "Label", {0, 50, 200, 60});
  TextStyle style;
  style.face = "Bold";
  style.fontSize = 30;
  style.align = TextAlign::Right;
  style.verticalAlign = TextVerticalAlign::Middle;
  Text& text = label.AddComponent<Text>("MMM", style, kRed);
  PixelImage image = Draw();
  RectF ink = test::InkBox(image, kBlack, 40);
  EXPECT_GT(ink.w, 40.0f);
  EXPECT_NEAR(ink.Right(), 200.0f, 5.0f);
  EXPECT_NEAR(ink.Center().y, 80.0f, 6.0f);
  // A pixel fully inside a stroke shows the text's colour; a new colour shows there at once.
  int solidX = -1;
  int solidY = -1;
  // The break leaves only the inner loop; the test on solidX in the outer condition ends the
  // search.
  for (int y = static_cast<int>(ink.y); y < static_cast<int>(ink.Bottom()) && solidX < 0; ++y)
    for (int x = static_cast<int>(ink.x); x < static_cast<int>(ink.Right()); ++x)
      if (image.At(x, y) == kRed) {
        solidX = x;
        solidY = y;
        break;
      }
  ASSERT_GE(solidX, 0) << "no pixel in the text's exact colour";
  // A new colour leaves the layout alone, so the pixel found above is still inside the same
  // stroke.
  text.SetColor(kBlue);
  EXPECT_EQ(Draw().At(solidX, solidY), kBlue);

  text.SetText("M <sprite name=\"coins\">");
  text.SetAlignment(TextAlign::Left, TextVerticalAlign::Top);
  image = Draw();
  ink = test::InkBox(image, kBlack, 40);
  EXPECT_NEAR(ink.x, 2.0f, 3.0f);
  int gold = 0;
  // The rows 50 to 109 are the label's own. The text is blue by now, so its strokes cannot be
  // mistaken for the coin's gold.
  for (int y = 50; y < 110; ++y)
    for (int x = 0; x < 200; ++x)
      if (test::Near(image.At(x, y), Color::Rgb(0xFFC21A), 40)) ++gold;
  EXPECT_GT(gold, 10) << "the coin sprite is drawn inline";
}

TEST_F(SceneRendererTest, OnlyChangesMakeTheSceneDirty) {
  int requests = 0;
  scene->SetDirtyListener([&] { ++requests; });
  Node& node = Place(Root(), "Node", {0, 0, 10, 10});
  Image& image = node.AddComponent<Image>(kRed);
  EXPECT_TRUE(scene->IsDirty());
  Draw();
  EXPECT_FALSE(scene->IsDirty());
  EXPECT_EQ(requests, 0) << "dirty from the start: nobody needed telling";

  // Setting a value that is already there must not count as a change, or the scene would be drawn
  // again for nothing.
  image.SetColor(kRed);  // the same colour
  node.SetAnchoredPosition(node.AnchoredPosition());
  EXPECT_FALSE(scene->IsDirty());
  // The first change makes the scene dirty and sends the request; the second finds it dirty
  // already and stays silent.
  image.SetColor(kBlue);
  node.SetAlpha(0.5f);
  EXPECT_TRUE(scene->IsDirty());
  EXPECT_EQ(requests, 1) << "one request until the next drawing";
  Draw();
  node.SetActive(false);
  EXPECT_EQ(requests, 2);
  Draw();
  // A detached tree is not part of the scene; adding it back is a change.
  std::unique_ptr<Node> detached = Root().DetachChild(node);
  // Clears the dirty state left by the detaching, so that the next check sees only the effect of
  // the alpha change.
  Draw();
  detached->SetAlpha(1.0f);
  EXPECT_FALSE(scene->IsDirty());
  Root().AddChild(std::move(detached));
  EXPECT_TRUE(scene->IsDirty());
}

TEST_F(SceneRendererTest, TilesShareCachedPictures) {
  for (int i = 0; i < 20; ++i) {
    // Five columns in steps of 40; the integer division i / 5 gives the row. Tile 7, the red one,
    // lands at (80, 40).
    Node& tile = Place(Root(), "Tile", {static_cast<float>(i % 5) * 40, static_cast<float>(i / 5) * 40, 36, 36});
    tile.AddComponent<Image>(i == 7 ? kRed : kWhite, ImageShape::RoundedRectangle, 6.0f);
  }
  Draw();
  // Nineteen white tiles share one picture and the red one needs its own; the second drawing must
  // add none.
  EXPECT_EQ(sceneRenderer->Shapes().MadeCount(), 2u) << "one picture per size and colour";
  Draw();
  EXPECT_EQ(sceneRenderer->Shapes().MadeCount(), 2u);
  // Sharing pictures does not merge draws: each of the 20 tiles still counts as one.
  EXPECT_EQ(sceneRenderer->LastDrawCount(), 20u);
}

}  // namespace
}  // namespace cw

namespace cw {
namespace {

// On a window the canvas is scaled: pictures and composed texts are made for the window's pixels
// and must land where the canvas says, inside and outside of render targets.
TEST(SceneRendererWindowTest, AScaledWindowShowsTheCanvasInPlace) {
  // SDL reads this variable when its video part starts, so it has to be set before the window is
  // created.
  SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
  std::string error;
  auto renderer = Renderer::CreateWindowed("Crosswise test", 540, 960, &error);
  if (!renderer) GTEST_SKIP() << "no window on this machine: " << error;
  const float s = renderer->OutputScale();
  // At a scale of 1, canvas and window pixels would coincide and the checks below would prove
  // nothing.
  ASSERT_LT(s, 0.99f) << "the dummy display is smaller than the canvas";
  auto fonts = std::make_unique<FontLibrary>(*renderer);
  // Uses the same scale as the window, so that glyphs are made at the size they are shown.
  fonts->SetRasterScale(s);
  auto sceneRenderer = std::make_unique<SceneRenderer>(*renderer, *fonts);
  FrameScheduler scheduler;
  TweenManager tweens;
  auto scene = std::make_unique<Scene>(tweens, scheduler);
  scene->SetBackground(Color::Black());
  Node& tile = scene->Root().CreateChild("Tile");
  tile.SetPivot({0, 0});
  tile.SetRect({100, 100, 200, 100});
  tile.AddComponent<Image>(Color::White(), ImageShape::RoundedRectangle, 16.0f);
  Node& label = scene->Root().CreateChild("Label");
  label.SetPivot({0, 0});
  label.SetRect({100, 400, 340, 120});
  TextStyle style;
  style.face = "Bold";
  style.fontSize = 80;
  style.align = TextAlign::Center;
  style.verticalAlign = TextVerticalAlign::Middle;
  label.AddComponent<Text>("WWW", style, Color::Rgb(0xFFC93C));

  sceneRenderer->Draw(*scene);
  const PixelImage frame = renderer->ReadPixels();
  RectF tileInk;
  // Stops at canvas row 300, between the tile's end at 200 and the label's start at 400, so no
  // text gets into the tile's box.
  for (int y = 0; y < static_cast<int>(300 * s); ++y)
    for (int x = 0; x < frame.Width(); ++x)
      if (!test::Near(frame.At(x, y), Color::Black(), 40)) tileInk = tileInk.Union({float(x), float(y), 1, 1});
  EXPECT_NEAR(tileInk.x, 100 * s, 2.0f);
  EXPECT_NEAR(tileInk.y, 100 * s, 2.0f);
  EXPECT_NEAR(tileInk.w, 200 * s, 2.0f);
  EXPECT_NEAR(tileInk.h, 100 * s, 2.0f);
  // The text, centred in its box, keeps the canvas proportions.
  RectF textInk;
  // Covers only the label's rows. Its box is centred at 100 + 340 / 2 = 270 and 400 + 120 / 2 =
  // 460 on the canvas, and both are scaled for the checks.
  for (int y = static_cast<int>(400 * s); y < static_cast<int>(520 * s); ++y)
    for (int x = 0; x < frame.Width(); ++x)
      if (!test::Near(frame.At(x, y), Color::Black(), 40)) textInk = textInk.Union({float(x), float(y), 1, 1});
  EXPECT_NEAR(textInk.Center().x, 270 * s, 4.0f);
  EXPECT_NEAR(textInk.Center().y, 460 * s, 6.0f);
  EXPECT_GT(textInk.w, 150 * s);
  // Each object goes before the ones it was built on: the scene, then its renderer, then the
  // fonts, while the window renderer lives on to the end of the test.
  scene.reset();
  sceneRenderer.reset();
  fonts.reset();
}

}  // namespace
}  // namespace cw
