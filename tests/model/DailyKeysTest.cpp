/*
 * Compares the daily level ids, categories and weekday keys with literal strings, for whole dates
 * and for single weekdays.
 */
#include "model/DailyKeys.h"

#include <gtest/gtest.h>

namespace cw {
namespace {

// These texts are stored in catalogues, saved games and level files: they must read exactly so.
TEST(DailyKeysTest, IdsCategoriesAndDayKeysKeepTheirStoredForm) {
  struct Case {
    DateTime date;
    DailyChallengeType type;
    const char* id;
    const char* category;
    const char* dayKey;
  };
  // The rows cover what could shift the text: a time of day (9:30) that must not show, a leap day,
  // and one-digit months and days padded to two, as in 2027_01_02.
  const Case cases[] = {
      {DateTime::FromCivil(2024, 5, 12), DailyChallengeType::Classic, "2024_05_12_Classic", "2024_05", "sunday"},
      {DateTime::FromCivil(2026, 12, 24, 9, 30), DailyChallengeType::Mini, "2026_12_24_Mini", "2026_12", "thursday"},
      {DateTime::FromCivil(2024, 2, 29), DailyChallengeType::Mastery, "2024_02_29_Mastery", "2024_02", "thursday"},
      {DateTime::FromCivil(2027, 1, 2), DailyChallengeType::Classic, "2027_01_02_Classic", "2027_01", "saturday"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DailyKeys::LevelId(c.date, c.type), c.id);
    // The overload taking the type's name must build the same id as the enum one.
    EXPECT_EQ(DailyKeys::LevelId(c.date, EnumName(c.type)), c.id);
    EXPECT_EQ(DailyKeys::Category(c.date), c.category);
    EXPECT_EQ(DailyKeys::DayKey(c.date.GetDayOfWeek()), c.dayKey);
  }
  EXPECT_EQ(DailyKeys::DayKey(DayOfWeek::Monday), "monday");
  EXPECT_EQ(DailyKeys::DayKey(DayOfWeek::Friday), "friday");
}

}  // namespace
}  // namespace cw
