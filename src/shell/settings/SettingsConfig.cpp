/*
 * Reads the settings from config/settings.json below the assets folder, starting from the defaults
 * in SettingsConfig and replacing what the JSON names. Load passes the file's text to
 * FromJsonText, which checks it and throws BuildConfigError, with the source's name in front, when
 * the content is unusable.
 */
#include "shell/settings/SettingsConfig.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "framework/BuildConfig.h"

namespace cw {

SettingsConfig SettingsConfig::Load(const std::filesystem::path& assetsDir) {
  std::filesystem::path path = assetsDir / "config" / "settings.json";
  std::ifstream in(path);
  // A file that cannot be opened is no error: the defaults apply.
  if (!in) return {};
  std::stringstream text;
  text << in.rdbuf();
  return FromJsonText(text.str(), path.string());
}

SettingsConfig SettingsConfig::FromJsonText(std::string_view text, std::string_view sourceName) {
  const std::string source(sourceName);
  // With exceptions off, malformed text comes back as a discarded value, so it ends in the same
  // error as JSON that is not an object.
  nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
  if (json.is_discarded() || !json.is_object()) throw BuildConfigError(source + ": expected a JSON object");
  SettingsConfig config;
  try {
    if (json.contains("supportedLanguages")) {
      // A given list replaces the default languages instead of adding to them.
      config.supportedLanguages.clear();
      for (const auto& entry : json.at("supportedLanguages")) {
        const std::string name = entry.get<std::string>();
        auto language = EnumFromName<SystemLanguage>(name);
        if (!language || *language == SystemLanguage::Unknown)
          throw BuildConfigError(source + ": \"supportedLanguages\" names no language \"" + name + "\"");
        config.supportedLanguages.push_back(*language);
      }
      if (config.supportedLanguages.empty())
        throw BuildConfigError(source + ": \"supportedLanguages\" lists no language");
    }
    if (json.contains("applicationId")) json.at("applicationId").get_to(config.applicationId);
    if (json.contains("feedbackTimeoutSeconds")) json.at("feedbackTimeoutSeconds").get_to(config.feedbackTimeoutSeconds);
  } catch (const nlohmann::json::exception& e) {
    // Turns the JSON library's type errors into BuildConfigError, so callers have one error type
    // to handle for bad content.
    throw BuildConfigError(source + ": an entry has the wrong type (" + e.what() + ")");
  }
  // Tested on the final value, so a default left in place is checked too; 0 is refused.
  if (config.feedbackTimeoutSeconds <= 0.0)
    throw BuildConfigError(source + ": \"feedbackTimeoutSeconds\" must be above zero");
  return config;
}

}  // namespace cw
