// The shape rules of daily-style grids, the written patterns and the pattern generator.
#include <gtest/gtest.h>

#include "constructor/GridShape.h"

namespace cw {
namespace {

// Holds CheckGridShape to small grids that keep or break its rules, then uses the same check on
// the written patterns and on those GeneratePattern makes. In the rows a dot is an open cell and #
// a black square. Nothing here needs a lexicon or a file, as only the shape of a grid is judged.
struct ShapeCase {
  const char* name;
  std::vector<std::string> rows;
  const char* expected;  // part of a broken-rule line; nullptr for a sound grid
};

class GridShapeRuleTest : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(GridShapeRuleTest, NamesTheBrokenRule) {
  const auto& param = GetParam();
  const auto broken = CheckGridShape(param.rows);
  if (param.expected == nullptr) {
    // The message is built only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(broken.empty()) << broken.front();
    return;
  }
  // A grid may break several rules, so the lines are joined and the expected part may be in any of
  // them.
  std::string all;
  for (const auto& line : broken) all += line + "\n";
  EXPECT_NE(all.find(param.expected), std::string::npos) << all;
}

// The counts can be checked by hand. An open 15x15 grid has 15 Across and 15 Down answers, hence
// 30, and four pairs of black squares make the 8 in the last case. The unsymmetric grid has a
// black square at column 1, row 1 with no partner at column 5, row 5; the message counts from 1.
INSTANTIATE_TEST_SUITE_P(
    Rules, GridShapeRuleTest,
    ::testing::Values(
        ShapeCase{"OpenMini", {".....", ".....", ".....", ".....", "....."}, nullptr},
        ShapeCase{"CornerMini", {"#....", ".....", ".....", ".....", "....#"}, nullptr},
        ShapeCase{"NotSymmetric", {"#....", ".....", ".....", ".....", "....."}, "(180-degree symmetry): column 1, row 1"},
        ShapeCase{"TwoLetterAnswer", {"..#..", ".....", ".....", ".....", "..#.."}, "shorter than 3 letters"},
        ShapeCase{"UncheckedLetter", {"...#.", "...#.", ".....", ".#...", ".#..."}, "not in both an Across and a Down"},
        ShapeCase{"TwoAreas",
                  {"...#.....", "...#.....", "...#.....", "...#.....", "#########", ".....#...", ".....#...",
                   ".....#...", ".....#..."},
                  "unconnected areas"},
        ShapeCase{"FewAnswersFor15", std::vector<std::string>(15, std::string(15, '.')), "30 answers where a 15x15 crossword has 70 to 78"},
        ShapeCase{"NotSquare", {"....", "....", "...."}, "not square"},
        ShapeCase{"RaggedRows", {"...", "....", "..."}, "differ in length"},
        ShapeCase{"TooManyBlocks", {"##...", "##...", ".....", "...##", "...##"}, "8 black squares"}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(GridShapeTest, AnswerCountsFollowTheSize) {
  // An open 5x5 grid has one answer for each of its five rows and five columns.
  EXPECT_EQ(AnswerCountFor(5).low, 10);
  EXPECT_EQ(AnswerCountFor(15).low, 70);
  EXPECT_EQ(AnswerCountFor(15).high, 78);
  // For a side of 21 only limits are pinned: at least 121 answers at the low end and at most 159
  // at the high end.
  const auto big = AnswerCountFor(21);
  EXPECT_GT(big.low, 120);
  EXPECT_LT(big.high, 160);
}

TEST(GridShapeTest, EveryWrittenPatternKeepsTheRules) {
  for (int side : {5, 9, 11, 13, 15}) {
    SCOPED_TRACE("side " + std::to_string(side));
    // An empty list would otherwise let the loop below pass without checking anything.
    EXPECT_FALSE(WrittenPatterns(side).empty());
    for (const auto& pattern : WrittenPatterns(side)) {
      const auto broken = CheckGridShape(pattern);
      EXPECT_TRUE(broken.empty()) << pattern[0] << ": " << broken.front();
    }
  }
}

TEST(GridShapeTest, GeneratedPatternsKeepTheRulesAndFollowTheSeed) {
  for (int side : {9, 11, 13, 15}) {
    for (std::uint64_t seed : {1u, 2u, 3u}) {
      SCOPED_TRACE("side " + std::to_string(side) + " seed " + std::to_string(seed));
      // The last argument is the longest answer allowed, which the slot check below confirms.
      const auto pattern = GeneratePattern(side, seed, 11);
      // Generation may return nothing, and the lines below dereference the result.
      ASSERT_TRUE(pattern.has_value());
      const auto broken = CheckGridShape(*pattern);
      EXPECT_TRUE(broken.empty()) << broken.front();
      for (const auto& slot : SlotsOf(*pattern)) EXPECT_LE(slot.length, 11);
      // Generates again with the same three arguments, which must give the same rows.
      EXPECT_EQ(*pattern, *GeneratePattern(side, seed, 11));
    }
  }
  // Only the seed differs here, so a generator that ignored it would fail.
  EXPECT_NE(*GeneratePattern(15, 1, 11), *GeneratePattern(15, 2, 11));
}

}  // namespace
}  // namespace cw
