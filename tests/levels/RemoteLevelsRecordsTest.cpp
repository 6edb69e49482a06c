/*
 * Checks the two data models behind downloaded crosswords: the published catalogue, read from JSON
 * text, and the device's record of what it holds. Several tests build a small catalogue in memory,
 * parse it through a helper that can gather rejected names, and merge it into a record to see
 * which flags and versions survive. The others check the text formats, the file name rule and the
 * persisted variable. No server or file is involved, and each test builds its own data, so their
 * order does not matter.
 */
#include <gtest/gtest.h>

#include "levels/LevelsTestSupport.h"
#include "levels/RemoteLevelsRecords.h"

namespace cw {
namespace {

// A name the parser turns away reaches the callback and parsing goes on; without a list to collect
// into, the report is dropped. Text of the wrong shape is a different matter: the exception passes
// straight out of this helper.
RemoteLevelsConfig Parse(std::string_view text, std::vector<std::string>* rejected = nullptr) {
  return RemoteLevelsConfig::FromJsonText(text, [&](const std::string& what) {
    if (rejected) rejected->push_back(what);
  });
}

TEST(RemoteLevelsRecordsTest, MergeMarksStaleLevelsAndKeepsWhatTheCatalogueDropped) {
  struct Case {
    const char* name;
    CachedRemoteLevel before;
    int catalogueVersion;
    bool differentUrls;
    CachedRemoteLevel after;
  };
  // Flags survive only when both version and root are unchanged. Any other version counts as
  // stale, a lower one too: local at 3 against a catalogue at 2 becomes version 2 with both flags
  // cleared. A changed root clears them even at equal versions, 3 against 3.
  const Case cases[] = {
      {"cached, same version", {"a_1", 3, true, false}, 3, false, {"a_1", 3, true, false}},
      {"local, same version", {"a_1", 3, true, true}, 3, false, {"a_1", 3, true, true}},
      {"cached, raised version", {"a_1", 3, true, false}, 4, false, {"a_1", 4, false, false}},
      {"local, raised version", {"a_1", 3, true, true}, 4, false, {"a_1", 4, false, false}},
      {"local, lowered version", {"a_1", 3, true, true}, 2, false, {"a_1", 2, false, false}},
      {"not cached yet", {"a_1", 3, false, false}, 3, false, {"a_1", 3, false, false}},
      {"cached, other root", {"a_1", 3, true, false}, 3, true, {"a_1", 3, false, false}},
      {"local, other root", {"a_1", 3, true, true}, 3, true, {"a_1", 3, false, false}},
  };
  for (const Case& c : cases) {
    CachedRemoteLevels record;
    // gone_1 is in the record but not in the catalogue, so its flags must come through every case
    // untouched, the changed root included.
    record["ThemedPack"] = {{"cat_a", {c.before, {"gone_1", 1, true, false}}}};
    RemoteLevelsConfig config = Parse(test::CatalogueText({{"ThemedPack", "cat_a", "a_1", c.catalogueVersion}}));
    MergeCatalogueIntoRecord(config, record, c.differentUrls);
    ASSERT_EQ(record["ThemedPack"].size(), 1u) << c.name;
    const auto& levels = record["ThemedPack"][0].Levels;
    ASSERT_EQ(levels.size(), 2u) << c.name;
    EXPECT_EQ(levels[0], c.after) << c.name;
    EXPECT_EQ(levels[1], (CachedRemoteLevel{"gone_1", 1, true, false})) << c.name << ": a dropped entry stays";
  }
}

TEST(RemoteLevelsRecordsTest, MergeAppendsNewTypesCategoriesAndLevelsInCatalogueOrder) {
  CachedRemoteLevels record;
  record["ThemedPack"] = {{"cat_b", {{"b_1", 1, true, false}}}};
  // The catalogue names cat_a first, while the record already holds cat_b. Known categories keep
  // their place and new ones go to the end, which gives cat_b, cat_a; inside cat_b the new b_9
  // likewise lands after b_1.
  RemoteLevelsConfig config = Parse(test::CatalogueText({{"ThemedPack", "cat_a", "a_2", 1},
                                                         {"ThemedPack", "cat_b", "b_9", 5},
                                                         {"ThemedPack", "cat_a", "a_1", 1},
                                                         {"Daily", "2024_05", "2024_05_01_Mini", 2},
                                                         {"Weekly", "w", "w_1", 1}}));
  MergeCatalogueIntoRecord(config, record, false);
  ASSERT_EQ(record.size(), 3u);
  const auto& packs = record["ThemedPack"];
  ASSERT_EQ(packs.size(), 2u);
  EXPECT_EQ(packs[0].Id, "cat_b");
  EXPECT_EQ(packs[0].GetLevelIds(), (std::vector<std::string>{"b_1", "b_9"}));
  EXPECT_EQ(packs[1].Id, "cat_a");
  EXPECT_EQ(packs[1].GetLevelIds(), (std::vector<std::string>{"a_2", "a_1"}));
  EXPECT_EQ(packs[0].Levels[1], (CachedRemoteLevel{"b_9", 5, false, false}));
  // b_1 is cached but the appended b_9 is not, and one missing crossword is enough to make the
  // category incomplete.
  EXPECT_FALSE(packs[0].IsCached());
  EXPECT_EQ(record["Weekly"][0].GetLevelIds(), (std::vector<std::string>{"w_1"}));
  EXPECT_EQ(record["Daily"][0].Levels[0].Version, 2);
}

TEST(RemoteLevelsRecordsTest, CategoryIsCachedWhenEveryLevelIsCachedOrLocal) {
  CachedRemoteLevelCategory category{"c", {{"a", 1, true, false}, {"b", 1, false, true}}};
  EXPECT_TRUE(category.IsCached());
  category.Levels.push_back({"d", 1, false, false});
  EXPECT_FALSE(category.IsCached());
  // With no levels there is nothing missing, so an empty category counts as cached.
  EXPECT_TRUE(CachedRemoteLevelCategory{}.IsCached());
}

TEST(RemoteLevelsRecordsTest, CatalogueReadsInFileOrderAndWritesBackTheSameText) {
  // zebra stands before apple because a container that sorted its keys would pass with
  // alphabetical input; here it would swap the two and the text written back would differ.
  const std::string text = test::CatalogueText({{"ThemedPack", "zebra", "zebra_1", 1},
                                                {"ThemedPack", "apple", "apple_1", 2},
                                                {"Daily", "2024_05", "2024_05_12_Classic", 7}});
  RemoteLevelsConfig config = Parse(text);
  ASSERT_EQ(config.Container.size(), 2u);
  EXPECT_EQ(config.Container.entries[0].first, "ThemedPack");
  EXPECT_EQ(config.Container.entries[0].second.Category.entries[0].first, "zebra");
  EXPECT_EQ(config.LevelCount(), 3u);
  EXPECT_EQ(config.ToJsonText(), text);
}

TEST(RemoteLevelsRecordsTest, CatalogueShapesAndErrors) {
  EXPECT_TRUE(Parse("{}").Container.empty());
  EXPECT_TRUE(Parse(R"({"Container":null})").Container.empty());
  // Absent members read as empty and the unknown Extra is ignored. Daily has no Category at all,
  // yet still counts as one of the two types.
  RemoteLevelsConfig sparse = Parse(R"({"Container":{"Daily":{},"ThemedPack":{"Category":{"c":{}}}},"Extra":1})");
  EXPECT_EQ(sparse.Container.size(), 2u);
  EXPECT_TRUE(sparse.Container.Find("ThemedPack")->Category.Find("c")->Level.empty());
  RemoteLevelsConfig noVersion = Parse(R"({"Container":{"Daily":{"Category":{"c":{"Level":[{"Id":"x_1"}]}}}}})");
  EXPECT_EQ(noVersion.Container.Find("Daily")->Category.Find("c")->Level[0], (RemoteLevel{"x_1", 0}));

  // EXPECT_THROW accepts std::runtime_error and types derived from it. nlohmann's own exceptions
  // derive straight from std::exception, so one that escaped untranslated would fail here.
  for (const char* bad : {"", "not json", "[1,2]", R"({"Container":[]})", R"({"Container":{"Daily":{"Category":[]}}})",
                          R"({"Container":{"Daily":{"Category":{"c":{"Level":{}}}}}})",
                          R"({"Container":{"Daily":{"Category":{"c":{"Level":[{"Id":"x","Version":"2"}]}}}}})",
                          R"({"Container":{"Daily":{"Category":{"c":{"Level":[{"Id":5,"Version":2}]}}}}})",
                          R"({"Container":{"Daily":{"Category":{"c":{"Level":[{"Id":"x","Version":1.5}]}}}}})",
                          R"({"Container":{"Daily":{"Category":{"c":{"Level":[7]}}}}})"})
    EXPECT_THROW(Parse(bad), std::runtime_error) << bad;
}

TEST(RemoteLevelsRecordsTest, UnsafeNamesAreLeftOutOfTheCatalogue) {
  std::vector<std::string> rejected;
  RemoteLevelsConfig config = Parse(test::CatalogueText({{"ThemedPack", "ok", "ok_1", 1},
                                                         {"ThemedPack", "ok", "", 1},
                                                         {"ThemedPack", "ok", "a..b", 1},
                                                         {"ThemedPack", ".", "dot_1", 1},
                                                         {"/abs", "ok", "ok_2", 1}}),
                                    &rejected);
  // Four reports for four bad rows: the empty id, a..b, the category "." and the type /abs. dot_1
  // and ok_2 are acceptable names but fall with their refused parent, without a report of their
  // own.
  EXPECT_EQ(rejected.size(), 4u);
  EXPECT_EQ(config.LevelCount(), 1u);

  struct Case {
    std::string name;
    bool safe;
  };
  // The length limit is inclusive, and two dots in a row are refused at the end of a name as well.
  // The NUL case passes its length of 3, since a plain literal would end at the NUL and test just
  // "a".
  for (const Case& c : {Case{"2024_05_12_Classic", true}, Case{"sea life_1", true}, Case{"caf\xC3\xA9", true},
                        Case{std::string(kMaxLevelFileNameLength, 'x'), true},
                        Case{std::string(kMaxLevelFileNameLength + 1, 'x'), false}, Case{"", false}, Case{".", false},
                        Case{"..", false}, Case{"../x", false}, Case{"a/b", false}, Case{"/x", false},
                        Case{"a\\b", false}, Case{std::string("a\0b", 3), false}, Case{"x..", false}})
    EXPECT_EQ(IsSafeLevelFileName(c.name), c.safe) << c.name;
}

// A stored version no int holds (found by the fuzzer) reads as 0, so the crossword is fetched again.
TEST(RemoteLevelsRecordsTest, AStoredVersionOutOfRangeReadsAsZero) {
  // 4294967301 is 2^32 + 5, so cutting it to 32 bits would give a believable version 5, and its
  // negative -5. Expecting 0 tells a range check from such a wrap.
  for (const char* version : {"1e300", "4294967301", "-4294967301", "18446744073709551615"}) {
    auto level = nlohmann::json::parse(std::string(R"({"Id":"a","IsCached":true,"Version":)") + version + "}")
                     .get<CachedRemoteLevel>();
    EXPECT_EQ(level.Version, 0) << version;
    EXPECT_EQ(level.Id, "a");
  }
  EXPECT_EQ(nlohmann::json::parse(R"({"Id":"a","Version":7})").get<CachedRemoteLevel>().Version, 7);
}

TEST(RemoteLevelsRecordsTest, RecordVariableStoresTheDictionaryTextAndReadsItBack) {
  FrameScheduler scheduler;
  CachedRemoteLevelsVariable variable{scheduler, CachedRemoteLevelsVariable::Config{.key = "cached"}};
  CachedRemoteLevels value;
  value["Daily"] = {{"2024_05", {{"2024_05_12_Classic", 2, true, false}}}};
  value["ThemedPack"] = {{"category_animals", {{"animals_1", 1, true, true}, {"animals_2", 1, false, false}}}};
  variable.SetValue(value);
  const std::string text = variable.Serialized_Save();
  // The first ';' must stand right before ThemedPack, which shows that it separates the types and
  // that the Daily entry contains none.
  EXPECT_EQ(text.find(';'), text.find("ThemedPack") - 1) << text;  // one entry per type

  CachedRemoteLevelsVariable reread{scheduler, CachedRemoteLevelsVariable::Config{.key = "cached"}};
  ASSERT_TRUE(reread.Serialized_Load(text));
  EXPECT_EQ(reread.Value(), value);
  ASSERT_NE(reread.FindCategory("ThemedPack", "category_animals"), nullptr);
  EXPECT_EQ(reread.FindCategory("ThemedPack", "category_animals")->FindLevel("animals_2")->Version, 1);
  // Categories are looked up within their type, so a category id that exists under ThemedPack is
  // not found under Daily.
  EXPECT_EQ(reread.FindCategory("Daily", "category_animals"), nullptr);
  EXPECT_EQ(reread.FindCategory("Weekly", "x"), nullptr);
}

}  // namespace
}  // namespace cw
