#pragma once
// Freeform crossword construction. A crossword grows from one seed answer: each step lays a new
// answer across letters already on the grid, never beside another answer, so every run of two or
// more letters stays an answer, everything stays connected and every answer crosses another.
// Several attempts are made from one seed and the fullest grid is kept. Holds a reference to the
// lexicon, which must outlive it; one builder per thread.

#include <cstdint>
#include <optional>

#include "constructor/Crossword.h"
#include "constructor/Lexicon.h"

namespace cw {

struct BuildSettings {
  int width = 5;
  int height = 5;
  double minFill = 0.6;           // a crossword below this is never returned
  bool rareWords = false;         // prefer answers outside the familiar head (Mastery)
  bool everydayOnly = true;       // no answer below the lexicon's familiarity floor, themed or not
  bool hardClues = false;         // clue from a rarer sense when the lexicon has one
  std::optional<Theme> theme;     // draw answers from the theme first
  double minThemedShare = 0.5;    // with a theme: more than this share of answers is themed
  int keepBestOf = 6;             // attempts compared once one meets the rules
  int maxAttempts = 400;          // then give up
};

class CrosswordBuilder {
 public:
  explicit CrosswordBuilder(const Lexicon& lexicon);

  // The best crossword of the attempts made from `seed`; none when no attempt met the settings'
  // rules within maxAttempts. The same settings and seed always give the same crossword.
  [[nodiscard]] std::optional<Crossword> Build(const BuildSettings& settings, std::uint64_t seed);

 private:
  const Lexicon& _lexicon;
  AnswerBits _scratch;
  AnswerBits _fit;
};

}  // namespace cw
