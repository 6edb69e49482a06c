#pragma once
// The shape rules of a daily-style crossword grid, and the block patterns the constructor fills.
//
// A grid is rows of cells: '#' is a block, anything else an open square. The rules are the ones
// solvers of daily crosswords take for granted: the blocks look the same turned half round, every
// open square belongs to an Across and a Down answer, no answer is shorter than three letters, the
// open squares form one area, the answer count suits the size and few squares are black. A pattern
// is such a grid with '.' for every open square.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace cw {

inline constexpr int kMinGridAnswer = 3;

// One answer slot of a block pattern. (Not the crossword files' GridSlot: two classes of one name in
// one program break the one-definition rule, and a debug build mixed up their layouts.)
struct PatternSlot {
  bool across = true;
  int x = 0;
  int y = 0;
  int length = 0;
};

struct AnswerCountRange {
  int low = 0;
  int high = 0;
};

// What a daily crossword of `side` x `side` holds: Minis (5, 6) about ten answers, a 15 x 15
// 70 to 78, the sizes between in proportion.
[[nodiscard]] AnswerCountRange AnswerCountFor(int side);
// The largest share of black squares: a few blocks in a Mini, at most one square in six otherwise.
[[nodiscard]] double MaxBlockShareFor(int side);

// Every maximal run of open squares of two or more, Across then Down, each in reading order.
[[nodiscard]] std::vector<PatternSlot> SlotsOf(const std::vector<std::string>& rows);

// One line per broken rule, naming it and where it breaks; empty for a sound grid. Rows of
// unequal length or a grid that is not square are broken rules too.
[[nodiscard]] std::vector<std::string> CheckGridShape(const std::vector<std::string>& rows);

// The written block patterns of one side (5, 9, 11, 13, 15), each passing CheckGridShape.
[[nodiscard]] const std::vector<std::vector<std::string>>& WrittenPatterns(int side);

// A new block pattern of `side` under the same rules, its answers at most `maxAnswerLength`
// long; the same side and seed give the same pattern. None when no attempt within the budget
// kept every rule.
[[nodiscard]] std::optional<std::vector<std::string>> GeneratePattern(int side, std::uint64_t seed,
                                                                      int maxAnswerLength = 15);

}  // namespace cw
