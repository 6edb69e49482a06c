/*
 * Screens remote numbers before the base class applies them, and converts the pre-level settings
 * to and from JSON. Reading is lenient about absent fields and strict about types: the JSON
 * library throws on a mismatch, and the exception leaves through the enclosing from_json.
 */
#include "board/boosters/BoosterConfigVariables.h"

#include "framework/EnumNames.h"

namespace cw {

namespace {

// Needed because contains() is simply false on a non-object: an array would otherwise read as a
// valid entry full of defaults.
void RequireObject(const nlohmann::json& json, const char* what) {
  if (!json.is_object())
    throw SerializationError(std::string(what) + " must be a JSON object, not " + json.type_name());
}

}  // namespace

// Parses the text once just to test its sign; anything absent, empty, unreadable or not negative
// goes on to the base. A negative number never reaches it: with default 100, current value 150 and
// remote "-5", the variable goes back to 100 rather than staying at 150.
void CountVariable_Configurable::Sync(bool activated) {
  const std::optional<std::string> text = _values.GetString(Key());
  if (text && !text->empty()) {
    int value = 0;
    bool readable = true;
    try {
      value = _Serializer().Deserialize(*text);
    } catch (const std::exception&) {
      readable = false;  // the base logs it and keeps the value
    }
    if (readable && value < 0) {
      FrameworkLogger::Log(
          [&] {
            return "remote-config parameter \"" + Key() + "\" is " + std::to_string(value) +
                   ", below zero; keeping the default " + std::to_string(DefaultValue());
          },
          LogSeverity::Error);
      if (Value() != DefaultValue()) SetDefaultValue();
      return;
    }
  }
  IntVariable_Configurable::Sync(activated);
}

void to_json(nlohmann::json& json, const PreLevelBoosterConfig& value) {
  json = nlohmann::json{
      {"boosterName", value.boosterName}, {"enabled", value.enabled}, {"forceRewarded", value.forceRewarded}};
}

void from_json(const nlohmann::json& json, PreLevelBoosterConfig& value) {
  RequireObject(json, "a pre-level booster entry");
  // Clears what a reused object held, so absent fields end at their defaults and not at old
  // values.
  value = PreLevelBoosterConfig{};
  if (json.contains("boosterName")) json.at("boosterName").get_to(value.boosterName);
  if (json.contains("enabled")) json.at("enabled").get_to(value.enabled);
  if (json.contains("forceRewarded")) json.at("forceRewarded").get_to(value.forceRewarded);
}

void to_json(nlohmann::json& json, const PreLevelBoosterSettings& value) {
  json = nlohmann::json{{"minLevel", value.minLevel}, {"preLevelBoosterConfigs", value.preLevelBoosterConfigs}};
}

void from_json(const nlohmann::json& json, PreLevelBoosterSettings& value) {
  RequireObject(json, "the pre-level booster settings");
  value = PreLevelBoosterSettings{};
  if (json.contains("minLevel")) json.at("minLevel").get_to(value.minLevel);
  if (json.contains("preLevelBoosterConfigs")) json.at("preLevelBoosterConfigs").get_to(value.preLevelBoosterConfigs);
}

std::optional<PreLevelBoosterConfig> PreLevelBoosterVariable::GetPreLevelBoosterConfig(BoosterType type) const {
  const std::string_view name = EnumName(type);
  // With duplicate names the earlier entry wins.
  for (const PreLevelBoosterConfig& config : Value().preLevelBoosterConfigs)
    if (config.boosterName == name) return config;
  return std::nullopt;
}

}  // namespace cw
