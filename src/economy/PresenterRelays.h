#pragma once
// The advertisement cards and the store sheet are drawn by the shell's views, which exist only
// once the scene does, while the services that show them are made with the game. These relays sit
// between them: a service talks to its relay from the start, the shell attaches its view when it
// has one. Without a view (a game instance without screens) a card or sheet is closed at once:
// nothing is watched, nothing is bought.

#include "platform/ads/HouseAdsService.h"
#include "platform/purchases/LocalStore.h"

namespace cw {

class HouseAdsPresenterRelay final : public IHouseAdsPresenter {
 public:
  void Attach(IHouseAdsPresenter* view) { _view = view; }

  void ShowBanner(const HouseAdCreative& creative) override {
    if (_view) _view->ShowBanner(creative);
  }
  void HideBanner() override {
    if (_view) _view->HideBanner();
  }
  void ShowInterstitial(const HouseAdCreative& creative, std::function<void()> onClose) override {
    if (_view)
      _view->ShowInterstitial(creative, std::move(onClose));
    else if (onClose)
      onClose();
  }
  void ShowRewarded(const HouseAdCreative& creative, int seconds, std::function<void()> onClose) override {
    if (_view)
      _view->ShowRewarded(creative, seconds, std::move(onClose));
    else if (onClose)
      onClose();  // closed before the countdown began: not rewarded
  }
  void SetRewardedCountdown(int secondsLeft) override {
    if (_view) _view->SetRewardedCountdown(secondsLeft);
  }

 private:
  IHouseAdsPresenter* _view = nullptr;
};

class StorePresenterRelay final : public IStorePresenter {
 public:
  void Attach(IStorePresenter* view) { _view = view; }

  void ShowConfirmation(const Product& product, std::function<void(bool confirmed)> onChoice) override {
    if (_view)
      _view->ShowConfirmation(product, std::move(onChoice));
    else if (onChoice)
      onChoice(false);
  }

 private:
  IStorePresenter* _view = nullptr;
};

}  // namespace cw
