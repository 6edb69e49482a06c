#include "model/GameLevelData.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "framework/AbstractLogger.h"
#include "framework/text/Utf8.h"
#include "framework/time/GameTimeSystem.h"
#include "model/JsonFields.h"

namespace cw {

namespace {

void LogError(const std::string& message) {
  FrameworkLogger::Exception(std::runtime_error(message), LogSeverity::Error);
}

}  // namespace

GameLevelData::GameLevelData(const LevelData& data) : LevelData(data) {
  Words = data.Words;
  // The play counters and timestamps start at 0 (their defaults); the caller sets the timestamps.
}

// ---- Derived ---------------------------------------------------------------------------------

Tile* GameLevelData::TileAt(std::int64_t index) const {
  if (index < 0 || index >= static_cast<std::int64_t>(Tiles.size())) return nullptr;
  return Tiles[static_cast<std::size_t>(index)].get();
}

int GameLevelData::IndexOfTile(const Tile& tile) const {
  // The cell's own place first; a tile list that does not match its grid is searched.
  std::int64_t guess = static_cast<std::int64_t>(tile.Column()) + static_cast<std::int64_t>(tile.Row()) * W;
  if (Tile* t = TileAt(guess); t && t->ID() == tile.ID()) return static_cast<int>(guess);
  for (std::size_t i = 0; i < Tiles.size(); ++i)
    if (Tiles[i]->ID() == tile.ID()) return static_cast<int>(i);
  return -1;
}

Tile* GameLevelData::SelectedTile() const { return TileAt(ST); }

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

bool GameLevelData::IsCompleted() const {
  return std::all_of(Tiles.begin(), Tiles.end(), [](const auto& t) { return !t->IsActivated() || t->IsCorrect(); });
}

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
  if (column < 0 || column >= W || row < 0 || row >= H) return nullptr;
  return TileAt(static_cast<std::int64_t>(column) + static_cast<std::int64_t>(row) * W);
}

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
  if (tiles.size() != word.tiles.size()) return false;
  return std::all_of(tiles.begin(), tiles.end(), [](const Tile* t) { return t->IsCorrect(); });
}

bool GameLevelData::CheckWordCorrect(const Tile* tile, WordDirection direction) const {
  std::optional<std::vector<Tile*>> tiles = GetWordTiles(tile, direction);
  if (!tiles) return false;
  const Word& word = *Words[static_cast<std::size_t>(tile->GetWordIndex(direction))];
  if (tiles->size() != word.tiles.size()) return false;
  return std::all_of(tiles->begin(), tiles->end(), [](const Tile* t) { return t->IsCorrect(); });
}

// ---- Selection -------------------------------------------------------------------------------

void GameLevelData::SetSelectedTile(Tile& tile) {
  tile.SetIsSelected(true);
  ST = IndexOfTile(tile);
  SetSelectedWord();
}

void GameLevelData::SetDirection(WordDirection direction) {
  D = direction;
  SetSelectedWord();
}

void GameLevelData::SetSelectedWord() {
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
    SW.push_back(cell.x + cell.y * W);
  }
}

// ---- Progress --------------------------------------------------------------------------------

int GameLevelData::AddFoundedWords() {
  int added = 0;
  for (const auto& word : Words) {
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
  if (!Tiles.empty()) return false;
  if (W <= 0 || H <= 0) return false;
  Tiles.reserve(static_cast<std::size_t>(W) * static_cast<std::size_t>(H));
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) Tiles.push_back(std::make_unique<Tile>(y, x));
  return true;
}

void GameLevelData::ApplyWordsToTiles(bool isCompleted) {
  for (std::size_t i = 0; i < Words.size(); ++i) {
    if (!Words[i]) continue;
    const Word& word = *Words[i];
    std::vector<std::string> letters = utf8::Characters(word.word);
    bool reported = false;
    for (std::size_t j = 0; j < letters.size(); ++j) {
      int offset = static_cast<int>(j);
      int x = word.direction == WordDirection::Down ? word.startX : word.startX + offset;
      int y = word.direction == WordDirection::Down ? word.startY + offset : word.startY;
      Tile* tile = GetTile(x, y);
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
      tile->SetWord(word.direction, static_cast<int>(i));
      if (isCompleted) tile->SetCorrectLetter();
    }
  }
}

