/*
 * Builds durations, month names and dates out of the localisation system's templates and texts.
 * The functions keep no state: each takes the system as an argument, and LongDate() gets its month
 * through MonthNameInText(). The time unit templates must hold at least four entries, in the order
 * days, hours, minutes, seconds.
 */
#include "framework/localization/LocalizationExtensions.h"

#include <array>

#include "framework/DateTime.h"
#include "framework/localization/LocalizationFormatter.h"
#include "framework/localization/LocalizationSystem.h"

namespace cw {

std::string LocalizationExtensions::GetLocalizedTime(const LocalizationSystem& localizationSystem, int size, int days,
                                                     int hours, int minutes, int seconds) {
  const std::vector<std::string>& templates = localizationSystem.TimeUnitTemplates();
  const std::array<int, 4> values{days, hours, minutes, seconds};

  std::string text;
  bool written = false;
  std::size_t next = 0;  // the first unit not yet considered
  for (int place = 0; place < size && next < values.size(); ++place) {
    const bool lastPlace = place == size - 1;
    std::size_t unit = next;
    // Zero units are skipped except in a last place that follows a written unit. Size 3 with 1 d 0
    // h 4 min 0 s skips the hours, then takes the seconds as they are: "1d 4m 0s". With size 1
    // nothing is written yet, so leading zeros are still skipped.
    if (!(lastPlace && written))
      while (unit < values.size() && values[unit] < 1) ++unit;
    if (unit >= values.size()) break;
    text += LocalizationFormatter::FormatValues(templates[unit], values[unit]) + " ";
    written = true;
    next = unit + 1;
  }
  while (!text.empty() && text.back() == ' ') text.pop_back();
  // Also reached when size is 0 or less, as the loop then never runs.
  if (!written) return LocalizationFormatter::FormatValues(templates[3], 0);
  return text;
}

std::string LocalizationExtensions::MonthNameInText(const LocalizationSystem& localizationSystem, int month) {
  static constexpr std::array<const char*, 12> kMonths{"january", "february", "march",     "april",   "may",      "june",
                                                       "july",    "august",   "september", "october", "november", "december"};
  // Checked before the array is indexed; a month out of range gives an empty text.
  if (month < 1 || month > 12) return {};
  return localizationSystem.Localize(std::string("month_in_text_") + kMonths[static_cast<std::size_t>(month - 1)]);
}

std::string LocalizationExtensions::LongDate(const LocalizationSystem& localizationSystem, const DateTime& date) {
  // The values are passed as day, month name, year, and the translation's placeholders put them in
  // the language's order.
  return localizationSystem.Localize("long_date", TextCase::AsIs,
                                     {std::to_string(date.Day()), MonthNameInText(localizationSystem, date.Month()),
                                      std::to_string(date.Year())});
}

}  // namespace cw
