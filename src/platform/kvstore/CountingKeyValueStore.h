#pragma once
// A store in front of another that counts the writes per key on their way through: how tests and
// benchmarks see what a save really wrote.

#include <map>
#include <string>

#include "platform/kvstore/IKeyValueStore.h"

namespace cw {

class CountingKeyValueStore final : public IKeyValueStore {
 public:
  explicit CountingKeyValueStore(IKeyValueStore& inner) : _inner(inner) {}
  std::optional<std::string> Get(std::string_view key) override { return _inner.Get(key); }
  bool Has(std::string_view key) override { return _inner.Has(key); }
  Status Set(std::string_view key, std::string_view value) override {
    ++writes[std::string(key)];
    return _inner.Set(key, value);
  }
  Status Delete(std::string_view key) override { return _inner.Delete(key); }
  Status Flush() override { return _inner.Flush(); }
  std::map<std::string, int> writes;

 private:
  IKeyValueStore& _inner;
};

}  // namespace cw
