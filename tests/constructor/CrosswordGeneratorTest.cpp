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

const Lexicon& BuiltLexicon() {
  static const auto lexicon = Lexicon::Load(Lexicon::DefaultPath());
  return *lexicon;
}

std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

struct KindCase {
  GeneratedKind kind;
  int count;
  std::optional<Theme> theme;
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
  ASSERT_EQ(files.size(), static_cast<std::size_t>(param.count));

  OrbynUtility_Encryption encryption(test::BuildKeys());
  for (const auto& file : files) {
    SCOPED_TRACE(file.path.filename().string() + " crossword seed " + std::to_string(file.seed));
    const auto& crossword = file.crossword;
    EXPECT_EQ(crossword.width, crossword.height);
    EXPECT_GE(crossword.width, param.minSize);
    EXPECT_LE(crossword.width, param.maxSize);
    if (param.theme) {
      EXPECT_GT(crossword.ThemedShare(), 0.5);
    }
    // Everyday crosswords, themed ones included, never reach below the familiarity floor.
    if (param.kind != GeneratedKind::Mastery) {
      for (const auto& answer : crossword.answers) {
        EXPECT_GE(answer.familiarity, Lexicon::kEverydayFamiliarity) << answer.answer;
      }
    }

    const auto report = CrosswordQualityCheck::CheckFile(file.path, encryption);
    EXPECT_TRUE(report.Ok()) << report.Summary();

    const auto level = LevelParser::ParseFile(file.path, encryption);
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
    ::testing::Values(KindCase{GeneratedKind::Mini, 60, std::nullopt, 5, 6},
                      KindCase{GeneratedKind::Classic, 15, std::nullopt, 9, 13},
                      KindCase{GeneratedKind::Mastery, 10, std::nullopt, 9, 13},
                      KindCase{GeneratedKind::Mini, 10, Theme::Animals, 5, 6},
                      KindCase{GeneratedKind::Classic, 5, Theme::Food, 9, 13}),
    [](const auto& testInfo) {
      std::string name(GeneratedKindName(testInfo.param.kind));
      if (testInfo.param.theme) name += std::string("_") + std::string(kThemeNames[static_cast<std::size_t>(*testInfo.param.theme)]);
      return name;
    });

TEST(CrosswordGeneratorTest, SameArgumentsGiveTheSameFilesAndTheSeedChangesThem) {
  test::TempDir first, second, third;
  CrosswordGenerator generator(BuiltLexicon());
  GenerateOptions options;
  options.kind = GeneratedKind::Classic;
  options.date = "2026-12-24";
  options.outDir = first.Path();
  const auto a = generator.Generate(options);
  options.outDir = second.Path();
  const auto b = generator.Generate(options);
  options.seed = 7;
  options.outDir = third.Path();
  const auto c = generator.Generate(options);
  ASSERT_EQ(a.size(), 1u);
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
  options.date.reset();
  options.firstNumber = 7;
  EXPECT_EQ(CrosswordGenerator::FileName(options, 0), "gen-pack-7-x.txt");
  EXPECT_EQ(CrosswordGenerator::FileName(options, 2), "gen-pack-9-x.txt");
}

TEST(CrosswordGeneratorTest, BadOptionsAreRefusedBeforeAnythingIsWritten) {
  test::TempDir dir;
  CrosswordGenerator generator(BuiltLexicon());
  for (const std::string date : {"2026-02-30", "2026-13-01", "26-12-24", "2026-1-05", "tomorrow"}) {
    GenerateOptions options;
    options.date = date;
    options.outDir = dir.Path() / "out";
    EXPECT_THROW((void)generator.Generate(options), GeneratorError) << date;
  }
  GenerateOptions noCount;
  noCount.outDir = dir.Path() / "out";
  EXPECT_THROW((void)generator.Generate(noCount), GeneratorError);
  for (auto [kind, size] : {std::pair{GeneratedKind::Mini, 7}, std::pair{GeneratedKind::Mini, 4},
                            std::pair{GeneratedKind::Classic, 8}, std::pair{GeneratedKind::Mastery, 16}}) {
    GenerateOptions options;
    options.kind = kind;
    options.date = "2026-12-24";
    options.size = size;
    options.outDir = dir.Path() / "out";
    EXPECT_THROW((void)generator.Generate(options), GeneratorError) << size;
  }
  EXPECT_FALSE(std::filesystem::exists(dir.Path() / "out"));
}

// A fixed side: the 15 x 15 grid of a Sunday-sized Classic, keeping every construction rule.
TEST(CrosswordGeneratorTest, AFixedSizeGivesThatGridAndKeepsTheRules) {
  test::TempDir dir;
  CrosswordGenerator generator(BuiltLexicon());
  GenerateOptions options;
  options.kind = GeneratedKind::Classic;
  options.date = "2026-12-27";
  options.size = 15;
  options.outDir = dir.Path();
  const auto files = generator.Generate(options);
  ASSERT_EQ(files.size(), 1u);
  EXPECT_EQ(files[0].crossword.width, 15);
  EXPECT_EQ(files[0].crossword.height, 15);
  OrbynUtility_Encryption encryption(test::BuildKeys());
  const auto report = CrosswordQualityCheck::CheckFile(files[0].path, encryption);
  EXPECT_TRUE(report.Ok()) << report.Summary();
}

TEST(CrosswordGeneratorTest, MasteryUsesRarerWordsAndHarderCluesThanClassic) {
  CrosswordGenerator generator(BuiltLexicon());
  std::map<std::string, const LexiconEntry*> entries;
  for (std::size_t id = 0; id < BuiltLexicon().Size(); ++id)
    entries[BuiltLexicon().Entry(static_cast<int>(id)).answer] = &BuiltLexicon().Entry(static_cast<int>(id));
  std::vector<int> classicFamiliarity;
  std::vector<int> masteryFamiliarity;
  int hardClues = 0;
  for (std::uint64_t seed = 1; seed <= 5; ++seed) {
    const auto classic = generator.Make(GeneratedKind::Classic, std::nullopt, seed);
    const auto mastery = generator.Make(GeneratedKind::Mastery, std::nullopt, seed);
    ASSERT_TRUE(classic && mastery) << "seed " << seed;
    for (const auto& a : classic->answers) classicFamiliarity.push_back(a.familiarity);
    for (const auto& a : mastery->answers) {
      masteryFamiliarity.push_back(a.familiarity);
      const auto* entry = entries.at(a.answer);
      EXPECT_EQ(a.clue, entry->hardClue.empty() ? entry->clue : entry->hardClue) << a.answer;
      hardClues += entry->hardClue.empty() ? 0 : 1;
    }
  }
  auto median = [](std::vector<int> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
  };
  EXPECT_LT(median(masteryFamiliarity), median(classicFamiliarity));
  EXPECT_GT(hardClues, 0);
}

}  // namespace
}  // namespace cw
