#pragma once
// Inline sprite tags for rich text: the text renderer replaces each tag by the named icon.

#include <string_view>

namespace cw {

struct FontSprites {
  static constexpr std::string_view Coin = "<sprite name=\"coins\">";
  static constexpr std::string_view AdWhite = "<sprite name=\"ad_white\">";
  static constexpr std::string_view Ad = "<sprite name=\"ad\">";
  static constexpr std::string_view Clock = "<sprite name=\"clock\">";
};

}  // namespace cw
