// A small screen in the game's look, drawn headless and written to crosswise-demo_screen.png in the
// temp folder: a title, a coin counter, a 5 x 5 board with the selected
// tile in yellow and the rest of its word in light blue, a clue, three rounded buttons (one with
// a coin in its text) and a loading bar. The checks below look for the colours that matter; the
// picture is for people.

#include <gtest/gtest.h>

#include <filesystem>

#include <array>
#include <string>

#include "engine/SceneTestSupport.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"

namespace cw {
namespace {

// Hangs five groups of nodes under Root(), renders once and samples pixels of the result. Fixed
// pieces are placed by rect in the 540 x 960 space; tiles and buttons get no rect of their own,
// because the grid and the button row size and place them when layout runs. The test then finds
// nodes again by path, such as Board/Tile_2_2, and reads their world rects after Draw() to know
// where to sample. Node names and several colour constants are therefore shared between building
// and checking, and a renamed node breaks its lookup.
constexpr Color kBackground = Color::Rgb(0x123A7A);
constexpr Color kPanel = Color::Rgb(0x1B4A94);
constexpr Color kTile = Color::White();
constexpr Color kTileEdge = Color::Rgb(0xB9C8E4);
// The checks compare against these same constants, so a new shade here changes picture and
// expectation together. The Play button uses this pair as well.
constexpr Color kSelected = Color::Rgb(0xFFC93C);
constexpr Color kSelectedEdge = Color::Rgb(0xD99A12);
constexpr Color kHighlighted = Color::Rgb(0x9FD3FF);
constexpr Color kHighlightedEdge = Color::Rgb(0x6FAEE6);
constexpr Color kLetter = Color::Rgb(0x1D2B45);
constexpr Color kBlock = Color::Rgb(0x0F2F66);

// Row by row; '#' is a block cell, ' ' a cell not filled in yet.
constexpr std::array<const char*, 5> kGrid = {"CAROL", "A#I#E", "RINSE", "O#G#K", "LA TS"};

// Fields not passed here keep the TextStyle defaults; a caller that needs more, as BuildClue does
// for minFontSize, changes the returned copy.
TextStyle Style(const char* face, int size, TextAlign align = TextAlign::Center,
                TextVerticalAlign vertical = TextVerticalAlign::Middle) {
  TextStyle style;
  style.face = face;
  style.fontSize = size;
  style.align = align;
  style.verticalAlign = vertical;
  return style;
}

class DemoScreenTest : public test::DrawingFixture {
 protected:
  DemoScreenTest() : DrawingFixture(540, 960) { scene->SetBackground(kBackground); }

  void BuildHeader() {
    Node& title = Place(Root(), "Title", {0, 52, 540, 60});
    title.AddComponent<Text>("Crosswise", Style("Bold", 46), Color::White());
    Node& subtitle = Place(Root(), "Subtitle", {0, 110, 540, 28});
    // A hex escape takes in every hex digit that follows it, so the spaces after \xB7 also keep
    // the D of December out of the escape.
    subtitle.AddComponent<Text>("Daily Mini  \xC2\xB7  December 24", Style("Medium", 20), Color::Rgb(0xBFD6F6));

    Node& coins = Place(Root(), "Coins", {396, 14, 128, 44});
    // A radius of 22 is half the height of 44, which makes the ends full half circles.
    coins.AddComponent<Image>(Color::Rgba(0xFFFFFF26), ImageShape::RoundedRectangle, 22.0f);
    Node& amount = Place(coins, "Amount", {0, 0, 128, 44});
    amount.AddComponent<Text>("250 <sprite name=\"coins\">", Style("Bold", 24), Color::White());
  }

