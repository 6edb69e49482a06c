/*
 * Parses hex colour text by turning every character into a digit value first, then building each
 * channel from one or two digits depending on the length.
 */
#include "engine/render/Color.h"

namespace cw {

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::optional<Color> Color::FromHex(std::string_view text) {
  if (!text.empty() && text.front() == '#') text.remove_prefix(1);
  int digits[8] = {};
  if (text.size() != 3 && text.size() != 4 && text.size() != 6 && text.size() != 8) return std::nullopt;
  for (std::size_t i = 0; i < text.size(); ++i) {
    digits[i] = HexDigit(text[i]);
    if (digits[i] < 0) return std::nullopt;
  }
  auto channel = [&](std::size_t index) -> std::uint8_t {
    // A short digit stands for itself doubled: "F" is 15 * 17 = 255, the same as "FF".
    if (text.size() <= 4) return static_cast<std::uint8_t>(digits[index] * 17);
    // "1E" gives 1 * 16 + 14 = 30.
    return static_cast<std::uint8_t>(digits[2 * index] * 16 + digits[2 * index + 1]);
  };
  Color color{channel(0), channel(1), channel(2), 255};
  if (text.size() == 4 || text.size() == 8) color.a = channel(3);
  return color;
}

}  // namespace cw
