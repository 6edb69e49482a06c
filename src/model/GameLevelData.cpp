/*
 * Carries a crossword in play: it builds the board from the words, follows the selection, checks
 * letters and converts the whole game to and from JSON. Tiles lie row by row, and each tile holds
 * the indexes of its words in Words, so W, H, Words and Tiles must agree and Words must keep its
 * order once the board is built. The selection is kept as tile indexes in ST and SW, with D
 * choosing the word through the selected tile. Saving and loading each have a quick text path and
 * a full nlohmann path, which have to handle the same fields.
 */
#include "model/GameLevelData.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "framework/AbstractLogger.h"
#include "framework/text/Utf8.h"
#include "framework/time/GameTimeSystem.h"
#include "model/JsonFields.h"
#include "model/JsonScanner.h"

namespace cw {

namespace {

// Wraps the message in an exception object only to hand it to the logger; nothing is thrown, and
// the caller carries on.
void LogError(const std::string& message) {
  FrameworkLogger::Exception(std::runtime_error(message), LogSeverity::Error);
}

}  // namespace

// No tiles are made here, so the game has no board until BuildTiles has run.
GameLevelData::GameLevelData(const LevelData& data) : LevelData(data) {
  Words = data.Words;
  // The play counters and timestamps start at 0 (their defaults); the caller sets the timestamps.
}

// ---- Derived ---------------------------------------------------------------------------------

Tile* GameLevelData::TileAt(std::int64_t index) const {
  // The index is 64 bits wide so that callers can compute column + row * W without overflow.
  // Whatever lies outside the list, including the -1 that means no selection, gives null.
  if (index < 0 || index >= static_cast<std::int64_t>(Tiles.size())) return nullptr;
  return Tiles[static_cast<std::size_t>(index)].get();
}

int GameLevelData::IndexOfTile(const Tile& tile) const {
  // The cell's own place first; a tile list that does not match its grid is searched.
  std::int64_t guess = static_cast<std::int64_t>(tile.Column()) + static_cast<std::int64_t>(tile.Row()) * W;
  // Tiles are matched by ID, not by address. On a board 5 wide, column 2 of row 3 gives the guess
  // 2 + 3 * 5 = 17. The result is -1 when no tile has that ID.
  if (Tile* t = TileAt(guess); t && t->ID() == tile.ID()) return static_cast<int>(guess);
  for (std::size_t i = 0; i < Tiles.size(); ++i)
    if (Tiles[i]->ID() == tile.ID()) return static_cast<int>(i);
  return -1;
}

Tile* GameLevelData::SelectedTile() const { return TileAt(ST); }

// Indexes without a tile are skipped, so the result can be shorter than SW.
std::vector<Tile*> GameLevelData::SelectedWordTiles() const {
  std::vector<Tile*> tiles;
  tiles.reserve(SW.size());
  for (std::int32_t index : SW)
    if (Tile* t = TileAt(index)) tiles.push_back(t);
  return tiles;
}

DateTime GameLevelData::StartDate() const { return GameTimeSystem::ToDateTime(StT); }
DateTime GameLevelData::LastPlayedDate() const { return GameTimeSystem::ToDateTime(LpT); }
DateTime GameLevelData::CalendarDate() const { return GameTimeSystem::ToDateTime(CalT); }
DateTime GameLevelData::GetDate() const { return P ? StartDate() : CalendarDate(); }

int GameLevelData::EmptyTilesCount() const {
  return static_cast<int>(std::count_if(Tiles.begin(), Tiles.end(), [](const auto& t) { return t->IsEmpty(); }));
}

bool GameLevelData::HasEmptyTile() const {
  return std::any_of(Tiles.begin(), Tiles.end(), [](const auto& t) { return t->IsEmpty(); });
}

// Cells that are not activated do not count against the game. With no tiles at all the answer is
// true, so build the board before asking.
bool GameLevelData::IsCompleted() const {
  return std::all_of(Tiles.begin(), Tiles.end(), [](const auto& t) { return !t->IsActivated() || t->IsCorrect(); });
}

// The share of activated cells that are not empty, whether or not their letters are correct: 40
// activated cells with 10 empty give 30 / 40 = 0.75. The subtraction holds only as long as IsEmpty
// is false for cells that are not activated. The early return avoids a division by zero on an
// unbuilt board.
float GameLevelData::Completion() const {
  int activated = GameLevelDataHelper::GetTilesCount(*this);
  if (activated == 0) return 0.0f;
  return static_cast<float>(activated - EmptyTilesCount()) / static_cast<float>(activated);
}

int GameLevelData::CountOfCorrectWords() const {
  return static_cast<int>(
      std::count_if(Words.begin(), Words.end(), [this](const auto& w) { return w && CheckWordCorrect(*w); }));
}

// ---- Cells and words -------------------------------------------------------------------------

Tile* GameLevelData::GetTile(int column, int row) const {
  // Column and row are checked separately because the combined index alone would hide a bad
  // column: on a board 5 wide, column 5 of row 0 gives index 5, which is column 0 of row 1.
  if (column < 0 || column >= W || row < 0 || row >= H) return nullptr;
  return TileAt(static_cast<std::int64_t>(column) + static_cast<std::int64_t>(row) * W);
}

// Cells outside the board are left out and logged once per call, so a result shorter than
// word.tiles means the word does not fit. Both CheckWordCorrect overloads compare the two sizes
// for this reason.
std::vector<Tile*> GameLevelData::GetWordTiles(const Word& word) const {
  std::vector<Tile*> tiles;
  tiles.reserve(word.tiles.size());
  bool reported = false;
  for (const CellPosition& cell : word.tiles) {
    if (Tile* t = GetTile(cell.x, cell.y)) {
      tiles.push_back(t);
    } else if (!reported) {
      reported = true;
      LogError("GameLevelData.GetWordTiles cell (" + std::to_string(cell.x) + ", " + std::to_string(cell.y) +
               ") of the word " + std::to_string(word.number) + " is not on the board.\nLevelDetails - " + ToString());
    }
  }
  return tiles;
}

// Goes from the tile to its word through the index that ApplyWordsToTiles stored for that
// direction. A null tile, an index outside Words or an empty word slot is logged and gives
// nullopt, which differs from an empty list. GetWord makes the same lookup but returns null
// without logging, for callers to whom a missing word is normal.
std::optional<std::vector<Tile*>> GameLevelData::GetWordTiles(const Tile* tile, WordDirection direction) const {
  if (tile == nullptr) {
    LogError("GameLevelData.GetWordTiles selectedTile is NULL!");
    return std::nullopt;
  }
  int wordIndex = tile->GetWordIndex(direction);
  if (wordIndex < 0 || static_cast<std::size_t>(wordIndex) >= Words.size() || !Words[static_cast<std::size_t>(wordIndex)]) {
    LogError("GameLevelData.GetWordTiles wordIndex is " + std::to_string(wordIndex) + ".\nLevelDetails - " + ToString() +
             "\nTileDetails - " + tile->ToString());
    return std::nullopt;
  }
  return GetWordTiles(*Words[static_cast<std::size_t>(wordIndex)]);
}

Word* GameLevelData::GetWord(const Tile& tile, WordDirection direction) const {
  int wordIndex = tile.GetWordIndex(direction);
  if (wordIndex < 0 || static_cast<std::size_t>(wordIndex) >= Words.size()) return nullptr;
  return Words[static_cast<std::size_t>(wordIndex)].get();
}

bool GameLevelData::CheckWordCorrect(const Word& word) const {
  std::vector<Tile*> tiles = GetWordTiles(word);
  // A word with a cell off the board is never correct, even when all its remaining letters are.
  if (tiles.size() != word.tiles.size()) return false;
  return std::all_of(tiles.begin(), tiles.end(), [](const Tile* t) { return t->IsCorrect(); });
}

bool GameLevelData::CheckWordCorrect(const Tile* tile, WordDirection direction) const {
  std::optional<std::vector<Tile*>> tiles = GetWordTiles(tile, direction);
  if (!tiles) return false;
  // A filled optional shows that GetWordTiles already checked the tile, the index and the word
  // slot, so none of them is checked again here.
  const Word& word = *Words[static_cast<std::size_t>(tile->GetWordIndex(direction))];
  if (tiles->size() != word.tiles.size()) return false;
  return std::all_of(tiles->begin(), tiles->end(), [](const Tile* t) { return t->IsCorrect(); });
}

// ---- Selection -------------------------------------------------------------------------------

void GameLevelData::SetSelectedTile(Tile& tile) {
  // Only this tile's flag is set here; no other tile's flag is touched. ST has to be stored before
  // SetSelectedWord, which starts from ST and D.
  tile.SetIsSelected(true);
  ST = IndexOfTile(tile);
  SetSelectedWord();
}

void GameLevelData::SetDirection(WordDirection direction) {
  D = direction;
  SetSelectedWord();
}

void GameLevelData::SetSelectedWord() {
  // Cleared first, so a missing tile or a tile without a word in direction D leaves no word
  // selected instead of the previous one.
  SW.clear();
  Tile* selected = SelectedTile();
  if (selected == nullptr) {
    FrameworkLogger::Log(
        [&] { return "GameLevelData.SetSelectedWord without a selected tile (ST " + std::to_string(ST) + ") in " + ToString(); },
        LogSeverity::Warning);
    return;
  }
  const Word* word = GetWord(*selected, D);
  if (word == nullptr) return;
  SW.reserve(word->tiles.size());
  for (const CellPosition& cell : word->tiles) {
    if (GetTile(cell.x, cell.y) == nullptr) continue;
    // The same index formula as GetTile: cell (4, 1) on a board 6 wide becomes 4 + 1 * 6 = 10.
    // Cells off the board were skipped above, so each index stored here leads to a tile.
    SW.push_back(cell.x + cell.y * W);
  }
}

// ---- Progress --------------------------------------------------------------------------------

int GameLevelData::AddFoundedWords() {
  int added = 0;
  for (const auto& word : Words) {
    // FW holds the words' texts, not their indexes, so two words with the same text are recorded
    // once. Words already in FW are not checked again and stay there even if their letters change,
    // and a second call with no change on the board returns 0.
    if (!word || std::find(FW.begin(), FW.end(), word->word) != FW.end()) continue;
    if (!CheckWordCorrect(*word)) continue;
    FW.push_back(word->word);
    ++added;
  }
  return added;
}

void GameLevelData::CompleteLevel() {
  for (const auto& tile : Tiles) tile->SetCorrectLetter();
}

// ---- Board set-up ----------------------------------------------------------------------------

bool GameLevelData::CreateTiles() {
  // Existing tiles are never rebuilt, which keeps the letters of a loaded game.
  if (!Tiles.empty()) return false;
  if (W <= 0 || H <= 0) return false;
  if (W > kMaxGridSide || H > kMaxGridSide) {
    // A damaged level or saved game must not make us allocate millions of tiles.
    LogError("GameLevelData.BuildTiles refuses a " + std::to_string(W) + " x " + std::to_string(H) +
             " grid.\nLevelDetails - " + ToString());
    return false;
  }
  Tiles.reserve(static_cast<std::size_t>(W) * static_cast<std::size_t>(H));
  // Rows form the outer loop, so the tile of column x and row y lands at index x + y * W, where
  // GetTile and the selection look for it. The Tile constructor takes the row before the column.
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) Tiles.push_back(std::make_unique<Tile>(y, x));
  return true;
}

