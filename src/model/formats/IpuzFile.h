#pragma once
// .ipuz files: the open JSON puzzle format (ipuz.org). Only crosswords are read ("kind" holds
// "http://ipuz.org/crossword"); "version", "kind", "dimensions", "puzzle", "solution" and "clues"
// are required, and the grids must have the size "dimensions" gives. A puzzle cell is a number
// (0 for none), the block text ("#" unless "block" says otherwise), null (no square), or an
// object {"cell": ..., "style": ...}; a solution cell is a letter, the block, null or
// {"value": ...}. Clues are [number, text] or {"number": ..., "clue": ...}, under "Across" and
// "Down" (a label after ":" is allowed). A file wrapped as "ipuz({...})" is read too.
//
// As with .puz, a square holding several letters is refused (the board shows one) and circled
// squares (style "shapebg": "circle") are dropped with a warning.

#include <string>
#include <string_view>

#include "model/formats/CrosswordGrid.h"

namespace cw {

class IpuzFile {
 public:
  IpuzFile() = delete;

  static constexpr std::string_view kVersion = "http://ipuz.org/v2";
  static constexpr std::string_view kCrosswordKind = "http://ipuz.org/crossword#1";

  // True when the text starts (after white space) with "{" or "ipuz(".
  [[nodiscard]] static bool LooksLikeIpuz(std::string_view text);
  // Throws CrosswordFileError naming `source` and the field at fault.
  [[nodiscard]] static CrosswordGrid Read(std::string_view text, const std::string& source);
  // The file of a grid (UTF-8 JSON). Throws CrosswordFileError for a slot without a clue.
  [[nodiscard]] static std::string Write(const CrosswordGrid& grid);
};

}  // namespace cw
