#pragma once
// The start-up and shell tunables of the build (assets/config/shell.json): how long the splash
// stays, the frame rate and multi-touch setting, the processes that never block input, the
// social-proof percentages. Read once by the game shell. (The date format of each country is a
// remote-configurable variable of the build configuration.)

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace cw {

struct ShellConfig {
  double splashTimeout = 0.5;
  int targetFrameRate = 60;
  bool multitouchEnabled = false;
  std::vector<std::string> ignoreProcesses;
  std::vector<int> socialProofingTagValues;

  // Throws BuildConfigError naming the file and the entry when it is missing or malformed.
  static ShellConfig Load(const std::filesystem::path& assetsDir);
  static ShellConfig FromJsonText(std::string_view text, std::string_view sourceName);
};

}  // namespace cw
