/*
 * Checks the table that replaces one daily crossword with another, and the search for the next
 * shipped daily that can stand in when offline. Replacements are kept per language in a persisted
 * variable. The search also depends on the level manager's state, so its tests ship crosswords
 * first, then call Make(), then open or solve some.
 */
#include "levels/OverridenLevelsHandler.h"

#include <gtest/gtest.h>

#include "LevelManagerTestSupport.h"

namespace cw::test {
namespace {

// 2024 is a leap year, so day 29 is valid.
DateTime Feb(int day) { return DateTime::FromCivil(2024, 2, day); }

class OverridenLevelsHandlerTest : public ::testing::Test {
 protected:
  LevelManagerFixture f;
  LogCapture logs;
};

// The second call for the same day is ignored, and its crossword does not become marked as used.
TEST_F(OverridenLevelsHandlerTest, TheFirstReplacementStaysPerLanguage) {
  f.Make();
  auto& overrides = *f.overrides;
  overrides.OverrideLevel("2026_12_23_Classic", "ob-1-classic");
  overrides.OverrideLevel("2026_12_23_Classic", "2024_02_01_Classic");
  EXPECT_EQ(overrides.GetOverridenLevel("2026_12_23_Classic"), "ob-1-classic");
  EXPECT_TRUE(overrides.IsLevelUsedForOverride("ob-1-classic"));
  EXPECT_FALSE(overrides.IsLevelUsedForOverride("2024_02_01_Classic"));
  EXPECT_TRUE(f.overridden.IsDirty());

  f.language.SetValue(SystemLanguage::French);
  EXPECT_EQ(overrides.GetOverridenLevel("2026_12_23_Classic"), std::nullopt);
  LevelData data;
  data.Id = "ob-2-mini";
  // The replaced id is put together from the date and type, giving "2026_12_23_Mini".
  overrides.AddOnboardingOverridenLevel(data, DailyChallengeType::Mini, DateTime::FromCivil(2026, 12, 23));
  EXPECT_EQ(overrides.GetOverridenLevel("2026_12_23_Mini"), "ob-2-mini");

  // The stored form reads back whole.
  const std::string text = f.overridden._Serializer().Serialize(f.overridden.Value());
  EXPECT_NE(text.find("\"English\""), std::string::npos);
  EXPECT_EQ(f.overridden._Serializer().Deserialize(text), f.overridden.Value());
}

TEST_F(OverridenLevelsHandlerTest, NextOfflineReplacementSkipsUsedActiveAndCompletedDays) {
  for (int day : {1, 2, 3, 4}) f.ShipDaily(Feb(day), DailyChallengeType::Classic);
  f.ShipDaily(Feb(5), DailyChallengeType::Mini);
  auto& manager = f.Make();
  auto& overrides = *f.overrides;

  // Days 1, 2 and 3 are ruled out one by one, for a different reason each, which leaves day 4 for
  // Classic. Mini has its own candidates, so day 5 is free.
  overrides.OverrideLevel("2026_12_20_Classic", "2024_02_01_Classic");               // used
  ASSERT_TRUE(f.OpenDaily(Feb(2), DailyChallengeType::Classic));                       // active
  ASSERT_TRUE(f.OpenDaily(Feb(3), DailyChallengeType::Classic));
  f.SolveActiveLevel();                                                                // completed
  EXPECT_EQ(overrides.GetNextOverridenLevel(DailyChallengeType::Classic), "2024_02_04_Classic");
  EXPECT_EQ(overrides.GetNextOverridenLevel(DailyChallengeType::Mini), "2024_02_05_Mini");

  // Using up day 4 leaves no Classic, and no Mastery was shipped; both give no value.
  overrides.OverrideLevel("2026_12_21_Classic", "2024_02_04_Classic");
  EXPECT_EQ(overrides.GetNextOverridenLevel(DailyChallengeType::Classic), std::nullopt);
  EXPECT_EQ(overrides.GetNextOverridenLevel(DailyChallengeType::Mastery), std::nullopt);
  EXPECT_TRUE(manager.IsGameCompleted("2024_02_03_Classic"));
}

TEST_F(OverridenLevelsHandlerTest, TheSearchCoversFebruaryOnly) {
  // 1 March is shipped but lies past the searched month, while 29 February is still inside it.
  f.ShipDaily(DateTime::FromCivil(2024, 3, 1), DailyChallengeType::Classic);
  f.ShipDaily(Feb(29), DailyChallengeType::Mini);
  f.Make();
  EXPECT_EQ(f.overrides->GetNextOverridenLevel(DailyChallengeType::Classic), std::nullopt);
  EXPECT_EQ(f.overrides->GetNextOverridenLevel(DailyChallengeType::Mini), "2024_02_29_Mini");
}

}  // namespace
}  // namespace cw::test
