#pragma once
// The texts the pack screens share: a pack's rewards as amount-and-icon pairs, its progress, its
// price. Inline sprites name the icon of each reward (the coins, a booster's picture).

#include <string>
#include <string_view>

#include "framework/localization/LocalizationSystem.h"
#include "model/Pack.h"

namespace cw::packlook {

// The sprite of a reward id: "coins", or the booster's picture.
inline std::string RewardSprite(std::string_view id) {
  return id == "coins" ? std::string("coins") : "booster_" + std::string(id);
}

// " 100<sprite coins> 1<sprite see wrong>": each reward of the pack in order.
inline std::string RewardsText(const Pack& pack) {
  std::string text;
  for (const OB_Reward& reward : pack.Rewards.rewards)
    text += " " + std::to_string(reward.amount) + "<sprite name=\"" + RewardSprite(reward.id) + "\">";
  return text;
}

inline std::string CoinsText(int amount) { return std::to_string(amount) + "<sprite name=\"coins\">"; }

// "3/5 puzzles"
inline std::string ProgressText(int completed, int total, const LocalizationSystem& texts) {
  return std::to_string(completed) + "/" + std::to_string(total) + " " + texts.Localize("puzzles");
}

}  // namespace cw::packlook
