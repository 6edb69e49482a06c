/*
 * Keeps the key-value store in memory as two sets of values: the live ones, which reads and writes
 * use, and a copy from the last successful Flush. A successful Flush copies live to flushed, and a
 * failing one copies back. While _failWrites is set, Set and Delete return a failure and leave
 * both untouched.
 */
#include "platform/kvstore/MemoryKeyValueStore.h"

namespace cw {

std::optional<std::string> MemoryKeyValueStore::Get(std::string_view key) {
  auto it = _values.find(key);
  if (it == _values.end()) return std::nullopt;
  return it->second;
}

bool MemoryKeyValueStore::Has(std::string_view key) { return _values.find(key) != _values.end(); }

Status MemoryKeyValueStore::Set(std::string_view key, std::string_view value) {
  if (_failWrites) return Status::Failure("memory store: cannot write \"" + std::string(key) + "\" (writes fail)");
  // Counts successful calls, including those that store the value already present.
  ++_setCount;
  _values.insert_or_assign(std::string(key), std::string(value));
  return Status::Success();
}

Status MemoryKeyValueStore::Delete(std::string_view key) {
  if (_failWrites) return Status::Failure("memory store: cannot delete \"" + std::string(key) + "\" (writes fail)");
  auto it = _values.find(key);
  if (it != _values.end()) _values.erase(it);
  return Status::Success();
}

Status MemoryKeyValueStore::Flush() {
  if (_failWrites) {
    // After a=1, a successful flush, a=2 and a failing flush, Get returns 1 for a.
    _values = _flushed;
    return Status::Failure("memory store: flush failed (writes fail); the writes since the last flush were discarded");
  }
  ++_flushCount;
  _flushed = _values;
  return Status::Success();
}

}  // namespace cw
