/*
 * Stores the offered crossword as JSON and builds its text key; a stored record comes back without
 * its completion action, which the caller must set again.
 */
#include "levels/PurchasableCrosswordData.h"

#include <nlohmann/json.hpp>

#include "framework/EnumNames.h"

namespace cw {

// Any type other than Mini gets the classic ending: category "Art" gives "Art_mini" for Mini and
// "Art_classic" otherwise.
std::string PurchasableCrosswordData::LocalizationKey() const {
  return Category + (CrosswordType == cw::CrosswordType::Mini ? "_mini" : "_classic");
}

void to_json(nlohmann::json& json, const PurchasableCrosswordData& value) {
  json = nlohmann::json{{"Id", value.Id},
                        {"Category", value.Category},
                        {"Date", value.Date.ToIsoString()},
                        {"CrosswordType", std::string(EnumName(value.CrosswordType))}};
}

void from_json(const nlohmann::json& json, PurchasableCrosswordData& value) {
  if (!json.is_object()) throw SerializationError("the purchasable crossword must be a JSON object");
  // Starting from a fresh record drops old values, OnComplete included. An unreadable date or type
  // name then keeps the default, MinValue or Classic, while an Id or Category that is not a text
  // throws.
  value = PurchasableCrosswordData{};
  value.Id = json.value("Id", std::string());
  value.Category = json.value("Category", std::string());
  if (auto it = json.find("Date"); it != json.end() && it->is_string())
    if (auto date = DateTime::ParseIso(it->get<std::string>())) value.Date = *date;
  if (auto it = json.find("CrosswordType"); it != json.end() && it->is_string())
    if (auto type = EnumFromName<cw::CrosswordType>(it->get<std::string>())) value.CrosswordType = *type;
}

}  // namespace cw
