#pragma once
// The conditions the ads service's condition lists ask about the player: a temporary no-ads
// period is running, and the install came without a paid network. Shared objects of the economy
// subsystem; what they read outlives them.

#include "framework/Condition.h"

namespace cw {

class AttributionDataVariable;
class NoAdsHandler;

class Condition_TemporarilyNoAdsActive : public Condition {
 public:
  explicit Condition_TemporarilyNoAdsActive(const NoAdsHandler* noAdsHandler) : _noAdsHandler(noAdsHandler) {}
  // False without a no-ads handler.
  [[nodiscard]] bool IsValid() const override;

 private:
  const NoAdsHandler* _noAdsHandler;
};

class Condition_IsOrganicUser : public Condition {
 public:
  explicit Condition_IsOrganicUser(const AttributionDataVariable* attributionData) : _attributionData(attributionData) {}
  // True without attribution, with an empty network or the network "organic" (any case).
  [[nodiscard]] bool IsValid() const override;

 private:
  const AttributionDataVariable* _attributionData;
};

}  // namespace cw
