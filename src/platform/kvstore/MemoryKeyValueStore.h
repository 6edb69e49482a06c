#pragma once
// A key-value store in memory, for tests and tools that must not touch the device. It keeps the
// flush semantics of the real store: DiscardUnflushed() is what a crash does to it. It counts
// writes and flushes, and can be told to fail writes, so callers' failure paths can be tested.

#include <cstddef>
#include <map>
#include <string>

#include "platform/kvstore/IKeyValueStore.h"

namespace cw {

class MemoryKeyValueStore final : public IKeyValueStore {
 public:
  [[nodiscard]] std::optional<std::string> Get(std::string_view key) override;
  [[nodiscard]] bool Has(std::string_view key) override;
  Status Set(std::string_view key, std::string_view value) override;
  Status Delete(std::string_view key) override;
  Status Flush() override;

  // Back to the state of the last flush, as after a crash.
  void DiscardUnflushed() { _values = _flushed; }
  // While set, Set, Delete and Flush fail (a failed Flush discards the unflushed writes).
  void SetFailWrites(bool fail) { _failWrites = fail; }

  [[nodiscard]] std::size_t SetCount() const { return _setCount; }
  [[nodiscard]] std::size_t FlushCount() const { return _flushCount; }
  // What a reopened store would hold.
  [[nodiscard]] const std::map<std::string, std::string, std::less<>>& Flushed() const { return _flushed; }

 private:
  std::map<std::string, std::string, std::less<>> _values;
  std::map<std::string, std::string, std::less<>> _flushed;
  std::size_t _setCount = 0;
  std::size_t _flushCount = 0;
  bool _failWrites = false;
};

}  // namespace cw
