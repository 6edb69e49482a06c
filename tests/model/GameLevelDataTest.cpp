/*
 * Follows a crossword game from a level's words to a built board, through typing, selecting and
 * counting found words, and on to its stored JSON form and back. The fixture encrypts and decrypts
 * a level, makes a game that shares its words, and builds one tile per cell, so a cell's index is
 * row times width plus column. Saving has two writers and two readers, one pair working on text
 * and one on library JSON values, and the later tests hold each pair to the same result. Damaged
 * input must either be refused with std::runtime_error or have its bad indices dropped.
 */
#include "model/GameLevelData.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <random>

#include "support/TestSupport.h"

namespace cw {
namespace {

// The clue is built from w->word, not from answer, because answer has been moved from by then. The
// word's cells are not filled here; MakeLevel gets that done.
std::shared_ptr<Word> MakeWord(WordDirection d, std::string answer, int n, int x, int y, bool special = false) {
  auto w = std::make_shared<Word>();
  w->direction = d;
  w->word = std::move(answer);
  w->clue = "clue of " + w->word;
  w->number = n;
  w->startX = x;
  w->startY = y;
  w->isSpecial = special;
  return w;
}

// A 5 x 4 board:     C A T . .
//                    U . I . .
//                    P E N . .
//                    . . . . .
// TIN is special; PEN comes after it in the list, so their shared N is not special.
class GameLevelDataTest : public ::testing::Test {
 protected:
  // These events belong to the Tile class and not to one tile, so a subscriber left by one test
  // would still be called in the next. Hence the reset on both sides of each test.
  void SetUp() override { Tile::ResetClassEvents(); }
  void TearDown() override { Tile::ResetClassEvents(); }

  // The words and sizes must be set before Encrypt, since the encrypted form is made from the
  // level as it stands then.
  LevelData MakeLevel(std::vector<std::shared_ptr<Word>> words, int w = 5, int h = 4) {
    LevelData level;
    level.Id = "2026_12_24_Mini";
    level.C = "2026_12";
    level.W = w;
    level.H = h;
    level.Words = std::move(words);
    level.Encrypt(tool);
    level.Decrypt(tool);  // fills the words' cells as a real level source does
    return level;
  }
  LevelData SmallLevel() {
    return MakeLevel({MakeWord(WordDirection::Across, "CAT", 1, 0, 0), MakeWord(WordDirection::Down, "CUP", 1, 0, 0),
                      MakeWord(WordDirection::Down, "TIN", 2, 2, 0, true), MakeWord(WordDirection::Across, "PEN", 3, 0, 2)});
  }
  // The local level ends with this function. The game stays usable because it holds the same Word
  // objects through shared pointers.
  std::unique_ptr<GameLevelData> SmallGame() {
    LevelData level = SmallLevel();
    auto game = std::make_unique<GameLevelData>(level);
    game->BuildTiles();
    for (auto& t : game->Tiles) t->ResetEvents(true);
    return game;
  }
  // x is the column and y the row. The result of GetTile is used unchecked, so the cell must be on
  // the board.
  static void Type(GameLevelData& game, int x, int y, const char* letter) { game.GetTile(x, y)->SetLetterInput(letter); }
  // Gives each cell one byte of the text, so only ASCII letters work here. The text should be as
  // long as the word's cells: substr throws once the index passes the end of the text.
  static void TypeWord(GameLevelData& game, const Word& word, const std::string& text) {
    auto tiles = game.GetWordTiles(word);
    for (std::size_t i = 0; i < tiles.size(); ++i) tiles[i]->SetLetterInput(text.substr(i, 1));
  }

