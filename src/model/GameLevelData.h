#pragma once
// One crossword in play: the level plus the player's cells, the selection, the per-level counters
// of boosters, letter frenzy, hidden words, stars and rating, and the timestamps that place the
// game in the calendar and in the list of games in progress.
//
// Owned by the saved-games store (one per started level and language); everybody else reaches it
// through the level manager's ActiveLevelData. It owns its tiles; views and handlers point at them.
// Not copyable (tiles are identity objects); movable, which keeps every tile's address.
//
// "None" results: a tile lookup that finds nothing gives nullptr; a word lookup gives nullptr
// (GetWord) or std::nullopt (GetWordTiles by tile). Queries are const but hand out mutable tiles:
// the level's constness covers its own fields, not the cells the player types into.
//
// Indices that come from a stored game (ST, SW, the tiles' word indices) are never trusted: one
// beyond the tiles or words reads as "no selection" / "no word", and reading a stored game drops
// selection indices that do not fit its tiles.

#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/DateTime.h"
#include "model/Enums.h"
#include "model/LevelData.h"
#include "model/Tile.h"

namespace cw {

class GameLevelData : public LevelData {
 public:
  WordDirection D = WordDirection::Across;  // Direction of the current selection
  // All cells, row by row: column x, row y is Tiles[x + y × W]. Empty until the board first builds it.
  std::vector<std::unique_ptr<Tile>> Tiles;
  std::vector<std::string> Hid;      // kept for the stored format; nothing reads it
  std::int64_t CalT = 0;             // CalendarTimestamp: the calendar day of a daily level, 0 = none
  std::int64_t StT = 0;              // StartTimestamp: when the game record was created (cloud UTC)
  std::int64_t LpT = 0;              // LastPlayedTimestamp: when the level was last made active
  bool P = false;                    // IsPartOfPack
  std::int32_t T = 0;                // Time: seconds spent in the level
  std::int32_t FBU = 0;              // FreeBoosterUsed
  std::int32_t S = 0;                // Stars
  LevelRating R = LevelRating::None; // Rating
  std::int32_t LBFT = 0;             // LastBaseFrenzyTrigger: correct tiles at the last base frenzy
  std::int32_t BFC = 0;              // BonusFrenzyCount
  std::int32_t HF = 0;               // TotalHiddenWordsFound
  std::int32_t SF = 0;               // TotalSpecialWordsFound
  std::int32_t ACL = 0;              // AlmostCompleteLetters: wrong letters when the prompt last opened
  std::int32_t UFWC = 0;             // UserFoundWordsCount
  bool BSeeP = false;                // BoosterSeeWrongPurchased
  bool BSeeA = false;                // BoosterSeeWrongActivated
  bool BShowP = false;               // BoosterShowWordPurchased
  bool BLetP = false;                // BoosterAddLettersPurchased (sic: add letters, not show letter)
  bool BSletP = false;               // BoosterShowLetterPurchased
  bool O = false;                    // WasOpened
  std::vector<std::string> FW;       // answers already counted as found
  std::int32_t ST = -1;              // index in Tiles of the selected cell; -1 = none
  std::vector<std::int32_t> SW;      // indices in Tiles of the selected word's cells, in reading order

  // An empty game, as a stored game is read back into.
  GameLevelData() = default;
  // A new game of `data`, whose words must already be deciphered: they are shared, not copied.
  explicit GameLevelData(const LevelData& data);
  GameLevelData(const GameLevelData&) = delete;
  GameLevelData& operator=(const GameLevelData&) = delete;
  GameLevelData(GameLevelData&&) = default;
  GameLevelData& operator=(GameLevelData&&) = default;
  ~GameLevelData() override = default;

  // ---- Derived -------------------------------------------------------------------------------
  [[nodiscard]] Tile* SelectedTile() const;
  [[nodiscard]] std::vector<Tile*> SelectedWordTiles() const;
  [[nodiscard]] DateTime StartDate() const;
  [[nodiscard]] DateTime LastPlayedDate() const;
  [[nodiscard]] DateTime CalendarDate() const;
  // The start date of a pack level, the calendar date of any other.
  [[nodiscard]] DateTime GetDate() const;
  [[nodiscard]] int EmptyTilesCount() const;
  [[nodiscard]] bool HasEmptyTile() const;
  // Every activated tile correct; a level without tiles counts as completed.
  [[nodiscard]] bool IsCompleted() const;
  // Filled share of the activated tiles (not the correct share); 0 without activated tiles.
  [[nodiscard]] float Completion() const;
  [[nodiscard]] int CountOfCorrectWords() const;

