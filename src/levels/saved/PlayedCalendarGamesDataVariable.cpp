/*
 * Converts the per-language log of started calendar crosswords to and from JSON and gives access
 * to the current language's part. The nested conversions build on each other: a category's level
 * list is written and read through the overloads for a single level, and both readers fetch their
 * keys through ReadField.
 */
#include "levels/saved/PlayedCalendarGamesDataVariable.h"

#include <nlohmann/json.hpp>

#include "framework/time/GameTimeSystem.h"
#include "framework/variables/CustomSerializer.h"

namespace cw {

// Converts on each call; only the timestamp is stored.
DateTime PlayedCalendarLevelData::Date() const { return GameTimeSystem::ToDateTime(timestamp); }

namespace {

// Leaves the field untouched when the key is missing or null, so the caller's default stands. A
// value of the wrong type becomes a SerializationError that names the key.
template <class T>
void ReadField(const nlohmann::json& json, const char* key, T& field) {
  // Without this check a number or a list would read as a record of defaults, since find on a
  // non-object simply finds nothing.
  if (!json.is_object()) throw SerializationError("played calendar level: expected a JSON object");
  auto it = json.find(key);
  if (it == json.end() || it->is_null()) return;
  try {
    it->get_to(field);
  } catch (const nlohmann::json::exception& e) {
    throw SerializationError(std::string("played calendar level: key \"") + key + "\": " + e.what());
  }
}

}  // namespace

void to_json(nlohmann::json& json, const PlayedCalendarLevelData& value) {
  json = nlohmann::json{{"id", value.id}, {"timestamp", value.timestamp}};
}

void from_json(const nlohmann::json& json, PlayedCalendarLevelData& value) {
  // Reset first, so a missing key yields the default and not what the target held before.
  value = PlayedCalendarLevelData{};
  ReadField(json, "id", value.id);
  ReadField(json, "timestamp", value.timestamp);
}

void to_json(nlohmann::json& json, const PlayedCalendarLevels& value) { json = nlohmann::json{{"Levels", value.Levels}}; }

void from_json(const nlohmann::json& json, PlayedCalendarLevels& value) {
  value = PlayedCalendarLevels{};
  ReadField(json, "Levels", value.Levels);
}

PlayedCalendarGamesDataVariable::PlayedCalendarGamesDataVariable(FrameScheduler& scheduler, Config config,
                                                                 LanguageVariable& languageVariable)
    : DictionaryVariable_GenericCollection(scheduler, WithLangSpecific(std::move(config))),
      _languageVariable(languageVariable) {}

PlayedCalendarGamesDataVariable::Config PlayedCalendarGamesDataVariable::WithLangSpecific(Config config) {
  config.langSpecific = true;
  return config;
}

PlayedCalendarGames& PlayedCalendarGamesDataVariable::LangValue() { return MutableValue()[_languageVariable.Value()]; }

}  // namespace cw