void GameLevelData::ApplyWordsToTiles(bool isCompleted) {
  // A cell where two words cross is visited once for each word. The word that comes later in Words
  // sets the letter and the special flag last, while the word index is stored per direction, so
  // both words stay reachable from the cell.
  for (std::size_t i = 0; i < Words.size(); ++i) {
    if (!Words[i]) continue;
    const Word& word = *Words[i];
    // Each entry fills one cell, so the text is split into characters and not bytes; a letter that
    // takes two bytes in UTF-8 still fills a single cell.
    std::vector<std::string> letters = utf8::Characters(word.word);
    bool reported = false;
    for (std::size_t j = 0; j < letters.size(); ++j) {
      // Wide arithmetic: a damaged start near the end of the int range must not wrap onto the board.
      const auto offset = static_cast<std::int64_t>(j);
      // Down moves along y, and any other direction moves along x. From the start (3, 2), the
      // letter with j = 2 goes to (3, 4) in a Down word and to (5, 2) otherwise.
      const std::int64_t x = word.direction == WordDirection::Down ? word.startX : word.startX + offset;
      const std::int64_t y = word.direction == WordDirection::Down ? word.startY + offset : word.startY;
      Tile* tile = x < 0 || x >= W || y < 0 || y >= H ? nullptr : GetTile(static_cast<int>(x), static_cast<int>(y));
      if (tile == nullptr) {
        if (!reported) {
          reported = true;
          LogError("GameLevelData.BuildTiles cell (" + std::to_string(x) + ", " + std::to_string(y) + ") of the word " +
                   std::to_string(word.number) + " is not on the board.\nLevelDetails - " + ToString());
        }
        continue;
      }
      tile->SetIsActivated(true);
      tile->SetIsSpecial(word.isSpecial);
      tile->StoreCorrectLetter(letters[j]);
      if (j == 0) tile->SetNumber(std::to_string(word.number));
      // Stores the position in Words, not a pointer, so inserting, removing or sorting words after
      // this would send tiles to the wrong word.
      tile->SetWord(word.direction, static_cast<int>(i));
      if (isCompleted) tile->SetCorrectLetter();
    }
  }
}

