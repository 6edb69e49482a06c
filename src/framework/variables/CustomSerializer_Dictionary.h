#pragma once
// The dictionary serializers and their text form, which remote configuration uses as well:
//
//   entries joined by ";" (no trailing separator); an entry is the key's text, "_", and the value
//   as JSON, where every "_" in the key text and in the value text is written as "↔" (U+2194).
//   Example: {"day_1" -> {"a": 1}, "day2" -> {"b_c": 2}}  is  day↔1_{"a":1};day2_{"b↔c":2}
//
// Reading splits at ";", skips empty pieces, splits each piece at its "_", turns "↔" back into
// "_" and parses key and value; an empty text is an empty dictionary. An entry that cannot be read
// is logged and skipped, the others are kept.
//
// So that values may hold any character, the JSON of a value writes a ";" or "↔" inside its
// strings as the JSON escapes \u003b and \u2194 (outside strings JSON has neither); a reader of
// the form above reads them as the same characters. A key whose text holds ";" or "↔" cannot be
// written faithfully: that entry is logged and left out rather than corrupting the others.
//
// CustomSerializer_Dictionary writes values as CustomSerializer_JSON does; the collection variant
// writes them as CustomSerializer_JSON_Quorvex does (maps inside the values as JSON objects).

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "framework/AbstractLogger.h"
#include "framework/variables/CustomSerializer.h"
#include "framework/variables/JsonCodec.h"

namespace cw {

// The text form's character rules, shared by the dictionary serializers.
struct DictionaryText {
  static constexpr std::string_view kEntrySeparator = ";";
  static constexpr std::string_view kKeyValueSeparator = "_";
  static constexpr std::string_view kUnderscoreMark = "\u2194";

  // The key text as written, or nothing when it holds ";" or "↔".
  [[nodiscard]] static std::optional<std::string> EncodeKey(std::string_view keyText);
  // JSON text as written: ";" and "↔" (only ever inside JSON strings) escaped, "_" marked.
  [[nodiscard]] static std::string EncodeValue(std::string_view jsonText);
  // "↔" back into "_".
  [[nodiscard]] static std::string Decode(std::string_view text);
  // Calls `entry(keyText, valueText)` (both decoded) for each well-formed piece in order and
  // `malformed(piece)` for a non-empty piece without exactly one "_".
  static void Split(std::string_view text, const std::function<void(std::string, std::string)>& entry,
                    const std::function<void(std::string_view)>& malformed);
};

// The shared body of the two dictionary serializers; Codec decides how values become JSON.
template <DictionaryKey K, class V, class Codec>
class _CustomSerializer_DictionaryText : public _CustomSerializer<std::map<K, V>> {
 public:
  using Map = std::map<K, V>;

  [[nodiscard]] std::string Serialize(const Map& value) const override {
    std::string text;
    bool first = true;
    for (const auto& [key, item] : value) {
      std::string keyText = DictionaryKeyToText(key);
      auto encodedKey = DictionaryText::EncodeKey(keyText);
      if (!encodedKey) {
        FrameworkLogger::Log(
            [&] {
              return "dictionary entry " + QuoteForLog(keyText) +
                     " left out: a key text with \";\" or \"\u2194\" cannot be written in the dictionary text";
            },
            LogSeverity::Error);
        continue;
      }
      if (!first) text += DictionaryText::kEntrySeparator;
      first = false;
      text += *encodedKey;
      text += DictionaryText::kKeyValueSeparator;
      text += DictionaryText::EncodeValue(DumpJson(Codec::ToJson(item)));
    }
    return text;
  }

  [[nodiscard]] Map Deserialize(std::string_view text) const override {
    Map result;
    DictionaryText::Split(
        text,
        [&](std::string keyText, std::string valueText) {
          auto key = DictionaryKeyFromText<K>(keyText);
          if (!key) {
            SkipEntry(keyText, "the key names no key of its type");
            return;
          }
          try {
            result.insert_or_assign(std::move(*key), ParseJsonAs<V, Codec>(valueText));
          } catch (const SerializationError& e) {
            SkipEntry(keyText, e.what());
          }
        },
        [](std::string_view piece) {
          FrameworkLogger::Log(
              [&] { return "dictionary text: piece " + QuoteForLog(piece) + " skipped: it needs exactly one \"_\""; },
              LogSeverity::Error);
        });
    return result;
  }

 private:
  static void SkipEntry(const std::string& keyText, const std::string& why) {
    FrameworkLogger::Log([&] { return "dictionary text: entry " + QuoteForLog(keyText) + " skipped: " + why; },
                         LogSeverity::Error);
  }
};

template <DictionaryKey K, class V>
class CustomSerializer_Dictionary final : public _CustomSerializer_DictionaryText<K, V, PlainJsonCodec> {};

template <DictionaryKey K, class V>
class CustomSerializer_DictionaryCollection final : public _CustomSerializer_DictionaryText<K, V, QuorvexJsonCodec> {};

}  // namespace cw
