// The quality check against hand-made crosswords that each break one rule.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>

#include "constructor/CrosswordGenerator.h"
#include "constructor/CrosswordQualityCheck.h"
#include "constructor/CrosswordTextWriter.h"
#include "constructor/wordnet/Suitability.h"
#include "support/TestSupport.h"

namespace cw {
namespace {

// Writes crosswords to a temporary folder, runs CrosswordQualityCheck on them and looks for the
// broken rule's text in the report's summary. Across and Down build answers, Lattice sets them in
// a small grid, and CrosswordTextWriter turns the grid into the file text. The file's name matters
// as much as its contents, since it tells the check which kind and which standard apply. Later
// tests start from a generated Mini and edit its text on disk, or put the same grid under several
// names to set off the rules that work across a folder.
PlacedAnswer Across(const char* answer, int number, int x, int y, const char* clue = "Some clue") {
  return {answer, clue, WordDirection::Across, x, y, number, false, 0};
}
// x and y are the zero-based column and row of the first letter, and the answer runs down from
// there. The number is given by hand, so an Across and a Down answer that start in the same cell
// must be given the same one, as SPOTS and SHOOT are.
PlacedAnswer Down(const char* answer, int number, int x, int y, const char* clue = "Some clue") {
  return {answer, clue, WordDirection::Down, x, y, number, false, 0};
}

// A 5x5 lattice: Across answers on rows 0, 2 and 4, Down answers on columns 0, 2 and 4.
Crossword Lattice() {
  Crossword c;
  c.width = c.height = 5;
  // Letters must agree wherever answers cross. SPOTS has S, O and S in columns 0, 2 and 4, which
  // begin SHOOT, OVERN and SHAFT; OPERA supplies their third letters and TENET their last. That
  // makes 21 letters in 25 cells, leaving four black squares.
  c.answers = {Across("SPOTS", 1, 0, 0), Across("OPERA", 4, 0, 2), Across("TENET", 5, 0, 4),
               Down("SHOOT", 1, 0, 0), Down("OVERN", 2, 2, 0), Down("SHAFT", 3, 4, 0)};
  return c;
}

// One way to damage the lattice and the message it should lead to.
struct BrokenCase {
  const char* name;
  // Part of the test, not just a label: the prefix and the digit after a date choose the kind and
  // the rules the file is held to.
  const char* file;
  // Gets a fresh lattice for each case and may change its size as well as its answers.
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
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before the check opens it.
  std::ofstream(path, std::ios::binary) << CrosswordTextWriter::Write(crossword, "hand-made");
  OrbynUtility_Encryption encryption(test::BuildKeys());
  // No lexicon or suitability list is passed, so made-up answers such as OVERN are not held
  // against the grid here.
  const auto report = CrosswordQualityCheck::CheckFile(path, encryption);
  if (param.expected == nullptr) {
    EXPECT_TRUE(report.Ok()) << report.Summary();
    // 21 letters in 25 cells give the 84%.
    EXPECT_EQ(report.Summary(), std::string(param.file) + ": 5x5 Mini, 6 answers, fill 84%: ok");
  } else {
    EXPECT_FALSE(report.Ok());
    // Only a part of the summary is compared, because one kind of damage can break several rules
    // at once.
    EXPECT_NE(report.Summary().find(param.expected), std::string::npos) << report.Summary();
  }
}

// The first and last cases leave the lattice undamaged. Only the digit in the name differs: 0
// makes the 5x5 grid a valid Mini, 2 makes it a Classic of the wrong size.
INSTANTIATE_TEST_SUITE_P(
    Rules, QualityCheckTest,
    ::testing::Values(
        BrokenCase{"Clean", "daily-2026-01-05-0-x.txt", [](Crossword&) {}, nullptr},
        // A two-letter stub below row 0 touches nothing across, but makes a run no answer owns.
        BrokenCase{"StrayRun", "pack-1-x.txt",
                   [](Crossword& c) { c.answers.push_back(Across("HE", 6, 0, 1)); }, "runs that are no answer"},
        BrokenCase{"Repeated", "pack-2-x.txt",
                   [](Crossword& c) {
                     // With SPOTS in the bottom row too, the Down answers must end in S, O and S.
                     // Their last letters change along with it, so the repeat is not hidden behind
                     // clashing letters.
                     c.answers[2] = Across("SPOTS", 5, 0, 4);
                     c.answers[3] = Down("SHOOS", 1, 0, 0);
                     c.answers[4] = Down("OVERO", 2, 2, 0);
                     c.answers[5] = Down("SHAFS", 3, 4, 0);
                   },
                   "answers used twice: SPOTS"},
        BrokenCase{"ClueHoldsAnswer", "pack-3-x.txt",
                   [](Crossword& c) { c.answers[1].clue = "Operas and ballets"; }, "clues empty or holding"},
        BrokenCase{"Disconnected", "pack-4-x.txt",
                   [](Crossword& c) {
                     // The first pair fills the top left corner and the second starts at column 3,
                     // row 3, so no cell of one touches the other. The 10 letters in 36 cells are
                     // also too few, but only the message about groups is looked for.
                     c.width = c.height = 6;
                     c.answers = {Across("CAT", 1, 0, 0), Down("COW", 1, 0, 0), Across("DOG", 2, 3, 3),
                                  Down("DEN", 2, 3, 3)};
                   },
                   "unconnected groups"},
        BrokenCase{"Sparse", "pack-5-x.txt",
                   [](Crossword& c) {
                     // CAT and COW share the C, so there are 5 letters in 36 cells, which is 13.9%
                     // and shown as 14%.
                     c.width = c.height = 6;
                     c.answers = {Across("CAT", 1, 0, 0), Down("COW", 1, 0, 0)};
                   },
                   "fill 14% is below 60%"},
        BrokenCase{"WrongSizeForKind", "daily-2026-01-05-2-x.txt", [](Crossword&) {}, "a Classic must be 9x9 to 15x15"}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// The hand-made lattice above breaks the daily standard the constructor's files are held to, and
// the check names each rule; the same grid under a hand-made name passes.
TEST(QualityCheckFileTest, ConstructorFilesAreHeldToTheDailyStandard) {
  test::LogCapture quiet;
  test::TempDir dir;
  // The same lattice passes above as a daily Mini; the gen prefix is what brings in the stricter
  // rules.
  const auto path = dir.Path() / "gen-2026-01-05-0-x.txt";
  std::ofstream(path, std::ios::binary) << CrosswordTextWriter::Write(Lattice(), "made");
  OrbynUtility_Encryption encryption(test::BuildKeys());
  const auto lexicon = Lexicon::Load(Lexicon::DefaultPath());
  SuitabilityList suitability;
  // TENET is listed here so that the suitability rule has an answer to find.
  suitability.answers.insert("TENET");
  const auto report = CrosswordQualityCheck::CheckFile(path, encryption, {lexicon.get(), &suitability});
  // An open 5x5 grid has five Across and five Down answers, hence 10 against the lattice's 6.
  // OPERA is in the lexicon, but "Some clue" is not one of its clues, so it breaks a different
  // rule from SPOTS and OVERN.
  for (const char* rule : {"letters not in both an Across and a Down answer", "6 answers where a 5x5 crossword has 10",
                           "answers not in the graded lexicon: 1 Across SPOTS, 2 Down OVERN", "4 Across OPERA: not a clue of the lexicon",
                           "answers on the suitability list: TENET"})
    EXPECT_NE(report.Summary().find(rule), std::string::npos) << rule << "\n" << report.Summary();
}

TEST(QualityCheckFileTest, AGeneratedMiniPassesUntilItsCluesAreDamaged) {
  test::LogCapture quiet;
  test::TempDir dir;
  const auto lexicon = Lexicon::Load(Lexicon::DefaultPath());
  CrosswordGenerator generator(*lexicon);
  GenerateOptions options;
  options.kind = GeneratedKind::Mini;
  options.date = "2026-01-05";
  options.outDir = dir.Path();
  const auto files = generator.Generate(options);
  OrbynUtility_Encryption encryption(test::BuildKeys());
  const QualitySources sources{lexicon.get(), nullptr};
  // The untouched file has to pass first, so that the later failure can only come from the edit.
  auto report = CrosswordQualityCheck::CheckFile(files[0].path, encryption, sources);
  EXPECT_TRUE(report.Ok()) << report.Summary();

  // Another clue for the first answer, one the lexicon does not give.
  std::ifstream in(files[0].path, std::ios::binary);
  // The extra parentheses around the first iterator are needed: without them the line would
  // declare a function, not a string.
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Closed before the same path is opened again for writing.
  in.close();
  const auto& first = files[0].crossword.answers.front();
  const auto at = text.find(first.clue);
  // Clues stand in the file as plain text; if the clue were not found, the replacement below would
  // have no valid position.
  ASSERT_NE(at, std::string::npos);
  text.replace(at, first.clue.size(), "Something else entirely");
  // The whole text is written back over the old file, and truncating keeps no tail of it when the
  // new text is shorter.
  std::ofstream(files[0].path, std::ios::binary | std::ios::trunc) << text;
  report = CrosswordQualityCheck::CheckFile(files[0].path, encryption, sources);
  EXPECT_NE(report.Summary().find("not a clue of the lexicon's senses"), std::string::npos) << report.Summary();
}

// A themed pack crossword is checked against the theme its note names: the animals Mini the
// generator made passes, and the same grid said to be on food is short of its share.
TEST(QualityCheckFileTest, APackCrosswordCarriesTheThemeItsNoteNames) {
  test::LogCapture quiet;
  test::TempDir dir;
  const auto lexicon = Lexicon::Load(Lexicon::DefaultPath());
  CrosswordGenerator generator(*lexicon);
  GenerateOptions options;
  options.kind = GeneratedKind::Mini;
  options.count = 1;
  options.theme = Theme::Animals;
  // A fixed seed keeps this Mini the same from run to run; its answers must stay short of the food
  // share for the first case below to hold.
  options.seed = 101;
  options.outDir = dir.Path();
  const auto files = generator.Generate(options);
  OrbynUtility_Encryption encryption(test::BuildKeys());
  const QualitySources sources{lexicon.get(), nullptr};
  EXPECT_TRUE(CrosswordQualityCheck::CheckFile(files[0].path, encryption, sources).Ok());

  std::ifstream in(files[0].path, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  in.close();
  // "food" is a real theme that this grid does not serve, while "pets" is no theme at all, so the
  // two lead to different messages.
  for (const auto& [theme, expected] : {std::pair{"food", "fewer than 30% of the answers on the theme food: "},
                                        std::pair{"pets", "the note names an unknown theme 'pets'"}}) {
    // Each case starts from the original text, so the second does not have to search for a note
    // the first has already changed.
    std::string changed = text;
    const auto at = changed.find(", theme animals");
    ASSERT_NE(at, std::string::npos);
    // 15 is the length of ", theme animals": 8 characters up to the name and 7 for the name.
    changed.replace(at, 15, std::string(", theme ") + theme);
    std::ofstream(files[0].path, std::ios::binary | std::ios::trunc) << changed;
    const auto report = CrosswordQualityCheck::CheckFile(files[0].path, encryption, sources);
    EXPECT_NE(report.Summary().find(expected), std::string::npos) << report.Summary();
  }
}

// The repeat rules across a folder: the same day, within 30 days for long answers, one pack.
TEST(QualityCheckFileTest, RepeatsAcrossAFolderAreNamedOnTheLaterFile) {
  test::LogCapture quiet;
  test::TempDir dir;
  Crossword c = Lattice();
  const std::string text = CrosswordTextWriter::Write(c, "made");
  // All six files hold the same grid, so each one could repeat the others, and only the dates,
  // kinds and pack names decide what is reported.
  for (const char* name : {"gen-2026-01-05-0-x.txt", "gen-2026-01-05-2-x.txt", "gen-2026-01-20-0-x.txt",
                           "gen-2026-03-20-0-x.txt", "gen-pack-1-x.txt", "gen-pack-2-x.txt"})
    std::ofstream(dir.Path() / name, std::ios::binary) << text;
  OrbynUtility_Encryption encryption(test::BuildKeys());
  // Keyed by file name, so the checks below do not depend on the order of the reports.
  std::map<std::string, std::string> summaries;
  for (const auto& report : CrosswordQualityCheck::CheckDirectory(dir.Path(), encryption))
    summaries[report.file] = report.Summary();
  const std::string repeated = "answers repeated from the same day";
  // The first file of its day has nothing before it to repeat.
  EXPECT_EQ(summaries["gen-2026-01-05-0-x.txt"].find(repeated), std::string::npos);
  // The other kind on the same day is at fault, and the message names both the answer and the file
  // that had it first.
  EXPECT_NE(summaries["gen-2026-01-05-2-x.txt"].find(repeated + ", the same pack or the same kind within 30 days: SPOTS (gen-2026-01-05-0-x.txt)"),
            std::string::npos) << summaries["gen-2026-01-05-2-x.txt"];
  // 15 days after the first Mini, inside the 30.
  EXPECT_NE(summaries["gen-2026-01-20-0-x.txt"].find(repeated), std::string::npos);
  // 59 days after the Mini of 20 January, so the same answers are allowed again.
  EXPECT_EQ(summaries["gen-2026-03-20-0-x.txt"].find(repeated), std::string::npos) << summaries["gen-2026-03-20-0-x.txt"];
  EXPECT_EQ(summaries["gen-pack-1-x.txt"].find(repeated), std::string::npos);
  EXPECT_NE(summaries["gen-pack-2-x.txt"].find(repeated), std::string::npos);
}

TEST(QualityCheckFileTest, UnreadableFileIsABrokenRuleNotACrash) {
  test::LogCapture quiet;
  test::TempDir dir;
  // Two short lines of letters that do not make a level.
  std::ofstream(dir.Path() / "gen-pack-1-x.txt") << "abc\nabc\n";
  OrbynUtility_Encryption encryption(test::BuildKeys());
  const auto reports = CrosswordQualityCheck::CheckDirectory(dir.Path(), encryption);
  // The file still gets its report, so one bad file does not stop the check of a folder.
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_NE(reports[0].Summary().find("does not parse"), std::string::npos) << reports[0].Summary();
  // A missing folder is treated differently: there is nothing to report on, so the call throws.
  EXPECT_THROW((void)CrosswordQualityCheck::CheckDirectory(dir.Path() / "none", encryption), std::runtime_error);
}

}  // namespace
}  // namespace cw
