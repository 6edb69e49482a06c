#pragma once
// What makes a variable remote-configurable: it re-reads its remote-config parameter (its key)
// whenever a remote-configuration fetch completes.

#include <string>

#include "framework/Event.h"

namespace cw {

class IConfigurable {
 public:
  virtual ~IConfigurable() = default;

  // Raised with the fetch's outcome when a remote-configuration fetch completes.
  [[nodiscard]] virtual BoolEvent& OnFetch() = 0;
  // The remote-config parameter name: the variable's key.
  [[nodiscard]] virtual const std::string& ConfigName() const = 0;
  virtual void SetDefaultValue() = 0;
  // Takes the parameter's current remote value (see _ConfigurableVariable).
  virtual void Sync(bool activated) = 0;
  // Once the stored values are read: a variable that syncs on load takes its remote value again,
  // so a stored value never masks the build's default or the last fetched value (the ones that
  // keep what they have leave their stored value alone).
  virtual void SyncOverStoredValue() = 0;
};

}  // namespace cw
