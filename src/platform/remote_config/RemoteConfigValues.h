#pragma once
// The remote-configuration values: the build's defaults (a JSON object of key -> string value,
// read from a file in assets/config) overlaid by the last fetched object of the same shape.
// A fetch replaces the previous fetched values as a whole; a fetched document that is not such an
// object is rejected whole and the values in use stay as they were. Owned by the game instance.

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "platform/Status.h"
#include "platform/remote_config/IRemoteConfig.h"

namespace cw {

class RemoteConfigValues final : public IRemoteConfig {
 public:
  [[nodiscard]] std::optional<std::string> GetString(std::string_view key) const override;

  // Replaces the defaults with those of a file. On failure the defaults stay as they were.
  Status LoadDefaultsFile(const std::filesystem::path& path);
  // Same, from text; `sourceName` names the input in messages.
  Status SetDefaults(std::string_view jsonText, std::string_view sourceName);
  // Replaces the fetched values. On failure the fetched values stay as they were.
  Status ApplyFetched(std::string_view jsonText);
  void ClearFetched() { _fetched.clear(); }

  [[nodiscard]] bool HasFetched() const { return _hasFetched; }

 private:
  using Values = std::map<std::string, std::string, std::less<>>;
  static Status Parse(std::string_view jsonText, std::string_view sourceName, Values& out);

  Values _defaults;
  Values _fetched;
  bool _hasFetched = false;
};

}  // namespace cw
