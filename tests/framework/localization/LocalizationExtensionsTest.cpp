#include "framework/localization/LocalizationExtensions.h"

#include <gtest/gtest.h>

#include "support/TestSupport.h"
#include "framework/DateTime.h"
#include "framework/localization/LocalizationSystem.h"

namespace cw {
namespace {

TEST(LocalizationExtensionsTest, WritesAtMostSizeUnitsLargestFirst) {
  LocalizationSystem localization;
  struct Case {
    int size, days, hours, minutes, seconds;
    const char* expected;
  };
  // Units before the first one above zero are left out, and a skipped zero does not use up a
  // place. With size 3, 2 days and 7 seconds give "2d 7s", because two places are still open when
  // hours and minutes are passed over. With size 2, 3 days give "3d 0h", because only the last
  // place is left.
  const Case cases[] = {
      {2, 0, 1, 0, 5, "1h 0m"},  // the last place shows the unit after the hours even at 0
      {3, 2, 0, 0, 7, "2d 7s"},  // zeros in the middle places are skipped
      {3, 1, 2, 3, 4, "1d 2h 3m"},
      {2, 3, 0, 0, 0, "3d 0h"},
      {1, 0, 0, 5, 30, "5m"},
      {2, 0, 0, 0, 9, "9s"},
      {3, 0, 0, 0, 59, "59s"},
      {2, 0, 0, 1, 0, "1m 0s"},
      {4, 0, 0, 0, 0, "0s"},  // nothing to show: zero seconds
      {0, 1, 1, 1, 1, "0s"},
      {2, 0, 0, -3, 4, "4s"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(LocalizationExtensions::GetLocalizedTime(localization, c.size, c.days, c.hours, c.minutes, c.seconds),
              c.expected)
        << c.size << ": " << c.days << " " << c.hours << " " << c.minutes << " " << c.seconds;
}

TEST(LocalizationExtensionsTest, UsesTheCurrentLanguagesTemplates) {
  LocalizationSystem localization(LocalizationSystem::DefaultLocaleDirectory(), SystemLanguage::German);
  EXPECT_EQ(LocalizationExtensions::GetLocalizedTime(localization, 2, 0, 1, 0, 5), "1 Std. 0 Min.");
  localization.SetCurrentLanguage(SystemLanguage::French);
  EXPECT_EQ(LocalizationExtensions::GetLocalizedTime(localization, 3, 2, 0, 0, 7), "2 j 7 s");
}

TEST(LocalizationExtensionsTest, ShortTimeFormatIsReportedAndStillFills) {
  test::LogCapture log;
  LocalizationSystem localization(std::filesystem::path(CW_TEST_DATA_DIR) / "localization", SystemLanguage::German);
  // The three places go to days, hours and minutes. The minutes have no template of their own
  // here, so the bare number is written and an error is logged.
  EXPECT_EQ(LocalizationExtensions::GetLocalizedTime(localization, 3, 1, 2, 3, 0), "1 T. 2 Std. 3");
  EXPECT_TRUE(log.Has(LogSeverity::Error, "\"time_format\" in German needs 4 templates"));
}

}  // namespace
}  // namespace cw

namespace cw {
namespace {

// A date in words and a month inside a sentence follow each language's own order and case
// (a German "Dezember 20, 2026" read as English composed in German words).
TEST(LocalizationExtensionsDateTest, LongDatesAndMonthsInASentenceReadAsEachLanguageWritesThem) {
  struct Case {
    SystemLanguage language;
    const char* date;
    const char* month;
  };
  const Case cases[] = {{SystemLanguage::English, "December 20, 2026", "December"},
                        {SystemLanguage::German, "20. Dezember 2026", "Dezember"},
                        {SystemLanguage::French, "20 décembre 2026", "décembre"},
                        {SystemLanguage::Spanish, "20 de diciembre de 2026", "diciembre"}};
  for (const Case& c : cases) {
    LocalizationSystem localization(LocalizationSystem::DefaultLocaleDirectory(), c.language);
    EXPECT_EQ(LocalizationExtensions::LongDate(localization, DateTime::FromCivil(2026, 12, 20)), c.date);
    EXPECT_EQ(LocalizationExtensions::MonthNameInText(localization, 12), c.month);
  }
}

}  // namespace
}  // namespace cw
