/*
 * Converts the install-source overrides to and from JSON level by level: the outer record hands
 * its list to nlohmann-json, which calls the converters for each override and then for its order.
 */
#include "levels/LevelsOnboardingOverrides.h"

#include <nlohmann/json.hpp>

namespace cw {

namespace {

// A missing or null member leaves `out` as it was. find also gives end() on JSON that is not an
// object, so such a value reads as one without members.
template <class T>
void ReadMember(const nlohmann::json& json, const char* key, T& out) {
  auto it = json.find(key);
  if (it != json.end() && !it->is_null()) out = it->get<T>();
}

}  // namespace

void to_json(nlohmann::json& json, const LevelsOnboardingData& value) { json = nlohmann::json{{"order", value.order}}; }
void from_json(const nlohmann::json& json, LevelsOnboardingData& value) { ReadMember(json, "order", value.order); }

void to_json(nlohmann::json& json, const LevelsOnboardingOverride& value) {
  json = nlohmann::json{{"conditions", value.conditions}, {"data", value.data}};
}
void from_json(const nlohmann::json& json, LevelsOnboardingOverride& value) {
  ReadMember(json, "conditions", value.conditions);
  ReadMember(json, "data", value.data);
}

void to_json(nlohmann::json& json, const LevelsOnboardingOverrides& value) {
  json = nlohmann::json{{"overrides", value.overrides}};
}
void from_json(const nlohmann::json& json, LevelsOnboardingOverrides& value) {
  ReadMember(json, "overrides", value.overrides);
}

}  // namespace cw
