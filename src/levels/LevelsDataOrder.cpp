/*
 * Maps one day's three level ids to and from their challenge types, and stores them as a JSON
 * object in which an empty id means the day has no level of that type.
 */
#include "levels/LevelsDataOrder.h"

#include <nlohmann/json.hpp>

#include "framework/variables/CustomSerializer.h"

namespace cw {

namespace {

// A missing or null key gives an empty id; a value of another JSON type makes get throw.
std::string Text(const nlohmann::json& json, const char* key) {
  auto it = json.find(key);
  if (it == json.end() || it->is_null()) return {};
  return it->get<std::string>();
}

}  // namespace

const std::string& LevelsDataOrder::IdFor(DailyChallengeType type) const {
  switch (type) {
    case DailyChallengeType::Mini: return miniId;
    case DailyChallengeType::Mastery: return masteryId;
    case DailyChallengeType::Classic: break;
  }
  // Classic, and any value outside the enum, ends here.
  return classicId;
}

std::optional<DailyChallengeType> LevelsDataOrder::TypeOf(const std::string& levelId) const {
  // Without this check an empty id would match the first unset slot.
  if (levelId.empty()) return std::nullopt;
  if (classicId == levelId) return DailyChallengeType::Classic;
  if (miniId == levelId) return DailyChallengeType::Mini;
  if (masteryId == levelId) return DailyChallengeType::Mastery;
  return std::nullopt;
}

void to_json(nlohmann::json& json, const LevelsDataOrder& value) {
  json = nlohmann::json{{"classicId", value.classicId}, {"miniId", value.miniId}, {"masteryId", value.masteryId}};
}

void from_json(const nlohmann::json& json, LevelsDataOrder& value) {
  if (!json.is_object()) throw SerializationError("a day's order must be a JSON object");
  value.classicId = Text(json, "classicId");
  value.miniId = Text(json, "miniId");
  value.masteryId = Text(json, "masteryId");
}

// Day 3 gives "3_Day", with no zero padding.
std::string OnboardingDayKey(int day) { return std::to_string(day) + "_Day"; }

}  // namespace cw
