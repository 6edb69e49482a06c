/*
 * Converts the stuck-player settings to and from JSON, refusing values the countdown could not
 * work with, and supplies the built-in table of boosters that can be offered.
 */
#include "board/freebooster/FreeBoosterData.h"

#include <nlohmann/json.hpp>

namespace cw {

void to_json(nlohmann::json& json, const FreeBoosterWhenStuckData& value) {
  json = nlohmann::json{{"enabled", value.enabled},
                        {"booster", value.booster},
                        {"minLevel", value.minLevel},
                        {"gridCompletionPercentage", value.gridCompletionPercentage},
                        {"maxPerGrid", value.maxPerGrid},
                        {"delay", value.delay}};
}

// Missing keys take the struct's defaults, because `value` is reset before reading. When this
// throws, `value` already holds what was read so far and must not be used.
void from_json(const nlohmann::json& json, FreeBoosterWhenStuckData& value) {
  if (!json.is_object())
    throw SerializationError(std::string("the free-booster settings must be a JSON object, not ") + json.type_name());
  value = FreeBoosterWhenStuckData{};
  auto read = [&](const char* key, auto& into) {
    // A key present with null is not treated as missing: get_to throws on it.
    if (json.contains(key)) json.at(key).get_to(into);
  };
  read("enabled", value.enabled);
  read("booster", value.booster);
  read("minLevel", value.minLevel);
  read("gridCompletionPercentage", value.gridCompletionPercentage);
  read("maxPerGrid", value.maxPerGrid);
  read("delay", value.delay);
  // Written as a negated range so that NaN, which fails every comparison, is refused too; 0 and 1
  // themselves pass.
  if (!(value.gridCompletionPercentage >= 0.0 && value.gridCompletionPercentage <= 1.0))
    throw SerializationError("gridCompletionPercentage must lie between 0 and 1");
  if (value.maxPerGrid < 0) throw SerializationError("maxPerGrid must not be below zero");
  // An empty list passes, and then no countdown is ever armed.
  for (int seconds : value.delay)
    if (seconds < 1) throw SerializationError("a delay of " + std::to_string(seconds) + " s is below one second");
}

const std::vector<FreeBoosterData>& DefaultFreeBoostersData() {
  // Built on the first call and kept until the program ends, so callers may hold the reference.
  static const std::vector<FreeBoosterData> kData = {
      {"add_letters", BoosterType::add_letters, "booster_add_letters"},
      {"show_word", BoosterType::show_word, "booster_show_word"},
      {"show_letter", BoosterType::show_letter, "booster_show_letter"},
      {"see_wrong", BoosterType::see_wrong, "booster_see_wrong"},
  };
  return kData;
}

}  // namespace cw
