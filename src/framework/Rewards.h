/*
 * Converts rewards and reward lists to and from JSON through to_json and from_json overloads that
 * nlohmann::json finds by argument-dependent lookup, with the list versions relying on the
 * single-reward ones for their elements.
 */
#pragma once
// Reward lists as remote configuration delivers them: {"id": <RewardType name>, "amount": n}
// and {"rewards": [...]}.

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace cw {

struct OB_Reward {
  std::string id;
  int amount = 0;
  bool operator==(const OB_Reward&) const = default;
};

struct OB_Rewards {
  std::vector<OB_Reward> rewards;
  bool operator==(const OB_Rewards&) const = default;
};

inline void to_json(nlohmann::json& j, const OB_Reward& r) { j = nlohmann::json{{"id", r.id}, {"amount", r.amount}}; }
inline void from_json(const nlohmann::json& j, OB_Reward& r) {
  // A missing key gives the default, but a value of the wrong type makes value() throw.
  r.id = j.value("id", std::string());
  r.amount = j.value("amount", 0);
}
inline void to_json(nlohmann::json& j, const OB_Rewards& r) { j = nlohmann::json{{"rewards", r.rewards}}; }
inline void from_json(const nlohmann::json& j, OB_Rewards& r) {
  r.rewards = j.value("rewards", std::vector<OB_Reward>{});
}

}  // namespace cw