  void BuildBoard() {
    Node& panel = Place(Root(), "Board", {58, 160, 424, 424});
    Image& back = panel.AddComponent<Image>(kPanel, ImageShape::RoundedRectangle, 26.0f);
    back.SetRaycastTarget(false);
    GridLayoutSettings grid;
    // The numbers fill the panel exactly: 5 cells of 72, 4 gaps of 8 and 16 on both sides give 360
    // + 32 + 32 = 424.
    grid.padding = Padding::All(16);
    grid.cellSize = {72, 72};
    grid.spacing = {8, 8};
    grid.constraint = GridConstraint::FixedColumnCount;
    grid.constraintCount = 5;
    panel.AddComponent<GridLayout>(grid);
    int number = 1;
    for (int row = 0; row < 5; ++row) {
      for (int col = 0; col < 5; ++col) {
        // Each row string must hold five characters, since col runs to 4 with no length check.
        const char letter = kGrid[static_cast<std::size_t>(row)][col];
        Node& tile = panel.CreateChild("Tile_" + std::to_string(row) + "_" + std::to_string(col));
        // A block still needs its own node, because the grid places children by order and a
        // missing one would shift all later tiles. The continue leaves it without edge, button,
        // letter or number.
        if (letter == '#') {
          tile.AddComponent<Image>(kBlock, ImageShape::RoundedRectangle, 12.0f);
          continue;
        }
        const bool selected = row == 2 && col == 2;
        const bool highlighted = row == 2 && !selected;
        Image& face = tile.AddComponent<Image>(selected      ? kSelected
                                               : highlighted ? kHighlighted
                                                             : kTile,
                                               ImageShape::RoundedRectangle, 12.0f);
        face.SetDropEdge(4.0f, selected ? kSelectedEdge : highlighted ? kHighlightedEdge : kTileEdge);
        tile.AddComponent<Button>();
        // An unfilled cell is still a full tile with a button; it just gets no text.
        if (letter != ' ') tile.AddComponent<Text>(std::string(1, letter), Style("Bold", 40), kLetter);
        const bool starts = (col == 0 || kGrid[static_cast<std::size_t>(row)][col - 1] == '#') ||
                            (row == 0 || kGrid[static_cast<std::size_t>(row - 1)][col] == '#');
        // A number goes to a cell in the first column that has a letter cell to its right, or in
        // the first row with one below. With kGrid this gives 1, 2 and 3 in the top row at columns
        // 0, 2 and 4, then 4 and 5 at the start of rows 2 and 4. Row 2 is thus 4 across, which the
        // clue text "4a." relies on.
        const bool across = col == 0 && kGrid[static_cast<std::size_t>(row)][1] != '#';
        const bool down = row == 0 && kGrid[1][col] != '#';
        if (starts && (across || down)) {
          Node& label = tile.CreateChild("Number");
          // Anchoring to the tile's upper left corner keeps the label in place whatever size the
          // grid later gives the tile.
          label.SetAnchors({0, 0}, {0, 0});
          label.SetPivot({0, 0});
          label.SetRect({7, 4, 24, 18});
          label.AddComponent<Text>(std::to_string(number++),
                                   Style("Medium", 14, TextAlign::Left, TextVerticalAlign::Top), Color::Rgb(0x5B6B86));
        }
      }
    }
  }

  void BuildClue() {
    Node& bar = Place(Root(), "Clue", {36, 606, 468, 76});
    bar.AddComponent<Image>(Color::Rgb(0x2563C4), ImageShape::RoundedRectangle, 20.0f);
    // The text starts 20 in and is 428 wide, which leaves the same 20 on the right of the 468 wide
    // bar.
    Node& text = Place(bar, "Text", {20, 0, 428, 76});
    TextStyle style = Style("Medium", 24);
    style.minFontSize = 16;
    text.AddComponent<Text>("4a. Wash lightly in clean water", style, Color::White());
  }

  Node& MakeButton(Node& parent, const char* name, const std::string& label, Color face, Color edge, Color ink) {
    Node& node = parent.CreateChild(name);
    Image& image = node.AddComponent<Image>(face, ImageShape::RoundedRectangle, 24.0f);
    image.SetDropEdge(5.0f, edge);
    node.AddComponent<Button>();
    Node& text = node.CreateChild("Label");
    // The button has no size yet at this point; stretching ties the label to whatever rect the row
    // layout assigns.
    text.Stretch(0, 0, 0, 4);
    text.AddComponent<Text>(label, Style("Bold", 24), ink);
    return node;
  }

