#pragma once
// Helpers built on the localisation service.

#include <string>

namespace cw {

class DateTime;
class LocalizationSystem;

class LocalizationExtensions {
 public:
  // A duration as at most `size` units of "time_format" (days;hours;minutes;seconds), largest
  // first, skipping units that are 0, except that the last place shows the unit right after the
  // previous one even when it is 0: size 2 with 1 h 0 min 5 s gives "1h 0m"; size 3 with
  // 2 d 0 h 0 min 7 s gives "2d 7s". Nothing to show gives the seconds template with 0.
  [[nodiscard]] static std::string GetLocalizedTime(const LocalizationSystem& localizationSystem, int size, int days,
                                                    int hours, int minutes, int seconds);
  // The month's name as a sentence writes it ("décembre", "Dezember"), month 1 ... 12.
  [[nodiscard]] static std::string MonthNameInText(const LocalizationSystem& localizationSystem, int month);
  // A day in words in the language's own order: "December 20, 2026", "20. Dezember 2026",
  // "20 décembre 2026", "20 de diciembre de 2026".
  [[nodiscard]] static std::string LongDate(const LocalizationSystem& localizationSystem, const DateTime& date);
};

}  // namespace cw
