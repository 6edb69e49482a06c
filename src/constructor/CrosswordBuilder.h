#pragma once
// Daily-style crossword construction: a block pattern (a written one, or one the pattern generator
// makes under the same shape rules) filled by search with answers of the lexicon's familiarity
// grade, most familiar first, a theme's answers before the rest. Holds a reference to the lexicon,
// which must outlive it; one builder per thread.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_set>

#include "constructor/Crossword.h"
#include "constructor/GridFiller.h"
#include "constructor/Lexicon.h"

namespace cw {

struct BuildSettings {
  int width = 5;   // square grids only: width and height are the same
  int height = 5;
  bool masteryWords = false;     // answers up to kMasteryLevel rather than kEverydayLevel
  bool hardClues = false;        // the harder clue when the lexicon has one
  std::optional<Theme> theme;    // draw answers from the theme first
  // With a theme: at least this share of answers is themed, or, once kFullThemeAttempts patterns
  // could not have it, the fallback share when there is one (0 for none).
  double minThemedShare = 1.0 / 3.0;
  double fallbackThemedShare = 0.0;
  std::unordered_set<std::string> avoid;  // answers (upper case) the crossword must not use
  std::chrono::milliseconds budget{10000};  // for the whole build, every pattern tried
  long long patternSteps = 0;  // search steps one pattern may take (0: a share of the budget only)
};

class CrosswordBuilder {
 public:
  explicit CrosswordBuilder(const Lexicon& lexicon);

  // A crossword from `seed`; none when no pattern could be filled under the settings within the
  // budget, with the reason in LastFailure(). The same settings and seed give the same crossword
  // (unless the budget runs out first).
  [[nodiscard]] std::optional<Crossword> Build(const BuildSettings& settings, std::uint64_t seed);
  [[nodiscard]] const std::string& LastFailure() const { return _failure; }

 private:
  const Lexicon& _lexicon;
  GridFiller _filler;
  std::string _failure;
};

}  // namespace cw
