/*
 * Converts lists of gift bundles to JSON text and back, and feeds the remote text into the
 * configured variable. Deserialize checks the outer object, ReadBundle each entry, and the first
 * mismatch ends in Bad, so a caller gets a complete list or a SerializationError. Sync catches
 * that error and falls back to the default bundles.
 */
#include "economy/gifts/DailyRewardData.h"

#include <cstdint>
#include <nlohmann/json.hpp>

#include "economy/EconomyLogger.h"
#include "framework/variables/JsonCodec.h"

namespace cw {

namespace {

using nlohmann::json;

[[noreturn]] void Bad(const std::string& why) { throw SerializationError("gift bundles: " + why); }

// Returns a reference into `object`, which must outlive it; Bad does not return, so the iterator
// is valid when dereferenced.
const json& Field(const json& object, const char* name, const std::string& where) {
  auto it = object.find(name);
  if (it == object.end()) Bad(where + " has no \"" + name + "\"");
  return *it;
}

// A whole JSON number (5, not 5.5 or "5") that fits an int.
int WholeNumber(const json& value, const std::string& what) {
  if (!value.is_number_integer()) Bad(what + " is not a whole number: " + value.dump());
  const auto number = value.get<long long>();
  if (number < INT32_MIN || number > INT32_MAX) Bad(what + " is out of range: " + value.dump());
  return static_cast<int>(number);
}

// Accepts an unknown id, an amount of 0 or less and an empty rewards list;
// DailyGiftsHandler::Available drops those later. `index` counts from 0 and serves the error text.
DailyRewardData ReadBundle(const json& item, std::size_t index) {
  const std::string where = "bundle " + std::to_string(index);
  if (!item.is_object()) Bad(where + " is not an object");
  DailyRewardData bundle;
  bundle.Weight = WholeNumber(Field(item, "Weight", where), where + "'s Weight");
  if (bundle.Weight < 0) Bad(where + "'s Weight is negative: " + std::to_string(bundle.Weight));
  const json& rewards = Field(item, "Rewards", where);
  if (!rewards.is_object()) Bad(where + "'s Rewards is not an object");
  const json& list = Field(rewards, "rewards", where + "'s Rewards");
  if (!list.is_array()) Bad(where + "'s rewards is not a list");
  for (const json& entry : list) {
    if (!entry.is_object()) Bad(where + " holds a reward that is not an object");
    const json& id = Field(entry, "id", where + "'s reward");
    if (!id.is_string()) Bad(where + " holds a reward whose id is not a text");
    bundle.Rewards.rewards.push_back(
        OB_Reward{id.get<std::string>(), WholeNumber(Field(entry, "amount", where + "'s reward"), where + "'s amount")});
  }
  return bundle;
}

}  // namespace

std::string CustomSerializer_DailyRewards::Serialize(const DailyRewardDataArray& value) const {
  json list = json::array();
  // Each inner brace is a pair that starts with a string, so nlohmann builds an object here, not
  // an array.
  for (const DailyRewardData& bundle : value.data) list.push_back({{"Rewards", bundle.Rewards}, {"Weight", bundle.Weight}});
  return DumpJson(json{{"data", list}});
}

DailyRewardDataArray CustomSerializer_DailyRewards::Deserialize(std::string_view text) const {
  json document;
  try {
    // Parser exceptions become SerializationError, the one type Sync catches.
    document = json::parse(text);
  } catch (const json::exception&) {
    Bad("not JSON: " + QuoteForLog(text));
  }
  if (!document.is_object()) Bad("not a JSON object: " + QuoteForLog(text));
  const json& list = Field(document, "data", "the configuration");
  if (!list.is_array()) Bad("\"data\" is not a list");
  DailyRewardDataArray value;
  for (std::size_t i = 0; i < list.size(); ++i) value.data.push_back(ReadBundle(list[i], i));
  return value;
}

void DailyRewardsVariable_Configurable::Sync(bool activated) {
  (void)activated;
  std::optional<std::string> text = _remote.GetString(Key());
  // A missing or empty parameter goes to the defaults without a log line; only text that fails to
  // read is logged.
  if (!text || text->empty()) {
    SetDefaultValue();
    return;
  }
  try {
    // Deserialize finishes before SetValue starts, so a text that fails halfway sets nothing.
    SetValue(_Serializer().Deserialize(*text));
  } catch (const SerializationError& e) {
    EconomyLogger::Log(
        [&] {
          return "remote-config parameter \"" + Key() + "\" cannot be read (" + e.what() +
                 "); the build's default gift bundles are used";
        },
        LogSeverity::Error);
    SetDefaultValue();
  }
}

}  // namespace cw
