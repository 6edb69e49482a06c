#pragma once
// An 8-bit RGBA colour, as the art and the theme files write it ("#1E88E5", "#1E88E5CC").

#include <cstdint>
#include <optional>
#include <string_view>

namespace cw {

struct Color {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  std::uint8_t a = 255;

  // Compile-time colours for code: Color::Rgb(0x1E88E5), Color::Rgba(0x1E88E5CC).
  static constexpr Color Rgb(std::uint32_t rgb) {
    return {static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
            static_cast<std::uint8_t>(rgb), 255};
  }
  static constexpr Color Rgba(std::uint32_t rgba) {
    return {static_cast<std::uint8_t>(rgba >> 24), static_cast<std::uint8_t>(rgba >> 16),
            static_cast<std::uint8_t>(rgba >> 8), static_cast<std::uint8_t>(rgba)};
  }
  // Parses "#RGB", "#RGBA", "#RRGGBB" or "#RRGGBBAA" (the '#' is optional); none when malformed.
  [[nodiscard]] static std::optional<Color> FromHex(std::string_view text);

  static constexpr Color White() { return {255, 255, 255, 255}; }
  static constexpr Color Black() { return {0, 0, 0, 255}; }
  static constexpr Color Transparent() { return {0, 0, 0, 0}; }

  // The same colour with its alpha multiplied by `factor` (clamped to 0..1).
  [[nodiscard]] constexpr Color Faded(float factor) const {
    const float f = factor < 0.0f ? 0.0f : (factor > 1.0f ? 1.0f : factor);
    return {r, g, b, static_cast<std::uint8_t>(static_cast<float>(a) * f + 0.5f)};
  }
  [[nodiscard]] constexpr Color WithAlpha(std::uint8_t alpha) const { return {r, g, b, alpha}; }

  friend constexpr bool operator==(const Color&, const Color&) = default;
};

}  // namespace cw
