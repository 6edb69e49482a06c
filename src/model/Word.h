#pragma once
// One answer of a crossword. The seven persisted fields travel in the enciphered words blob under
// the keys d, w, c, n, x, y, s; `tiles` is rebuilt whenever the blob is read.

#include <string>
#include <utility>
#include <vector>

#include "model/Enums.h"

namespace cw {

// A cell position: (column, row).
struct CellPosition {
  int x = 0;
  int y = 0;
  bool operator==(const CellPosition&) const = default;
};

struct Word {
  WordDirection direction = WordDirection::Unknown;  // d
  std::string word;                                  // w: upper case, one character per cell
  std::string clue;                                  // c
  int number = 0;                                    // n
  int startX = 0;                                    // x
  int startY = 0;                                    // y
  bool isSpecial = false;                            // s

  // Runtime only: the cells of the answer in reading order.
  std::vector<CellPosition> tiles;

  Word() = default;
  // Copies the persisted fields; the copy starts with no cells.
  Word(const Word& data)
      : direction(data.direction), word(data.word), clue(data.clue), number(data.number), startX(data.startX),
        startY(data.startY), isSpecial(data.isSpecial) {}
  Word& operator=(const Word&) = default;
  Word(Word&&) = default;
  Word& operator=(Word&&) = default;
};

}  // namespace cw
