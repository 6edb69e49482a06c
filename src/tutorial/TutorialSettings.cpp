/*
 * Converts the tutorial's tunables to and from JSON, and refuses unusable values with an
 * exception, so a reader gets either a checked record or an error.
 */
#include "tutorial/TutorialSettings.h"

#include <nlohmann/json.hpp>

namespace cw {

void to_json(nlohmann::json& json, const TutorialSettings& value) {
  json = nlohmann::json{{"boosterStepWords", value.boosterStepWords},
                        {"dimmingOpacity", value.dimmingOpacity},
                        {"demoPressWait", value.demoPressWait},
                        {"demoPressSeconds", value.demoPressSeconds}};
}

void from_json(const nlohmann::json& json, TutorialSettings& value) {
  if (!json.is_object())
    throw SerializationError(std::string("the tutorial settings must be a JSON object, not ") + json.type_name());
  // Starts from the defaults, so a field left out gets its default rather than what the caller's
  // object held before.
  value = TutorialSettings{};
  auto read = [&](const char* key, auto& into) {
    if (json.contains(key)) json.at(key).get_to(into);
  };
  read("boosterStepWords", value.boosterStepWords);
  read("dimmingOpacity", value.dimmingOpacity);
  read("demoPressWait", value.demoPressWait);
  read("demoPressSeconds", value.demoPressSeconds);
  if (value.boosterStepWords < 1) throw SerializationError("boosterStepWords must be at least 1");
  // Written as a negated range so that NaN, for which these comparisons are false, is refused too.
  if (!(value.dimmingOpacity >= 0.0 && value.dimmingOpacity <= 1.0))
    throw SerializationError("dimmingOpacity must lie between 0 and 1");
  if (!(value.demoPressWait > 0.0) || !(value.demoPressSeconds > 0.0))
    throw SerializationError("the demonstration's waits must be positive");
}

}  // namespace cw