void GameLevelData::BuildTiles(bool isCompleted) {
  // The result is not needed: when tiles already exist the words are laid over them again, and
  // when none could be made ApplyWordsToTiles finds no cell and logs each word once.
  CreateTiles();
  ApplyWordsToTiles(isCompleted);
}

// ---- Stored form -----------------------------------------------------------------------------

nlohmann::json GameLevelData::ToJson() const {
  nlohmann::json tiles = nlohmann::json::array();
  tiles.get_ref<nlohmann::json::array_t&>().reserve(Tiles.size());
  for (const auto& tile : Tiles) tiles.push_back(tile->Record().ToJson());
  // Key order in this list does not matter, as nlohmann sorts object keys. A new field also has to
  // go into AppendGame, ReadGame and ReadPlainGame. If only the writers had it, the quick reader
  // would refuse every game for its unknown key, and the full reader would ignore the key and lose
  // the value.
  nlohmann::json json{
      {"Id", Id},
      {"C", C},
      {"W", W},
      {"H", H},
      {"isTutorial", isTutorial},
      {"G", Base64Encode(G)},
      {"D", static_cast<int>(D)},
      {"Tiles", std::move(tiles)},
      {"Hid", Hid},
      {"CalT", CalT},
      {"StT", StT},
      {"LpT", LpT},
      {"P", P},
      {"T", T},
      {"FBU", FBU},
      {"S", S},
      {"R", static_cast<int>(R)},
      {"LBFT", LBFT},
      {"BFC", BFC},
      {"HF", HF},
      {"SF", SF},
      {"ACL", ACL},
      {"UFWC", UFWC},
      {"BSeeP", BSeeP},
      {"BSeeA", BSeeA},
      {"BShowP", BShowP},
      {"BLetP", BLetP},
      {"BSletP", BSletP},
      {"O", O},
      {"FW", FW},
      {"ST", ST},
      {"SW", SW},
  };
  // Only a crossword with a title of its own has the key: older saves and readers stay as they are.
  if (!Title.empty()) json["Title"] = Title;
  return json;
}

