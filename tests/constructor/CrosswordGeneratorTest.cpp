// Generated crosswords: every rule, a read-back through the level parser, same arguments same files.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "constructor/CrosswordGenerator.h"
#include "constructor/CrosswordQualityCheck.h"
#include "model/text_format/LevelParser.h"
#include "support/TestSupport.h"

namespace cw {
namespace {

// Runs the generator end to end on the built lexicon and compares the crosswords it returns in
// memory with the files it wrote to a temporary folder. Those files are read back by LevelParser
// and judged by CrosswordQualityCheck, which both need an encryption object made from the test
// keys. The tests around that path pin repeatable output, file names, refused options, a fixed
// side, Mastery's clue choice and the repeat rules between dates. They share one lexicon, loaded
// on the first call and handed out by reference, so every generator here must leave it unchanged.
const Lexicon& BuiltLexicon() {
  static const auto lexicon = Lexicon::Load(Lexicon::DefaultPath());
  return *lexicon;
}

// Binary mode keeps line endings as they are, so comparing two results compares the files byte for
// byte. A file that cannot be opened comes back as an empty string, not as an error.
std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// One row of the parameterised run: what to ask the generator for and the range its grids must
// fall in. An empty theme skips the themed-share check.
struct KindCase {
  GeneratedKind kind;
  int count;
  std::optional<Theme> theme;
  // Both ends are allowed values, so equal ones pin the side, as the rows below do.
  int minSize;
  int maxSize;
};

class GeneratedRunTest : public ::testing::TestWithParam<KindCase> {};

// Each file reads back with every answer where the generator put it, and passes the quality check.
TEST_P(GeneratedRunTest, FilesReadBackAndMeetEveryRule) {
  const auto& param = GetParam();
  test::LogCapture quiet;
  test::TempDir dir;
  CrosswordGenerator generator(BuiltLexicon());
  GenerateOptions options;
  options.kind = param.kind;
  options.count = param.count;
  options.theme = param.theme;
  options.seed = 20261224;
  options.outDir = dir.Path();
  const auto files = generator.Generate(options);
  // The loop below only looks at files that came back, so a short run would pass unnoticed without
  // this count.
  ASSERT_EQ(files.size(), static_cast<std::size_t>(param.count));

  OrbynUtility_Encryption encryption(test::BuildKeys());
  for (const auto& file : files) {
    // One run makes up to 20 files, so each failure carries the file's name and the seed of that
    // crossword.
    SCOPED_TRACE(file.path.filename().string() + " crossword seed " + std::to_string(file.seed));
    const auto& crossword = file.crossword;
    EXPECT_EQ(crossword.width, crossword.height);
    EXPECT_GE(crossword.width, param.minSize);
    EXPECT_LE(crossword.width, param.maxSize);
    if (param.theme) {
      // Minis are held to their own floor, other kinds to the Classic share.
      EXPECT_GE(crossword.ThemedShare(), param.kind == GeneratedKind::Mini ? kThemedMiniFloor : kThemedClassicShare);
    }
    // Everyday crosswords, themed ones included, stay within the everyday grade; Mastery within
    // its own.
    const int maxLevel = param.kind == GeneratedKind::Mastery ? kMasteryLevel : kEverydayLevel;
    for (const auto& answer : crossword.answers) {
      const auto id = BuiltLexicon().Find(answer.answer);
      // Must be fatal: the next line dereferences the id, which is undefined for an empty
      // optional.
      ASSERT_TRUE(id.has_value()) << answer.answer;
      EXPECT_LE(BuiltLexicon().Entry(*id).level, maxLevel) << answer.answer;
    }

    // The null second source leaves the suitability list out of this check; the lexicon rules
    // still apply.
    const auto report = CrosswordQualityCheck::CheckFile(file.path, encryption, {&BuiltLexicon(), nullptr});
    EXPECT_TRUE(report.Ok()) << report.Summary();

    const auto level = LevelParser::ParseFile(file.path, encryption);
    // The loop below uses one index for both lists, so the counts must agree first. It also means
    // the file has to keep the answers in the generator's order.
    ASSERT_EQ(level->Words.size(), crossword.answers.size());
    for (std::size_t i = 0; i < crossword.answers.size(); ++i) {
      const auto& expected = crossword.answers[i];
      const auto& word = *level->Words[i];
      EXPECT_EQ(word.word, expected.answer);
      EXPECT_EQ(word.clue, expected.clue);
      EXPECT_EQ(word.direction, expected.direction);
      EXPECT_EQ(word.number, expected.number);
      EXPECT_EQ(word.startX, expected.x) << expected.answer;
      EXPECT_EQ(word.startY, expected.y) << expected.answer;
      EXPECT_FALSE(word.isSpecial) << expected.answer;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, GeneratedRunTest,
    ::testing::Values(KindCase{GeneratedKind::Mini, 20, std::nullopt, 5, 5},
                      KindCase{GeneratedKind::Classic, 2, std::nullopt, 15, 15},
                      KindCase{GeneratedKind::Mastery, 2, std::nullopt, 15, 15},
                      KindCase{GeneratedKind::Mini, 5, Theme::Animals, 5, 5},
                      KindCase{GeneratedKind::Classic, 2, Theme::Food, 9, 9}),
    [](const auto& testInfo) {
      // Test names must be unique within the suite, and the theme suffix is what separates the two
      // Mini rows and the two Classic rows. kThemeNames is indexed by the enum value, so its order
      // has to follow Theme.
      std::string name(GeneratedKindName(testInfo.param.kind));
      if (testInfo.param.theme) name += std::string("_") + std::string(kThemeNames[static_cast<std::size_t>(*testInfo.param.theme)]);
      return name;
    });

TEST(CrosswordGeneratorTest, SameArgumentsGiveTheSameFilesAndTheSeedChangesThem) {
  // Each run gets an empty folder of its own, because the generator also reads what the output
  // folder already holds.
  test::TempDir first, second, third;
  CrosswordGenerator generator(BuiltLexicon());
  GenerateOptions options;
  options.kind = GeneratedKind::Classic;
  options.date = "2026-12-24";
  options.outDir = first.Path();
  const auto a = generator.Generate(options);
  // Only the folder changes and the generator object is the same one, so what it remembers from
  // the first run must not alter the second.
  options.outDir = second.Path();
  const auto b = generator.Generate(options);
  // The date and kind stay, so the file name is the same as before and only the contents can
  // differ.
  options.seed = 7;
  options.outDir = third.Path();
  const auto c = generator.Generate(options);
  ASSERT_EQ(a.size(), 1u);
  // With a date and no count one file is made. The digit after the date stands for the kind: 0 for
  // Mini, 1 for Mastery, 2 for Classic.
  EXPECT_EQ(a[0].path.filename(), "gen-2026-12-24-2-x.txt");
  EXPECT_EQ(ReadText(a[0].path), ReadText(b[0].path));
  EXPECT_NE(ReadText(a[0].path), ReadText(c[0].path));
}

TEST(CrosswordGeneratorTest, FileNamesFollowTheDailyAndPackConventions) {
  GenerateOptions options;
  options.kind = GeneratedKind::Mini;
  options.date = "2024-02-29";
  EXPECT_EQ(CrosswordGenerator::FileName(options, 0), "gen-2024-02-29-0-x.txt");
  options.kind = GeneratedKind::Mastery;
  EXPECT_EQ(CrosswordGenerator::FileName(options, 0), "gen-2024-02-29-1-x.txt");
  // Without a date the name switches to the pack form, which carries a number and not the kind,
  // though Mastery is still set here.
  options.date.reset();
  options.firstNumber = 7;
  EXPECT_EQ(CrosswordGenerator::FileName(options, 0), "gen-pack-7-x.txt");
  // The index is added to the first number: 7 + 2 gives 9.
  EXPECT_EQ(CrosswordGenerator::FileName(options, 2), "gen-pack-9-x.txt");
}

TEST(CrosswordGeneratorTest, BadOptionsAreRefusedBeforeAnythingIsWritten) {
  test::TempDir dir;
  CrosswordGenerator generator(BuiltLexicon());
  // A day February lacks, a month past 12, a two-digit year, a one-digit month and a word that is
  // no date at all.
  for (const std::string date : {"2026-02-30", "2026-13-01", "26-12-24", "2026-1-05", "tomorrow"}) {
    GenerateOptions options;
    options.date = date;
    // A subfolder that does not exist yet, so the last check of this test can tell whether a
    // refused call created anything.
    options.outDir = dir.Path() / "out";
    EXPECT_THROW((void)generator.Generate(options), GeneratorError) << date;
  }
  // Neither a date nor a count is set, so nothing says how many files to make.
  GenerateOptions noCount;
  noCount.outDir = dir.Path() / "out";
  EXPECT_THROW((void)generator.Generate(noCount), GeneratorError);
  // Sides just below and above the Mini's 5, one too small for a Classic and one too large for a
  // Mastery.
  for (auto [kind, size] : {std::pair{GeneratedKind::Mini, 6}, std::pair{GeneratedKind::Mini, 4},
                            std::pair{GeneratedKind::Classic, 6}, std::pair{GeneratedKind::Mastery, 16}}) {
    GenerateOptions options;
    options.kind = kind;
    // A valid date, so that only the size can be the cause of the refusal.
    options.date = "2026-12-24";
    options.size = size;
    options.outDir = dir.Path() / "out";
    EXPECT_THROW((void)generator.Generate(options), GeneratorError) << size;
  }
  EXPECT_FALSE(std::filesystem::exists(dir.Path() / "out"));
}

// A fixed side, keeping every construction rule.
TEST(CrosswordGeneratorTest, AFixedSizeGivesThatGridAndKeepsTheRules) {
  test::TempDir dir;
  CrosswordGenerator generator(BuiltLexicon());
  GenerateOptions options;
  options.kind = GeneratedKind::Classic;
  options.date = "2026-12-27";
  // A side between the 9 and the 15 used elsewhere, so it has to come from this option.
  options.size = 11;
  options.outDir = dir.Path();
  const auto files = generator.Generate(options);
  ASSERT_EQ(files.size(), 1u);
  EXPECT_EQ(files[0].crossword.width, 11);
  EXPECT_EQ(files[0].crossword.height, 11);
  OrbynUtility_Encryption encryption(test::BuildKeys());
  const auto report = CrosswordQualityCheck::CheckFile(files[0].path, encryption, {&BuiltLexicon(), nullptr});
  EXPECT_TRUE(report.Ok()) << report.Summary();
}

// Mastery is harder, never rarer: the same grades of words, the harder clue wherever the lexicon
// has one.
TEST(CrosswordGeneratorTest, MasteryKeepsCommonWordsAndTakesTheHarderClues) {
  CrosswordGenerator generator(BuiltLexicon());
  // Counts answers that really had a harder clue, over all four crosswords.
  int hardClues = 0;
  for (std::uint64_t seed = 1; seed <= 4; ++seed) {
    // Make returns the crossword without writing a file, or nothing on failure, in which case
    // LastFailure holds the reason.
    const auto mastery = generator.Make(GeneratedKind::Mastery, std::nullopt, seed);
    ASSERT_TRUE(mastery) << "seed " << seed << ": " << generator.LastFailure();
    for (const auto& a : mastery->answers) {
      const auto& entry = BuiltLexicon().Entry(*BuiltLexicon().Find(a.answer));
      EXPECT_LE(entry.level, kMasteryLevel) << a.answer;
      // An entry without a harder clue falls back to its ordinary one, so both outcomes are legal
      // per answer.
      EXPECT_EQ(a.clue, entry.hardClue.empty() ? entry.clue : entry.hardClue) << a.answer;
      hardClues += entry.hardClue.empty() ? 0 : 1;
    }
  }
  // Without this the test would also pass if the fallback were taken each time; at least 11
  // answers must have used a harder clue.
  EXPECT_GT(hardClues, 10);
}

// No answer of a day's crosswords twice, nor a long one within 30 days: the generator remembers
// what it made and reads what the folder already holds.
TEST(CrosswordGeneratorTest, DailiesAvoidRepeatsOfTheDayAndTheMonth) {
  test::LogCapture quiet;
  test::TempDir dir;
  CrosswordGenerator generator(BuiltLexicon());
  GenerateOptions options;
  options.outDir = dir.Path();
  // Two neighbouring dates with three kinds each put both rules to work: six files that may clash
  // within a day or between days.
  for (const char* date : {"2026-12-24", "2026-12-25"})
    for (auto kind : {GeneratedKind::Mini, GeneratedKind::Mastery, GeneratedKind::Classic}) {
      options.kind = kind;
      options.date = date;
      (void)generator.Generate(options);
    }
  // Checking the folder as a whole compares the files with one another, which checking them one at
  // a time would not.
  OrbynUtility_Encryption encryption(test::BuildKeys());
  for (const auto& report : CrosswordQualityCheck::CheckDirectory(dir.Path(), encryption, {&BuiltLexicon(), nullptr}))
    EXPECT_TRUE(report.Ok()) << report.Summary();
  // A fresh generator sees the folder's files.
  CrosswordGenerator fresh(BuiltLexicon());
  // The new generator has no memory of the six files, and this date is within 30 days of both
  // earlier ones, so it can only avoid their long answers by reading the folder.
  options.kind = GeneratedKind::Mini;
  options.date = "2026-12-26";
  options.outDir = dir.Path();
  (void)fresh.Generate(options);
  // The whole folder is checked again, because a repeat only shows when the new Mini is set beside
  // the older files.
  for (const auto& report : CrosswordQualityCheck::CheckDirectory(dir.Path(), encryption, {&BuiltLexicon(), nullptr}))
    EXPECT_TRUE(report.Ok()) << report.Summary();
}

}  // namespace
}  // namespace cw
