#pragma once
// Writes a constructed crossword in the authored level text format: the grid (answer letters in
// lower case, "#" elsewhere), a free-text note, the Across and Down clues and the two answer lists,
// the sections parted by single blank lines. Answers are written in lower case, which the level
// parser reads as normal (not special) words.

#include <string>

#include "constructor/Crossword.h"

namespace cw {

class CrosswordTextWriter {
 public:
  CrosswordTextWriter() = delete;

  // `note` goes on the free-text line after the grid (the parser does not read it); it must be
  // one line and must not start with "Category:". `category`, when not empty, adds a
  // "Category: ..." line there as well.
  [[nodiscard]] static std::string Write(const Crossword& crossword, const std::string& note,
                                         const std::string& category = {});
};

}  // namespace cw
