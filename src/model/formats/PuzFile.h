#pragma once
// Across Lite .puz files, the binary crossword format most crossword programs read and write.
//
// Layout, all numbers little-endian:
//   0x00 file checksum (2)     0x02 "ACROSS&DOWN\0"        0x0E header (CIB) checksum (2)
//   0x10 masked low checksums (4), 0x14 masked high checksums (4)        0x18 version "1.3\0"
//   0x1E scrambled checksum (2)  0x2C width (1)  0x2D height (1)  0x2E clue count (2)
//   0x30 puzzle type (2)         0x32 scrambled tag (2)
//   0x34 solution grid (w*h: a letter, or '.' for a block), then the fill grid (the solver's
//   letters, '-' empty), then NUL-terminated strings: title, author, copyright, the clues in
//   number order (Across before Down on one number), notes. Then optional extra sections:
//   name (4), length (2), checksum (2), data, NUL: GRBS and RTBL mark rebus squares (several
//   letters in one square), GEXT holds square flags (0x80 circled), LTIM and RUSR the solver's
//   timer and own rebus entries.
// Strings are Windows-1252 up to version 1.x and UTF-8 from version 2.0.
//
// The board shows one letter in a square and no circles, so a rebus crossword is refused and
// circles are dropped with a warning (CrosswordGrid::warnings). A scrambled solution is refused:
// only the program that locked it can unlock it.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/formats/CrosswordGrid.h"

namespace cw {

class PuzFile {
 public:
  PuzFile() = delete;

  static constexpr std::size_t kHeaderSize = 0x34;
  static constexpr std::string_view kMagic{"ACROSS&DOWN\0", 12};

  // True when the bytes start like a .puz file (the magic at byte 2).
  [[nodiscard]] static bool LooksLikePuz(std::string_view bytes);
  // Reads a whole file. Throws CrosswordFileError, naming `source` and what is wrong (a header cut
  // short, grids that do not fit, a checksum that does not match, a scrambled or rebus crossword).
  [[nodiscard]] static CrosswordGrid Read(std::string_view bytes, const std::string& source);
  // The file of a grid, version 1.3, without extra sections. Text the character set cannot hold
  // becomes "?", each time noted in `warnings`. Throws CrosswordFileError for a grid wider or
  // taller than 255, a letter the character set cannot hold, or a slot without a clue.
  [[nodiscard]] static std::string Write(const CrosswordGrid& grid, std::vector<std::string>* warnings = nullptr);

  // The format's running 16-bit checksum of `data`, continued from `start`.
  [[nodiscard]] static std::uint16_t Checksum(std::string_view data, std::uint16_t start = 0);
};

}  // namespace cw
