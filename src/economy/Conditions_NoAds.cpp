/*
 * Both conditions read their source anew on each IsValid call and store no result; with a null
 * source the no-ads one answers false, the organic one true.
 */
#include "economy/Conditions_NoAds.h"

#include "economy/NoAdsHandler.h"
#include "framework/text/Utf8.h"
#include "framework/variables/AttributionDataVariable.h"

namespace cw {

bool Condition_TemporarilyNoAdsActive::IsValid() const {
  return _noAdsHandler && _noAdsHandler->HasTemporarilyNoAdsActive();
}

bool Condition_IsOrganicUser::IsValid() const {
  if (!_attributionData) return true;
  const std::string& network = _attributionData->Value().network;
  return network.empty() || utf8::ToLower(network) == "organic";
}

}  // namespace cw
