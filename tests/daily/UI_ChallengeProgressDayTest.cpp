// The weekday strip's texts: each language's short weekday name, capitalised, less its last
// character (a whole UTF-8 character, not a byte of it).
#include "daily/UI_ChallengeProgressDay.h"

#include <gtest/gtest.h>

#include "framework/localization/LocalizationSystem.h"

namespace cw {
namespace {

TEST(ChallengeProgressDayTest, ShortWeekdayTextsInEveryLanguage) {
  struct Case {
    SystemLanguage language;
    DayOfWeek day;
    const char* shown;
  };
  const Case cases[] = {
      {SystemLanguage::English, DayOfWeek::Monday, "Mo"},   {SystemLanguage::English, DayOfWeek::Thursday, "Th"},
      {SystemLanguage::German, DayOfWeek::Thursday, "Do"},  {SystemLanguage::French, DayOfWeek::Wednesday, "Mer"},
      {SystemLanguage::Spanish, DayOfWeek::Saturday, "Sáb"}, {SystemLanguage::Spanish, DayOfWeek::Sunday, "Dom"},
  };
  for (const Case& c : cases) {
    LocalizationSystem localization(LocalizationSystem::DefaultLocaleDirectory(), c.language);
    EXPECT_EQ(UI_ChallengeProgressDay::ShortDayText(localization, c.day), c.shown);
  }
}

}  // namespace
}  // namespace cw
