#pragma once
// A constructed crossword before it is written out: its size and its answers with their places,
// numbers and clues. Plain data, owned by whoever asked for it.

#include <string>
#include <vector>

#include "model/Enums.h"

namespace cw {

struct PlacedAnswer {
  std::string answer;  // upper case A-Z
  std::string clue;
  WordDirection direction = WordDirection::Across;
  int x = 0;  // start column
  int y = 0;  // start row
  int number = 0;
  bool themed = false;
  int familiarity = 0;
};

struct Crossword {
  int width = 0;
  int height = 0;
  // Across answers by number, then Down answers by number.
  std::vector<PlacedAnswer> answers;

  // Rows top first: the letter of each answer cell in lower case, '#' elsewhere.
  [[nodiscard]] std::vector<std::string> GridRows() const;
  [[nodiscard]] int FilledCells() const;
  [[nodiscard]] double FillRatio() const;
  [[nodiscard]] double ThemedShare() const;
};

}  // namespace cw