void GameLevelData::BuildTiles(bool isCompleted) {
  CreateTiles();
  ApplyWordsToTiles(isCompleted);
}

// ---- Stored form -----------------------------------------------------------------------------

nlohmann::json GameLevelData::ToJson() const {
  nlohmann::json tiles = nlohmann::json::array();
  tiles.get_ref<nlohmann::json::array_t&>().reserve(Tiles.size());
  for (const auto& tile : Tiles) tiles.push_back(tile->ToJson());
  return nlohmann::json{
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
}

std::string GameLevelData::ToJsonText() const {
  // A damaged letter must not make the whole game unsavable: bad UTF-8 is written as U+FFFD.
  return ToJson().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

namespace {

template <class E>
E ReadEnum(const nlohmann::json& json, std::string_view key, E fallback, int lowest, int highest,
           std::string_view record) {
  int value = static_cast<int>(fallback);
  json_fields::ReadInteger(json, key, value, record);
  if (value < lowest || value > highest) json_fields::Fail(record, key, "is not a known value");
  return static_cast<E>(value);
}

void ReadGame(const nlohmann::json& json, GameLevelData& game) {
  using namespace json_fields;
  RequireObject(json, "saved game");
  ReadString(json, "Id", game.Id, "saved game");
  const std::string record = "saved game \"" + game.Id + "\"";
  ReadString(json, "C", game.C, record);
  ReadInteger(json, "W", game.W, record);
  ReadInteger(json, "H", game.H, record);
  if (game.W < 0) Fail(record, "W", "is negative");
  if (game.H < 0) Fail(record, "H", "is negative");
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
    if (!tiles->empty() && static_cast<std::int64_t>(tiles->size()) != expected)
      Fail(record, "Tiles", "holds " + std::to_string(tiles->size()) + " tiles for a " + std::to_string(game.W) + " x " +
                                std::to_string(game.H) + " grid");
    game.Tiles.reserve(tiles->size());
    for (const auto& item : *tiles) {
      auto tile = std::make_unique<Tile>(0, 0);
      try {
        tile->ReadJson(item);
      } catch (const std::exception& e) {
        throw std::runtime_error(record + ", tile " + std::to_string(game.Tiles.size()) + ": " + e.what());
      }
      game.Tiles.push_back(std::move(tile));
    }
  }

  // A selection that does not fit the tiles reads as no selection.
  auto count = static_cast<std::int64_t>(game.Tiles.size());
  if (game.ST < -1 || game.ST >= count) {
    FrameworkLogger::Log(
        [&] {
          return record + ": the selected tile " + std::to_string(game.ST) + " is not among its " + std::to_string(count) +
                 " tiles; nothing is selected";
        },
        LogSeverity::Warning);
    game.ST = -1;
  }
  auto outside = std::remove_if(game.SW.begin(), game.SW.end(), [&](std::int32_t i) { return i < 0 || i >= count; });
  if (outside != game.SW.end()) {
    FrameworkLogger::Log(
        [&] { return record + ": selected-word cells outside its " + std::to_string(count) + " tiles are dropped"; },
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
    throw;
  } catch (const std::exception& e) {
    throw std::runtime_error(std::string("saved game cannot be read: ") + e.what());
  }
  return game;
}

std::unique_ptr<GameLevelData> GameLevelData::FromJsonText(std::string_view text) {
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
  return static_cast<int>(std::count_if(data.Tiles.begin(), data.Tiles.end(),
                                        [](const auto& t) { return t->IsActivated() && t->IsCorrect(); }));
}

bool GameLevelDataHelper::IsWordIncorrect(const GameLevelData& data, const Word& word) {
  bool wrong = false;
  for (const Tile* tile : data.GetWordTiles(word)) {
    if (tile->IsEmpty()) return false;
    if (!tile->IsCorrect()) wrong = true;
  }
  return wrong;
}

}  // namespace cw
