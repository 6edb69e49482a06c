#pragma once
// The JSON side of the serializers: how a value becomes a JSON document and back, and how a
// dictionary key becomes text.
//
// Records provide to_json / from_json (nlohmann-json's ADL hooks) with their persisted field
// names. PlainJsonCodec is nlohmann's own mapping. QuorvexJsonCodec differs only for dictionaries:
// it writes every map as a JSON object keyed by the key's text (an enum key by its name, an integer
// key in decimal), also maps nested in lists or maps, where nlohmann would write non-string keys
// as a list of pairs. Maps inside records follow the record's own to_json; records that hold maps
// with non-string keys can call QuorvexJsonCodec from there.

#include <charconv>
#include <concepts>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "framework/DateTime.h"
#include "framework/EnumNames.h"
#include "framework/variables/CustomSerializer.h"

namespace cw {

// A date-time in JSON is its ISO text, as CustomSerializer_DateTime writes it.
inline void to_json(nlohmann::json& j, const DateTime& value) { j = value.ToIsoString(); }
inline void from_json(const nlohmann::json& j, DateTime& value) {
  if (!j.is_string()) throw SerializationError("expected a date-time text, found " + std::string(j.type_name()));
  auto parsed = DateTime::ParseIso(j.get_ref<const std::string&>());
  if (!parsed) throw SerializationError("not a date-time: " + QuoteForLog(j.get_ref<const std::string&>()));
  value = *parsed;
}

template <class K>
concept DictionaryKey = std::same_as<K, std::string> || (std::integral<K> && !std::same_as<K, bool>) || NamedEnum<K>;

// An enum key is written by its declared name; a value outside its table by its number.
template <DictionaryKey K>
[[nodiscard]] std::string DictionaryKeyToText(const K& key) {
  if constexpr (std::same_as<K, std::string>) {
    return key;
  } else if constexpr (std::integral<K>) {
    return std::to_string(key);
  } else {
    std::string_view name = EnumName(key);
    if (!name.empty()) return std::string(name);
    return std::to_string(static_cast<std::underlying_type_t<K>>(key));
  }
}

// Nothing when the text names no key of type K.
template <DictionaryKey K>
[[nodiscard]] std::optional<K> DictionaryKeyFromText(std::string_view text) {
  if constexpr (std::same_as<K, std::string>) {
    return std::string(text);
  } else if constexpr (std::integral<K>) {
    K value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
  } else {
    if (auto value = EnumFromName<K>(text)) return value;
    std::underlying_type_t<K> number{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return static_cast<K>(number);
  }
}

namespace json_detail {
template <class T>
struct IsMap : std::false_type {};
template <class K, class V, class C, class A>
struct IsMap<std::map<K, V, C, A>> : std::true_type {};
template <class K, class V, class H, class E, class A>
struct IsMap<std::unordered_map<K, V, H, E, A>> : std::true_type {};
template <class T>
struct IsList : std::false_type {};
template <class T, class A>
struct IsList<std::vector<T, A>> : std::bool_constant<!std::is_same_v<T, bool>> {};
}  // namespace json_detail

struct PlainJsonCodec {
  template <class T>
  [[nodiscard]] static nlohmann::json ToJson(const T& value) {
    return nlohmann::json(value);
  }
  template <class T>
  [[nodiscard]] static T FromJson(const nlohmann::json& json) {
    return json.get<T>();
  }
};

struct QuorvexJsonCodec {
  template <class T>
  [[nodiscard]] static nlohmann::json ToJson(const T& value) {
    if constexpr (json_detail::IsMap<T>::value) {
      nlohmann::json object = nlohmann::json::object();
      for (const auto& [key, item] : value) object[DictionaryKeyToText(key)] = ToJson(item);
      return object;
    } else if constexpr (json_detail::IsList<T>::value) {
      nlohmann::json array = nlohmann::json::array();
      for (const auto& item : value) array.push_back(ToJson(item));
      return array;
    } else {
      return nlohmann::json(value);
    }
  }

  template <class T>
  [[nodiscard]] static T FromJson(const nlohmann::json& json) {
    if constexpr (json_detail::IsMap<T>::value) {
      using KeyType = typename T::key_type;
      if (!json.is_object()) throw SerializationError("expected a JSON object, found " + std::string(json.type_name()));
      T result;
      for (const auto& [keyText, item] : json.items()) {
        auto key = DictionaryKeyFromText<KeyType>(keyText);
        if (!key) throw SerializationError("dictionary key " + QuoteForLog(keyText) + " names no key of its type");
        result.emplace(std::move(*key), FromJson<typename T::mapped_type>(item));
      }
      return result;
    } else if constexpr (json_detail::IsList<T>::value) {
      if (!json.is_array()) throw SerializationError("expected a JSON list, found " + std::string(json.type_name()));
      T result;
      result.reserve(json.size());
      for (const auto& item : json) result.push_back(FromJson<typename T::value_type>(item));
      return result;
    } else {
      return json.get<T>();
    }
  }
};

// JSON text without white space. Invalid UTF-8 in strings (which the game never produces) is
// written as U+FFFD rather than failing the whole save.
[[nodiscard]] inline std::string DumpJson(const nlohmann::json& json) {
  return json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Parses JSON text into T through Codec; every failure becomes a SerializationError.
template <class T, class Codec>
[[nodiscard]] T ParseJsonAs(std::string_view text) {
  try {
    return Codec::template FromJson<T>(nlohmann::json::parse(text));
  } catch (const nlohmann::json::exception& e) {
    throw SerializationError("not the expected JSON (" + std::string(e.what()) + "): " + QuoteForLog(text));
  }
}

}  // namespace cw
