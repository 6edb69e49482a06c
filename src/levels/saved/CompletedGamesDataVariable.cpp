/*
 * Turns finished games into small per-language records and moves those records to and from JSON.
 * AddCompletedGame copies a few fields out of the full game, and SetRating later changes that
 * record in place; both end in ForceSerialize. Lookups go through LangValue, so they see the
 * language selected at the moment of the call. Reading is lenient about absent keys and strict
 * about types.
 */
#include "levels/saved/CompletedGamesDataVariable.h"

#include <nlohmann/json.hpp>

#include "framework/time/GameTimeSystem.h"
#include "framework/variables/CustomSerializer_Enum.h"

namespace cw {

DateTime CompletedGameData::CalendarDate() const { return GameTimeSystem::ToDateTime(cal); }

namespace {

// A key that is missing or null leaves the field as it was. A value of the wrong type makes
// nlohmann throw, which is rethrown as SerializationError with the key's name: "t": null keeps 0,
// while "t": "12" throws.
template <class T>
void ReadField(const nlohmann::json& json, const char* key, T& field) {
  auto it = json.find(key);
  if (it == json.end() || it->is_null()) return;
  try {
    it->get_to(field);
  } catch (const nlohmann::json::exception& e) {
    throw SerializationError(std::string("completed game: key \"") + key + "\": " + e.what());
  }
}

// Works like ReadField, but a number must be a JSON integer: 1 is taken, 1.0 throws.
template <class E>
void ReadEnum(const nlohmann::json& json, const char* key, E& field) {
  auto it = json.find(key);
  if (it == json.end() || it->is_null()) return;
  if (it->is_string()) {
    field = CustomSerializer_Enum<E>().Deserialize(it->get_ref<const std::string&>());
  } else if (it->is_number_integer()) {
    field = static_cast<E>(it->get<int>());
  } else {
    throw SerializationError(std::string("completed game: key \"") + key + "\" is neither a name nor a number");
  }
}

}  // namespace

void to_json(nlohmann::json& json, const CompletedGameData& value) {
  json = nlohmann::json{{"id", value.id},
                        {"c", value.c},
                        {"st", value.st},
                        {"cal", value.cal},
                        {"ct", EnumName(value.ct)},
                        {"p", value.p},
                        {"t", value.t},
                        {"s", value.s},
                        {"R", EnumName(value.R)},
                        {"ft", value.ft}};
}

void from_json(const nlohmann::json& json, CompletedGameData& value) {
  if (!json.is_object()) throw SerializationError("completed game: expected a JSON object");
  // Resetting first keeps old values out of a reused object, since the reads below leave a field
  // alone when its key is missing.
  value = CompletedGameData{};
  ReadField(json, "id", value.id);
  ReadField(json, "c", value.c);
  ReadField(json, "st", value.st);
  ReadField(json, "cal", value.cal);
  ReadEnum(json, "ct", value.ct);
  ReadField(json, "p", value.p);
  ReadField(json, "t", value.t);
  ReadField(json, "s", value.s);
  ReadEnum(json, "R", value.R);
  ReadField(json, "ft", value.ft);
}

CompletedGamesDataVariable::CompletedGamesDataVariable(FrameScheduler& scheduler, Config config,
                                                       LanguageVariable& languageVariable)
    : DictionaryVariable_GenericCollection(scheduler, WithLangSpecific(std::move(config))),
      _languageVariable(languageVariable) {}

CompletedGamesDataVariable::Config CompletedGamesDataVariable::WithLangSpecific(Config config) {
  config.langSpecific = true;
  return config;
}

CompletedGames& CompletedGamesDataVariable::LangValue() { return MutableValue()[_languageVariable.Value()]; }

bool CompletedGamesDataVariable::ContainsGame(const std::string& id) { return !id.empty() && LangValue().count(id) != 0; }

// The pointer leads into the stored map. Adding other records does not move it, but replacing the
// record of this id changes what it shows, and removing the record or loading the variable again
// leaves it dangling.
const CompletedGameData* CompletedGamesDataVariable::GetGame(const std::string& id) {
  auto& games = LangValue();
  auto it = games.find(id);
  return it == games.end() ? nullptr : &it->second;
}

void CompletedGamesDataVariable::AddCompletedGame(const GameLevelData& game) {
  CompletedGameData record;
  record.id = game.Id;
  record.c = game.C;
  record.st = game.StT;
  record.cal = game.CalT;
  record.ct = game.GetCrosswordType();
  record.p = game.P;
  record.t = game.T;
  record.s = game.S;
  record.ft = GameTimeSystem::Timestamp(GameTimeSystem::Now());
  LangValue().insert_or_assign(game.Id, std::move(record));
  ForceSerialize();
}

bool CompletedGamesDataVariable::SetRating(const std::string& id, LevelRating rating) {
  auto& games = LangValue();
  auto it = games.find(id);
  if (it == games.end()) return false;
  it->second.R = rating;
  ForceSerialize();
  return true;
}

}  // namespace cw
