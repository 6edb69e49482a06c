#pragma once
// The onboarding order: for each played day (key "1_Day", "2_Day", ...) the ids of that day's
// Classic, Mini and Mastery crosswords. Remote-configurable in the dictionary text form
// (day key, "_", the record as JSON, every "_" inside written as "↔").

#include <map>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

#include "framework/variables/ConfigurableVariable.h"
#include "framework/variables/DictionaryVariables.h"
#include "model/Enums.h"

namespace cw {

struct LevelsDataOrder {
  std::string classicId;
  std::string miniId;
  std::string masteryId;

  // The id the day plays as `type`.
  [[nodiscard]] const std::string& IdFor(DailyChallengeType type) const;
  // Which type `levelId` is on this day (Classic, Mini, Mastery compared in that order); none when
  // it is none of them.
  [[nodiscard]] std::optional<DailyChallengeType> TypeOf(const std::string& levelId) const;

  bool operator==(const LevelsDataOrder&) const = default;
};

void to_json(nlohmann::json& json, const LevelsDataOrder& value);
void from_json(const nlohmann::json& json, LevelsDataOrder& value);

// Day key -> that day's crosswords.
using LevelsDataOrderMap = std::map<std::string, LevelsDataOrder>;

// The day key of a played day: "1_Day" for day 1.
[[nodiscard]] std::string OnboardingDayKey(int day);

class LevelsDataOrderVariable_Configurable
    : public _ConfigurableVariable<_DictionaryVariable_Generic<std::string, LevelsDataOrder>> {
 public:
  using _ConfigurableVariable::_ConfigurableVariable;
};

}  // namespace cw
