/*
 * Stands in for the device's services without waiting for anything. Interstitials and purchases
 * finish inside the call that starts them, while a rewarded ad stays pending until FinishRewarded.
 * Tests set the public fields to steer the answers and read them back to see the calls.
 */
#pragma once
// Fakes of the advertisement and purchase services for the economy's tests: they record what the
// game asked and let a test decide how each request ends.

#include <functional>
#include <string>
#include <vector>

#include "platform/ads/AdsService.h"
#include "platform/device/DeviceServices.h"
#include "platform/purchases/PurchaseService.h"

namespace cw::test {

class FakeAdsService final : public IAdsService {
 public:
  void ShowBanner() override {
    ++showBannerCalls;
    // A suppressed call is still counted, so a test can tell "asked" from "shown".
    if (!suppressed) bannerShown = true;
  }
  void HideBanner() override {
    ++hideBannerCalls;
    bannerShown = false;
  }
  [[nodiscard]] bool BannerShown() const override { return bannerShown; }
  bool ShowInterstitial(const std::string& placement, std::function<void()> onClosed) override {
    interstitials.push_back(placement);
    const bool shown = interstitialAvailable && !suppressed;
    // Runs before the function returns, and also when nothing was shown.
    if (onClosed) onClosed();
    return shown;
  }
  void ShowRewarded(const std::string& placement, std::function<void(RewardedOutcome)> onDone) override {
    rewarded.push_back(placement);
    // There is one slot: a second request drops the first one's callback without calling it.
    pendingRewarded = std::move(onDone);
  }
  void SetAdsSuppressed(bool value) override {
    suppressed = value;
    suppressCalls.push_back(value);
    // Not counted in hideBannerCalls, and lifting the suppression does not bring the banner back.
    if (value) bannerShown = false;
  }
  // Ends the last rewarded request.
  void FinishRewarded(RewardedOutcome outcome) {
    // The slot is emptied before the call, so a callback may request another ad without having it
    // wiped afterwards.
    auto done = std::move(pendingRewarded);
    pendingRewarded = nullptr;
    if (done) done(outcome);
  }

  bool bannerShown = false;
  bool suppressed = false;
  bool interstitialAvailable = true;
  int showBannerCalls = 0;
  int hideBannerCalls = 0;
  std::vector<bool> suppressCalls;
  std::vector<std::string> interstitials;
  std::vector<std::string> rewarded;
  std::function<void(RewardedOutcome)> pendingRewarded;
};

class FakePurchaseService final : public IPurchaseService {
 public:
  [[nodiscard]] const std::vector<Product>& Products() const override { return products; }
  [[nodiscard]] const Product* FindProduct(const std::string& code) const override {
    for (const Product& p : products)
      if (p.code == code) return &p;
    return nullptr;
  }
  void Purchase(const std::string& code, std::function<void(bool, const std::string&)> onDone) override {
    // Receipts are numbered r1, r2 and so on, and the code is not looked up in products. Listeners
    // of the event run before onDone.
    const PurchaseReceipt receipt{"r" + std::to_string(++_serial), code};
    onPurchaseSucceeded.Invoke(receipt);
    if (onDone) onDone(true, "");
  }
  void Restore() override {}
  void ConfirmGranted(const std::string& receiptId) override { confirmed.push_back(receiptId); }
  // A stored receipt reported again (as at a start).
  void Report(const std::string& id, const std::string& code) { onPurchaseSucceeded.Invoke(PurchaseReceipt{id, code}); }

  std::vector<Product> products;
  std::vector<std::string> confirmed;

 private:
  int _serial = 0;
};

class FakeConnectivity final : public IConnectivity {
 public:
  [[nodiscard]] bool HasInternet() const override { return online; }
  bool online = true;
};

}  // namespace cw::test
