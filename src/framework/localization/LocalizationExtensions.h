#pragma once
// Helpers built on the localisation service.

#include <string>

namespace cw {

class LocalizationSystem;

class LocalizationExtensions {
 public:
  // A duration as at most `size` units of "time_format" (days;hours;minutes;seconds), largest
  // first, skipping units that are 0, except that the last place shows the unit right after the
  // previous one even when it is 0: size 2 with 1 h 0 min 5 s gives "1h 0m"; size 3 with
  // 2 d 0 h 0 min 7 s gives "2d 7s". Nothing to show gives the seconds template with 0.
  [[nodiscard]] static std::string GetLocalizedTime(const LocalizationSystem& localizationSystem, int size, int days,
                                                    int hours, int minutes, int seconds);
};

}  // namespace cw
