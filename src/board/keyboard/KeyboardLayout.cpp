/*
 * Turns the keyboard's JSON into a checked KeyboardLayout and answers lookups on it. Load reads a
 * file and hands its text to Parse, which hands the parsed JSON to FromJson, and the source name
 * travels along so that a failure can say where it lies. FromJson walks rows and keys in order;
 * ReadKey checks one key by itself, while FromJson checks what spans keys: unique names and at
 * least one Back key. The first problem found throws KeyboardLayoutError, so a caller gets a whole
 * layout or none.
 */
#include "board/keyboard/KeyboardLayout.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "framework/text/Utf8.h"
#include "platform/files/DataRoot.h"

namespace cw {

namespace {

// Joins the parts as source, place and problem, for example: keyboard.json: rows[0].keys[1] ("W"):
// has no characters in any language. An empty place means the input as a whole. Since it never
// returns, callers may use a value right after the check that guards it.
[[noreturn]] void Fail(std::string_view source, const std::string& where, const std::string& what) {
  std::string message(source);
  message += ": ";
  if (!where.empty()) message += where + ": ";
  message += what;
  throw KeyboardLayoutError(message);
}

std::string KeyPlace(std::size_t row, std::size_t key, const std::string& name) {
  std::string place = "rows[" + std::to_string(row) + "].keys[" + std::to_string(key) + "]";
  if (!name.empty()) place += " (\"" + name + "\")";
  return place;
}

KeyboardKeyConfig ReadKey(const nlohmann::json& json, std::string_view source, const std::string& place) {
  if (!json.is_object()) Fail(source, place, "is not a JSON object");
  KeyboardKeyConfig key;
  const auto name = json.find("name");
  // The order matters: get<std::string>() throws the JSON library's own error on a value that is
  // not a string, so the type is tested first.
  if (name == json.end() || !name->is_string() || name->get<std::string>().empty())
    Fail(source, place, "has no \"name\"");
  key.name = name->get<std::string>();

  if (const auto type = json.find("type"); type != json.end()) {
    if (!type->is_string()) Fail(source, place, "\"type\" is not a text");
    const std::string typeName = type->get<std::string>();
    // A missing "type" and "Character" both keep the default type.
    if (typeName == "Back") {
      key.type = KeyboardKeyType::Back;
    } else if (typeName != "Character") {
      Fail(source, place, "\"type\" is \"" + typeName + "\", not \"Character\" or \"Back\"");
    }
  }
  if (const auto width = json.find("width"); width != json.end()) {
    // Widths are added up along a row, so a zero or negative one would put keys on top of each
    // other.
    if (!width->is_number() || !std::isfinite(width->get<double>()) || width->get<double>() <= 0.0)
      Fail(source, place, "\"width\" is not a positive number");
    key.width = width->get<float>();
  }

  try {
    // The whole key object is passed, because the characters sit beside "name" and "type".
    // Whatever this throws is raised again with the key's place in front.
    key.keyData = KeyData::FromJson(json);
  } catch (const std::exception& error) {
    Fail(source, place, error.what());
  }
  // A Back key leaves here, before the checks below that demand characters.
  if (key.type == KeyboardKeyType::Back) {
    if (!key.keyData.Value.empty()) Fail(source, place, "is a Back key and types no characters");
    return key;
  }
  if (key.keyData.Value.empty()) Fail(source, place, "has no characters in any language");
  std::set<SystemLanguage> languages;
  for (const KeyDataEntry& entry : key.keyData.Value) {
    const std::string language(EnumName(entry.Language));
    if (!languages.insert(entry.Language).second) Fail(source, place, language + " is given twice");
    // Made afresh for each language, so two languages may share a letter but one list may not
    // repeat it.
    std::set<std::string> seen;
    for (const std::string& character : entry.Characters) {
      if (utf8::Length(character) != 1)
        Fail(source, place, language + " character \"" + character + "\" is not exactly one character");
      // Only the comparison is in upper case: "a" and "A" count as the same character, while the
      // stored text stays as written.
      if (!seen.insert(utf8::ToUpper(character)).second)
        Fail(source, place, language + " character \"" + character + "\" is given twice");
    }
  }
  return key;
}

}  // namespace

bool KeyboardKeyConfig::ShownIn(SystemLanguage language) const {
  return type == KeyboardKeyType::Back || !keyData[language].Characters.empty();
}

KeyboardLayout KeyboardLayout::FromJson(const nlohmann::json& json, std::string_view source) {
  if (!json.is_object()) Fail(source, "", "is not a JSON object");
  const auto rows = json.find("rows");
  if (rows == json.end() || !rows->is_array() || rows->empty()) Fail(source, "", "has no \"rows\" list");

  KeyboardLayout layout;
  std::set<std::string> names;
  bool hasBack = false;
  for (std::size_t r = 0; r < rows->size(); ++r) {
    const nlohmann::json& row = (*rows)[r];
    const std::string rowPlace = "rows[" + std::to_string(r) + "]";
    if (!row.is_object()) Fail(source, rowPlace, "is not a JSON object");
    const auto keys = row.find("keys");
    if (keys == row.end() || !keys->is_array() || keys->empty()) Fail(source, rowPlace, "has no \"keys\" list");
    KeyboardRowConfig rowConfig;
    for (std::size_t k = 0; k < keys->size(); ++k) {
      const nlohmann::json& keyJson = (*keys)[k];
      // Read ahead of ReadKey only to make the place readable. A missing or wrong name stays empty
      // here, and ReadKey then refuses the key by its row and key numbers.
      std::string name;
      if (keyJson.is_object())
        if (auto it = keyJson.find("name"); it != keyJson.end() && it->is_string()) name = it->get<std::string>();
      const std::string place = KeyPlace(r, k, name);
      KeyboardKeyConfig key = ReadKey(keyJson, source, place);
      // The set spans all rows, because FindKey returns the first match and a second key of that
      // name could not be reached.
      if (!names.insert(key.name).second) Fail(source, place, "has the name of another key");
      hasBack = hasBack || key.type == KeyboardKeyType::Back;
      rowConfig.keys.push_back(std::move(key));
    }
    layout.rows.push_back(std::move(rowConfig));
  }
  if (!hasBack) Fail(source, "", "has no key of type \"Back\"");
  return layout;
}

KeyboardLayout KeyboardLayout::Parse(std::string_view text, std::string_view source) {
  nlohmann::json json;
  try {
    json = nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error& error) {
    Fail(source, "", std::string("is not valid JSON: ") + error.what());
  }
  return FromJson(json, source);
}

KeyboardLayout KeyboardLayout::Load(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) Fail(path.string(), "", "cannot be read");
  std::ostringstream text;
  // An empty file gives an empty text, which Parse then refuses as invalid JSON.
  text << in.rdbuf();
  if (in.bad()) Fail(path.string(), "", "cannot be read");
  return Parse(text.str(), path.string());
}

std::filesystem::path KeyboardLayout::DefaultPath() {
  return DataRoot::Assets() / "config" / "keyboard.json";
}

// The pointer leads into this layout's own vectors, so it ends with the layout or with a change to
// its rows.
const KeyboardKeyConfig* KeyboardLayout::FindKey(std::string_view name) const {
  for (const KeyboardRowConfig& row : rows)
    for (const KeyboardKeyConfig& key : row.keys)
      if (key.name == name) return &key;
  return nullptr;
}

// Rows of ten keys of width 1 and of seven such keys plus a Back key of 1.5 give 10 and 8.5, so
// the result is 10. With no key shown it is 0.
float KeyboardLayout::WidestRow(SystemLanguage language) const {
  float widest = 0.0f;
  for (const KeyboardRowConfig& row : rows) {
    float width = 0.0f;
    for (const KeyboardKeyConfig& key : row.keys)
      if (key.ShownIn(language)) width += key.width;
    widest = std::max(widest, width);
  }
  return widest;
}

}  // namespace cw
