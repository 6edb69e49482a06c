#include <gtest/gtest.h>

#include "levels/ContentTreeTestSupport.h"
#include "levels/DataContainersController.h"
#include "levels/LevelsTestSupport.h"
#include "support/TestSupport.h"

namespace cw {
namespace {

namespace fs = std::filesystem;
using test::AuthoringData;
using test::CatalogueEntries;
using test::FilesUnder;
using test::PutCrossword;

class DataContainersControllerTest : public ::testing::Test {
 protected:
  // The tool's run: the catalogue it starts from is the one already in the export root.
  BulkImportResult Import(RemoteLevelType type, const fs::path& folder, const std::string& category = "") {
    RemoteLevelsSystem system(scheduler, web, cipher, nullptr, hash, record, RemoteLevelsSettings{});
    system.SetRemoteLevelsConfig(DataContainersController::LoadStartingCatalogue("", exportRoot));
    system.SetExportRoot(exportRoot);
    DataContainersController controller(system, cipher, status);
    controller.BulkImportPath = folder.string();
    std::optional<BulkImportResult> result;
    controller.SaveBulkData(type, category, [&](const BulkImportResult& r) { result = r; });
    EXPECT_TRUE(test::PumpUntil(scheduler, [&] { return result.has_value(); }));
    return result.value_or(BulkImportResult{});
  }

  [[nodiscard]] LevelData StoredLevel(const std::string& relative) {
    return RemoteLevelsSystem::ReadCrossword(test::ReadText(exportRoot / relative), cipher);
  }

