#pragma once
// The device key-value store: text values under text keys, persisted on an explicit flush.
//
// Writes (Set, Delete) become durable together at the next Flush(); a crash between two flushes
// loses the writes since the last flush and nothing else. Reads see the writes made so far,
// flushed or not. Main thread only. The store is owned by the game instance (src/app) and
// outlives everything that reads or writes it.

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/Status.h"

namespace cw {

// Thrown when the store cannot be opened or read at all. A read that fails is never reported as
// "absent": a caller that took it for absent would overwrite what the player has stored.
class KeyValueStoreError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class IKeyValueStore {
 public:
  virtual ~IKeyValueStore() = default;

  // The stored text, or nothing when the key is absent. Throws KeyValueStoreError on a read failure.
  [[nodiscard]] virtual std::optional<std::string> Get(std::string_view key) = 0;
  // Throws KeyValueStoreError on a read failure.
  [[nodiscard]] virtual bool Has(std::string_view key) = 0;
  virtual Status Set(std::string_view key, std::string_view value) = 0;
  // Removing an absent key succeeds.
  virtual Status Delete(std::string_view key) = 0;
  // Makes every write since the last flush durable. On failure those writes are discarded (the
  // store is back at the last successful flush) and the message says so; callers write again.
  virtual Status Flush() = 0;
};

}  // namespace cw