namespace {

template <class E>
E ReadEnum(const nlohmann::json& json, std::string_view key, E fallback, int lowest, int highest,
           std::string_view record) {
  // Starting from the fallback keeps the default when the key is missing. The number is compared
  // with the bounds before the cast, so a stored 5 for R, which allows 0 to 2, is reported instead
  // of becoming an enum value.
  int value = static_cast<int>(fallback);
  json_fields::ReadInteger(json, key, value, record);
  if (value < lowest || value > highest) json_fields::Fail(record, key, "is not a known value");
  return static_cast<E>(value);
}

void ReadGame(const nlohmann::json& json, GameLevelData& game) {
  using namespace json_fields;
  RequireObject(json, "saved game");
  // The id is read before the other fields so that the messages after it can name the game.
  ReadString(json, "Id", game.Id, "saved game");
  const std::string record = "saved game \"" + game.Id + "\"";
  ReadString(json, "C", game.C, record);
  ReadInteger(json, "W", game.W, record);
  ReadInteger(json, "H", game.H, record);
  // The sides are checked before the tile list is read, because W * H decides how many tiles are
  // expected there.
  if (game.W < 0) Fail(record, "W", "is negative");
  if (game.H < 0) Fail(record, "H", "is negative");
  if (game.W > GameLevelData::kMaxGridSide) Fail(record, "W", "is over " + std::to_string(GameLevelData::kMaxGridSide));
  if (game.H > GameLevelData::kMaxGridSide) Fail(record, "H", "is over " + std::to_string(GameLevelData::kMaxGridSide));
  ReadBool(json, "isTutorial", game.isTutorial, record);
  std::string blob;
  ReadString(json, "G", blob, record);
  try {
    game.G = Base64Decode(blob);
  } catch (const std::exception& e) {
    Fail(record, "G", std::string("is not Base64 (") + e.what() + ")");
  }

  game.D = ReadEnum(json, "D", game.D, -1, 1, record);
  ReadStringList(json, "Hid", game.Hid, record);
  ReadInteger(json, "CalT", game.CalT, record);
  ReadInteger(json, "StT", game.StT, record);
  ReadInteger(json, "LpT", game.LpT, record);
  ReadBool(json, "P", game.P, record);
  ReadInteger(json, "T", game.T, record);
  ReadString(json, "Title", game.Title, record);
  ReadInteger(json, "FBU", game.FBU, record);
  ReadInteger(json, "S", game.S, record);
  game.R = ReadEnum(json, "R", game.R, 0, 2, record);
  ReadInteger(json, "LBFT", game.LBFT, record);
  ReadInteger(json, "BFC", game.BFC, record);
  ReadInteger(json, "HF", game.HF, record);
  ReadInteger(json, "SF", game.SF, record);
  ReadInteger(json, "ACL", game.ACL, record);
  ReadInteger(json, "UFWC", game.UFWC, record);
  ReadBool(json, "BSeeP", game.BSeeP, record);
  ReadBool(json, "BSeeA", game.BSeeA, record);
  ReadBool(json, "BShowP", game.BShowP, record);
  ReadBool(json, "BLetP", game.BLetP, record);
  ReadBool(json, "BSletP", game.BSletP, record);
  ReadBool(json, "O", game.O, record);
  ReadStringList(json, "FW", game.FW, record);
  ReadInteger(json, "ST", game.ST, record);
  ReadIntegerList(json, "SW", game.SW, record);

  if (const auto* tiles = Find(json, "Tiles")) {
    if (!tiles->is_array()) Fail(record, "Tiles", "is not a list");
    // An empty list is a game stored before its board was first shown.
    std::int64_t expected = static_cast<std::int64_t>(game.W) * game.H;
    // A list that is not empty must cover the grid exactly: a 5 x 5 game needs 25 tiles, and 24
    // are refused, since a missing tile would shift the index of those after it.
    if (!tiles->empty() && static_cast<std::int64_t>(tiles->size()) != expected)
      Fail(record, "Tiles", "holds " + std::to_string(tiles->size()) + " tiles for a " + std::to_string(game.W) + " x " +
                                std::to_string(game.H) + " grid");
    game.Tiles.reserve(tiles->size());
    for (const auto& item : *tiles) {
      TileRecord tile;
      try {
        tile = TileRecord::FromJson(item);
      } catch (const std::exception& e) {
        // The count of tiles read so far is the zero-based position of the bad one, so the message
        // points at the entry in the list.
        throw std::runtime_error(record + ", tile " + std::to_string(game.Tiles.size()) + ": " + e.what());
      }
      game.Tiles.push_back(std::make_unique<Tile>(std::move(tile)));
    }
  }
}

// A selection that does not fit the tiles reads as no selection.
void DropSelectionOutsideTheTiles(GameLevelData& game) {
  auto record = [&] { return "saved game \"" + game.Id + "\""; };

  auto count = static_cast<std::int64_t>(game.Tiles.size());
  // Valid indexes run from 0 to count - 1, and -1 means no selection. With 25 tiles, an ST of 25
  // becomes -1 and an SW of 23, 24, 25 keeps 23 and 24. Both readers call this after everything is
  // read, because ST and SW can come before Tiles in the text.
  if (game.ST < -1 || game.ST >= count) {
    FrameworkLogger::Log(
        [&] {
          return record() + ": the selected tile " + std::to_string(game.ST) + " is not among its " + std::to_string(count) +
                 " tiles; nothing is selected";
        },
        LogSeverity::Warning);
    game.ST = -1;
  }
  auto outside = std::remove_if(game.SW.begin(), game.SW.end(), [&](std::int32_t i) { return i < 0 || i >= count; });
  if (outside != game.SW.end()) {
    FrameworkLogger::Log(
        [&] { return record() + ": selected-word cells outside its " + std::to_string(count) + " tiles are dropped"; },
        LogSeverity::Warning);
    game.SW.erase(outside, game.SW.end());
  }
}

}  // namespace