  test::TempDir dir;
  test::LogCapture logs;
  fs::path exportRoot = dir.Path() / "export";
  FrameScheduler scheduler;
  CurlWebClient web{[this](std::function<void()> fn) { scheduler.Post(std::move(fn)); }};
  OrbynUtility_Encryption cipher{test::BuildKeys()};
  LoadingAnimation status;
  StringVariable hash{scheduler, StringVariable::Config{.key = "hash"}};
  CachedRemoteLevelsVariable record{scheduler, CachedRemoteLevelsVariable::Config{.key = "record"}};
};

TEST_F(DataContainersControllerTest, PackImportStoresTheTreeAndASecondImportRaisesVersions) {
  const fs::path folder = AuthoringData() / "packs" / "Pop Culture 2";
  const std::string category = "category_" + DataContainersController::TryReadCategory(folder.string());
  ASSERT_EQ(category, "category_pop_culture");

  BulkImportResult first = Import(RemoteLevelType::ThemedPack, folder, category);
  ASSERT_TRUE(first.ok) << first.error;
  EXPECT_EQ(first.storedIds, (std::vector<std::string>{"pop_culture_7", "pop_culture_8"}));
  EXPECT_EQ(FilesUnder(exportRoot),
            (std::vector<std::string>{"Config.json", "ThemedPack/category_pop_culture/pop_culture_7.json",
                                      "ThemedPack/category_pop_culture/pop_culture_8.json"}));
  LevelData seven = StoredLevel("ThemedPack/category_pop_culture/pop_culture_7.json");
  EXPECT_EQ(seven.Id, "pop_culture_7");
  EXPECT_EQ(seven.C, "category_pop_culture");  // the file names no category
  ASSERT_EQ(seven.Words.size(), 5u);
  EXPECT_EQ(seven.Words[2]->word, "RAN");
  EXPECT_TRUE(seven.Words[2]->isSpecial);
  EXPECT_EQ(StoredLevel("ThemedPack/category_pop_culture/pop_culture_8.json").C, "Weather");  // its own category
  EXPECT_EQ(status.Lines(), (std::deque<std::string>{"<b>Parse level 7 - list index: 0</b>", "Level 7 uploaded.",
                                                     "<b>Parse level 8 - list index: 1</b>", "Level 8 uploaded."}));
  EXPECT_FALSE(status.IsShown());

  // A second run, with a category typed without the prefix, extends the same catalogue.
  BulkImportResult second = Import(RemoteLevelType::ThemedPack, folder, "pop_culture");
  ASSERT_TRUE(second.ok) << second.error;
  EXPECT_EQ(StoredLevel("ThemedPack/pop_culture/pop_culture_7.json").C, "category_pop_culture");
  BulkImportResult third = Import(RemoteLevelType::ThemedPack, folder, category);
  ASSERT_TRUE(third.ok) << third.error;
  EXPECT_EQ(CatalogueEntries(exportRoot / "Config.json"),
            (std::vector<std::string>{
                "ThemedPack/category_pop_culture/pop_culture_7 v2", "ThemedPack/category_pop_culture/pop_culture_8 v2",
                "ThemedPack/pop_culture/pop_culture_7 v1", "ThemedPack/pop_culture/pop_culture_8 v1"}));
}

TEST_F(DataContainersControllerTest, DailyImportUsesTheDateAndKindOfTheFileName) {
  BulkImportResult result = Import(RemoteLevelType::Daily, AuthoringData() / "daily");
  ASSERT_TRUE(result.ok) << result.error;
  EXPECT_EQ(result.skipped, (std::vector<std::string>{"undated-x-1-y.txt"}));
  EXPECT_TRUE(logs.Has(LogSeverity::Error, "Invalid date format: undated-x-1-y.txt"));
  EXPECT_EQ(FilesUnder(exportRoot), (std::vector<std::string>{"Config.json", "Daily/2024_02/2024_02_29_Mini.json",
                                                              "Daily/2024_05/2024_05_12_Classic.json",
                                                              "Daily/2024_05/2024_05_12_Mastery.json"}));
  LevelData leap = StoredLevel("Daily/2024_02/2024_02_29_Mini.json");
  EXPECT_EQ(leap.Id, "2024-02-29_Mini");  // the level's own id keeps the hyphenated date
  EXPECT_EQ(leap.C, "category_thursday");
  EXPECT_EQ(StoredLevel("Daily/2024_05/2024_05_12_Mastery.json").C, "category_sunday");
  EXPECT_EQ(StoredLevel("Daily/2024_05/2024_05_12_Classic.json").C, "Weather");
  EXPECT_EQ(CatalogueEntries(exportRoot / "Config.json"),
            (std::vector<std::string>{"Daily/2024_02/2024_02_29_Mini v1", "Daily/2024_05/2024_05_12_Mastery v1",
                                      "Daily/2024_05/2024_05_12_Classic v1"}));
  EXPECT_EQ(status.Lines().back(), "Level 2024-05-12 uploaded.");
}

TEST_F(DataContainersControllerTest, AStopKeepsWhatWasStoredAndTheCatalogueListsExactlyThat) {
  struct Case {
    const char* name;
    RemoteLevelType type;
    std::string badFile;
    std::string fixture;
    std::string error;
  };
  const Case cases[] = {
      {"no kind digit", RemoteLevelType::Daily, "b-2024-05-13-final.txt", "cat.txt",
       "Could not find game type in file name: b-2024-05-13-final.txt"},
      {"kind digit 7", RemoteLevelType::Daily, "b-2024-05-13-7-x.txt", "cat.txt", "Invalid game type 7"},
      {"no such date", RemoteLevelType::Daily, "b-2024-02-30-0-x.txt", "cat.txt", "No such date 2024-02-30"},
      {"parser rejects", RemoteLevelType::Daily, "b-2024-05-13-0-x.txt", "broken.txt", "b-2024-05-13-0-x.txt:6:"},
      {"stray quote", RemoteLevelType::Daily, "b-2024-05-13-0-x.txt", "stray_quote.txt",
       "b-2024-05-13-0-x.txt:18: the answer \"RAN of 4 Across holds a stray double quote"},
      {"missing space", RemoteLevelType::ThemedPack, "b-y-3-z.txt", "missing_space.txt",
       "b-y-3-z.txt:18: the answer CAT3 of 1 Across is not in the grid"},
      {"same day and kind", RemoteLevelType::Daily, "b-2024-05-12-2-again.txt", "cat.txt",
       "b-2024-05-12-2-again.txt and a-2024-05-12-2-x.txt both give the level 2024_05/2024_05_12_Classic"},
      {"two pieces", RemoteLevelType::ThemedPack, "b-3.txt", "cat.txt", "at least three"},
      {"parser rejects pack", RemoteLevelType::ThemedPack, "b-y-3-z.txt", "broken.txt", "b-y-3-z.txt:6:"},
      {"same number", RemoteLevelType::ThemedPack, "b-y-2-z.txt", "cat.txt", "both give the level"},
  };
  for (const Case& c : cases) {
    fs::remove_all(exportRoot);
    const fs::path folder = dir.Path() / c.name;
    const bool daily = c.type == RemoteLevelType::Daily;
    PutCrossword(folder, daily ? "a-2024-05-12-2-x.txt" : "a-y-2-z.txt", "weather.txt");
    PutCrossword(folder, c.badFile, c.fixture);
    PutCrossword(folder, daily ? "c-2024-05-14-0-x.txt" : "c-y-4-z.txt", "cat.txt");

    BulkImportResult result = Import(c.type, folder, "category_test");
    EXPECT_FALSE(result.ok) << c.name;
    EXPECT_NE(result.error.find(c.error), std::string::npos) << c.name << ": " << result.error;
    EXPECT_TRUE(logs.Has(LogSeverity::Error, c.error)) << c.name;
    const std::string firstStored =
        daily ? "Daily/2024_05/2024_05_12_Classic.json" : "ThemedPack/category_test/test_2.json";
    EXPECT_EQ(FilesUnder(exportRoot), (std::vector<std::string>{"Config.json", firstStored})) << c.name;
    EXPECT_EQ(CatalogueEntries(exportRoot / "Config.json"),
              (std::vector<std::string>{daily ? "Daily/2024_05/2024_05_12_Classic v1"
                                              : "ThemedPack/category_test/test_2 v1"}))
        << c.name;
    EXPECT_TRUE(status.IsShown()) << c.name << ": the panel keeps its last lines";
  }
}

// The catalogue is written once per batch, not per crossword; a stop past a batch boundary still
// leaves it listing every stored crossword.
TEST_F(DataContainersControllerTest, AStopPastABatchListsEveryStoredCrossword) {
  const fs::path folder = dir.Path() / "many";
  const std::size_t stored = DataContainersController::kCatalogueBatch + 5;
  const DateTime first = DateTime::FromCivil(2030, 1, 1);
  for (std::size_t i = 0; i < stored; ++i)
    PutCrossword(folder, "a-" + first.AddDays(static_cast<int>(i)).Format("yyyy-MM-dd") + "-0-x.txt", "cat.txt");
  PutCrossword(folder, "z-2031-02-30-0-x.txt", "cat.txt");  // no such date: the run stops here
  BulkImportResult result = Import(RemoteLevelType::Daily, folder);
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.storedIds.size(), stored);
  EXPECT_EQ(CatalogueEntries(exportRoot / "Config.json").size(), stored);
  EXPECT_EQ(FilesUnder(exportRoot).size(), stored + 1);
}

// The files, the catalogue and its versions, byte for byte as the imports have always written
// them (the fixture tree was made by the one-file-after-another import): a daily run, a pack run
// extending its catalogue, then the daily run again, replacing its files.
TEST_F(DataContainersControllerTest, TheTreeIsByteForByteTheOneImportsHaveAlwaysWritten) {
  ASSERT_TRUE(Import(RemoteLevelType::Daily, AuthoringData() / "daily").ok);
  ASSERT_TRUE(Import(RemoteLevelType::ThemedPack, AuthoringData() / "packs" / "Pop Culture 2", "category_pop_culture").ok);
  ASSERT_TRUE(Import(RemoteLevelType::Daily, AuthoringData() / "daily").ok);
  const fs::path expected = AuthoringData() / "tree";
  ASSERT_EQ(FilesUnder(exportRoot), FilesUnder(expected));
  for (const std::string& file : FilesUnder(expected))
    EXPECT_EQ(test::ReadText(exportRoot / file), test::ReadText(expected / file)) << file;
}

// The files are read ahead of their steps, yet what each logs comes out in file order, and a stop
// leaves nothing of the files after it: neither their messages nor their crosswords.
TEST_F(DataContainersControllerTest, WhatTheFilesLogComesOutInFileOrderUpToAStop) {
  const fs::path folder = dir.Path() / "logged";
  const std::string cat = test::ReadText(AuthoringData() / "cat.txt");
  const DateTime first = DateTime::FromCivil(2030, 1, 1);
  std::vector<std::string> expected;
  const int files = 60;
  const int stopAt = 45;
  for (int i = 0; i < files; ++i) {
    const std::string date = first.AddDays(i).Format("yyyy-MM-dd");
    if (i == stopAt) {
      test::WriteText(folder / ("a-" + date + "-7-x.txt"), cat);  // no such kind: the run stops here
      expected.push_back("Invalid game type 7");
    } else if (i % 3 == 1) {
      test::WriteText(folder / ("a-" + date + "x-0-y.txt"), cat);  // no date
      if (i < stopAt) expected.push_back("Invalid date format: a-" + date + "x-0-y.txt");
    } else {
      // A grid line longer than the first is logged and cut; its length tells the files apart.
      std::string text = cat;
      text.replace(text.find("a#ox\n") + 4, 0, std::string(static_cast<std::size_t>(1 + i), '#'));
      test::WriteText(folder / ("a-" + date + "-0-x.txt"), text);
      if (i < stopAt) expected.push_back("has " + std::to_string(5 + i) + " characters");
    }
  }
  BulkImportResult result = Import(RemoteLevelType::Daily, folder);
  EXPECT_FALSE(result.ok);
  std::vector<std::string> logged;
  for (const LogRecord& line : logs.records)
    if (line.severity >= LogSeverity::Warning) logged.push_back(line.message);
  ASSERT_EQ(logged.size(), expected.size()) << ::testing::PrintToString(logged);
  for (std::size_t i = 0; i < expected.size(); ++i)
    EXPECT_NE(logged[i].find(expected[i]), std::string::npos) << i << ": " << logged[i] << " for " << expected[i];
  EXPECT_EQ(result.storedIds.size(), 30u);
  EXPECT_EQ(FilesUnder(exportRoot).size(), 31u);
}

TEST_F(DataContainersControllerTest, AFailedWriteStopsTheImportWithNothingListed) {
  test::WriteText(exportRoot / "ThemedPack", "a file where the type folder should be");
  BulkImportResult result = Import(RemoteLevelType::ThemedPack, AuthoringData() / "packs" / "Pop Culture 2", "c");
  EXPECT_FALSE(result.ok);
  EXPECT_NE(result.error.find("x-y-7-z.txt: ThemedPack/c/c_7.json not written"), std::string::npos) << result.error;
  EXPECT_TRUE(result.storedIds.empty());
  EXPECT_EQ(FilesUnder(exportRoot), (std::vector<std::string>{"ThemedPack"}));
}

TEST_F(DataContainersControllerTest, PackImportNeedsACategory) {
  BulkImportResult result = Import(RemoteLevelType::ThemedPack, AuthoringData() / "packs" / "Pop Culture 2", "");
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.error, "Invalid category selected");
  EXPECT_FALSE(fs::exists(exportRoot / "Config.json"));
}

