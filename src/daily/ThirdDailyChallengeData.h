/*
 * Defines the settings value, its JSON form, and two variable types around it: a serialised one
 * and a configurable one built on that.
 */
#pragma once
// The Mastery crossword's remote settings: offered at all, and the stars that unlock it.

#include <nlohmann/json.hpp>

#include "framework/variables/ConfigurableVariable.h"
#include "framework/variables/CustomSerializer.h"

namespace cw {

struct ThirdDailyChallengeData {
  bool enabled = true;
  int unlock = 0;
  bool operator==(const ThirdDailyChallengeData&) const = default;
};

inline void to_json(nlohmann::json& j, const ThirdDailyChallengeData& d) {
  j = nlohmann::json{{"enabled", d.enabled}, {"unlock", d.unlock}};
}
// A missing key takes the struct's default, so {} reads as enabled with 0 stars. A negative count
// throws after both fields of `d` have been written, so the caller should discard `d` on an
// exception.
inline void from_json(const nlohmann::json& j, ThirdDailyChallengeData& d) {
  d.enabled = j.value("enabled", true);
  d.unlock = j.value("unlock", 0);
  if (d.unlock < 0) throw std::invalid_argument("a negative star count unlocks nothing");
}

class ThirdDailyChallengeDataVariable
    : public _ReactiveVariable_CustomSerialized<ThirdDailyChallengeData, CustomSerializer_JSON<ThirdDailyChallengeData>> {
 public:
  using _ReactiveVariable_CustomSerialized::_ReactiveVariable_CustomSerialized;
};

class ThirdDailyChallengeData_Configurable : public _ConfigurableVariable<ThirdDailyChallengeDataVariable> {
 public:
  using _ConfigurableVariable::_ConfigurableVariable;
};

}  // namespace cw
