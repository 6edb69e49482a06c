/*
 * Tests one board cell: its letters, lock, word indexes, events and JSON record. OnTileSelected
 * and OnTileDataChanged are static and shared by the tiles, while the other events belong to a
 * single tile. ResetEvents(true) connects the two sides: the tile joins the selection broadcast
 * and takes over the data-changed subscribers present at that moment. The order of Subscribe and
 * ResetEvents therefore decides who gets called.
 */
#include "model/Tile.h"

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

namespace cw {
namespace {

class TileTest : public ::testing::Test {
 protected:
  // The static events outlive a test, and their handlers capture its local variables, so they are
  // cleared both before and after.
  void SetUp() override { Tile::ResetClassEvents(); }
  void TearDown() override { Tile::ResetClassEvents(); }
};

TEST_F(TileTest, IdentityAndText) {
  Tile tile(3, 2);
  // The ID is the column times 1000 plus the row: 2 * 1000 + 3.
  EXPECT_EQ(tile.ID(), 2003);
  tile.SetWord(WordDirection::Across, 4);
  tile.StoreCorrectLetter("Q");
  tile.SetIsActivated(true);
  EXPECT_EQ(tile.ToString(),
            "Id: 2003, Row: 3, Column: 2, AcrossIndex: 4, DowIndex: -1, CorrectLetter: Q, IsActivated: True, "
            "IsSpecial: False");
}

TEST_F(TileTest, EmptinessAndCorrectness) {
  struct Case {
    bool activated;
    const char* correct;
    const char* input;
    bool empty;
    bool isCorrect;
  };
  // Only an activated cell can be empty. Correct means that input and solution are the same
  // string, so a block cell, with both blank, counts as correct.
  for (const Case& c : {
           Case{false, "", "", false, true},     // block cell
           Case{true, "A", "", true, false},     // nothing typed yet
           Case{true, "A", "A", false, true},
           Case{true, "A", "a", false, false},   // letter case matters
           Case{true, "A", "B", false, false},
           Case{false, "", "X", false, false},   // a block cell with stray input
       }) {
    Tile tile(0, 0);
    tile.SetIsActivated(c.activated);
    tile.StoreCorrectLetter(c.correct);
    tile.SetLetterInput(c.input);
    EXPECT_EQ(tile.IsEmpty(), c.empty) << c.activated << " '" << c.correct << "' '" << c.input << "'";
    EXPECT_EQ(tile.IsCorrect(), c.isCorrect) << c.activated << " '" << c.correct << "' '" << c.input << "'";
  }
}

TEST_F(TileTest, LockedTileIgnoresInputWithoutAnEvent) {
  Tile tile(0, 0);
  tile.SetIsActivated(true);
  tile.StoreCorrectLetter("C");
  tile.SetLetterInput("X");
  int changes = 0;
  tile.OnLetterInputChanged.Subscribe(&changes, [&] { ++changes; });
  tile.SetIsEditable(false);
  tile.SetLetterInput("Y");
  // StoreCorrectLetter sets the solution, while this call types that solution into the cell. It is
  // input like any other, so the lock stops it.
  tile.SetCorrectLetter();
  EXPECT_EQ(tile.LetterInput(), "X");
  EXPECT_EQ(changes, 0);

  tile.SetIsEditable(true);
  tile.SetCorrectLetter();
  EXPECT_EQ(tile.LetterInput(), "C");
  EXPECT_EQ(changes, 1);
}

TEST_F(TileTest, WordIndexPerDirection) {
  Tile tile(1, 1);
  EXPECT_FALSE(tile.HasWord(WordDirection::Across));
  EXPECT_FALSE(tile.HasWord(WordDirection::Down));
  // An index of -1 means no word. For Unknown the index is 0, so HasWord answers true although
  // nothing was set.
  EXPECT_TRUE(tile.HasWord(WordDirection::Unknown));
  EXPECT_EQ(tile.GetWordIndex(WordDirection::Unknown), 0);
  tile.SetWord(WordDirection::Down, 7);
  tile.SetWord(WordDirection::Unknown, 9);  // ignored
  EXPECT_EQ(tile.GetWordIndex(WordDirection::Down), 7);
  EXPECT_EQ(tile.GetWordIndex(WordDirection::Across), -1);
  EXPECT_TRUE(tile.HasWord(WordDirection::Down));
}

TEST_F(TileTest, SelectionBroadcastLeavesExactlyOneSelectedAndNotifiesAll) {
  std::vector<std::unique_ptr<Tile>> tiles;
  std::vector<int> notified(4, 0);
  for (int i = 0; i < 4; ++i) {
    tiles.push_back(std::make_unique<Tile>(0, i));
    // The reset comes before the subscription because it can drop handlers that are already
    // attached, as the letter handler in a later test shows.
    tiles.back()->ResetEvents(true);
    tiles.back()->OnSelectionStateChanged.Subscribe(&notified[i], [&notified, i] { ++notified[i]; });
  }
  // Sets the flag without raising an event. Otherwise this tile's counter would stand at 2 after
  // the broadcast below.
  tiles[0]->ForceSelectedState(true);
  tiles[2]->SetIsSelected(true);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(tiles[i]->IsSelected(), i == 2) << i;
  EXPECT_EQ(notified, (std::vector<int>{1, 1, 1, 1}));

  // Out of the broadcast: keeps its state and hears nothing.
  tiles[0]->ForceSelectedState(true);
  tiles[0]->ResetEvents(false);
  tiles[1]->SetIsSelected(true);
  EXPECT_TRUE(tiles[0]->IsSelected());
  EXPECT_TRUE(tiles[1]->IsSelected());
  EXPECT_FALSE(tiles[2]->IsSelected());

  // Deselecting stores and tells only that tile.
  std::vector<int> before = notified;
  tiles[1]->SetIsSelected(false);
  EXPECT_FALSE(tiles[1]->IsSelected());
  before[1] += 1;
  EXPECT_EQ(notified, before);
}

TEST_F(TileTest, DestroyedTileLeavesTheBroadcast) {
  auto kept = std::make_unique<Tile>(0, 0);
  kept->ResetEvents(true);
  {
    // The destructor at the end of this block has to remove the tile from the static event, which
    // the count then shows.
    Tile gone(0, 1);
    gone.ResetEvents(true);
    EXPECT_EQ(Tile::OnTileSelected.Count(), 2u);
  }
  EXPECT_EQ(Tile::OnTileSelected.Count(), 1u);
  kept->SetIsSelected(true);  // would call into the destroyed tile otherwise
  EXPECT_TRUE(kept->IsSelected());
}

TEST_F(TileTest, ResetEventsTakesTheCurrentDataChangedSubscribers) {
  int saves = 0;
  int viewCalls = 0;
  int lateCalls = 0;
  Tile::OnTileDataChanged.Subscribe(&saves, [&] { ++saves; });
  Tile tile(0, 0);
  tile.OnLetterInputChanged.Subscribe(&viewCalls, [&] { ++viewCalls; });
  tile.OnSpecialStateChanged.Subscribe(&viewCalls, [&] { ++viewCalls; });
  tile.ResetEvents(true);
  Tile::OnTileDataChanged.Subscribe(&lateCalls, [&] { ++lateCalls; });  // after the reset: not copied

  tile.SetLetterInput("A");
  tile.SetNumber("1");
  tile.SetIsActivated(true);
  tile.SetIsEditable(false);
  tile.SetSortingOrder(3);
  tile.SetIsSelected(true);   // through the broadcast
  tile.SetIsSelected(false);
  // One save for each of the seven setter calls above, including both the selection and the
  // deselection.
  EXPECT_EQ(saves, 7);
  EXPECT_EQ(lateCalls, 0);
  EXPECT_EQ(viewCalls, 0);  // the view's letter handler is gone

  tile.SetIsSpecial(true);  // the special event keeps its own subscribers and never saves
  EXPECT_EQ(viewCalls, 1);
  EXPECT_EQ(saves, 7);
}

TEST_F(TileTest, JsonFormAndBadValues) {
  Tile tile(4, 9);
  tile.SetIsActivated(true);
  tile.StoreCorrectLetter("\xC3\x89");  // É
  tile.SetLetterInput("E");
  tile.SetNumber("12");
  tile.SetIsSpecial(true);
  tile.SetIsEditable(false);
  tile.ForceSelectedState(true);
  tile.SetWord(WordDirection::Across, 3);
  tile.SetWord(WordDirection::Down, 5);
  nlohmann::json json = tile.Record().ToJson();
  // The JSON library sorts object keys, so this order does not depend on how the record writes
  // them. It also leaves É as plain UTF-8.
  EXPECT_EQ(json.dump(),
            std::string(R"({"aI":3,"act":true,"c":9,"cor":"É","dI":5,"ed":false,"inp":"E","num":"12","r":4,"sel":true,")") +
                std::string(TileRecord::kSpecialKey) + R"(":true})");

  Tile back(TileRecord::FromJson(json));  // a locked tile's letter is read back too
  EXPECT_EQ(back.Record(), tile.Record());
  EXPECT_EQ(back.LetterInput(), "E");

  // A null input counts as absent. The missing fields take their defaults: the tile is editable
  // and has no word in either direction.
  Tile defaults(TileRecord::FromJson(nlohmann::json::parse(R"({"r":1,"c":2,"inp":null})")));
  EXPECT_EQ(defaults.ID(), 2001);
  EXPECT_TRUE(defaults.IsEditable());
  EXPECT_EQ(defaults.GetWordIndex(WordDirection::Across), -1);

  // Numbers are not accepted as flags or text, and 3000000000 is refused because it does not fit a
  // 32-bit int.
  for (const char* bad : {R"({"r":"1"})", R"({"act":1})", R"({"inp":5})", R"({"aI":3000000000})", R"([1])"})
    EXPECT_THROW((void)TileRecord::FromJson(nlohmann::json::parse(bad)), std::runtime_error) << bad;
}

}  // namespace
}  // namespace cw