std::unique_ptr<GameLevelData> GameLevelData::FromJson(const nlohmann::json& json) {
  auto game = std::make_unique<GameLevelData>();
  try {
    ReadGame(json, *game);
  } catch (const std::runtime_error&) {
    // These messages already say which game or key is wrong, so they pass unchanged. Other
    // exceptions, such as nlohmann's own, do not derive from runtime_error and are wrapped below,
    // which leaves callers one type to catch.
    throw;
  } catch (const std::exception& e) {
    throw std::runtime_error(std::string("saved game cannot be read: ") + e.what());
  }
  DropSelectionOutsideTheTiles(*game);
  return game;
}

// ---- Stored form, quick path -----------------------------------------------------------------
// The text form is what the saved-games store writes after every change, so it does not go
// through nlohmann's DOM: the writer emits the same bytes dump() would (keys in sorted order), and
// the reader takes the plain form and leaves everything else to FromJson.

namespace {

// Appends one JSON object to a string that it does not own. The comma state belongs to that
// object, so a nested object needs a writer of its own, as in AppendTile. Keys are written without
// escaping and must be plain text. When Text or TextList returns false, the output may end in the
// middle of a value and has to be thrown away.
class TextWriter {
 public:
  explicit TextWriter(std::string& out) : _out(out) {}
  void Begin() {
    _out.push_back('{');
    _first = true;
  }
  void End() { _out.push_back('}'); }
  void Key(std::string_view key) {
    if (!_first) _out.push_back(',');
    _first = false;
    _out.push_back('"');
    _out.append(key);
    _out += "\":";
  }
  void Int(std::string_view key, std::int64_t value) {
    Key(key);
    // The longest 64-bit value, -9223372036854775808, takes 20 characters, so the conversion
    // always fits and `ec` needs no check.
    char buffer[24];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    _out.append(buffer, end);
  }
  void Bool(std::string_view key, bool value) {
    Key(key);
    json_scan::AppendBool(_out, value);
  }
  [[nodiscard]] bool Text(std::string_view key, std::string_view value) {
    Key(key);
    return json_scan::AppendString(_out, value);
  }
  [[nodiscard]] bool TextList(std::string_view key, const std::vector<std::string>& values) {
    Key(key);
    _out.push_back('[');
    for (std::size_t i = 0; i < values.size(); ++i) {
      if (i) _out.push_back(',');
      if (!json_scan::AppendString(_out, values[i])) return false;
    }
    _out.push_back(']');
    return true;
  }
  void IntList(std::string_view key, const std::vector<std::int32_t>& values) {
    Key(key);
    _out.push_back('[');
    for (std::size_t i = 0; i < values.size(); ++i) {
      if (i) _out.push_back(',');
      char buffer[16];
      auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, values[i]);
      _out.append(buffer, end);
    }
    _out.push_back(']');
  }
  [[nodiscard]] std::string& Out() { return _out; }

 private:
  std::string& _out;
  bool _first = true;
};

bool AppendTile(std::string& out, const TileRecord& t) {
  TextWriter w(out);
  w.Begin();
  w.Int("aI", t.aI);
  w.Bool("act", t.act);
  w.Int("c", t.c);
  if (!w.Text("cor", t.cor)) return false;
  w.Int("dI", t.dI);
  w.Bool("ed", t.ed);
  if (!w.Text("inp", t.inp)) return false;
  if (!w.Text("num", t.num)) return false;
  // An empty pencil text is left out. For the keys to stay sorted, kPencilKey has to fall between
  // "num" and "r", and kSpecialKey after "sel".
  if (!t.pen.empty() && !w.Text(TileRecord::kPencilKey, t.pen)) return false;
  w.Int("r", t.r);
  w.Bool("sel", t.sel);
  w.Bool(TileRecord::kSpecialKey, t.special);
  w.End();
  return true;
}

