// The calendar's grid of a month: where the 1st falls and how many rows of weeks the month takes,
// with weeks that start on the day the player's language starts them.
#include "daily/CalendarMonth.h"

#include <gtest/gtest.h>

namespace cw {
namespace {

TEST(CalendarMonthTest, WeeksStartOnSundayInEnglishAndOnMondayInTheEuropeanLanguages) {
  EXPECT_EQ(FirstDayOfWeek(SystemLanguage::English), DayOfWeek::Sunday);
  for (SystemLanguage language : {SystemLanguage::German, SystemLanguage::French, SystemLanguage::Spanish})
    EXPECT_EQ(FirstDayOfWeek(language), DayOfWeek::Monday) << EnumName(language);
}

TEST(CalendarMonthTest, TheFirstCellAndTheRowsFollowTheWeeksStart) {
  struct Case {
    int year, month;
    DayOfWeek weekStart;
    int blanks, weeks;
  };
  const Case cases[] = {
      {2026, 12, DayOfWeek::Sunday, 2, 5},  // the 1st a Tuesday
      {2026, 12, DayOfWeek::Monday, 1, 5},
      {2027, 1, DayOfWeek::Sunday, 5, 6},  // the 1st a Friday: 31 days spill into a sixth row...
      {2027, 1, DayOfWeek::Monday, 4, 5},  // ...that a Monday week does not need
      {2026, 2, DayOfWeek::Sunday, 0, 4},  // 28 days from a Sunday fill four rows exactly...
      {2026, 2, DayOfWeek::Monday, 6, 5},  // ...and take five from a Monday
      {2026, 6, DayOfWeek::Monday, 0, 5},  // the 1st a Monday
  };
  for (const Case& c : cases) {
    const DateTime first = DateTime::FromCivil(c.year, c.month, 1);
    const std::string label = first.Format("yyyy-MM") + (c.weekStart == DayOfWeek::Monday ? " Monday" : " Sunday");
    EXPECT_EQ(LeadingBlanks(first, c.weekStart), c.blanks) << label;
    EXPECT_EQ(CountOfWeeksInMonth(first, c.weekStart), c.weeks) << label;
  }
}

}  // namespace
}  // namespace cw
