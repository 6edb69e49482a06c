#pragma once
// Daily crossword ids played as other crosswords, per game language: daily id -> the id played in
// its place. Filled when an onboarding crossword stands in for today's daily crossword and when
// the player chooses an offline replacement (one of February 2024's crosswords). The level
// manager looks every daily id up here first. The map only grows, and the first replacement of an
// id stays. Written at once on every change.
//
// A shared object of src/app; the scheduler and the language variable outlive it. The level
// manager is attached after both are made (each needs the other).

#include <map>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

#include "framework/DateTime.h"
#include "framework/SystemLanguage.h"
#include "framework/variables/CustomSerializer_JSON.h"
#include "framework/variables/ReactiveVariable.h"
#include "framework/variables/ScalarVariables.h"
#include "model/Enums.h"
#include "model/LevelData.h"

namespace cw {

class LevelManager;

struct OverriddenLevelsData {
  // language -> (daily id -> replacement id)
  std::map<SystemLanguage, std::map<std::string, std::string>> overridenLevels;
  bool operator==(const OverriddenLevelsData&) const = default;
};

// {"overridenLevels":{"English":{"2026_12_23_Classic":"onboarding-1-classic"}}}
void to_json(nlohmann::json& json, const OverriddenLevelsData& value);
void from_json(const nlohmann::json& json, OverriddenLevelsData& value);

class OverriddenLevelsVariable
    : public _ReactiveVariable_CustomSerialized<OverriddenLevelsData, CustomSerializer_JSON_Quorvex<OverriddenLevelsData>> {
 public:
  using _ReactiveVariable_CustomSerialized::_ReactiveVariable_CustomSerialized;
};

class OverridenLevelsHandler {
 public:
  // The first day an offline replacement may come from; the search covers one month from it.
  static DateTime StartDateOverridenLevels() { return DateTime::FromCivil(2024, 2, 1); }

  OverridenLevelsHandler(OverriddenLevelsVariable& overriddenLevelsVariable, LanguageVariable& languageVariable);

  void SetLevelManager(LevelManager* levelManager) { _levelManager = levelManager; }

  [[nodiscard]] std::optional<std::string> GetOverridenLevel(const std::string& id) const;
  // Adds id -> newId in the current language unless id has a replacement already; writes at once.
  void OverrideLevel(const std::string& id, const std::string& newId);
  // Today's (or `date`'s) daily id of that type now plays as `data`.
  void AddOnboardingOverridenLevel(const LevelData& data, DailyChallengeType dailyChallengeType, const DateTime& date);
  [[nodiscard]] bool IsLevelUsedForOverride(const std::string& levelId) const;
  // The level manager finds a crossword for that date and type, and it is neither completed nor
  // in progress. False without a level manager.
  [[nodiscard]] bool CanUseLevelForOverride(const DateTime& date, DailyChallengeType dailyChallengeType) const;
  // The first daily id of February 2024 of that type that is not used yet and can be used; none
  // when there is none.
  [[nodiscard]] std::optional<std::string> GetNextOverridenLevel(DailyChallengeType dailyChallengeType) const;

 private:
  [[nodiscard]] const std::map<std::string, std::string>* CurrentMap() const;

  OverriddenLevelsVariable& _overriddenLevelsVariable;
  LanguageVariable& _languageVariable;
  LevelManager* _levelManager = nullptr;
};

}  // namespace cw