TEST_F(DataContainersControllerTest, OnboardingListCyclesCategoriesTwoFilesAtATime) {
  RemoteLevelsSystem system(scheduler, web, cipher, nullptr, hash, record, RemoteLevelsSettings{});
  DataContainersController controller(system, cipher, status);
  const fs::path out = dir.Path() / "onboarding";
  ASSERT_TRUE(controller.SaveOnboardingBulkData((AuthoringData() / "onboarding").string(), out.string()).Ok());

  nlohmann::json list = test::ReadJson(out / "Config_levels_onboarding.json");
  ASSERT_EQ(list["Data"].size(), 7u);
  const char* expected[] = {"popculture",   "popculture",   "wildlife",  "wildlife",
                            "globetrotter", "globetrotter", "popculture"};
  for (std::size_t i = 0; i < 7; ++i) {
    const nlohmann::json& entry = list["Data"][i];
    EXPECT_EQ(entry["Id"], "day" + std::to_string(i + 1));
    EXPECT_EQ(entry["C"], std::string("category_") + expected[i]);
    // The shape of the onboarding list the game reads back.
    LevelDataSerialized serialized{entry["Id"].get<std::string>(), entry["C"].get<std::string>(), entry["W"].get<int>(),
                                   entry["H"].get<int>(), entry["G"].get<std::string>()};
    LevelData level;
    level.FromLevelDataSerialized(serialized);
    level.Decrypt(cipher);
    EXPECT_EQ(level.Words.size(), 5u);
  }

  struct Failure {
    std::string input, output, message;
  };
  for (const Failure& f : {Failure{"", out.string(), "Invalid inputPath!"},
                           Failure{(AuthoringData() / "onboarding").string(), "  ", "Invalid outputPath!"},
                           Failure{(AuthoringData() / "packs").string(), out.string(), "Invalid paths length!"}}) {
    Status s = controller.SaveOnboardingBulkData(f.input, f.output);
    EXPECT_FALSE(s.Ok());
    EXPECT_EQ(s.Message(), f.message);
    EXPECT_TRUE(logs.Has(LogSeverity::Error, f.message));
  }

  // One unreadable file: the list already written stays as it was.
  const fs::path withBroken = dir.Path() / "with_broken";
  PutCrossword(withBroken, "a.txt", "cat.txt");
  PutCrossword(withBroken, "b.txt", "broken.txt");
  const std::string before = test::ReadText(out / "Config_levels_onboarding.json");
  Status s = controller.SaveOnboardingBulkData(withBroken.string(), out.string());
  EXPECT_FALSE(s.Ok());
  EXPECT_NE(s.Message().find("b.txt:6:"), std::string::npos) << s.Message();
  EXPECT_EQ(test::ReadText(out / "Config_levels_onboarding.json"), before);
  PutCrossword(withBroken, "b.txt", "stray_quote.txt");
  s = controller.SaveOnboardingBulkData(withBroken.string(), out.string());
  EXPECT_NE(s.Message().find("b.txt:18:"), std::string::npos) << s.Message();
  EXPECT_EQ(test::ReadText(out / "Config_levels_onboarding.json"), before);
}