  // One tool serves both directions: the round trip test also uses it to decrypt a game read back
  // from JSON, which works only with the keys that encrypted the level.
  OrbynUtility_Encryption tool{test::BuildKeys()};
};

TEST_F(GameLevelDataTest, NewGameSharesTheLevelsWords) {
  LevelData level = SmallLevel();
  level.isTutorial = true;
  GameLevelData game(level);
  EXPECT_EQ(game.Id, level.Id);
  EXPECT_EQ(game.G, level.G);
  EXPECT_TRUE(game.isTutorial);
  ASSERT_EQ(game.Words.size(), 4u);
  // Compares addresses, not contents: the game points at the level's own Word objects, so a change
  // made through one is seen through the other.
  EXPECT_EQ(game.Words[0].get(), level.Words[0].get());
  EXPECT_TRUE(game.Tiles.empty());
  EXPECT_EQ(game.ST, -1);
  EXPECT_EQ(game.D, WordDirection::Across);
}

TEST_F(GameLevelDataTest, BuildingTheTiles) {
  auto game = SmallGame();
  // 5 x 4 cells give 20 tiles, including those that no word covers; such tiles exist but stay
  // inactive, with an empty correct letter.
  ASSERT_EQ(game->Tiles.size(), 20u);
  // Row-major: column 2, row 3 of a 5-wide level is index 17.
  EXPECT_EQ(game->GetTile(2, 3), game->Tiles[17].get());
  EXPECT_EQ(game->Tiles[17]->Row(), 3);
  EXPECT_EQ(game->Tiles[17]->Column(), 2);

  const Tile& c = *game->GetTile(0, 0);
  EXPECT_TRUE(c.IsActivated());
  EXPECT_EQ(c.CorrectLetter(), "C");
  EXPECT_EQ(c.Number(), "1");
  // A tile refers to its words by position in the list, one index per direction. The C belongs to
  // CAT (0) and CUP (1).
  EXPECT_EQ(c.GetWordIndex(WordDirection::Across), 0);
  EXPECT_EQ(c.GetWordIndex(WordDirection::Down), 1);
  EXPECT_EQ(game->GetTile(1, 0)->Number(), "");
  EXPECT_EQ(game->GetTile(2, 0)->Number(), "2");  // the last number written wins
  EXPECT_TRUE(game->GetTile(2, 0)->IsSpecial());  // CAT, then special TIN
  EXPECT_TRUE(game->GetTile(2, 1)->IsSpecial());
  EXPECT_FALSE(game->GetTile(2, 2)->IsSpecial());  // TIN, then plain PEN
  EXPECT_FALSE(game->GetTile(1, 1)->IsActivated());
  EXPECT_EQ(game->GetTile(1, 1)->CorrectLetter(), "");
  // Four words of three letters make 12 cells, less the four corners C, T, P and N that two words
  // share: 8 active tiles.
  EXPECT_EQ(GameLevelDataHelper::GetTilesCount(*game), 8);
  EXPECT_TRUE(game->HasEmptyTile());

  // A resumed game keeps its tiles; the words are written onto them again.
  Tile* before = game->Tiles[0].get();
  game->GetTile(0, 0)->SetLetterInput("X");
  game->BuildTiles();
  // A second build must neither add tiles nor replace them, or pointers held elsewhere would
  // dangle and the typed X would be lost.
  EXPECT_EQ(game->Tiles.size(), 20u);
  EXPECT_EQ(game->Tiles[0].get(), before);
  EXPECT_EQ(game->Tiles[0]->LetterInput(), "X");

  // A completed level shown again has every letter filled in.
  LevelData level = SmallLevel();
  GameLevelData done(level);
  done.BuildTiles(true);
  EXPECT_TRUE(done.IsCompleted());
  EXPECT_EQ(done.EmptyTilesCount(), 0);
  EXPECT_EQ(done.GetTile(1, 2)->LetterInput(), "E");
}

TEST_F(GameLevelDataTest, ABuildRaisesTheTileEvents) {
  LevelData level = SmallLevel();
  GameLevelData game(level);
  // The two halves of a build are called apart so that the handlers can be attached once the tiles
  // exist but before the words are written onto them.
  game.CreateTiles();
  int special = 0, number = 0;
  game.GetTile(2, 0)->OnSpecialStateChanged.Subscribe(&special, [&] { ++special; });
  game.GetTile(2, 0)->OnNumberChanged.Subscribe(&number, [&] { ++number; });
  game.ApplyWordsToTiles();
  EXPECT_EQ(special, 2);  // CAT and TIN
  // Only TIN starts in this cell. CAT passes through it without writing a number.
  EXPECT_EQ(number, 1);
}

TEST_F(GameLevelDataTest, CompletionCountsFilledCellsNotCorrectOnes) {
  // Four across answers of five letters: 20 playable cells.
  LevelData level = MakeLevel({MakeWord(WordDirection::Across, "ABCDE", 1, 0, 0), MakeWord(WordDirection::Across, "FGHIJ", 2, 0, 1),
                               MakeWord(WordDirection::Across, "KLMNO", 3, 0, 2), MakeWord(WordDirection::Across, "PQRST", 4, 0, 3)});
  GameLevelData game(level);
  // With no tiles there is nothing left unfilled or wrong, so IsCompleted is true while Completion
  // is 0. Until the board is built, IsCompleted alone does not tell that a game was finished.
  EXPECT_TRUE(game.IsCompleted());  // no tiles yet
  EXPECT_EQ(game.Completion(), 0.0f);
  game.BuildTiles();
  TypeWord(game, *game.Words[0], "ABCDE");
  TypeWord(game, *game.Words[1], "FGHIJ");
  TypeWord(game, *game.Words[2], "KLMNX");  // one wrong letter
  EXPECT_EQ(game.EmptyTilesCount(), 5);
  // 15 of 20 cells are filled, giving 0.75, and the wrong X counts as filled. Only 14 letters are
  // correct, and the third word does not count among the correct ones.
  EXPECT_FLOAT_EQ(game.Completion(), 0.75f);
  EXPECT_EQ(GameLevelDataHelper::GetCorrectTilesCount(game), 14);
  EXPECT_EQ(game.CountOfCorrectWords(), 2);

  TypeWord(game, *game.Words[3], "PQRST");
  EXPECT_FALSE(game.HasEmptyTile());
  EXPECT_FALSE(game.IsCompleted());  // full, one wrong letter
  // Column 4 of row 2 holds the wrong X. Typing over it completes the game without any other call.
  Type(game, 4, 2, "O");
  EXPECT_TRUE(game.IsCompleted());
  EXPECT_FLOAT_EQ(game.Completion(), 1.0f);
}

TEST_F(GameLevelDataTest, IncorrectWordNeedsEveryCellFilled) {
  // IsWordIncorrect is not the opposite of CheckWordCorrect, as both are false while a cell is
  // empty. C, X and a gap is not yet incorrect; C, X, T is; C, A, T is correct.
  auto game = SmallGame();
  const Word& cat = *game->Words[0];
  Type(*game, 0, 0, "C");
  Type(*game, 1, 0, "X");
  EXPECT_FALSE(GameLevelDataHelper::IsWordIncorrect(*game, cat));  // T still empty
  Type(*game, 2, 0, "T");
  EXPECT_TRUE(GameLevelDataHelper::IsWordIncorrect(*game, cat));
  EXPECT_FALSE(game->CheckWordCorrect(cat));
  Type(*game, 1, 0, "A");
  EXPECT_FALSE(GameLevelDataHelper::IsWordIncorrect(*game, cat));
  EXPECT_TRUE(game->CheckWordCorrect(cat));
  EXPECT_TRUE(game->CheckWordCorrect(game->GetTile(1, 0), WordDirection::Across));
}

// AddFoundedWords returns how many words were newly found by this call, not the total, so calling
// it again on an unchanged board gives 0.
TEST_F(GameLevelDataTest, FoundWordsAreCountedOnce) {
  auto game = SmallGame();
  EXPECT_EQ(game->AddFoundedWords(), 0);
  TypeWord(*game, *game->Words[0], "CAT");
  EXPECT_EQ(game->AddFoundedWords(), 1);
  EXPECT_EQ(game->AddFoundedWords(), 0);
  EXPECT_EQ(game->AddFoundedWords(), 0);
  TypeWord(*game, *game->Words[3], "PEN");
  EXPECT_EQ(game->AddFoundedWords(), 1);
  EXPECT_EQ(game->FW, (std::vector<std::string>{"CAT", "PEN"}));

  // Answers are the identity: a second word with the same answer counts as found already.
  LevelData level = MakeLevel({MakeWord(WordDirection::Across, "AB", 1, 0, 0), MakeWord(WordDirection::Across, "AB", 2, 0, 1)}, 2, 2);
  GameLevelData twins(level);
  // Both rows are filled in correctly here, yet only one is added because the two answers are
  // equal.
  twins.BuildTiles(true);
  EXPECT_EQ(twins.AddFoundedWords(), 1);
}

TEST_F(GameLevelDataTest, SelectingATileAndItsWord) {
  auto game = SmallGame();
  // Marks a tile behind the game's back. SetSelectedTile must clear such a leftover too, which the
  // count of selected tiles below proves.
  game->GetTile(0, 2)->ForceSelectedState(true);
  game->SetSelectedTile(*game->GetTile(1, 0));
  EXPECT_EQ(game->ST, 1);
  EXPECT_EQ(game->SelectedTile(), game->GetTile(1, 0));
  // The direction is still Across, so the A at index 1 selects the cells of CAT: 0, 1 and 2.
  EXPECT_EQ(game->SW, (std::vector<std::int32_t>{0, 1, 2}));
  int selected = 0;
  for (auto& t : game->Tiles) selected += t->IsSelected() ? 1 : 0;
  EXPECT_EQ(selected, 1);

  // Changing the direction works out the selected word anew for the same tile. Without a word that
  // way the old cells must go, not stay highlighted.
  game->SetDirection(WordDirection::Down);  // A has no Down word
  EXPECT_TRUE(game->SW.empty());
  game->SetDirection(WordDirection::Across);
  game->SetSelectedTile(*game->GetTile(2, 1));  // I: only a Down word
  EXPECT_TRUE(game->SW.empty());
  game->SetDirection(WordDirection::Down);
  // A Down word steps by the board's width: from index 2 to 7 and 12 on a board 5 wide.
  EXPECT_EQ(game->SW, (std::vector<std::int32_t>{2, 7, 12}));
  ASSERT_EQ(game->SelectedWordTiles().size(), 3u);
  EXPECT_EQ(game->SelectedWordTiles()[2], game->GetTile(2, 2));
}

TEST_F(GameLevelDataTest, SelectionWithoutAValidTileIsHarmless) {
  auto game = SmallGame();
  test::LogCapture logs;
  // Left over from an earlier selection. With no tile selected, SetSelectedWord has to empty the
  // list, not keep it.
  game->SW = {1, 2};
  game->ST = -1;
  game->SetSelectedWord();
  EXPECT_TRUE(game->SW.empty());
  game->ST = 999;  // as a damaged saved game could hold
  EXPECT_EQ(game->SelectedTile(), nullptr);
  game->SetDirection(WordDirection::Down);
  EXPECT_TRUE(game->SW.empty());
  // 500 and -4 are outside the 20 tiles and are skipped, while the usable index 3 still yields its
  // tile.
  game->SW = {3, 500, -4};
  EXPECT_EQ(game->SelectedWordTiles(), (std::vector<Tile*>{game->Tiles[3].get()}));

  Tile stranger(9, 9);
  // A tile that is not part of this board clears the selection; the 999 set earlier does not
  // survive.
  game->SetSelectedTile(stranger);
  EXPECT_EQ(game->ST, -1);
  EXPECT_EQ(logs.Count(LogSeverity::Warning), 3u);
}

TEST_F(GameLevelDataTest, LookupsOutsideTheBoardFindNothing) {
  auto game = SmallGame();
  EXPECT_EQ(game->GetTile(-1, 0), nullptr);
  // Column and row have to be checked separately. Column 5 of row 0 would work out as index 5,
  // which exists but is the first tile of the next row.
  EXPECT_EQ(game->GetTile(5, 0), nullptr);
  EXPECT_EQ(game->GetTile(0, 4), nullptr);

  test::LogCapture logs;
  // A missing word is reported as an empty optional, which a caller must test before using the
  // tiles. Here the tile is null, which is logged as an error.
  EXPECT_FALSE(game->GetWordTiles(nullptr, WordDirection::Across).has_value());
  EXPECT_TRUE(logs.Contains("GameLevelData.GetWordTiles selectedTile is NULL!"));
  EXPECT_EQ(logs.records.back().severity, LogSeverity::Error);

  Tile* lonely = game->GetTile(1, 0);  // A: no Down word
  EXPECT_EQ(game->GetWord(*lonely, WordDirection::Down), nullptr);
  EXPECT_FALSE(game->CheckWordCorrect(lonely, WordDirection::Down));
  EXPECT_TRUE(logs.Contains("GameLevelData.GetWordTiles wordIndex is -1.\nLevelDetails - Id: 2026_12_24_Mini, Category: "
                            "2026_12, Width: 5, Height: 4, IsTutorial: False\nTileDetails - Id: 1000, Row: 0, Column: 1"));
  lonely->SetWord(WordDirection::Down, 4);  // one past the words
  EXPECT_EQ(game->GetWord(*lonely, WordDirection::Down), nullptr);
  EXPECT_FALSE(game->GetWordTiles(lonely, WordDirection::Down).has_value());
  // With an unknown direction the tile's Across word is found, although its Down index is now out
  // of range.
  EXPECT_EQ(game->GetWord(*lonely, WordDirection::Unknown), game->Words[0].get());

  // A word reaching past the edge: its cells outside are skipped and logged, it is never correct.
  LevelData level = MakeLevel({MakeWord(WordDirection::Across, "LONGER", 1, 0, 0)}, 3, 1);
  // LONGER has six letters and the board three cells. All three are filled in correctly, but the
  // word cannot be correct with half its cells missing.
  GameLevelData narrow(level);
  narrow.BuildTiles(true);
  EXPECT_EQ(GameLevelDataHelper::GetTilesCount(narrow), 3);
  EXPECT_EQ(narrow.GetWordTiles(*narrow.Words[0]).size(), 3u);
  EXPECT_FALSE(narrow.CheckWordCorrect(*narrow.Words[0]));
  EXPECT_TRUE(logs.Contains("is not on the board"));
}

// The three times all differ, so a date taken from the wrong one would show. The same game gives
// its calendar date first and its start date once the flag is set.
TEST_F(GameLevelDataTest, DateOfPackAndDailyLevels) {
  GameLevelData game;
  game.StT = 1'700'000'000;
  game.CalT = 1'766'534'400;  // 2025-12-24
  game.LpT = 1'766'600'000;
  EXPECT_EQ(game.GetDate(), game.CalendarDate());
  EXPECT_EQ(game.CalendarDate().Format("yyyy_MM_dd"), "2025_12_24");
  EXPECT_EQ(game.LastPlayedDate().UnixSeconds(), 1'766'600'000);
  game.P = true;
  EXPECT_EQ(game.GetDate(), game.StartDate());
  EXPECT_EQ(game.StartDate().UnixSeconds(), 1'700'000'000);
}

// Fields get values other than their defaults, so that a key lost in writing or reading shows up
// as a difference.
TEST_F(GameLevelDataTest, PlayedGameRoundTripsThroughJson) {
  auto game = SmallGame();
  game->StT = 1'700'000'000;
  game->CalT = 1'766'534'400;
  game->LpT = 5'000'000'000;  // beyond 32 bits
  game->P = true;
  game->T = 321;
  game->FBU = 1;
  game->S = 2;
  game->R = LevelRating::Positive;
  game->LBFT = 4;
  game->BFC = 1;
  game->HF = 2;
  game->SF = 1;
  game->ACL = 3;
  game->UFWC = 5;
  game->BSeeP = game->BSeeA = game->BShowP = game->O = true;
  game->BLetP = true;  // add letters used, show letter not
  game->isTutorial = true;
  TypeWord(*game, *game->Words[0], "CAT");
  Type(*game, 0, 2, "Q");
  game->GetTile(1, 2)->SetIsEditable(false);
  game->AddFoundedWords();
  // Selecting U while the direction is Across finds no word. The change to Down then fills the
  // list with CUP's cells 0, 5 and 10, which are expected after reading back.
  game->SetSelectedTile(*game->GetTile(0, 1));
  game->SetDirection(WordDirection::Down);

  std::string text = game->ToJsonText();
  nlohmann::json json = nlohmann::json::parse(text);
  // A new stored key changes this count. The title is not in it, being written only when there is
  // one.
  EXPECT_EQ(json.size(), 32u);  // six level keys and the 26 keys of the game
  EXPECT_TRUE(json["BLetP"].get<bool>());
  EXPECT_FALSE(json["BSletP"].get<bool>());
  EXPECT_EQ(json["G"], Base64Encode(game->G));
  EXPECT_EQ(json["Tiles"].size(), 20u);
  EXPECT_FALSE(json.contains("Words"));

  auto back = GameLevelData::FromJsonText(text);
  // Writing the copy again and comparing the texts also covers the fields that are not checked one
  // by one below.
  EXPECT_EQ(back->ToJsonText(), text);
  EXPECT_EQ(back->G, game->G);
  EXPECT_EQ(back->LpT, 5'000'000'000);
  EXPECT_EQ(back->R, LevelRating::Positive);
  EXPECT_EQ(back->D, WordDirection::Down);
  EXPECT_EQ(back->SW, (std::vector<std::int32_t>{0, 5, 10}));
  EXPECT_EQ(back->SelectedTile(), back->GetTile(0, 1));
  EXPECT_EQ(back->FW, (std::vector<std::string>{"CAT"}));
  EXPECT_FALSE(back->GetTile(1, 2)->IsEditable());
  EXPECT_EQ(back->GetTile(0, 2)->LetterInput(), "Q");
  EXPECT_TRUE(back->Words.empty());
  // The words are not in the JSON, so they have to be decrypted before the board is built. The
  // build must then leave typed letters and locked tiles as saved, or the text below would differ.
  back->Decrypt(tool);
  back->BuildTiles();  // the resumed board: saved tiles, words written again
  EXPECT_EQ(back->ToJsonText(), text);
  EXPECT_EQ(back->CountOfCorrectWords(), 1);
}

// A pencilled letter goes under its own tile key, never as the input: a game saved before
// pencilling existed reads as it did, and a pencilled square stays empty for the completion rules.
TEST_F(GameLevelDataTest, PencilMarksAreSavedUnderTheirOwnKey) {
  auto game = SmallGame();
  TypeWord(*game, *game->Words[0], "CAT");
  game->GetTile(0, 2)->SetPencilLetter("P");
  game->GetTile(1, 2)->SetPencilLetter("X");
  game->GetTile(1, 2)->SetLetterInput("E");  // inked over its pencil
  const std::string text = game->ToJsonText();
  EXPECT_EQ(text, game->ToJson().dump());  // the quick writer agrees with the library
  const nlohmann::json json = nlohmann::json::parse(text);
  const auto& tiles = json["Tiles"];
  // Index 10 is row 2 times width 5 plus column 0.
  EXPECT_EQ(tiles[10]["pen"], "P");  // row 2, column 0
  EXPECT_EQ(tiles[10]["inp"], "");
  std::size_t withPencil = 0;
  for (const auto& tile : tiles) withPencil += tile.contains("pen") ? 1u : 0u;
  // One, not two: inking the E removed its pencil letter, and a tile without one is written
  // without the key.
  EXPECT_EQ(withPencil, 1u);

  std::vector<std::unique_ptr<GameLevelData>> readBack;
  readBack.push_back(GameLevelData::FromJsonText(text));
  readBack.push_back(GameLevelData::FromJson(json));
  for (const auto& back : readBack) {
    EXPECT_EQ(back->ToJsonText(), text);
    const Tile& pencilled = *back->GetTile(0, 2);
    EXPECT_EQ(pencilled.PencilLetter(), "P");
    EXPECT_TRUE(pencilled.IsEmpty());
    // IsEmpty asks only about ink, while IsBlank also wants no pencil letter. This tile is
    // therefore empty but not blank.
    EXPECT_FALSE(pencilled.IsBlank());
    EXPECT_FALSE(pencilled.IsCorrect());
    EXPECT_EQ(back->GetTile(1, 2)->LetterInput(), "E");
    EXPECT_EQ(back->GetTile(1, 2)->PencilLetter(), "");
  }
  // Pencilling every remaining square completes nothing.
  for (auto& tile : game->Tiles)
    if (tile->IsEmpty()) tile->SetPencilLetter(tile->CorrectLetter());
  // The pencilled letters are all correct, yet only C, A, T and E are inked: 4 of 8 cells.
  EXPECT_LT(game->Completion(), 1.0f);
  EXPECT_FALSE(game->IsCompleted());

  // A save from before pencilling (no such key) reads and writes back without one; a save that
  // holds both an inked and a pencilled letter keeps the ink, through either reader.
  const std::string old = R"({"Id":"old","C":"animals","W":2,"H":1,"G":"",)"
                          R"("Tiles":[{"r":0,"c":0,"act":true,"cor":"A","inp":"A"},{"r":0,"c":1,"act":true,"cor":"B"}]})";
  auto oldGame = GameLevelData::FromJsonText(old);
  EXPECT_EQ(oldGame->GetTile(0, 0)->LetterInput(), "A");
  EXPECT_TRUE(oldGame->GetTile(1, 0)->IsBlank());
  EXPECT_EQ(oldGame->ToJsonText().find("\"pen\""), std::string::npos);
  std::string both = old;
  // The 9 is the length of the text being replaced, quotes included. Only the first tile has such
  // an entry, so that tile alone gets both letters.
  both.replace(both.find(R"("inp":"A")"), 9, R"("inp":"A","pen":"Z")");
  EXPECT_EQ(GameLevelData::FromJsonText(both)->GetTile(0, 0)->PencilLetter(), "");
  EXPECT_EQ(GameLevelData::FromJson(nlohmann::json::parse(both))->GetTile(0, 0)->PencilLetter(), "");
}

// A crossword opened from a file keeps its own title with the game, through both writers and both
// readers; the game's own crosswords (no title) are saved as before, without the key.
TEST_F(GameLevelDataTest, AFilesTitleIsSavedWithTheGameOnlyWhenThereIsOne) {
  auto game = SmallGame();
  EXPECT_EQ(game->ToJsonText().find("\"Title\""), std::string::npos);
  // The quotes need escaping and the heart takes several bytes, so both writers must treat them
  // alike.
  game->Title = "Heart \xE2\x99\xA5 \"square\"";
  const std::string text = game->ToJsonText();
  EXPECT_EQ(text, game->ToJson().dump());
  EXPECT_EQ(GameLevelData::FromJsonText(text)->Title, game->Title);
  EXPECT_EQ(GameLevelData::FromJson(nlohmann::json::parse(text))->Title, game->Title);
  // The cast picks the constructor that starts a new game from a level, not the copy constructor.
  // The title has to come along as part of the level.
  EXPECT_EQ(GameLevelData(static_cast<const LevelData&>(*game)).Title, game->Title);
}

TEST_F(GameLevelDataTest, MissingKeysTakeTheirDefaults) {
  auto game = GameLevelData::FromJsonText(R"({"Id":"old","C":"animals","W":2,"H":1,"G":"",)"
                                          R"("Tiles":[{"r":0,"c":0,"act":true,"cor":"A"},{"r":0,"c":1}]})");
  EXPECT_TRUE(game->FW.empty());
  EXPECT_EQ(game->ST, -1);
  EXPECT_EQ(game->SelectedTile(), nullptr);
  EXPECT_EQ(game->D, WordDirection::Across);
  EXPECT_EQ(game->R, LevelRating::None);
  EXPECT_EQ(game->CalT, 0);
  EXPECT_FALSE(game->O);
  ASSERT_EQ(game->Tiles.size(), 2u);
  EXPECT_TRUE(game->Tiles[0]->IsEmpty());
  EXPECT_TRUE(game->Tiles[1]->IsEditable());

  // Even an object without any keys is accepted. Absence gives defaults; only a value of the wrong
  // kind or size is refused.
  auto empty = GameLevelData::FromJson(nlohmann::json::object());
  EXPECT_EQ(empty->ST, -1);
  EXPECT_TRUE(empty->Tiles.empty());
  // Null reads as missing.
  EXPECT_TRUE(GameLevelData::FromJsonText(R"({"FW":null,"ST":null})")->FW.empty());
}

TEST_F(GameLevelDataTest, HostileSavedGamesAreRefused) {
  auto valid = SmallGame()->ToJson();
  // Each case changes one key of a game that is otherwise valid, so a refusal can only come from
  // that key.
  auto with = [&](const char* key, nlohmann::json value) {
    nlohmann::json j = valid;
    j[key] = std::move(value);
    return j;
  };
  nlohmann::json badTile = valid;
  badTile["Tiles"][3]["inp"] = 7;
  // Leaves 19 tiles for a 5 x 4 board. A count that does not match the size would put letters in
  // the wrong cells.
  nlohmann::json shortTiles = valid;
  shortTiles["Tiles"].erase(shortTiles["Tiles"].begin());
  struct Case {
    const char* what;
    nlohmann::json json;
  };
  // Every case goes through both readers. 4,000,000,000 is above the signed 32-bit limit of
  // 2,147,483,647, and a width of 2,000,000,000 times height 4 does not fit in 32 bits either, so
  // that product must not wrap round to a plausible size.
  for (const Case& c : {
           Case{"not an object", nlohmann::json::array({1, 2})},
           Case{"W as text", with("W", "5")},
           Case{"negative H", with("H", -4)},
           Case{"T as float", with("T", 1.5)},
           Case{"T beyond 32 bits", with("T", 4'000'000'000LL)},
           Case{"O as number", with("O", 1)},
           Case{"FW as text", with("FW", "CAT")},
           Case{"FW with a number", with("FW", nlohmann::json::array({"CAT", 3}))},
           Case{"SW with text", with("SW", nlohmann::json::array({"1"}))},
           Case{"unknown direction", with("D", 7)},
           Case{"unknown rating", with("R", -1)},
           Case{"G not Base64", with("G", "***")},
           Case{"Tiles as object", with("Tiles", nlohmann::json::object())},
           Case{"tile not an object", with("Tiles", nlohmann::json::array({1}))},
           Case{"bad tile value", badTile},
           Case{"wrong tile count", shortTiles},
           Case{"tiles of a huge grid", with("W", 2'000'000'000)},
       }) {
    EXPECT_THROW((void)GameLevelData::FromJson(c.json), std::runtime_error) << c.what;
    EXPECT_THROW((void)GameLevelData::FromJsonText(c.json.dump()), std::runtime_error) << c.what;
  }
  // These are not valid JSON: cut off, empty, text after the end, a leading zero and a byte that
  // is not UTF-8. The library's own exceptions are not std::runtime_error, so the text reader must
  // not let them through as they are.
  for (const char* text : {"{\"Id\":", "", "{} trailing", "{\"T\":01}", "{\"Id\":\"\xff\"}"})
    EXPECT_THROW((void)GameLevelData::FromJsonText(text), std::runtime_error) << text;
  try {
    (void)GameLevelData::FromJson(with("T", "long"));
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "saved game \"2026_12_24_Mini\": \"T\" is not an integer");
  }
}

// The text form has its own writer and reader; they must agree with the JSON library byte for byte.
TEST_F(GameLevelDataTest, TextFormAgreesWithTheJsonLibrary) {
  auto game = SmallGame();
  // Quotes, backslashes and control characters below 0x20 have to be escaped, while the library
  // writes 0x7f and the slash below as they are.
  game->Id = "quote\" back\\ tab\t ctrl\x01 del\x7f";
  game->C = "caf\xC3\xA9 \xF0\x9F\x98\x80 / \b\f\n\r";
  game->FW = {"", "\xE2\x82\xAC"};
  game->Hid = {"x"};
  game->SW = {0, 1, 2};
  game->ST = 1;
  game->CalT = -86400;
  game->GetTile(0, 0)->SetLetterInput("\xC3\x89");
  game->GetTile(1, 0)->SetNumber("\x1f");
  std::string text = game->ToJsonText();
  // The library keeps object keys sorted, so the quick writer has to put out its keys in that same
  // order.
  EXPECT_EQ(text, game->ToJson().dump());

  // Other spellings of the same game read the same, through the library where needed.
  nlohmann::ordered_json declarationOrder;
  // ordered_json keeps the order of insertion, giving a text whose keys are not sorted. Keys left
  // out of this list take their defaults in both readers.
  for (const char* key : {"Tiles", "Id", "W", "H", "G", "SW", "ST", "C", "FW", "Hid", "CalT"})
    declarationOrder[key] = nlohmann::json::parse(text)[key];
  std::string escaped = text;
  escaped.replace(escaped.find("caf\xC3\xA9"), 5, "caf\\u00e9");
  std::string withExtra = text;
  withExtra.insert(1, "\"Future\":{\"x\":[1,2.5,null]},");
  std::string duplicated = text;
  // Text would be refused for this key if it stood alone. The later number replaces it, so a
  // reader may not fail on the first value.
  duplicated.insert(1, "\"T\":\"ignored, the later value counts\",");
  for (const std::string& variant : {text, nlohmann::json::parse(text).dump(2), declarationOrder.dump(),
                                     escaped, withExtra, duplicated}) {
    auto quick = GameLevelData::FromJsonText(variant);
    auto full = GameLevelData::FromJson(nlohmann::json::parse(variant));
    EXPECT_EQ(quick->ToJsonText(), full->ToJsonText()) << variant.substr(0, 60);
  }
  EXPECT_EQ(GameLevelData::FromJsonText(text)->ToJsonText(), text);

  // A broken letter does not make the game unsavable.
  game->GetTile(2, 0)->SetLetterInput("\xC3");
  std::string repaired = game->ToJsonText();
  EXPECT_EQ(repaired, game->ToJson().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
  EXPECT_EQ(GameLevelData::FromJsonText(repaired)->GetTile(2, 0)->LetterInput(), "\xEF\xBF\xBD");
}

// Damaged saved texts (seeded, so a failure can be replayed): the quick reader and the library
// must agree on every one, and nothing but std::runtime_error may come out.
TEST_F(GameLevelDataTest, DamagedTextsReadAsTheLibraryReadsThem) {
  auto game = SmallGame();
  game->SetSelectedTile(*game->GetTile(0, 0));
  const std::string text = game->ToJsonText();
  constexpr unsigned kSeed = 20261224;
  // The standard fixes the numbers this generator yields, and they are used directly with a
  // remainder instead of a distribution, so a round number names the same damage on every
  // platform.
  std::mt19937 random(kSeed);
  // Mostly characters with a meaning in JSON, plus a control character and broken UTF-8, so that
  // edits hit the grammar more often than random bytes would.
  const std::string alphabet = "{}[]\":,-0123456789.e\\u tfnrl\x01\xC3\xFF";
  test::LogCapture quiet;
  for (int round = 0; round < 3000; ++round) {
    std::string damaged = text;
    int edits = 1 + static_cast<int>(random() % 3);
    for (int e = 0; e < edits; ++e) {
      // The size cannot reach zero: three edits remove at most 12 characters from a much longer
      // text.
      std::size_t at = random() % damaged.size();
      switch (random() % 3) {
        case 0: damaged[at] = alphabet[random() % alphabet.size()]; break;
        case 1: damaged.erase(at, 1 + random() % 4); break;
        default: damaged.insert(at, 1, alphabet[random() % alphabet.size()]);
      }
    }
    std::string quick, full;
    try {
      quick = GameLevelData::FromJsonText(damaged)->ToJsonText();
    } catch (const std::runtime_error&) {
      // Only std::runtime_error is caught, so any other exception from the quick reader fails the
      // test.
      quick = "refused";
    }
    try {
      full = GameLevelData::FromJson(nlohmann::json::parse(damaged))->ToJsonText();
    } catch (const std::exception&) {
      // Caught more widely than above, because here the test calls the library's parser itself and
      // that throws its own types.
      full = "refused";
    }
    ASSERT_EQ(quick, full) << "seed " << kSeed << ", round " << round << ": " << damaged;
  }
}

TEST_F(GameLevelDataTest, OversizedGridIsNotBuilt) {
  // Refused when read, before anything is made for it, in both stored forms.
  for (const auto& [w, h] : {std::pair{100'000, 100'000}, std::pair{22, 3}, std::pair{3, 2'000'000}}) {
    nlohmann::json json = {{"Id", "huge"}, {"W", w}, {"H", h}};
    EXPECT_THROW((void)GameLevelData::FromJson(json), std::runtime_error) << w << " x " << h;
    EXPECT_THROW((void)GameLevelData::FromJsonText(json.dump()), std::runtime_error) << w << " x " << h;
  }
  // 21 x 21 is accepted while 22 x 3 above is not, which pins the limit for the width to the exact
  // value.
  EXPECT_NO_THROW((void)GameLevelData::FromJson(nlohmann::json{{"Id", "full"}, {"W", 21}, {"H", 21}}));

  // A game made some other way is still not built.
  GameLevelData game;
  // Setting the fields directly passes by the readers' check, so the build needs its own. It
  // leaves the board empty and logs instead of throwing.
  game.W = 2'000'000;
  game.H = 2'000'000;
  test::LogCapture logs;
  game.BuildTiles();
  EXPECT_TRUE(game.Tiles.empty());
  EXPECT_TRUE(logs.Contains("refuses a 2000000 x 2000000 grid"));
}

// Starts near the end of the int range are checked against the board before any sum is taken
// (the sanitizer build catches the overflow this once was).
TEST_F(GameLevelDataTest, WordsStartingFarOffTheBoardActivateNothing) {
  // The third letter of CAT would be at INT32_MAX + 1, and COW overflows at its second. Signed
  // overflow is undefined behaviour, so the start must be compared with the board before a
  // letter's offset is added.
  LevelData level = MakeLevel({MakeWord(WordDirection::Across, "CAT", 1, INT32_MAX - 1, 0),
                               MakeWord(WordDirection::Down, "COW", 2, 0, INT32_MAX)},
                              3, 3);
  GameLevelData game(level);
  test::LogCapture logs;
  game.BuildTiles();
  // The tiles are still made. Only the words find no place on them.
  ASSERT_EQ(game.Tiles.size(), 9u);
  EXPECT_EQ(GameLevelDataHelper::GetTilesCount(game), 0);
  EXPECT_TRUE(logs.Contains("cell (2147483646, 0) of the word 1 is not on the board"));
  EXPECT_TRUE(logs.Contains("cell (0, 2147483647) of the word 2 is not on the board"));
}

TEST_F(GameLevelDataTest, SelectionIndicesBeyondTheTilesAreDropped) {
  nlohmann::json json = SmallGame()->ToJson();
  json["ST"] = 20;
  // With 20 tiles the valid indices are 0 to 19, so 20 is the first one too many. The good entries
  // 2 and 7 stay, in their order.
  json["SW"] = nlohmann::json::array({2, 20, -1, 7});
  test::LogCapture logs;
  for (const auto& game : {GameLevelData::FromJson(json), GameLevelData::FromJsonText(json.dump())}) {
    EXPECT_EQ(game->ST, -1);
    EXPECT_EQ(game->SW, (std::vector<std::int32_t>{2, 7}));
  }
  // Six values are dropped over the two reads but only four warnings come, so there is not one
  // warning per value.
  EXPECT_EQ(logs.Count(LogSeverity::Warning), 4u);

  json["Tiles"] = nlohmann::json::array();  // stored before the board was first shown
  // Without tiles even index 0 points at nothing. The empty tile list itself is accepted, unlike a
  // list of the wrong length, since a game may be stored before its board is built.
  json["ST"] = 0;
  auto unbuilt = GameLevelData::FromJson(json);
  EXPECT_EQ(unbuilt->ST, -1);
  EXPECT_TRUE(unbuilt->SW.empty());
}

}  // namespace
}  // namespace cw