  // ---- Cells and words -----------------------------------------------------------------------
  // nullptr outside the grid or when the tiles are not built.
  [[nodiscard]] Tile* GetTile(int column, int row) const;
  // The word's cells in its order; a cell outside the built grid is left out and logged.
  [[nodiscard]] std::vector<Tile*> GetWordTiles(const Word& word) const;
  // The cells of the tile's word in `direction`; std::nullopt (logged as an error) when there is
  // no tile or its word index does not name a word.
  [[nodiscard]] std::optional<std::vector<Tile*>> GetWordTiles(const Tile* tile, WordDirection direction) const;
  // nullptr when the tile's word index in `direction` does not name a word.
  [[nodiscard]] Word* GetWord(const Tile& tile, WordDirection direction) const;
  // False when a cell of the word is missing from the grid.
  [[nodiscard]] bool CheckWordCorrect(const Word& word) const;
  [[nodiscard]] bool CheckWordCorrect(const Tile* tile, WordDirection direction) const;

  // ---- Selection -----------------------------------------------------------------------------
  // Broadcasts the selection to the listening tiles, stores ST (-1 when the tile is not one of
  // ours) and recomputes the selected word.
  void SetSelectedTile(Tile& tile);
  void SetDirection(WordDirection direction);
  // SW = the cells of the selected tile's word in direction D; empty without a word. Without a
  // selected tile it only clears SW (and logs: callers are expected to select first).
  void SetSelectedWord();

  // ---- Progress ------------------------------------------------------------------------------
  // Appends to FW the answer of every fully correct word not yet in it; returns how many.
  int AddFoundedWords();
  // Every tile gets its correct letter through the setter (locked tiles already hold theirs).
  void CompleteLevel();

  // ---- Board set-up --------------------------------------------------------------------------
  // Creates the W × H block tiles in row-major order when Tiles is empty; a resumed game keeps
  // its saved tiles. Returns whether tiles were created (never for a grid side beyond
  // kMaxGridSide, which is logged).
  bool CreateTiles();
  // Writes the words onto the tiles, in Words order: activation, special flag (raising
  // OnSpecialStateChanged), correct letter, the number on each first letter and the word index.
  // With `isCompleted` every reached tile also gets its correct letter. Runs on saved tiles too,
  // so they always agree with the words. Cells outside the grid are logged and skipped.
  void ApplyWordsToTiles(bool isCompleted = false);
  // CreateTiles, then ApplyWordsToTiles.
  void BuildTiles(bool isCompleted = false);

  // ---- Stored form ---------------------------------------------------------------------------
  // The saved-games record: "Id", "C", "W", "H", "isTutorial", "G" (Base64) and the level-state
  // keys above, Tiles as tile objects. Words are not stored: Decrypt rebuilds them after loading.
  [[nodiscard]] nlohmann::json ToJson() const;
  [[nodiscard]] std::string ToJsonText() const;
  // Missing keys take their defaults. A value of the wrong type, W or H below 0 or above
  // kMaxGridSide, or a tile list that is neither empty nor W × H long throws std::runtime_error
  // (checked before anything sized by W and H is made); ST and SW entries that do not
  // fit the tiles are logged and dropped.
  [[nodiscard]] static std::unique_ptr<GameLevelData> FromJson(const nlohmann::json& json);
  [[nodiscard]] static std::unique_ptr<GameLevelData> FromJsonText(std::string_view text);

 private:
  [[nodiscard]] Tile* TileAt(std::int64_t index) const;
  [[nodiscard]] int IndexOfTile(const Tile& tile) const;
};

// Counting helpers over a game's tiles and words.
struct GameLevelDataHelper {
  [[nodiscard]] static int GetTilesCount(const GameLevelData& data);
  [[nodiscard]] static int GetCorrectTilesCount(const GameLevelData& data);
  // True only for a word that is completely filled and wrong somewhere.
  [[nodiscard]] static bool IsWordIncorrect(const GameLevelData& data, const Word& word);
};

}  // namespace cw
