#pragma once
// One themed pack as the configured pack list describes it (JSON members by the field names).
// A plain value: copying gives an independent pack with its own reward list.

#include <nlohmann/json_fwd.hpp>
#include <string>

#include "framework/Rewards.h"

namespace cw {

struct Pack {
  bool Active = true;    // offered to players who have not bought it
  std::string Category;  // the pack id, its title localization key and its logo's category
  std::string LogoKey;
  int Cost = 0;          // coins
  OB_Rewards Rewards;    // granted when every crossword of the pack is finished

  [[nodiscard]] bool IsFree() const { return Cost <= 0; }
  [[nodiscard]] const std::string& LocalizationKeyTitle() const { return Category; }
  [[nodiscard]] std::string LocalizationKeyDescription() const { return Category + "_description"; }
  [[nodiscard]] std::string GetLocalizedCategory() const;
  // Empty when the pack has none in the game's texts (an imported pack).
  [[nodiscard]] std::string GetLocalizedDescription() const;
  // The name a category was imported under: its key without the "category_" the importer adds.
  [[nodiscard]] static std::string NameAsGiven(const std::string& category);

  [[nodiscard]] nlohmann::json ToJson() const;
  // Missing keys keep their defaults; a value of the wrong type throws std::runtime_error.
  [[nodiscard]] static Pack FromJson(const nlohmann::json& json);

  bool operator==(const Pack&) const = default;
};

}  // namespace cw
