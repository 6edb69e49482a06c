// The quality check against hand-made crosswords that each break one rule.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "constructor/CrosswordQualityCheck.h"
#include "constructor/CrosswordTextWriter.h"
#include "support/TestSupport.h"

namespace cw {
namespace {

PlacedAnswer Across(const char* answer, int number, int x, int y, const char* clue = "Some clue") {
  return {answer, clue, WordDirection::Across, x, y, number, false, 0};
}
PlacedAnswer Down(const char* answer, int number, int x, int y, const char* clue = "Some clue") {
  return {answer, clue, WordDirection::Down, x, y, number, false, 0};
}

// A 5x5 lattice: Across answers on rows 0, 2 and 4, Down answers on columns 0, 2 and 4.
Crossword Lattice() {
  Crossword c;
  c.width = c.height = 5;
  c.answers = {Across("SPOTS", 1, 0, 0), Across("OPERA", 4, 0, 2), Across("TENET", 5, 0, 4),
               Down("SHOOT", 1, 0, 0), Down("OVERN", 2, 2, 0), Down("SHAFT", 3, 4, 0)};
  return c;
}

struct BrokenCase {
  const char* name;
  const char* file;
  std::function<void(Crossword&)> damage;
  const char* expected;  // part of the broken-rule line; nullptr for a clean crossword
};

class QualityCheckTest : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(QualityCheckTest, ReportsTheBrokenRule) {
  const auto& param = GetParam();
  test::LogCapture quiet;
  test::TempDir dir;
  Crossword crossword = Lattice();
  param.damage(crossword);
  const auto path = dir.Path() / param.file;
  std::ofstream(path, std::ios::binary) << CrosswordTextWriter::Write(crossword, "hand-made");
  OrbynUtility_Encryption encryption(test::BuildKeys());
  const auto report = CrosswordQualityCheck::CheckFile(path, encryption);
  if (param.expected == nullptr) {
    EXPECT_TRUE(report.Ok()) << report.Summary();
    EXPECT_EQ(report.Summary(), std::string(param.file) + ": 5x5 Mini, 6 answers, fill 84%: ok");
  } else {
    EXPECT_FALSE(report.Ok());
    EXPECT_NE(report.Summary().find(param.expected), std::string::npos) << report.Summary();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Rules, QualityCheckTest,
    ::testing::Values(
        BrokenCase{"Clean", "gen-2026-01-05-0-x.txt", [](Crossword&) {}, nullptr},
        // A two-letter stub below row 0 touches nothing across, but makes a run no answer owns.
        BrokenCase{"StrayRun", "gen-pack-1-x.txt",
                   [](Crossword& c) { c.answers.push_back(Across("HE", 6, 0, 1)); }, "runs that are no answer"},
        BrokenCase{"Repeated", "gen-pack-2-x.txt",
                   [](Crossword& c) {
                     c.answers[2] = Across("SPOTS", 5, 0, 4);
                     c.answers[3] = Down("SHOOS", 1, 0, 0);
                     c.answers[4] = Down("OVERO", 2, 2, 0);
                     c.answers[5] = Down("SHAFS", 3, 4, 0);
                   },
                   "answers used twice: SPOTS"},
        BrokenCase{"ClueHoldsAnswer", "gen-pack-3-x.txt",
                   [](Crossword& c) { c.answers[1].clue = "Operas and ballets"; }, "clues empty or holding"},
        BrokenCase{"Disconnected", "gen-pack-4-x.txt",
                   [](Crossword& c) {
                     c.width = c.height = 6;
                     c.answers = {Across("CAT", 1, 0, 0), Down("COW", 1, 0, 0), Across("DOG", 2, 3, 3),
                                  Down("DEN", 2, 3, 3)};
                   },
                   "unconnected groups"},
        BrokenCase{"Sparse", "gen-pack-5-x.txt",
                   [](Crossword& c) {
                     c.width = c.height = 6;
                     c.answers = {Across("CAT", 1, 0, 0), Down("COW", 1, 0, 0)};
                   },
                   "fill 14% is below 60%"},
        BrokenCase{"WrongSizeForKind", "gen-2026-01-05-2-x.txt", [](Crossword&) {}, "a Classic must be 9x9 to 15x15"}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(QualityCheckFileTest, UnreadableFileIsABrokenRuleNotACrash) {
  test::LogCapture quiet;
  test::TempDir dir;
  std::ofstream(dir.Path() / "gen-pack-1-x.txt") << "abc\nabc\n";
  OrbynUtility_Encryption encryption(test::BuildKeys());
  const auto reports = CrosswordQualityCheck::CheckDirectory(dir.Path(), encryption);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_NE(reports[0].Summary().find("does not parse"), std::string::npos) << reports[0].Summary();
  EXPECT_THROW((void)CrosswordQualityCheck::CheckDirectory(dir.Path() / "none", encryption), std::runtime_error);
}

}  // namespace
}  // namespace cw
