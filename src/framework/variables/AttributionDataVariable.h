#pragma once
// The install attribution the attribution service reported (which network and campaign brought
// the player), kept so later runs know it without asking again. Stored as a JSON record.

#include <nlohmann/json.hpp>
#include <string>

#include "framework/variables/CustomSerializer_JSON.h"
#include "framework/variables/ReactiveVariable.h"

namespace cw {

struct AttributionData {
  std::string network;
  std::string campaign;
  std::string siteid;
  std::string adgroup;
  std::string creative;
  bool operator==(const AttributionData&) const = default;
};

inline void to_json(nlohmann::json& j, const AttributionData& a) {
  j = nlohmann::json{{"network", a.network}, {"campaign", a.campaign}, {"siteid", a.siteid}, {"adgroup", a.adgroup},
                     {"creative", a.creative}};
}
inline void from_json(const nlohmann::json& j, AttributionData& a) {
  a.network = j.value("network", std::string());
  a.campaign = j.value("campaign", std::string());
  a.siteid = j.value("siteid", std::string());
  a.adgroup = j.value("adgroup", std::string());
  a.creative = j.value("creative", std::string());
}

class AttributionDataVariable : public _ReactiveVariable_CustomSerialized<AttributionData, CustomSerializer_JSON<AttributionData>> {
 public:
  using _ReactiveVariable_CustomSerialized::_ReactiveVariable_CustomSerialized;
};

}  // namespace cw
