#pragma once
// Onboarding orders for players from chosen install sources: each override pairs install-source
// conditions with the order those players get instead of the configured one. Remote-configurable
// as JSON: {"overrides":[{"conditions":[{"network":..,"campaign":..,"site_id":..}],
// "data":{"order":{"1_Day":{..}}}}]}.

#include <nlohmann/json_fwd.hpp>
#include <vector>

#include "framework/variables/ConfigurableVariable.h"
#include "framework/variables/CustomSerializer_JSON.h"
#include "framework/variables/ReactiveVariable.h"
#include "levels/AdCondition.h"
#include "levels/LevelsDataOrder.h"

namespace cw {

struct LevelsOnboardingData {
  LevelsDataOrderMap order;
  bool operator==(const LevelsOnboardingData&) const = default;
};

struct LevelsOnboardingOverride {
  std::vector<AdCondition> conditions;
  LevelsOnboardingData data;
  bool operator==(const LevelsOnboardingOverride&) const = default;
};

struct LevelsOnboardingOverrides {
  std::vector<LevelsOnboardingOverride> overrides;
  bool operator==(const LevelsOnboardingOverrides&) const = default;
};

// Missing members read as empty; members of the wrong type throw.
void to_json(nlohmann::json& json, const LevelsOnboardingData& value);
void from_json(const nlohmann::json& json, LevelsOnboardingData& value);
void to_json(nlohmann::json& json, const LevelsOnboardingOverride& value);
void from_json(const nlohmann::json& json, LevelsOnboardingOverride& value);
void to_json(nlohmann::json& json, const LevelsOnboardingOverrides& value);
void from_json(const nlohmann::json& json, LevelsOnboardingOverrides& value);

class LevelsOnboardingOverridesVariable
    : public _ReactiveVariable_CustomSerialized<LevelsOnboardingOverrides, CustomSerializer_JSON<LevelsOnboardingOverrides>> {
 public:
  using _ReactiveVariable_CustomSerialized::_ReactiveVariable_CustomSerialized;
};

class LevelsOnboardingOverrides_Configurable : public _ConfigurableVariable<LevelsOnboardingOverridesVariable> {
 public:
  using _ConfigurableVariable::_ConfigurableVariable;
};

}  // namespace cw
