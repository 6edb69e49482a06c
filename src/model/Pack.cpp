/*
 * Looks up a pack's display texts through the Facade's localization command and converts a pack to
 * and from JSON. A text that comes back equal to its key counts as missing: the title then falls
 * back to NameAsGiven, the description to an empty string. Reading goes through the json_fields
 * helpers, which take a record name for their error messages.
 */
#include "model/Pack.h"

#include <any>
#include <nlohmann/json.hpp>

#include "framework/Facade.h"
#include "model/JsonFields.h"

namespace cw {

namespace {

std::string Localize(const std::string& key) {
  return Facade::Instance().Execute<std::string>(LocalizationCommands::Localize, {std::any(key)});
}

}  // namespace

std::string Pack::GetLocalizedCategory() const {
  const std::string text = Localize(LocalizationKeyTitle());
  // A pack imported under a name of its own has no translation: it goes by that name.
  return text == LocalizationKeyTitle() ? NameAsGiven(Category) : text;
}

std::string Pack::GetLocalizedDescription() const {
  const std::string key = LocalizationKeyDescription();
  const std::string text = Localize(key);
  return text == key ? std::string() : text;
}

// "category_birds" gives "birds". The bare prefix "category_" is returned unchanged, because
// cutting it would leave a pack with an empty name.
std::string Pack::NameAsGiven(const std::string& category) {
  constexpr std::string_view kPrefix = "category_";
  return category.starts_with(kPrefix) && category.size() > kPrefix.size() ? category.substr(kPrefix.size()) : category;
}

nlohmann::json Pack::ToJson() const {
  return nlohmann::json{
      {"Active", Active}, {"Category", Category}, {"LogoKey", LogoKey}, {"Cost", Cost}, {"Rewards", Rewards}};
}

Pack Pack::FromJson(const nlohmann::json& json) {
  using namespace json_fields;
  RequireObject(json, "pack");
  Pack pack;
  // Read before the other members so that their errors can name the pack; up to here the record is
  // just "pack".
  ReadString(json, "Category", pack.Category, "pack");
  const std::string record = "pack \"" + pack.Category + "\"";
  ReadBool(json, "Active", pack.Active, record);
  ReadString(json, "LogoKey", pack.LogoKey, record);
  ReadInteger(json, "Cost", pack.Cost, record);
  if (const auto* rewards = Find(json, "Rewards")) {
    RequireObject(*rewards, record + " rewards");
    if (const auto* list = Find(*rewards, "rewards")) {
      // Checked because nlohmann also iterates over the values of an object, which would otherwise
      // be taken for a list of rewards.
      if (!list->is_array()) Fail(record, "rewards", "is not a list");
      for (const auto& item : *list) {
        RequireObject(item, record + " reward");
        // A fresh reward for each item: a missing id or amount keeps its default instead of the
        // previous item's value.
        OB_Reward reward;
        ReadString(item, "id", reward.id, record);
        ReadInteger(item, "amount", reward.amount, record);
        pack.Rewards.rewards.push_back(std::move(reward));
      }
    }
  }
  return pack;
}

}  // namespace cw
