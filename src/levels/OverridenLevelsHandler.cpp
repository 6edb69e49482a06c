/*
 * Keeps a map from daily crossword ids to replacement ids for each language and finds free
 * crosswords to serve as replacements. Reads and writes go to the map of the language set at the
 * time of the call, so changing the language changes which replacements apply. The search for a
 * free crossword combines that map with the level manager's knowledge of progress and
 * availability, so SetLevelManager must be called before it can find any.
 */
#include "levels/OverridenLevelsHandler.h"

#include <nlohmann/json.hpp>

#include "levels/LevelManager.h"

namespace cw {

void to_json(nlohmann::json& json, const OverriddenLevelsData& value) {
  json = nlohmann::json{{"overridenLevels", QuorvexJsonCodec::ToJson(value.overridenLevels)}};
}

// The map is cleared before reading, so a missing or null member gives an empty map rather than
// keeping old entries. The codec reads the language keys by name.
void from_json(const nlohmann::json& json, OverriddenLevelsData& value) {
  if (!json.is_object()) throw SerializationError("the overridden levels must be a JSON object");
  auto it = json.find("overridenLevels");
  value.overridenLevels.clear();
  if (it != json.end() && !it->is_null())
    value.overridenLevels =
        QuorvexJsonCodec::FromJson<std::map<SystemLanguage, std::map<std::string, std::string>>>(*it);
}

OverridenLevelsHandler::OverridenLevelsHandler(OverriddenLevelsVariable& overriddenLevelsVariable,
                                               LanguageVariable& languageVariable)
    : _overriddenLevelsVariable(overriddenLevelsVariable), _languageVariable(languageVariable) {}

// Gives null when the current language has no replacements yet; find is used so that a mere lookup
// does not add an empty map. The pointer leads into the variable's value and is for immediate use
// only.
const std::map<std::string, std::string>* OverridenLevelsHandler::CurrentMap() const {
  const auto& all = _overriddenLevelsVariable.Value().overridenLevels;
  auto it = all.find(_languageVariable.Value());
  return it == all.end() ? nullptr : &it->second;
}

std::optional<std::string> OverridenLevelsHandler::GetOverridenLevel(const std::string& id) const {
  const auto* map = CurrentMap();
  if (!map) return std::nullopt;
  auto it = map->find(id);
  if (it == map->end()) return std::nullopt;
  return it->second;
}

// operator[] creates the language's map on its first replacement. emplace leaves an existing entry
// alone: after A -> X, a call with A -> Y still leaves A -> X. A change made through MutableValue
// needs the explicit ForceSerialize to be written.
void OverridenLevelsHandler::OverrideLevel(const std::string& id, const std::string& newId) {
  auto& map = _overriddenLevelsVariable.MutableValue().overridenLevels[_languageVariable.Value()];
  map.emplace(id, newId);
  _overriddenLevelsVariable.ForceSerialize();
}

void OverridenLevelsHandler::AddOnboardingOverridenLevel(const LevelData& data, DailyChallengeType dailyChallengeType,
                                                         const DateTime& date) {
  OverrideLevel(LevelManager::GetLevelId(date, dailyChallengeType), data.Id);
}

// Searches the replacements, not the keys, so it walks the whole map of the current language. A
// daily id that is itself replaced does not count as used.
bool OverridenLevelsHandler::IsLevelUsedForOverride(const std::string& levelId) const {
  const auto* map = CurrentMap();
  if (!map) return false;
  for (const auto& [id, replacement] : *map)
    if (replacement == levelId) return true;
  return false;
}

bool OverridenLevelsHandler::CanUseLevelForOverride(const DateTime& date, DailyChallengeType dailyChallengeType) const {
  // Without a level manager nothing can be checked, so no level qualifies.
  if (!_levelManager) return false;
  const std::string id = LevelManager::GetLevelId(date, dailyChallengeType);
  if (_levelManager->IsGameCompleted(id) || _levelManager->HasActiveGameData(id)) return false;
  // Only crosswords on the device qualify; asking the remote store for one it does not list would
  // report a missing level for every day of the search.
  if (!_levelManager->HasDailyGameDataAvailable(date, dailyChallengeType)) return false;
  std::shared_ptr<LevelData> data;
  return _levelManager->TryGetGameDataForDate(date, dailyChallengeType, data);
}

std::optional<std::string> OverridenLevelsHandler::GetNextOverridenLevel(DailyChallengeType dailyChallengeType) const {
  const DateTime start = StartDateOverridenLevels();
  const DateTime end = start.AddMonths(1);
  // The end is exclusive: the search runs from 1 February up to but not including 1 March 2024,
  // which makes 29 days. The map check comes first, so ids already used never reach the level
  // manager.
  for (DateTime date = start; date < end; date = date.AddDays(1)) {
    std::string id = LevelManager::GetLevelId(date, dailyChallengeType);
    if (!IsLevelUsedForOverride(id) && CanUseLevelForOverride(date, dailyChallengeType)) return id;
  }
  return std::nullopt;
}

}  // namespace cw
