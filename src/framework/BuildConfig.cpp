/*
 * Turns the JSON of the build configuration into storage sets and a table of variables looked up
 * by name. Load reads the file, lets FromJsonText parse and check it, then fills in the defaults
 * that live in files of their own. Failures to open, parse or find an entry are thrown as
 * BuildConfigError, with the source name in front.
 */
#include "framework/BuildConfig.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace cw {

BuildConfig BuildConfig::Load(const std::filesystem::path& assetsDir) {
  auto path = assetsDir / "config" / "variables.json";
  std::ifstream in(path);
  if (!in) throw BuildConfigError("build configuration: cannot open " + path.string());
  std::ostringstream text;
  text << in.rdbuf();
  BuildConfig config = FromJsonText(text.str(), path.string());
  config._assetsDir = assetsDir;
  // Parsing touches no files, so entries naming a default file still have no default text here.
  for (auto& [name, entry] : config._variables) {
    if (entry.defaultFile.empty()) continue;
    auto file = assetsDir / entry.defaultFile;
    // Binary mode keeps the bytes as they are, without newline translation.
    std::ifstream defaultIn(file, std::ios::binary);
    if (!defaultIn)
      throw BuildConfigError(path.string() + ": the default file of \"" + name + "\" cannot be opened: " + file.string());
    std::ostringstream defaultText;
    defaultText << defaultIn.rdbuf();
    entry.defaultText = defaultText.str();
  }
  return config;
}

BuildConfig BuildConfig::FromJsonText(std::string_view text, std::string_view sourceName) {
  BuildConfig config;
  config._source = std::string(sourceName);
  auto fail = [&](const std::string& what) { return BuildConfigError(config._source + ": " + what); };
  nlohmann::json doc;
  try {
    doc = nlohmann::json::parse(text);
  } catch (const std::exception& e) {
    throw fail(std::string("not JSON (") + e.what() + ")");
  }
  if (!doc.is_object()) throw fail("not a JSON object");
  try {
    // Access through at() makes a field required and throws when it is missing; value() supplies a
    // fallback, but still throws on a wrong type.
    const auto& storage = doc.at("storage");
    config._markerKey = storage.at("markerKey").get<std::string>();
    for (const auto& set : storage.at("sets"))
      config._sets.push_back({set.at("fileId").get<std::string>(), set.value("saveOnChange", true)});
    for (const auto& [name, entry] : doc.at("variables").items()) {
      VariableEntry v;
      v.key = entry.at("key").get<std::string>();
      v.fileId = entry.value("fileId", std::string(kDefaultFileId));
      // Left unset when absent, which differs from an empty string given as the default.
      if (entry.contains("default")) v.defaultText = entry.at("default").get<std::string>();
      v.defaultFile = entry.value("defaultFile", std::string());
      if (v.defaultText && !v.defaultFile.empty())
        throw fail("variable \"" + name + "\" has both a default and a default file");
      v.langSpecific = entry.value("langSpecific", false);
      v.migrationKey = entry.value("migrationKey", std::string());
      if (v.key.empty()) throw fail("variable \"" + name + "\" has an empty key");
      config._variables.emplace(name, std::move(v));
    }
  } catch (const BuildConfigError&) {
    // Errors raised by fail already carry the source name; the next handler would wrap them a
    // second time as a bad entry.
    throw;
  } catch (const std::exception& e) {
    throw fail(std::string("bad entry (") + e.what() + ")");
  }
  return config;
}

// The reference points into this object's map, so it must not outlive the configuration.
const BuildConfig::VariableEntry& BuildConfig::Variable(std::string_view name) const {
  auto it = _variables.find(name);
  if (it == _variables.end()) throw BuildConfigError(_source + ": no variable \"" + std::string(name) + "\"");
  return it->second;
}

}  // namespace cw
