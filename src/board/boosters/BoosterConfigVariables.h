#pragma once
// The boosters' remotely configured numbers and the pre-level settings.
//
// CountVariable_Configurable is a price or a count: a remote value below zero is refused (logged)
// and the build's default stays, as a text that does not read keeps the value it had. A negative
// price would pay the player for a booster, a negative count would reveal nothing.
//
// PreLevelBoosterVariable_Configurable holds the pre-level settings, a JSON object:
//   {"minLevel":3,"preLevelBoosterConfigs":[{"boosterName":"see_wrong","enabled":true,"forceRewarded":false}, ...]}
// A missing field takes its default; a field of the wrong type makes the whole text unreadable.

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/variables/ConfigurableVariable.h"
#include "framework/variables/CustomSerializer_JSON.h"
#include "model/Enums.h"

namespace cw {

class CountVariable_Configurable : public IntVariable_Configurable {
 public:
  CountVariable_Configurable(FrameScheduler& scheduler, Config config, RemoteConfigSource source,
                             ConfigurableOptions options = {})
      : IntVariable_Configurable(scheduler, std::move(config), source, options), _values(source.values) {}

  void Sync(bool activated) override;

 private:
  const IRemoteConfig& _values;
};

struct PreLevelBoosterConfig {
  std::string boosterName;
  bool enabled = false;
  bool forceRewarded = false;
  bool operator==(const PreLevelBoosterConfig&) const = default;
};

struct PreLevelBoosterSettings {
  int minLevel = 0;
  std::vector<PreLevelBoosterConfig> preLevelBoosterConfigs;
  bool operator==(const PreLevelBoosterSettings&) const = default;
};

void to_json(nlohmann::json& json, const PreLevelBoosterConfig& value);
void from_json(const nlohmann::json& json, PreLevelBoosterConfig& value);
void to_json(nlohmann::json& json, const PreLevelBoosterSettings& value);
void from_json(const nlohmann::json& json, PreLevelBoosterSettings& value);

class PreLevelBoosterVariable
    : public _ReactiveVariable_CustomSerialized<PreLevelBoosterSettings, CustomSerializer_JSON<PreLevelBoosterSettings>> {
 public:
  using _ReactiveVariable_CustomSerialized::_ReactiveVariable_CustomSerialized;

  // The first entry named after the booster type; none when the settings have no such entry.
  [[nodiscard]] std::optional<PreLevelBoosterConfig> GetPreLevelBoosterConfig(BoosterType type) const;
};

class PreLevelBoosterVariable_Configurable : public _ConfigurableVariable<PreLevelBoosterVariable> {
 public:
  using _ConfigurableVariable::_ConfigurableVariable;
};

}  // namespace cw
