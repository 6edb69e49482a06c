#pragma once
// The settings area's build tunables (assets/config/settings.json): the languages the picker
// offers, in its order, the application identifier the feedback names, and how long a feedback
// request may take. Read once by the game shell.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "framework/SystemLanguage.h"

namespace cw {

struct SettingsConfig {
  std::vector<SystemLanguage> supportedLanguages{SystemLanguage::English};
  std::string applicationId = "crosswise";
  double feedbackTimeoutSeconds = 10.0;

  // A missing file gives the defaults; a malformed one throws BuildConfigError naming the file
  // and the entry.
  static SettingsConfig Load(const std::filesystem::path& assetsDir);
  static SettingsConfig FromJsonText(std::string_view text, std::string_view sourceName);
};

}  // namespace cw
