#pragma once
// Strict readers for the model's stored JSON records (saved games, configured packs and keys).
// A missing key or a null value leaves the target at its default; a value of another type, or a
// number outside the target's range, throws std::runtime_error naming the record and the key, so
// the store that reads the record can log it and skip it.

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace cw::json_fields {

[[noreturn]] inline void Fail(std::string_view record, std::string_view key, std::string_view what) {
  throw std::runtime_error(std::string(record) + ": \"" + std::string(key) + "\" " + std::string(what));
}

// The value under `key`, or nullptr when the key is missing or null.
inline const nlohmann::json* Find(const nlohmann::json& object, std::string_view key) {
  auto it = object.find(key);
  if (it == object.end() || it->is_null()) return nullptr;
  return &*it;
}

inline void RequireObject(const nlohmann::json& json, std::string_view record) {
  if (!json.is_object()) throw std::runtime_error(std::string(record) + " is not a JSON object");
}

template <class Int>
Int ToInteger(const nlohmann::json& value, std::string_view record, std::string_view key) {
  if (!value.is_number_integer()) Fail(record, key, "is not an integer");
  if (value.is_number_unsigned()) {
    auto v = value.get<std::uint64_t>();
    if (v > static_cast<std::uint64_t>(std::numeric_limits<Int>::max())) Fail(record, key, "is out of range");
    return static_cast<Int>(v);
  }
  auto v = value.get<std::int64_t>();
  if (v < static_cast<std::int64_t>(std::numeric_limits<Int>::min()) ||
      v > static_cast<std::int64_t>(std::numeric_limits<Int>::max()))
    Fail(record, key, "is out of range");
  return static_cast<Int>(v);
}

template <class Int>
void ReadInteger(const nlohmann::json& object, std::string_view key, Int& target, std::string_view record) {
  if (const auto* value = Find(object, key)) target = ToInteger<Int>(*value, record, key);
}

inline void ReadBool(const nlohmann::json& object, std::string_view key, bool& target, std::string_view record) {
  if (const auto* value = Find(object, key)) {
    if (!value->is_boolean()) Fail(record, key, "is not true or false");
    target = value->get<bool>();
  }
}

inline void ReadString(const nlohmann::json& object, std::string_view key, std::string& target,
                       std::string_view record) {
  if (const auto* value = Find(object, key)) {
    if (!value->is_string()) Fail(record, key, "is not a text");
    target = value->get<std::string>();
  }
}

inline void ReadStringList(const nlohmann::json& object, std::string_view key, std::vector<std::string>& target,
                           std::string_view record) {
  const auto* value = Find(object, key);
  if (!value) return;
  if (!value->is_array()) Fail(record, key, "is not a list");
  std::vector<std::string> items;
  items.reserve(value->size());
  for (const auto& item : *value) {
    if (!item.is_string()) Fail(record, key, "holds an entry that is not a text");
    items.push_back(item.get<std::string>());
  }
  target = std::move(items);
}

template <class Int>
void ReadIntegerList(const nlohmann::json& object, std::string_view key, std::vector<Int>& target,
                     std::string_view record) {
  const auto* value = Find(object, key);
  if (!value) return;
  if (!value->is_array()) Fail(record, key, "is not a list");
  std::vector<Int> items;
  items.reserve(value->size());
  for (const auto& item : *value) items.push_back(ToInteger<Int>(item, record, key));
  target = std::move(items);
}

}  // namespace cw::json_fields
