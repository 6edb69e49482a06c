#pragma once
// The onboarding crosswords: a new player's first daily crosswords come from a level list and a
// day-by-day order delivered by remote configuration (with the build's defaults), not from the
// content server. At start-up (after the final install attribution, when configured to wait for
// it, for at most a few seconds) this system picks the order, the configured one or the first override whose install-source
// condition matches the player, and builds the onboarding crosswords from the list. Both choices
// are made once per run: later remote-config fetches change the variables, not these.
//
// A shared object of src/app, started by the start-up sequencer. The variables, the cipher and the
// attribution record it is given outlive it. Logs on the "LocalLevels" channel.

#include <map>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "framework/OrbynSystem.h"
#include "framework/OrbynUtility_Encryption.h"
#include "framework/variables/AttributionDataVariable.h"
#include "framework/variables/ConfigurableVariable.h"
#include "framework/variables/CustomSerializer_JSON.h"
#include "levels/LevelsDataOrder.h"
#include "levels/LevelsOnboardingOverrides.h"
#include "model/LevelData.h"

namespace cw {

// What the attribution service reports with AttributionEvents.OnAttributionUpdate, followed by a
// bool in the event's parameters.
enum class AttributionState { Preliminary = 0, Final = 1 };

// The shipped onboarding crosswords: {"Data":[{"Id","C","W","H","G"}, ...]}, G as Base64 text.
struct LevelsDataArraySerialized {
  std::vector<LevelDataSerialized> Data;
  bool operator==(const LevelsDataArraySerialized&) const = default;
};

// Members missing read as empty; other members of a level are ignored.
void to_json(nlohmann::json& json, const LevelDataSerialized& value);
void from_json(const nlohmann::json& json, LevelDataSerialized& value);
void to_json(nlohmann::json& json, const LevelsDataArraySerialized& value);
void from_json(const nlohmann::json& json, LevelsDataArraySerialized& value);

class LevelsDataVariable
    : public _ReactiveVariable_CustomSerialized<LevelsDataArraySerialized, CustomSerializer_JSON<LevelsDataArraySerialized>> {
 public:
  using _ReactiveVariable_CustomSerialized::_ReactiveVariable_CustomSerialized;
};

class LevelsDataVariable_Configurable : public _ConfigurableVariable<LevelsDataVariable> {
 public:
  using _ConfigurableVariable::_ConfigurableVariable;
};

class LocalLevelsSystem : public _OrbynSystem {
 public:
  // The remote-configurable settings the system reads (the configurable variants in the game;
  // any variable of the base type serves).
  struct Settings {
    LevelsDataVariable& levelsDataOnboardingConfig;
    _DictionaryVariable_Generic<std::string, LevelsDataOrder>& levelsDataOnboardingOrderConfig;
    LevelsOnboardingOverridesVariable& levelsOnboardingOverrides;
    BoolVariable& levelsDataOnboardingEnabled;
    BoolVariable& levelsOnboardingWaitAttribution;
  };

  // How long start-up waits for the final install attribution before it goes on with what is known.
  static constexpr double kDefaultAttributionWaitSeconds = 10.0;

  // `attributionData` may be null: the player then matches only conditions that ask for nothing.
  LocalLevelsSystem(FrameScheduler& scheduler, OrbynUtility_Encryption& encryption, Settings settings,
                    const AttributionDataVariable* attributionData,
                    double attributionWaitSeconds = kDefaultAttributionWaitSeconds);
  ~LocalLevelsSystem() override;

  void Initialize() override;
  void Reset() override;

  [[nodiscard]] bool IsOnboardingEnabled() const;
  // Days in the order chosen at start-up.
  [[nodiscard]] int OnboardingLevelsCount() const;
  // The id of played day `day`'s crossword of that type; none (logged) when onboarding is off or
  // the order has no such day.
  [[nodiscard]] std::optional<std::string> GetOnboardingLevelDataId(int day, DailyChallengeType dailyChallengeType) const;
  // Searches the configured order, also while an override order is in use.
  [[nodiscard]] std::optional<DailyChallengeType> GetDailyChallengeTypeFromOnboardingLevelId(const std::string& levelId) const;
  [[nodiscard]] bool IsOnboardingLevel(const std::string& levelId) const;
  // A copy with its words deciphered; none (logged) when onboarding is off, the id is blank or
  // unknown, or the crossword does not decipher.
  [[nodiscard]] std::optional<LevelData> GetOnboardingLevelData(const std::string& levelId);

  [[nodiscard]] const LevelsDataOrderMap& CurrentOnboardingLevelsOrder() const { return _currentOnboardingLevelsOrder; }

 private:
  void OnAttributionUpdate(const std::vector<std::any>& parameters);
  void Complete();
  void ChooseOrder();
  void BuildOnboardingLevels();

  OrbynUtility_Encryption& _encryption;
  Settings _settings;
  const AttributionDataVariable* _attributionData;
  std::map<std::string, LevelData> _levelsOnboarding;
  LevelsDataOrderMap _currentOnboardingLevelsOrder;
  double _attributionWaitSeconds;
  RoutineHandle _attributionTimeout = 0;
  bool _waiting = false;
  bool _completed = false;
};

}  // namespace cw