// Keys in nlohmann's (sorted) order. False when a text is not valid UTF-8.
bool AppendGame(std::string& out, const GameLevelData& g) {
  // Sorting is by byte, so capitals come before small letters: "ST", "SW", "StT" is the right
  // order, "Tiles" precedes "Title" because 'l' is below 't', and "isTutorial" comes last. A new
  // key must be put at its sorted place, or the text would differ from what dump() writes.
  TextWriter w(out);
  w.Begin();
  w.Int("ACL", g.ACL);
  w.Int("BFC", g.BFC);
  w.Bool("BLetP", g.BLetP);
  w.Bool("BSeeA", g.BSeeA);
  w.Bool("BSeeP", g.BSeeP);
  w.Bool("BShowP", g.BShowP);
  w.Bool("BSletP", g.BSletP);
  if (!w.Text("C", g.C)) return false;
  w.Int("CalT", g.CalT);
  w.Int("D", static_cast<int>(g.D));
  w.Int("FBU", g.FBU);
  if (!w.TextList("FW", g.FW)) return false;
  if (!w.Text("G", Base64Encode(g.G))) return false;
  w.Int("H", g.H);
  w.Int("HF", g.HF);
  if (!w.TextList("Hid", g.Hid)) return false;
  if (!w.Text("Id", g.Id)) return false;
  w.Int("LBFT", g.LBFT);
  w.Int("LpT", g.LpT);
  w.Bool("O", g.O);
  w.Bool("P", g.P);
  w.Int("R", static_cast<int>(g.R));
  w.Int("S", g.S);
  w.Int("SF", g.SF);
  w.Int("ST", g.ST);
  w.IntList("SW", g.SW);
  w.Int("StT", g.StT);
  w.Int("T", g.T);
  // Key writes the comma and the name, then the list goes straight to `out`, the same string the
  // writer holds. The keys after it continue with the right comma.
  w.Key("Tiles");
  out.push_back('[');
  for (std::size_t i = 0; i < g.Tiles.size(); ++i) {
    if (i) out.push_back(',');
    if (!AppendTile(out, g.Tiles[i]->Record())) return false;
  }
  out.push_back(']');
  if (!g.Title.empty() && !w.Text("Title", g.Title)) return false;
  w.Int("UFWC", g.UFWC);
  w.Int("W", g.W);
  w.Bool("isTutorial", g.isTutorial);
  w.End();
  return true;
}

// Sets the bit of `index` and says whether it was clear: a repeated key goes to the full reader.
bool FirstTime(std::uint64_t& seen, int index) {
  // Each key owns one bit: index 3 is the value 8, so the first call turns `seen` from 0 into 8
  // and the second finds the bit set and returns false. The index must stay below 64.
  std::uint64_t bit = std::uint64_t{1} << index;
  if (seen & bit) return false;
  seen |= bit;
  return true;
}

bool ReadStringArray(json_scan::Scanner& s, std::vector<std::string>& out) {
  if (!s.Consume('[')) return false;
  out.clear();
  if (s.Consume(']')) return true;
  // After a comma another value has to follow, so a trailing comma as in ["A",] fails. On failure
  // `out` keeps what was read until then.
  do {
    out.emplace_back();
    if (!s.ReadString(out.back())) return false;
  } while (s.Consume(','));
  return s.Consume(']');
}

bool ReadIntArray(json_scan::Scanner& s, std::vector<std::int32_t>& out) {
  if (!s.Consume('[')) return false;
  out.clear();
  if (s.Consume(']')) return true;
  do {
    std::int32_t value = 0;
    if (!s.ReadInteger(value)) return false;
    out.push_back(value);
  } while (s.Consume(','));
  return s.Consume(']');
}

// The tile keys in the order the writer puts them: a key is looked up at its expected place first.
constexpr std::array<std::string_view, 12> kTileKeys{"aI",  "act", "c",   "cor", "dI",  "ed",
                                                     "inp", "num", TileRecord::kPencilKey, "r", "sel", TileRecord::kSpecialKey};

int TileKeyIndex(std::string_view key, std::size_t expected) {
  // The returned position is also the case number in ReadPlainTile, so kTileKeys and that switch
  // must change together.
  if (expected < kTileKeys.size() && kTileKeys[expected] == key) return static_cast<int>(expected);
  for (std::size_t i = 0; i < kTileKeys.size(); ++i)
    if (kTileKeys[i] == key) return static_cast<int>(i);
  return -1;
}

