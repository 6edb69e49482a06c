#pragma once
// The remote-configuration service as the game reads it: a text value per parameter key.
// The fetch itself and its completion signal live elsewhere; this is only the lookup, so the
// configurable variables can be tested against any source.

#include <optional>
#include <string>
#include <string_view>

namespace cw {

class IRemoteConfig {
 public:
  virtual ~IRemoteConfig() = default;
  // The current text of a parameter, or nothing when neither the fetch nor the defaults have it.
  [[nodiscard]] virtual std::optional<std::string> GetString(std::string_view key) const = 0;
};

}  // namespace cw
