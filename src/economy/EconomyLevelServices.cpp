/*
 * Thin adapters that translate the level manager's service interfaces into calls on the economy's
 * own objects.
 */
#include "economy/EconomyLevelServices.h"

#include <memory>
#include <string>

#include "economy/AdsDisplayHandler.h"

namespace cw {

void AdsRewardedAdShower::ShowRewardedAd(std::string_view placement, std::function<void(bool rewarded)> onDone) {
  // The three outcome callbacks share one onDone through this pointer, instead of each holding its
  // own copy.
  auto done = std::make_shared<std::function<void(bool)>>(std::move(onDone));
  auto report = [done](bool rewarded) {
    if (*done) (*done)(rewarded);
  };
  _ads.ShowRewardedAd(
      std::string(placement), [report] { report(true); }, [report] { report(false); }, [report] { report(false); });
}

SpendResult CoinsResourceSpender::TrySpend(int amount, std::string_view reason) {
  return _coins.TrySpend(amount, reason) ? SpendResult::Spent : SpendResult::NotEnoughCoins;
}

}  // namespace cw
