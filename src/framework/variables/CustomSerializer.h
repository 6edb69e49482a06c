#pragma once
// Serializers: how a persisted variable turns its value into the text kept in the key-value store
// (and read from remote configuration), and back. Each serializer is a small value type held by
// its variable; the scalar ones are here, the JSON, dictionary and enum ones in their own headers.
//
// Deserialize throws SerializationError, naming what was wrong, when a text cannot be read; the
// variable catches it, logs it with its key and keeps its value. Nothing else throws.

#include <stdexcept>
#include <string>
#include <string_view>

#include "framework/DateTime.h"
#include "framework/SystemLanguage.h"

namespace cw {

class SerializationError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

template <class T>
class _CustomSerializer {
 public:
  using ValueType = T;
  virtual ~_CustomSerializer() = default;

  [[nodiscard]] virtual std::string Serialize(const T& value) const = 0;
  [[nodiscard]] virtual T Deserialize(std::string_view text) const = 0;
};

// "true" / "false"; reads either in any letter case, and "1" / "0".
class CustomSerializer_Bool final : public _CustomSerializer<bool> {
 public:
  [[nodiscard]] std::string Serialize(const bool& value) const override;
  [[nodiscard]] bool Deserialize(std::string_view text) const override;
};

// Decimal digits; reading accepts surrounding white space and a leading '+'.
class CustomSerializer_Int final : public _CustomSerializer<int> {
 public:
  [[nodiscard]] std::string Serialize(const int& value) const override;
  [[nodiscard]] int Deserialize(std::string_view text) const override;
};

// The shortest text that reads back as the same float, with '.' whatever the device locale.
class CustomSerializer_Float final : public _CustomSerializer<float> {
 public:
  [[nodiscard]] std::string Serialize(const float& value) const override;
  [[nodiscard]] float Deserialize(std::string_view text) const override;
};

// The text itself.
class CustomSerializer_String final : public _CustomSerializer<std::string> {
 public:
  [[nodiscard]] std::string Serialize(const std::string& value) const override { return value; }
  [[nodiscard]] std::string Deserialize(std::string_view text) const override { return std::string(text); }
};

// ISO 8601 as DateTime::ToIsoString writes it.
class CustomSerializer_DateTime final : public _CustomSerializer<DateTime> {
 public:
  [[nodiscard]] std::string Serialize(const DateTime& value) const override { return value.ToIsoString(); }
  [[nodiscard]] DateTime Deserialize(std::string_view text) const override;
};

// The language's name ("English"); reading ignores letter case. A value outside the table is
// written as its number and read back as such.
class CustomSerializer_SystemLanguage final : public _CustomSerializer<SystemLanguage> {
 public:
  [[nodiscard]] std::string Serialize(const SystemLanguage& value) const override;
  [[nodiscard]] SystemLanguage Deserialize(std::string_view text) const override;
};

// A short quote of a text for error messages (long stored texts would flood the log).
[[nodiscard]] std::string QuoteForLog(std::string_view text);

}  // namespace cw
