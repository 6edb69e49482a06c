#pragma once
// Whether a crossword can be played as built: the one rule the game and the authoring tools share,
// so nothing is published that a player cannot open. The board is 1 to kMaxGridSide cells a side.
// The game lays every answer from its start along its direction, one cell per character, so an
// answer with a stray character, one that runs off the board, or one left at (0, 0) because the
// grid does not hold it, would show a cell nobody can type or a word laid over others. Validate
// lists such faults; the authoring tools refuse a crossword that has any, and the game refuses a
// downloaded or cached one (RequirePlayable) before it is stored or offered.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/OrbynUtility_Encryption.h"

#include "model/Enums.h"
#include "model/LevelData.h"

namespace cw {

// One fault, with the word it belongs to (direction Unknown and number 0 for the level as a whole).
struct LevelProblem {
  WordDirection direction = WordDirection::Unknown;
  int number = 0;
  std::string reason;
};

class LevelValidation {
 public:
  LevelValidation() = delete;

  // The authored grid: rows of one-character cells, top row first (LevelParser::Matrix()).
  using Grid = std::vector<std::vector<std::string>>;

  // Why a W x H board cannot be built (a side below 1 or above LevelData::kMaxGridSide), or none.
  // Looks at the two numbers only, so it runs before anything sized by them is made.
  [[nodiscard]] static std::optional<std::string> GridSizeProblem(int width, int height);

  // Every fault of `level`, in word order; empty when it plays as meant. A board of the wrong size
  // is the only fault reported for it (direction Unknown, number 0). Each word is checked as
  // the game lays it (start, direction, one cell per character of the answer): a non-empty answer
  // of letters only (letters, digits, underscore; no double quote), every cell on the W x H board,
  // no cell shared with another answer of the same direction, and crossing answers agreeing on
  // their shared letter. With the authored `grid`, each cell must also be a letter cell of the
  // grid holding that letter (in any case). A word with a fault is left out of the checks between
  // words, so one fault is reported once.
  [[nodiscard]] static std::vector<LevelProblem> Validate(const LevelData& level, const Grid* grid = nullptr);

  // Validate without an authored grid (a level as a server delivers it); throws std::runtime_error
  // naming every fault when there is one.
  static void RequirePlayable(const LevelData& level);

  // Parses a level text file and checks that the crossword plays as written (Validate against the
  // file's grid). Throws LevelParseError naming the file and the answers line at fault, for every
  // fault found: the tools store and preview only crosswords a player can solve. Afterwards the
  // parser holds this file's parse (LevelParser::CreateLevelDataWithId).
  static std::shared_ptr<LevelData> ParseValidFile(const std::filesystem::path& path,
                                                   OrbynUtility_Encryption& encryption);
};

}  // namespace cw