bool ReadPlainTile(json_scan::Scanner& s, TileRecord& t) {
  if (!s.Consume('{')) return false;
  if (s.Consume('}')) return true;
  std::uint64_t seen = 0;
  std::size_t expected = 0;
  do {
    std::string_view key;
    if (!s.ReadKey(key)) return false;
    int index = TileKeyIndex(key, expected);
    if (index < 0 || !FirstTime(seen, index)) return false;
    // Guesses that the next key is the following one in the table. A tile without pencil text
    // breaks the guess once: after "num" at 7 the guess is 8, "r" is found by searching at 9, and
    // the guess goes on from 10.
    expected = static_cast<std::size_t>(index) + 1;
    bool ok = false;
    switch (index) {
      case 0: ok = s.ReadInteger(t.aI); break;
      case 1: ok = s.ReadBool(t.act); break;
      case 2: ok = s.ReadInteger(t.c); break;
      case 3: ok = s.ReadString(t.cor); break;
      case 4: ok = s.ReadInteger(t.dI); break;
      case 5: ok = s.ReadBool(t.ed); break;
      case 6: ok = s.ReadString(t.inp); break;
      case 7: ok = s.ReadString(t.num); break;
      case 8: ok = s.ReadString(t.pen); break;
      case 9: ok = s.ReadInteger(t.r); break;
      case 10: ok = s.ReadBool(t.sel); break;
      case 11: ok = s.ReadBool(t.special); break;
      default: break;
    }
    if (!ok) return false;
  } while (s.Consume(','));
  // A cell with an entered letter keeps no pencil text. This waits until all keys are read, so
  // their order in the text makes no difference.
  if (!t.inp.empty()) t.pen.clear();
  return s.Consume('}');
}

// The plain form of a saved game: our own keys (any order, each once), values of the right type
// and range, a tile list that fits the grid. False for anything else.
bool ReadPlainGame(std::string_view text, GameLevelData& g) {
  json_scan::Scanner s(text);
  if (!s.Consume('{')) return false;
  std::uint64_t seen = 0;
  std::string blob;
  // Both enums are read as plain numbers, starting from the game's defaults, so that a missing key
  // changes nothing and the range can be checked before the cast.
  int direction = static_cast<int>(g.D);
  int rating = static_cast<int>(g.R);
  // Tiles are collected as records first, because in sorted order "Tiles" comes before "W" and the
  // size of the grid is not yet known when they are read.
  std::vector<TileRecord> tiles;
  bool hasTiles = false;
  if (!s.PeekIs('}')) {
    do {
      std::string_view key;
      if (!s.ReadKey(key)) return false;
      bool ok = false;
      // The numbers given to FirstTime only have to differ from each other; 0 to 32 are taken, so
      // a new key can use 33. A repeated key stops at FirstTime before its value is read, and an
      // unknown key leaves `ok` false; both end the quick path.
      if (key == "ACL") ok = FirstTime(seen, 0) && s.ReadInteger(g.ACL);
      else if (key == "BFC") ok = FirstTime(seen, 1) && s.ReadInteger(g.BFC);
      else if (key == "BLetP") ok = FirstTime(seen, 2) && s.ReadBool(g.BLetP);
      else if (key == "BSeeA") ok = FirstTime(seen, 3) && s.ReadBool(g.BSeeA);
      else if (key == "BSeeP") ok = FirstTime(seen, 4) && s.ReadBool(g.BSeeP);
      else if (key == "BShowP") ok = FirstTime(seen, 5) && s.ReadBool(g.BShowP);
      else if (key == "BSletP") ok = FirstTime(seen, 6) && s.ReadBool(g.BSletP);
      else if (key == "C") ok = FirstTime(seen, 7) && s.ReadString(g.C);
      else if (key == "CalT") ok = FirstTime(seen, 8) && s.ReadInteger(g.CalT);
      else if (key == "D") ok = FirstTime(seen, 9) && s.ReadInteger(direction);
      else if (key == "FBU") ok = FirstTime(seen, 10) && s.ReadInteger(g.FBU);
      else if (key == "FW") ok = FirstTime(seen, 11) && ReadStringArray(s, g.FW);
      else if (key == "G") ok = FirstTime(seen, 12) && s.ReadString(blob);
      else if (key == "H") ok = FirstTime(seen, 13) && s.ReadInteger(g.H);
      else if (key == "HF") ok = FirstTime(seen, 14) && s.ReadInteger(g.HF);
      else if (key == "Hid") ok = FirstTime(seen, 15) && ReadStringArray(s, g.Hid);
      else if (key == "Id") ok = FirstTime(seen, 16) && s.ReadString(g.Id);
      else if (key == "LBFT") ok = FirstTime(seen, 17) && s.ReadInteger(g.LBFT);
      else if (key == "LpT") ok = FirstTime(seen, 18) && s.ReadInteger(g.LpT);
      else if (key == "O") ok = FirstTime(seen, 19) && s.ReadBool(g.O);
      else if (key == "P") ok = FirstTime(seen, 20) && s.ReadBool(g.P);
      else if (key == "R") ok = FirstTime(seen, 21) && s.ReadInteger(rating);
      else if (key == "S") ok = FirstTime(seen, 22) && s.ReadInteger(g.S);
      else if (key == "SF") ok = FirstTime(seen, 23) && s.ReadInteger(g.SF);
      else if (key == "ST") ok = FirstTime(seen, 24) && s.ReadInteger(g.ST);
      else if (key == "SW") ok = FirstTime(seen, 25) && ReadIntArray(s, g.SW);
      else if (key == "StT") ok = FirstTime(seen, 26) && s.ReadInteger(g.StT);
      else if (key == "T") ok = FirstTime(seen, 27) && s.ReadInteger(g.T);
      else if (key == "Tiles") {
        ok = FirstTime(seen, 28) && s.Consume('[');
        hasTiles = true;
        if (ok && !s.Consume(']')) {
          do {
            tiles.emplace_back();
            ok = ReadPlainTile(s, tiles.back());
          } while (ok && s.Consume(','));
          ok = ok && s.Consume(']');
        }
      } else if (key == "Title") ok = FirstTime(seen, 32) && s.ReadString(g.Title);
      else if (key == "UFWC") ok = FirstTime(seen, 29) && s.ReadInteger(g.UFWC);
      else if (key == "W") ok = FirstTime(seen, 30) && s.ReadInteger(g.W);
      else if (key == "isTutorial") ok = FirstTime(seen, 31) && s.ReadBool(g.isTutorial);
      if (!ok) return false;
    } while (s.Consume(','));
  }
  // Anything but the end of the text after the closing brace also goes to the full reader, which
  // decides whether it is an error.
  if (!s.Consume('}') || !s.AtEnd()) return false;

  // The same limits as in ReadGame. They must stay equal, or a game would be accepted or refused
  // depending on which reader met it.
  if (g.W < 0 || g.H < 0 || g.W > GameLevelData::kMaxGridSide || g.H > GameLevelData::kMaxGridSide || direction < -1 || direction > 1 || rating < 0 || rating > 2) return false;
  if (hasTiles && !tiles.empty() && static_cast<std::int64_t>(tiles.size()) != static_cast<std::int64_t>(g.W) * g.H)
    return false;
  try {
    g.G = Base64Decode(blob);
  } catch (const std::exception&) {
    // Not reported here: the full reader then meets the same text and fails with a message that
    // names the game.
    return false;
  }
  g.D = static_cast<WordDirection>(direction);
  g.R = static_cast<LevelRating>(rating);
  g.Tiles.reserve(tiles.size());
  for (TileRecord& t : tiles) g.Tiles.push_back(std::make_unique<Tile>(std::move(t)));
  return true;
}

}  // namespace

