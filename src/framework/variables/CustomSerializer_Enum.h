#pragma once
// The game's serializer for enum-valued variables: the value's name exactly as declared
// ("Mastery"). Reading removes every double quote, then takes the first declared value whose
// name matches ignoring letter case; a text that names no value reads as the enum's value 0.
// It never fails, so a stale name in storage simply reads as the first value.

#include <string>
#include <string_view>

#include "framework/EnumNames.h"
#include "framework/variables/CustomSerializer.h"

namespace cw {

template <NamedEnum T>
class CustomSerializer_Enum final : public _CustomSerializer<T> {
 public:
  [[nodiscard]] std::string Serialize(const T& value) const override { return std::string(EnumName(value)); }

  [[nodiscard]] T Deserialize(std::string_view text) const override {
    std::string name;
    name.reserve(text.size());
    for (char c : text)
      if (c != '"') name += c;
    if (auto value = EnumFromName<T>(name)) return *value;
    return static_cast<T>(0);
  }
};

}  // namespace cw
