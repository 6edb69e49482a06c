// The categories table and the colour sets, from small tables written here.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "levels/packs/CategoriesData.h"
#include "levels/packs/ColorsData.h"
#include "platform/files/DataRoot.h"
#include "support/TestSupport.h"

namespace cw::test {
namespace {

// Entry i has the main colour #0000ii, so a test reads which entry it got.
nlohmann::json ColorsJson(int entries) {
  // The text "#0000" plus two hex digits makes seven characters, and the closing zero fills main
  // exactly, so i has to stay within 0 to 255. Entry 200 gets #0000C8.
  auto entry = [](int i) {
    char main[8];
    std::snprintf(main, sizeof main, "#0000%02X", i);
    return nlohmann::json{{"FullBg", "#111111"},      {"LeftBg", "#222222"}, {"TopBg", "#333333"},
                          {"MainColor", main},        {"SecondaryColor", "#444444"},
                          {"DarkColor", "#555555"}};
  };
  nlohmann::json data = nlohmann::json::array();
  for (int i = 0; i < entries; ++i) data.push_back(entry(i));
  // Error and Mastery carry 200 and 201, which no Data entry here reaches, so a lookup in the
  // wrong table shows.
  return {{"Error", entry(200)}, {"Mastery", entry(201)}, {"Data", data}};
}

// Reads the number back from the blue channel: #00000A gives 10.
int EntryIndex(const ColorsData::Entry& entry) { return entry.MainColor.b; }

// The colour table is built from the category table, so categories has to stay declared above
// colors: members are initialised in declaration order.
struct Tables {
  CategoriesData categories{nlohmann::json{{"NewCalendar", {{"Sunday", "sun_cal"}, {"Friday", "fri_cal"}}},
                                           {"Calendar", {{"Monday", "Monday Old"}}},
                                           {"PacksOB", {"ob_one"}},
                                           {"PacksGeneric", {"generic_one"}},
                                           {"DefaultLogo", "logo_default"},
                                           {"Logos", {{"animals", "logo_paw"}}},
                                           {"LogosMap", {{"logo_key_default", "logo_grid"}, {"paw", "logo_paw"}}}},
                            [] { return std::vector<std::string>{"animals", "food"}; }};
  ColorsData colors{ColorsJson(18), categories};
};

TEST(CategoriesDataTest, AllCategoriesListPacksThenCalendarsThenCustomAndGeneric) {
  Tables t;
  // Old calendar names take their suffix after a space, new ones after an underscore, and the new
  // ones are also listed bare. Sunday precedes Friday although the JSON object sorts its keys, so
  // the order does not come from them.
  EXPECT_EQ(t.categories.AllCategories(true, true),
            (std::vector<std::string>{"animals", "food", "Monday Old Classic", "Monday Old Mini", "Monday Old Pack",
                                      "sun_cal", "sun_cal_Classic", "sun_cal_Mini", "sun_cal_Pack", "fri_cal",
                                      "fri_cal_Classic", "fri_cal_Mini", "fri_cal_Pack", "ob_one", "generic_one"}));
  // Two fewer than the 15 above, which fits ob_one and generic_one being left out.
  EXPECT_EQ(t.categories.AllCategories(false, false).size(), 13u);
  EXPECT_TRUE(t.categories.IsCalendarPackCategory("sun_cal_Pack"));
  EXPECT_TRUE(t.categories.IsCalendarPackCategory("Monday Old Pack"));
  EXPECT_FALSE(t.categories.IsCalendarPackCategory("sun_cal_Mini"));
  EXPECT_FALSE(t.categories.IsCalendarPackCategory("animals"));
}

TEST(CategoriesDataTest, LogosFallBackToTheDefaults) {
  Tables t;
  EXPECT_EQ(t.categories.GetLogoForCategory("animals"), "logo_paw");
  EXPECT_EQ(t.categories.GetLogoForCategory("food"), "logo_default");
  // Logo keys fall back to the logo_key_default entry of LogosMap, not to DefaultLogo as
  // categories do.
  for (const char* key : {"", "  ", "unknown"}) EXPECT_EQ(t.categories.GetLogoForLogoKey(key), "logo_grid") << key;
  EXPECT_EQ(t.categories.GetLogoForLogoKey("paw"), "logo_paw");
}

TEST(CategoriesDataTest, ConvertToCategoryJoinsWordsWithUnderscoresInLowerCase) {
  // Apostrophes, commas and exclamation marks are dropped, while spaces and hyphens become
  // underscores, so the comma and space in "Fish, Chips" leave a single underscore.
  const std::pair<const char*, const char*> cases[] = {
      {"Rock 'n' Roll!", "rock_n_roll"}, {"Fish, Chips", "fish_chips"}, {"Sci-Fi Worlds", "sci_fi_worlds"}, {"", ""}};
  for (const auto& [title, category] : cases) EXPECT_EQ(CategoryExtensions::ConvertToCategory(title), category) << title;
}

TEST(ColorsDataTest, CategoriesGetTheirWeekdayOrTheirPlaceInTheList) {
  Tables t;
  LogCapture logs;
  // Sunday -> 10; a Mini daily takes the weekday three days later (Wednesday -> 17); Friday +3 ->
  // Monday -> 9; the old calendar names too (Monday -> 9).
  const std::tuple<const char*, int, int> cases[] = {
      {"sun_cal_Classic", 0, 10}, {"sun_cal_Mini", 3, 17}, {"fri_cal", 3, 9},   {"Monday Old Mini", 0, 9},
      {"animals", 0, 0},          {"food", 0, 1},          {"generic_one", 0, 14}, {"food", 17, 0}};
  // Other categories use their index in the full list plus the offset: generic_one is the last of
  // 15 names, so 14, and food at 1 + 17 = 18 wraps round the 18 sets to 0.
  for (const auto& [category, offset, entry] : cases)
    EXPECT_EQ(EntryIndex(t.colors.GetColorsData(category, offset)), entry) << category << " + " << offset;
  // Has to come before the lookups below, which log on purpose.
  EXPECT_FALSE(logs.Has(LogSeverity::Error, "ColorsData"));

  EXPECT_EQ(EntryIndex(t.colors.GetColorsData("  ")), 0);
  EXPECT_TRUE(logs.Contains("[ColorsData][GetColorsData] - category is NULL or EMPTY! Returning default Data[0]"));
  // Entry 0 is also the right answer for animals, so the message is what tells a failed lookup
  // apart.
  EXPECT_EQ(EntryIndex(t.colors.GetColorsData("nowhere")), 0);
  EXPECT_TRUE(logs.Contains("seed is less than 0 for nowhere!"));
  EXPECT_EQ(EntryIndex(t.colors.GetErrorColorData()), 200);
  EXPECT_EQ(EntryIndex(t.colors.GetMasteryColorsData()), 201);
  EXPECT_EQ(EntryIndex(t.colors.WeekdayData(9)), 0);
}

TEST(ColorsDataTest, TooFewColourSetsAreRefused) {
  Tables t;
  // The constructor throws, whereas Load logs an error and returns a usable table.
  EXPECT_THROW(ColorsData(ColorsJson(17), t.categories), std::runtime_error);
  LogCapture logs;
  ColorsData fallback = ColorsData::Load("/nonexistent/colors.json", t.categories);
  EXPECT_EQ(fallback.Data.size(), ColorsData::kMinEntries);
  EXPECT_TRUE(logs.Has(LogSeverity::Error, "colors.json"));
}

TEST(ColorsDataTest, TheBuildTablesRead) {
  LogCapture logs;
  const std::filesystem::path assets = DataRoot::Assets();
  CategoriesData categories = CategoriesData::Load(assets / "config" / "categories.json", nullptr);
  ColorsData colors = ColorsData::Load(assets / "config" / "colors.json", categories);
  // Load hides a missing colour file behind a fallback of kMinEntries sets, so the size check
  // below would pass without this one.
  EXPECT_TRUE(logs.Messages(LogSeverity::Error).empty());
  EXPECT_GE(colors.Data.size(), ColorsData::kMinEntries);
  EXPECT_EQ(categories.GetLogoForLogoKey(""), "logo_default");
}

}  // namespace
}  // namespace cw::test