std::string GameLevelData::ToJsonText() const {
  std::string text;
  // Only an estimate to save regrowth, where Base64 turns 3 bytes into 4 characters. With 225
  // tiles and 300 bytes in G it reserves 512 + 22500 + 400 = 23412; a longer text still grows as
  // needed.
  text.reserve(512 + Tiles.size() * 100 + G.size() * 4 / 3);
  // When AppendGame fails, the half-written text is dropped and the game is written again from the
  // start by the slower path.
  if (AppendGame(text, *this)) return text;
  // A damaged text must not make the whole game unsavable: nlohmann writes bad UTF-8 as U+FFFD.
  return ToJson().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::unique_ptr<GameLevelData> GameLevelData::FromJsonText(std::string_view text) {
  auto game = std::make_unique<GameLevelData>();
  // A refusal by the quick reader is not an error yet: the text is parsed in full, and FromJson
  // starts with a new game, so nothing from the half-filled one remains. Text that is not JSON and
  // JSON that is not a valid game both end in a runtime_error.
  if (ReadPlainGame(text, *game)) {
    DropSelectionOutsideTheTiles(*game);
    return game;
  }
  nlohmann::json json;
  try {
    json = nlohmann::json::parse(text);
  } catch (const nlohmann::json::exception& e) {
    throw std::runtime_error(std::string("saved game is not valid JSON: ") + e.what());
  }
  return FromJson(json);
}

// ---- GameLevelDataHelper ---------------------------------------------------------------------

int GameLevelDataHelper::GetTilesCount(const GameLevelData& data) {
  return static_cast<int>(
      std::count_if(data.Tiles.begin(), data.Tiles.end(), [](const auto& t) { return t->IsActivated(); }));
}

int GameLevelDataHelper::GetCorrectTilesCount(const GameLevelData& data) {
  // Both conditions are needed to make the count comparable with GetTilesCount, which counts
  // activated cells only.
  return static_cast<int>(std::count_if(data.Tiles.begin(), data.Tiles.end(),
                                        [](const auto& t) { return t->IsActivated() && t->IsCorrect(); }));
}

bool GameLevelDataHelper::IsWordIncorrect(const GameLevelData& data, const Word& word) {
  bool wrong = false;
  for (const Tile* tile : data.GetWordTiles(word)) {
    // One empty cell settles the answer, even after a wrong letter was found, so a word is called
    // incorrect only once it is filled. For CAT, the letters C, O and a blank give false, and C,
    // O, T gives true. This is not the opposite of CheckWordCorrect: for an unfinished word both
    // can be false.
    if (tile->IsEmpty()) return false;
    if (!tile->IsCorrect()) wrong = true;
  }
  return wrong;
}

}  // namespace cw
