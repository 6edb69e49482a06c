#include "board/TileView.h"

#include <gtest/gtest.h>

#include "board/BoardTestSupport.h"
#include "engine/ui/HitArea.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace cw {
namespace {

using Cell = std::pair<int, int>;

// 1 Across CAT, 1 Down CUP, 2 Down TIN, 3 Across PEN; the A of CAT and the U of CUP lie in one
// word each.
const std::vector<std::string> kCat = {
    "CAT",
    "U.I",
    "PEN",
};

class TileViewTest : public test::BoardFixture {
 protected:
  // The pointer is dereferenced unchecked, so call this only for a cell of a board that has been
  // generated. Block cells have views too.
  TileView& View(int x, int y) { return *board.GetTileView(At(x, y)); }
  Color TileColor(int x, int y) { return View(x, y).Background().GetColor(); }
  void Tap(int x, int y) {
    // The tap position comes from the face's world rectangle, which has to be laid out first or
    // the tap could miss the tile.
    scene.UpdateLayout();
    const PointF p = View(x, y).Face().WorldRect().Center();
    scene.Input().Down(0, p);
    scene.Input().Up(0, p);
  }
};

TEST_F(TileViewTest, ColoursFollowTheSelectionAndTheDirectionOnTheNextFrame) {
  Load(kCat);
  Select(0, 0, WordDirection::Across);
  Step();
  EXPECT_EQ(TileColor(0, 0), look.selectedColor);
  EXPECT_EQ(TileColor(1, 0), look.highlightedColor);
  EXPECT_EQ(TileColor(2, 0), look.highlightedColor);
  // The U lies in CUP, not in the selected CAT, so it has the plain active colour, while the block
  // cell at (1, 1) has its own.
  EXPECT_EQ(TileColor(0, 1), look.activeColor);
  EXPECT_EQ(TileColor(1, 1), look.notActiveColor);
  EXPECT_EQ(View(0, 0).Shadow().GetColor(), look.selectedColor);  // tinted darker by the look

  board.SwitchDirection();
  EXPECT_EQ(TileColor(1, 0), look.highlightedColor);  // not yet: the word is recomputed first
  Step();
  EXPECT_EQ(TileColor(1, 0), look.activeColor);
  EXPECT_EQ(TileColor(0, 1), look.highlightedColor);
  EXPECT_EQ(TileColor(0, 2), look.highlightedColor);
  // The C belongs to both words, so it stays the selected tile whichever direction is on.
  EXPECT_EQ(TileColor(0, 0), look.selectedColor);
}

TEST_F(TileViewTest, SeeWrongColoursOnlyWrongLetters) {
  Load(kCat);
  At(0, 0).SetLetterInput("X");
  At(1, 0).SetLetterInput("A");
  seeWrong.SetValue(true);
  // Turning the setting on reaches the tiles with the next frame. The X stands where a C belongs
  // and the A is right, so just one of them changes colour.
  Step();
  EXPECT_EQ(View(0, 0).LetterText().GetColor(), look.wrongTextColor);
  EXPECT_EQ(View(1, 0).LetterText().GetColor(), look.regularTextColor);
  EXPECT_EQ(View(0, 0).LetterText().GetText(), "X");
  // Typing a letter updates the colour at once, with no frame in between.
  At(0, 0).SetLetterInput("C");
  EXPECT_EQ(View(0, 0).LetterText().GetColor(), look.regularTextColor);
  seeWrong.SetValue(false);
  // Q is wrong here as well, but with the setting off it must look like any other letter.
  At(2, 0).SetLetterInput("Q");
  Step();
  EXPECT_EQ(View(2, 0).LetterText().GetColor(), look.regularTextColor);
}

TEST_F(TileViewTest, MarkerNumberAndCollider) {
  Load(kCat);
  At(2, 0).SetIsEditable(false);
  EXPECT_TRUE(View(2, 0).Marker().GetNode().ActiveSelf());
  EXPECT_FALSE(View(1, 0).Marker().GetNode().ActiveSelf());
  // The C starts both 1 Across and 1 Down and shows a single number. The A starts no word, because
  // the cell below it is a block, so its number stays empty.
  EXPECT_EQ(View(0, 0).NumberText().GetText(), "1");
  EXPECT_EQ(View(2, 0).NumberText().GetText(), "2");
  EXPECT_EQ(View(1, 0).NumberText().GetText(), "");
  EXPECT_TRUE(View(0, 0).Collider().Enabled());
  EXPECT_FALSE(View(1, 1).Collider().Enabled());
}

TEST_F(TileViewTest, SpecialDecorationStaysForTheLevel) {
  levels.level = test::MakeGame(kCat);
  // TIN is special and comes before PEN, so the shared N ends up not special, but keeps its rim.
  for (auto& word : Level().Words)
    if (word->word == "TIN") word->isSpecial = true;
  // Moves PEN to the end and keeps the other words in order. It has to happen before
  // GeneratePuzzle, which is why the level is built by hand here instead of with Load.
  std::stable_partition(Level().Words.begin(), Level().Words.end(),
                        [](const std::shared_ptr<Word>& w) { return w->word != "PEN"; });
  board.GeneratePuzzle(false);
  EXPECT_FALSE(At(2, 2).IsSpecial());
  EXPECT_TRUE(View(2, 2).IsSpecialShown());
  EXPECT_TRUE(View(2, 2).Highlight().GetNode().ActiveSelf());
  // The E lies in PEN only, which is not special, so it never gets the rim.
  EXPECT_FALSE(View(1, 2).Highlight().GetNode().ActiveSelf());

  // The next level starts without it.
  Load(kCat);
  EXPECT_FALSE(View(2, 2).IsSpecialShown());
}

TEST_F(TileViewTest, TapsSelectAndSwitchTheDirection) {
  Load(kCat);
  Select(1, 0, WordDirection::Across);  // the A lies in CAT only
  Tap(2, 1);                            // the I lies in TIN (Down) only
  EXPECT_EQ(Cursor(), Cell(2, 1));
  EXPECT_EQ(Level().D, WordDirection::Down);
  EXPECT_EQ(Level().SelectedWordTiles(), (std::vector<Tile*>{&At(2, 0), &At(2, 1), &At(2, 2)}));
  EXPECT_EQ(clicks, 1);

  Tap(2, 2);  // N has both: the direction stays
  EXPECT_EQ(Level().D, WordDirection::Down);
  Tap(2, 2);  // the selected tile again: Across
  EXPECT_EQ(Level().D, WordDirection::Across);
  EXPECT_EQ(Cursor(), Cell(2, 2));
  // Each of the three taps counts as a click, including the one that only turned the direction.
  EXPECT_EQ(clicks, 3);
}

TEST_F(TileViewTest, TapsOnBlockCellsAndThroughAPopupAreIgnored) {
  Load(kCat);
  Select(0, 0, WordDirection::Across);
  Tap(1, 1);
  EXPECT_EQ(Cursor(), Cell(0, 0));

  Node& popup = scene.Root().CreateChild("Popup");
  popup.Stretch();
  // The image covers the whole screen and takes the tap although it is see-through, so the tile
  // below gets neither a selection nor a click.
  popup.AddComponent<Image>(Color::Rgba(0x00000080));
  Tap(2, 2);
  EXPECT_EQ(Cursor(), Cell(0, 0));
  EXPECT_EQ(clicks, 0);
  scene.Root().DestroyChild(popup);
  Tap(2, 2);
  EXPECT_EQ(Cursor(), Cell(2, 2));
}

TEST_F(TileViewTest, FirstTileWithoutAWordThatWayHighlightsNothingUntilTappedAgain) {
  // The first empty tile, the A, lies in a Down word only.
  Load({"A..", "BCD"});
  // A block follows the A, so no Across word runs through it, yet it is still selected. The B
  // below is therefore active but not highlighted.
  EXPECT_EQ(Cursor(), Cell(0, 0));
  EXPECT_EQ(Level().D, WordDirection::Across);
  EXPECT_TRUE(Level().SW.empty());
  EXPECT_EQ(TileColor(0, 1), look.activeColor);
  // Tapping the tile that is already selected turns the direction to Down, where A and B form a
  // word.
  Tap(0, 0);
  EXPECT_EQ(Level().D, WordDirection::Down);
  Step();
  EXPECT_EQ(TileColor(0, 1), look.highlightedColor);
}

TEST_F(TileViewTest, HiddenViewsLetGoOfTheirTiles) {
  Load(kCat);
  TileView& view = View(0, 0);
  Tile& tile = At(0, 0);
  // The board hides its views instead of deleting them, and the tile belongs to the level, so both
  // references stay usable afterwards.
  board.DestroyBoard();
  EXPECT_FALSE(view.IsVisible());
  EXPECT_FALSE(view.GetNode().ActiveSelf());
  EXPECT_EQ(view.Data(), nullptr);
  tile.SetLetterInput("C");
  EXPECT_EQ(view.LetterText().GetText(), "");
  // No subscriber may remain, or the tile would go on calling a view that has let go of it.
  EXPECT_TRUE(tile.OnLetterInputChanged.Empty());

  // A view whose game went away (another level replaced it) is hidden safely.
  Load(kCat);
  TileView& attached = View(0, 0);
  // Replacing the level while the view is attached takes its tile away. The view must then report
  // null instead of a stale pointer, and DestroyBoard must cope with that.
  levels.level = std::make_shared<GameLevelData>();
  EXPECT_EQ(attached.Data(), nullptr);
  board.DestroyBoard();
  EXPECT_FALSE(attached.IsVisible());
}

TEST_F(TileViewTest, FlipTurnsEdgeOnThenWritesAndTurnsBack) {
  Load(kCat);
  TileView& view = View(0, 0);
  bool midpoint = false;
  view.Flip(0.1, [&] { midpoint = true; });
  // The callback falls between 0.28 and 0.38 seconds, while the face is at its narrowest. By 0.68
  // seconds it is back at full width.
  StepFor(0.28);
  EXPECT_FALSE(midpoint);
  EXPECT_LT(view.Face().LocalScale().x, 0.5f);
  StepFor(0.1);
  EXPECT_TRUE(midpoint);
  StepFor(0.3);
  EXPECT_NEAR(view.Face().LocalScale().x, 1.0f, 1e-4f);
}

TEST_F(TileViewTest, ClosingTheScreenFadesTheTilesAndStopsListening) {
  Load(kCat);
  TileView& view = View(0, 0);
  At(0, 0).SetLetterInput("X");
  view.Activated();
  view.Deactivated();
  EXPECT_EQ(view.Background().GetColor().a, 0);
  EXPECT_EQ(view.Shadow().GetColor().a, 0);
  // The wrong X would change colour now if the closed view still listened to the setting.
  seeWrong.SetValue(true);
  Step();
  EXPECT_EQ(view.LetterText().GetColor(), look.regularTextColor);  // no longer listening

  view.Activated();
  EXPECT_EQ(view.Background().GetColor().a, 255);
  // The setting is still on from before, so it is switched off and on again, with a frame after
  // each step, to give the reopened view a change to react to.
  seeWrong.SetValue(false);
  Step();
  seeWrong.SetValue(true);
  Step();
  EXPECT_EQ(view.LetterText().GetColor(), look.wrongTextColor);
}

// The screen closes over one crossword and opens over the next: every square of the new board is
// drawn, whatever became of the old game and in whatever order the board and the screen come.
TEST_F(TileViewTest, EveryReopenedBoardShowsEveryTileSquare) {
  auto setScreen = [&](bool open) {
    for (TileView* view : views) open ? view->Activated() : view->Deactivated();
  };
  auto faded = [&] {
    int count = 0;
    for (TileView* view : views)
      if (view->IsVisible() && (view->Background().GetColor().a != 255 || view->Shadow().GetColor().a != 255)) ++count;
    return count;
  };
  const std::vector<std::string> kWide = {"CATS", "U.I.", "PEN."};
  struct Case {
    const char* name;
    bool dropOldGame;    // the old game left the store (a solved crossword) before the screen opened
    bool downWhileShut;  // the old board was taken down while the screen was still closed
  };
  for (const Case& c : {Case{"old game kept", false, false}, Case{"old game gone", true, false},
                        Case{"board taken down while closed", false, true}}) {
    SCOPED_TRACE(c.name);
    Load(kCat);
    setScreen(true);
    setScreen(false);
    ASSERT_EQ(faded(), 9);
    if (c.dropOldGame) levels.level = std::make_shared<GameLevelData>();
    if (c.downWhileShut) board.DestroyBoard();
    setScreen(true);
    Load(kWide);
    EXPECT_EQ(faded(), 0);
    setScreen(false);
  }
}

TEST_F(TileViewTest, SortingOrderRaisesTheWholeTile) {
  Load(kCat);
  At(1, 0).SetSortingOrder(11);
  EXPECT_EQ(View(1, 0).Face().SortingOrder(), 11);
  // Order 0 removes the override altogether, so the tile sorts with its parent again.
  At(1, 0).SetSortingOrder(0);
  EXPECT_FALSE(View(1, 0).Face().OverridesSorting());
}

}  // namespace
}  // namespace cw
