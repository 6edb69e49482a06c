/*
 * Reads the start-up settings from JSON into a ShellConfig. Load takes in the whole file and
 * passes its text, with the path as the source name for messages, to FromJsonText, which lays the
 * entries it finds over the struct's defaults. An unreadable file, bad JSON or a bad entry ends in
 * a BuildConfigError.
 */
#include "shell/ShellConfig.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "framework/BuildConfig.h"

namespace cw {

ShellConfig ShellConfig::Load(const std::filesystem::path& assetsDir) {
  std::filesystem::path path = assetsDir / "config" / "shell.json";
  std::ifstream in(path);
  if (!in) throw BuildConfigError("cannot read " + path.string());
  std::stringstream text;
  text << in.rdbuf();
  return FromJsonText(text.str(), path.string());
}

ShellConfig ShellConfig::FromJsonText(std::string_view text, std::string_view sourceName) {
  const std::string source(sourceName);
  nlohmann::json json;
  try {
    json = nlohmann::json::parse(text);
  } catch (const std::exception& e) {
    throw BuildConfigError(source + ": not valid JSON (" + e.what() + ")");
  }
  if (!json.is_object()) throw BuildConfigError(source + ": expected an object");
  ShellConfig config;
  // An absent entry keeps its default, so an empty object gives a 0.5 splash time-out and 60
  // frames. A present null is not absent: it throws.
  auto read = [&](const char* name, auto& field) {
    if (!json.contains(name)) return;
    try {
      json.at(name).get_to(field);
    } catch (const std::exception& e) {
      throw BuildConfigError(source + ": \"" + name + "\" has the wrong type (" + e.what() + ")");
    }
  };
  read("splashTimeout", config.splashTimeout);
  read("targetFrameRate", config.targetFrameRate);
  read("multitouchEnabled", config.multitouchEnabled);
  read("ignoreProcesses", config.ignoreProcesses);
  read("socialProofingTagValues", config.socialProofingTagValues);
  if (config.splashTimeout < 0.0) throw BuildConfigError(source + ": \"splashTimeout\" must not be negative");
  return config;
}

}  // namespace cw
