/*
 * Looks up a key's characters by language and converts the whole set to and from JSON. Reading
 * builds a fresh KeyData entry by entry, and the first bad value ends it with an exception, so no
 * half-read result reaches the caller.
 */
#include "model/KeyData.h"

#include <nlohmann/json.hpp>

#include "model/JsonFields.h"

namespace cw {

KeyDataEntry KeyData::operator[](SystemLanguage language) const {
  for (const KeyDataEntry& entry : Value)
    if (entry.Language == language) return entry;
  // Its Language is English whatever was asked for, so test Characters for emptiness to detect a
  // missing language.
  return KeyDataEntry{};
}

nlohmann::json KeyData::ToJson() const {
  nlohmann::json entries = nlohmann::json::array();
  for (const KeyDataEntry& entry : Value)
    entries.push_back({{"Language", std::string(EnumName(entry.Language))}, {"Characters", entry.Characters}});
  return nlohmann::json{{"Value", std::move(entries)}};
}

namespace {

SystemLanguage ReadLanguage(const nlohmann::json& value, std::string_view record) {
  if (value.is_string()) {
    if (auto language = EnumFromName<SystemLanguage>(value.get<std::string>())) return *language;
    json_fields::Fail(record, "Language", "is not a known language: " + value.get<std::string>());
  }
  int number = json_fields::ToInteger<int>(value, record, "Language");
  // Comparing with the listed values keeps a number without an enumerator from being cast into the
  // enum.
  for (const auto& entry : EnumNames<SystemLanguage>::kValues)
    if (static_cast<int>(entry.value) == number) return entry.value;
  json_fields::Fail(record, "Language", "is not a known language: " + std::to_string(number));
}

}  // namespace

KeyData KeyData::FromJson(const nlohmann::json& json) {
  constexpr std::string_view kRecord = "key data";
  json_fields::RequireObject(json, kRecord);
  KeyData data;
  const nlohmann::json* entries = json_fields::Find(json, "Value");
  if (!entries) return data;
  if (!entries->is_array()) json_fields::Fail(kRecord, "Value", "is not a list");
  for (const auto& item : *entries) {
    json_fields::RequireObject(item, "key data entry");
    KeyDataEntry entry;
    // An entry without "Language" stays English; if two such entries exist, operator[] finds the
    // first.
    if (const auto* language = json_fields::Find(item, "Language")) entry.Language = ReadLanguage(*language, kRecord);
    json_fields::ReadStringList(item, "Characters", entry.Characters, kRecord);
    data.Value.push_back(std::move(entry));
  }
  return data;
}

}  // namespace cw
