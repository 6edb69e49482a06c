/*
 * Looks up configuration texts in two layers and fills both from JSON. The loaders go through
 * Parse, which builds a complete new map before it replaces the old one, so a bad document changes
 * nothing. GetString asks the fetched layer first and the defaults second, key by key.
 */
#include "platform/remote_config/RemoteConfigValues.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace cw {

std::optional<std::string> RemoteConfigValues::GetString(std::string_view key) const {
  // A fetched empty text still counts as a value and hides the default; only an absent key falls
  // through.
  if (auto it = _fetched.find(key); it != _fetched.end()) return it->second;
  if (auto it = _defaults.find(key); it != _defaults.end()) return it->second;
  return std::nullopt;
}

Status RemoteConfigValues::Parse(std::string_view jsonText, std::string_view sourceName, Values& out) {
  const std::string source(sourceName);
  nlohmann::json document;
  try {
    document = nlohmann::json::parse(jsonText);
  } catch (const nlohmann::json::exception& e) {
    return Status::Failure(source + ": not JSON (" + e.what() + ")");
  }
  if (!document.is_object()) return Status::Failure(source + ": expected a JSON object of key -> string value, found " +
                                                    std::string(document.type_name()));
  Values values;
  // One wrong entry rejects the document: {"a": "1", "b": 2} fails at b, and a is not kept either.
  for (const auto& [key, value] : document.items()) {
    if (!value.is_string())
      return Status::Failure(source + ": the value of \"" + key + "\" is " + std::string(value.type_name()) +
                             ", expected a string (write numbers, lists and records as text)");
    values.emplace(key, value.get<std::string>());
  }
  out = std::move(values);
  return Status::Success();
}

Status RemoteConfigValues::LoadDefaultsFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return Status::Failure("remote-config defaults " + path.string() + ": cannot open the file");
  std::ostringstream text;
  // An empty file gives empty text, which Parse then rejects as not JSON.
  text << in.rdbuf();
  if (in.bad()) return Status::Failure("remote-config defaults " + path.string() + ": cannot read the file");
  return SetDefaults(text.str(), "remote-config defaults " + path.string());
}

Status RemoteConfigValues::SetDefaults(std::string_view jsonText, std::string_view sourceName) {
  return Parse(jsonText, sourceName, _defaults);
}

Status RemoteConfigValues::ApplyFetched(std::string_view jsonText) {
  Status status = Parse(jsonText, "fetched remote configuration", _fetched);
  // A failed fetch leaves the flag as it was, so an earlier success still counts.
  if (status) _hasFetched = true;
  return status;
}

}  // namespace cw
