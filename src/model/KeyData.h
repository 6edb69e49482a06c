#pragma once
// The characters the on-screen keyboard offers on one key, per language (configured data: one
// KeyData per character key, main character first).

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "framework/SystemLanguage.h"

namespace cw {

struct KeyDataEntry {
  SystemLanguage Language = SystemLanguage::English;
  std::vector<std::string> Characters;
};

struct KeyData {
  std::vector<KeyDataEntry> Value;

  // The first entry of `language`, or a new empty English entry when there is none.
  [[nodiscard]] KeyDataEntry operator[](SystemLanguage language) const;

  // {"Value": [{"Language": "English", "Characters": ["A", ...]}, ...]}; the language by name.
  [[nodiscard]] nlohmann::json ToJson() const;
  // Missing keys keep their defaults. A language is read by name (any letter case) or by number;
  // an unknown language or a value of the wrong type throws std::runtime_error.
  [[nodiscard]] static KeyData FromJson(const nlohmann::json& json);
};

}  // namespace cw
