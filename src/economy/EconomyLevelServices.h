#pragma once
// The economy's side of the level manager's services: rewarded advertisements through the ads
// display handler, and coins spent from the coin resource. Owned by the economy subsystem; the
// handler and the resource outlive them.

#include <functional>
#include <string_view>

#include "framework/inventory/Resource.h"
#include "levels/LevelManagerServices.h"

namespace cw {

class AdsDisplayHandler;

class AdsRewardedAdShower final : public IRewardedAdShower {
 public:
  explicit AdsRewardedAdShower(AdsDisplayHandler& ads) : _ads(ads) {}
  // onDone(true) when watched to the end; onDone(false) when closed early or none could be
  // shown (then the unavailable popup opens as well).
  void ShowRewardedAd(std::string_view placement, std::function<void(bool rewarded)> onDone) override;

 private:
  AdsDisplayHandler& _ads;
};

class CoinsResourceSpender final : public ICoinsSpender {
 public:
  explicit CoinsResourceSpender(Resource& coins) : _coins(coins) {}
  SpendResult TrySpend(int amount, std::string_view reason) override;

 private:
  Resource& _coins;
};

}  // namespace cw