TEST(DataContainersControllerNames, CategoryDateAndKindFromNames) {
  struct CategoryCase {
    const char* input;
    const char* category;
  };
  for (CategoryCase c :
       {CategoryCase{"/levels/Pop Culture 2", "pop_culture"}, CategoryCase{"/levels/wildlife", "wildlife"},
        CategoryCase{"C:\\levels\\Sea-Life_Vol.3", "sea_life_vol"}, CategoryCase{"/levels/2024", ""},
        CategoryCase{"no separator", ""}, CategoryCase{"", ""}, CategoryCase{"/levels/", ""}})
    EXPECT_EQ(DataContainersController::TryReadCategory(c.input), c.category) << c.input;

  test::LogCapture logs;
  EXPECT_EQ(DataContainersController::GetDateFromFileName("a-2024-02-29-0-b.txt"), "2024-02-29");
  EXPECT_EQ(DataContainersController::GetDateFromFileName("words-2024-05-12-2-final.txt"), "2024-05-12");
  EXPECT_EQ(DataContainersController::GetDateFromFileName("2024-05-12-2-final.txt"), std::nullopt);  // no "-" before
  EXPECT_EQ(DataContainersController::GetDateFromFileName("a-2024_05_12-2.txt"), std::nullopt);
  EXPECT_TRUE(logs.Has(LogSeverity::Error, "Invalid date format: a-2024_05_12-2.txt"));

  EXPECT_EQ(DataContainersController::GetGameTypeFromFileName("a-2024-02-29-0-b.txt"), DailyChallengeType::Mini);
  EXPECT_EQ(DataContainersController::GetGameTypeFromFileName("a-2024-02-29-1-b.txt"), DailyChallengeType::Mastery);
  EXPECT_EQ(DataContainersController::GetGameTypeFromFileName("words-2024-05-12-2-final.txt"),
            DailyChallengeType::Classic);
  EXPECT_THROW((void)DataContainersController::GetGameTypeFromFileName("a-2024-02-29-b.txt"), std::runtime_error);
  EXPECT_THROW((void)DataContainersController::GetGameTypeFromFileName("a-9-b.txt"), std::runtime_error);
}

TEST(LoadingAnimationTest, KeepsTheLastTwentyLines) {
  LoadingAnimation panel;
  std::vector<std::string> heard;
  panel.SetLineListener([&](const std::string& line) { heard.push_back(line); });
  panel.Show();
  for (int i = 1; i <= 21; ++i) panel.UpdateStatus("line " + std::to_string(i));
  EXPECT_EQ(panel.Lines().size(), 20u);
  EXPECT_EQ(panel.Lines().front(), "line 2");
  EXPECT_EQ(heard.size(), 21u);
  EXPECT_EQ(panel.Text().substr(0, 14), "line 2\nline 3\n");
  panel.Show();
  EXPECT_TRUE(panel.Lines().empty());
  EXPECT_TRUE(panel.IsShown());
  panel.Hide();
  EXPECT_FALSE(panel.IsShown());
}

}  // namespace
}  // namespace cw
