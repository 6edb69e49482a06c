#pragma once
// The keyboard's layout as build configuration (assets/config/keyboard.json): rows of keys, each
// character key with its characters per language (a KeyData), and the Back key.
//
//   {"rows": [{"keys": [{"name": "Q", "Value": [{"Language": "English", "Characters": ["Q"]}, ...]},
//                       ...,
//                       {"name": "Back", "type": "Back", "width": 1.5}]}, ...]}
//
// "width" is in key widths (1 by default). A character key with no characters in a language is
// hidden there. A layout that cannot be used is refused whole, with a message naming the file
// and the key: a keyboard missing letters would leave crosswords unsolvable.

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "model/Enums.h"
#include "model/KeyData.h"

namespace cw {

class KeyboardLayoutError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct KeyboardKeyConfig {
  std::string name;
  KeyboardKeyType type = KeyboardKeyType::Character;
  KeyData keyData;
  float width = 1.0f;

  // Whether the key shows in `language` (the Back key always does).
  [[nodiscard]] bool ShownIn(SystemLanguage language) const;
};

struct KeyboardRowConfig {
  std::vector<KeyboardKeyConfig> keys;
};

struct KeyboardLayout {
  std::vector<KeyboardRowConfig> rows;

  // Throws KeyboardLayoutError; `source` names the input in the message.
  [[nodiscard]] static KeyboardLayout FromJson(const nlohmann::json& json, std::string_view source);
  [[nodiscard]] static KeyboardLayout Parse(std::string_view text, std::string_view source);
  [[nodiscard]] static KeyboardLayout Load(const std::filesystem::path& path);
  // The layout shipped with the build.
  [[nodiscard]] static std::filesystem::path DefaultPath();

  [[nodiscard]] const KeyboardKeyConfig* FindKey(std::string_view name) const;
  // The widest row in key widths, counting only the keys shown in `language`.
  [[nodiscard]] float WidestRow(SystemLanguage language) const;
};

}  // namespace cw
