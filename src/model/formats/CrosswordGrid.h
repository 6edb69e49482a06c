#pragma once
// A crossword as the solvers' file formats hold it: a grid of solution letters and blocks, the
// clues by direction and number, and the title lines. The .puz and .ipuz readers make one, the
// writers take one; CrosswordGrid turns it into the game's LevelData and back.
//
// Numbering follows the convention every crossword program shares: squares are read row by row,
// and a square that starts an Across or a Down run of two or more letters gets the next number.
// A run of one letter is no answer.

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/OrbynUtility_Encryption.h"
#include "model/Enums.h"
#include "model/LevelData.h"

namespace cw {

// A crossword file that cannot be read or written. what() reads "source: reason" (the file name,
// or the format's name when there is no file), the reason naming what is wrong and where.
class CrosswordFileError : public std::runtime_error {
 public:
  CrosswordFileError(const std::string& source, const std::string& reason)
      : std::runtime_error(source.empty() ? reason : source + ": " + reason), _reason(reason) {}
  [[nodiscard]] const std::string& Reason() const { return _reason; }

 private:
  std::string _reason;
};

struct CrosswordClue {
  WordDirection direction = WordDirection::Across;
  int number = 0;
  std::string text;
};

// One answer's place: the run of squares from (x, y) along `direction`.
struct GridSlot {
  WordDirection direction = WordDirection::Across;
  int number = 0;  // the number shown in its first square
  int x = 0;
  int y = 0;
  int length = 0;
};

struct CrosswordGrid {
  int width = 0;
  int height = 0;
  // Row by row: "" is a block, else the square's solution letter (one character, UTF-8, upper case).
  std::vector<std::string> cells;
  // Row by row, the number a file shows in a square (0: none). Empty: the shared numbering.
  std::vector<int> numbers;
  std::vector<CrosswordClue> clues;
  std::string title;
  std::string author;
  std::string copyright;
  std::string notes;
  // What a reader left out because the board cannot show it, for the caller to tell the player.
  std::vector<std::string> warnings;

  [[nodiscard]] bool IsBlock(int x, int y) const;
  [[nodiscard]] const std::string& Cell(int x, int y) const { return cells[static_cast<std::size_t>(x + y * width)]; }

  // Every run of two or more squares, in number order, Across before Down on one number; numbered
  // by `numbers` where it gives a number, else by the shared numbering.
  [[nodiscard]] std::vector<GridSlot> Slots() const;
  // The clue of a slot, or null.
  [[nodiscard]] const CrosswordClue* FindClue(WordDirection direction, int number) const;

  // The crossword as the game plays it: one word per slot, with its clue and answer, checked by
  // LevelValidation, and enciphered when `encryption` is given (else G stays empty for the caller
  // to fill). Throws CrosswordFileError (naming `source`) for a slot without a clue, a clue
  // without a slot, a square in no answer, or a crossword the game would refuse.
  [[nodiscard]] std::shared_ptr<LevelData> ToLevelData(const std::string& id, const std::string& category,
                                                       const std::string& source,
                                                       OrbynUtility_Encryption* encryption) const;
  // "file_" and 16 hex digits of a hash of the size, squares and clues: the same crossword gets the
  // same id however often it is opened, so its game in progress is found again.
  [[nodiscard]] std::string ContentId() const;
  // The grid of a level whose words are deciphered. Throws CrosswordFileError when the level
  // cannot be written as a solvers' file: an answer off the board or crossing another on a
  // different letter, or a run of squares that is not one of its answers (those files take every
  // run as an answer).
  [[nodiscard]] static CrosswordGrid FromLevelData(const LevelData& level, const std::string& source);
};

// Reads a .puz or an .ipuz file, told apart by its first bytes (whatever its name). Throws
// CrosswordFileError naming the file.
[[nodiscard]] CrosswordGrid ReadCrosswordFile(const std::filesystem::path& path);
// True for the names the readers take: *.puz and *.ipuz, in any case.
[[nodiscard]] bool IsCrosswordFileName(const std::filesystem::path& path);

}  // namespace cw