  void BuildButtons() {
    Node& row = Place(Root(), "Buttons", {24, 714, 492, 70});
    LinearLayoutSettings settings;
    settings.spacing = 14;
    // Both pairs of flags are on so that the row decides width and height, as MakeButton sets
    // neither.
    settings.controlChildWidth = settings.controlChildHeight = true;
    settings.forceExpandWidth = settings.forceExpandHeight = true;
    row.AddComponent<HorizontalLayout>(settings);
    MakeButton(row, "Hint", "Hint 25 <sprite name=\"coins\">", Color::White(), kTileEdge, Color::Rgb(0x1E4FA0));
    MakeButton(row, "Reveal", "Reveal", Color::Rgb(0x3F7FE0), Color::Rgb(0x2A5DB0), Color::White());
    MakeButton(row, "Play", "Play", kSelected, kSelectedEdge, kLetter);
  }

  void BuildLoadingBar() {
    Node& track = Place(Root(), "Loading", {120, 858, 300, 18});
    track.AddComponent<Image>(Color::Rgba(0xFFFFFF30), ImageShape::RoundedRectangle, 9.0f);
    Node& fill = track.CreateChild("Fill");
    fill.Stretch();
    Image& bar = fill.AddComponent<Image>(Color::Rgb(0x7FC8FF), ImageShape::RoundedRectangle, 9.0f);
    bar.SetFillMethod(FillMethod::Horizontal);
    bar.SetFillAmount(0.62f);
    Node& caption = Place(Root(), "LoadingText", {0, 884, 540, 30});
    caption.AddComponent<Text>("Loading today's puzzles\xE2\x80\xA6", Style("Regular", 18), Color::Rgb(0xBFD6F6));
  }
};

TEST_F(DemoScreenTest, DrawsTheHomeScreenInTheGamesLook) {
  BuildHeader();
  BuildBoard();
  BuildClue();
  BuildButtons();
  BuildLoadingBar();
  const PixelImage image = Draw();
  std::string error;
  // Written to the temp folder, as a test writes nowhere else; kept there for a person to look at.
  const std::filesystem::path png = std::filesystem::temp_directory_path() / "crosswise-demo_screen.png";
  ASSERT_TRUE(image.SavePng(png, &error)) << error;

  // The selected tile's middle (no letter ink there at its corner) is yellow, its word light blue.
  Node* selected = Root().Find("Board/Tile_2_2");
  ASSERT_NE(selected, nullptr);
  const RectF s = selected->WorldRect();
  EXPECT_TRUE(test::Near(image.At(static_cast<int>(s.x + 10), static_cast<int>(s.y + s.h - 12)), kSelected, 3));
  const RectF h = Root().Find("Board/Tile_2_0")->WorldRect();
  EXPECT_TRUE(test::Near(image.At(static_cast<int>(h.Right() - 10), static_cast<int>(h.y + 10)), kHighlighted, 3));
  // The drop edge shows under a tile.
  EXPECT_TRUE(test::Near(image.At(static_cast<int>(s.Center().x), static_cast<int>(s.Bottom() + 2)), kSelectedEdge, 3));
  // Letters are dark on their tiles.
  const RectF c = Root().Find("Board/Tile_0_0")->WorldRect();
  EXPECT_GT(test::CountDiffering(image, kTile, c.Inset(14), 60), 40);
  // The coin in the hint button's text is drawn in its gold.
  const RectF hint = Root().Find("Buttons/Hint")->WorldRect();
  int gold = 0;
  for (int y = static_cast<int>(hint.y); y < static_cast<int>(hint.Bottom()); ++y)
    for (int x = static_cast<int>(hint.x); x < static_cast<int>(hint.Right()); ++x)
      if (test::Near(image.At(x, y), Color::Rgb(0xFFC21A), 40)) ++gold;
  EXPECT_GT(gold, 20);
  // The loading bar is filled to 62 %.
  const RectF bar = Root().Find("Loading")->WorldRect();
  EXPECT_TRUE(test::Near(image.At(static_cast<int>(bar.x + bar.w * 0.5f), static_cast<int>(bar.Center().y)),
                         Color::Rgb(0x7FC8FF), 3));
  EXPECT_FALSE(test::Near(image.At(static_cast<int>(bar.x + bar.w * 0.75f), static_cast<int>(bar.Center().y)),
                          Color::Rgb(0x7FC8FF), 30));
  // Its end is round: the corner beyond the fill's end is the track, not the fill.
  EXPECT_FALSE(test::Near(image.At(static_cast<int>(bar.x + bar.w * 0.62f) - 1, static_cast<int>(bar.y) + 1),
                          Color::Rgb(0x7FC8FF), 30));
}

}  // namespace
}  // namespace cw
