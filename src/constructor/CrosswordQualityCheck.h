#pragma once
// Checks crossword text files against the construction rules. Every file: it reads back with the
// level parser, each answer placed where the grid has it, every run of two or more letters an
// answer, everything connected, every answer crossing another, no answer twice, no clue holding
// its answer, Minis at least 60 % filled and Classics at least 45 %, the grid size of the kind a
// daily file name gives, and no answer on the suitability list.
//
// Files the constructor made ("gen-..." names) are held to the daily standard as well: the shape
// rules of GridShape.h (symmetry, every letter in an Across and a Down answer, answers of three or
// more, one area, the answer count of the size, few black squares), a Mini 5 x 5, every answer in
// the graded lexicon at the kind's level (Mastery up to kMasteryLevel, others kEverydayLevel), each
// clue one the lexicon gives for its answer and keeping the clue rules (ClueFaults), no two forms
// of one word (CAT and CATS), a pack crossword whose note names a theme at least its share of
// answers on that theme (kThemedMiniFloor, kThemedClassicShare), and, across the files of one
// folder, the repeat rules (CrosswordGenerator.h).

#include <filesystem>
#include <string>
#include <vector>

#include "framework/OrbynUtility_Encryption.h"

namespace cw {

class Lexicon;
struct SuitabilityList;

// What the check reads besides the files; a rule whose source is missing is not checked.
struct QualitySources {
  const Lexicon* lexicon = nullptr;
  const SuitabilityList* suitability = nullptr;
};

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

  [[nodiscard]] static QualityReport CheckFile(const std::filesystem::path& path, OrbynUtility_Encryption& encryption,
                                               const QualitySources& sources = {});
  // Every "*.txt" file directly in `dir`, sorted by name, and the repeat rules among them.
  // Throws std::runtime_error when `dir` is not a readable folder.
  [[nodiscard]] static std::vector<QualityReport> CheckDirectory(const std::filesystem::path& dir,
                                                                 OrbynUtility_Encryption& encryption,
                                                                 const QualitySources& sources = {});
};

}  // namespace cw
