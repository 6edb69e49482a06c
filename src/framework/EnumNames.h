#pragma once
// Names of enum values, for the serializers that write an enum by its declared name.
// Each enum the game stores by name declares its table once, next to the enum:
//   template <> struct EnumNames<WordDirection> {
//     static constexpr std::array<EnumEntry<WordDirection>, 3> kValues{{{WordDirection::Unknown, "Unknown"}, ...}};
//   };

#include <array>
#include <cctype>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace cw {

template <class E>
struct EnumEntry {
  E value;
  std::string_view name;
};

template <class E>
struct EnumNames;  // specialise with a kValues array, in declaration order

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires { EnumNames<E>::kValues; };

template <NamedEnum E>
[[nodiscard]] std::string_view EnumName(E value) {
  for (const auto& entry : EnumNames<E>::kValues)
    if (entry.value == value) return entry.name;
  return {};
}

// The first declared value whose name equals `name` ignoring ASCII letter case.
template <NamedEnum E>
[[nodiscard]] std::optional<E> EnumFromName(std::string_view name) {
  for (const auto& entry : EnumNames<E>::kValues) {
    if (entry.name.size() != name.size()) continue;
    bool same = true;
    for (std::size_t i = 0; i < name.size() && same; ++i)
      same = std::tolower(static_cast<unsigned char>(name[i])) == std::tolower(static_cast<unsigned char>(entry.name[i]));
    if (same) return entry.value;
  }
  return std::nullopt;
}

}  // namespace cw
