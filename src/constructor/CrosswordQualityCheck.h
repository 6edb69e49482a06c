#pragma once
// Checks crossword text files against the rules every generated crossword obeys: it reads back
// with the level parser, each answer placed where the grid has it, every run of two or more
// letters an answer, everything connected, every answer crossing another, no answer twice, no clue
// holding its answer, Minis at least 60 % filled and Classics at least 45 %, and the grid size of
// the kind a daily file name gives.

#include <filesystem>
#include <string>
#include <vector>

#include "framework/OrbynUtility_Encryption.h"

namespace cw {

struct QualityReport {
  std::string file;  // file name
  int width = 0;
  int height = 0;
  int answers = 0;
  int filledCells = 0;
  double fill = 0.0;
  std::string kind;                 // "Mini" / "Classic", from the size
  std::vector<std::string> broken;  // one line per broken rule

  [[nodiscard]] bool Ok() const { return broken.empty(); }
  // "gen-pack-1-x.txt: 5x5 Mini, 10 answers, fill 84%: ok" or "...: BROKEN: rule; rule".
  [[nodiscard]] std::string Summary() const;
};

class CrosswordQualityCheck {
 public:
  CrosswordQualityCheck() = delete;

  [[nodiscard]] static QualityReport CheckFile(const std::filesystem::path& path, OrbynUtility_Encryption& encryption);
  // Every "*.txt" file directly in `dir`, sorted by name. Throws std::runtime_error when `dir` is
  // not a readable folder.
  [[nodiscard]] static std::vector<QualityReport> CheckDirectory(const std::filesystem::path& dir,
                                                                 OrbynUtility_Encryption& encryption);
};

}  // namespace cw
