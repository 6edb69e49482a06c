#pragma once
// Fills a block pattern with lexicon answers by search. Each slot keeps the set of answers that
// still fit (a bit set over the answers of its length) and how many of them put each letter in
// each of its squares; fixing a slot narrows the letters its squares may take, which narrows every
// crossing slot in turn until nothing changes (constraint propagation over letter positions). The
// slot with the fewest answers left for the dead ends it has caused is fixed next, its answers
// tried by the room they leave the crossing slots (letter counts), familiar ones first among
// equals, and a dead end undoes the last choice (backtracking). Restarts with a fresh order when
// one search runs long, keeping what it learnt of the hard slots. No two forms of one word go into
// one grid. Holds a reference to the lexicon, which must outlive it; one filler per thread.

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "constructor/GridShape.h"
#include "constructor/Lexicon.h"

namespace cw {

struct FillSettings {
  // Answers allowed, as a mask per length (index = length); an empty mask allows the lexicon's
  // whole length. Set by the caller from the familiarity grade, theme and answers to avoid.
  std::vector<AnswerBits> allowed;
  // Answers tried before the rest in every slot (a theme), as masks per length; may be empty.
  std::vector<AnswerBits> preferred;
  // At least this many slots take preferred answers, whichever they are: what carries a theme.
  // The search counts the slots that still could and gives up a branch that cannot reach it.
  int minPreferred = 0;
  std::chrono::milliseconds budget{5000};
  // Search steps for the whole fill, 0 for no limit: a pattern that takes more gives way at the
  // same point on every machine, so a seed's crossword does not hang on the clock.
  long long maxSteps = 0;
  int restartNodes = 400;  // search steps before a restart with a fresh order (grows by a third each time)
};

struct FillResult {
  std::vector<PatternSlot> slots;  // in SlotsOf order
  std::vector<int> entries;     // lexicon entry id per slot
  std::vector<std::string> rows;  // the filled grid, upper case letters and '#'
  long long nodes = 0;
};

struct LetterTable;

class GridFiller {
 public:
  explicit GridFiller(const Lexicon& lexicon);

  // The filled pattern ('#' blocks, '.' open squares); none when the pattern cannot be filled from
  // the allowed answers within the budget, with the reason in LastFailure(). The same pattern,
  // settings and seed always give the same fill.
  [[nodiscard]] std::optional<FillResult> Fill(const std::vector<std::string>& pattern, const FillSettings& settings,
                                               std::uint64_t seed);
  [[nodiscard]] const std::string& LastFailure() const { return _failure; }

 private:
  const Lexicon& _lexicon;
  std::shared_ptr<const LetterTable> _letters;
  std::string _failure;
};

}  // namespace cw
