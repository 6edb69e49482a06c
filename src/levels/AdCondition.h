#pragma once
// An install-source filter: which ad network, campaign and site brought the player. Onboarding
// order overrides carry a list of them (LevelsOnboardingOverrides). A plain record; JSON members
// "network", "campaign", "site_id".

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

namespace cw {

struct AdCondition {
  std::string network;
  std::string campaign;
  std::string site_id;

  // Each field passes when it is empty or "*"; otherwise the install value must be non-empty and
  // contain the field (or, for a field with "|", one of its alternatives), ignoring letter case.
  [[nodiscard]] bool IsValid(std::string_view installNetwork, std::string_view installCampaign,
                             std::string_view installSiteId) const;

  bool operator==(const AdCondition&) const = default;
};

void to_json(nlohmann::json& json, const AdCondition& value);
void from_json(const nlohmann::json& json, AdCondition& value);

}  // namespace cw
