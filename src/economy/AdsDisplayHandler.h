#pragma once
// The game's single way to the advertisement service: it keeps the banner on the full screens
// that allow it, passes interstitial and rewarded requests through, and turns a rewarded
// advertisement that cannot be shown into the generic popup that says why.
//
// Banner rules: a state hides the banner when its name (any case) contains one of the configured
// fragments, and the empty states hide it; any other full screen shows it, and any other popup
// leaves it as it is. The banner follows the UI from the moment every system has started.
//
// One for the run, owned by the economy subsystem; the UI system is attached once the screens
// exist. Everything it is given outlives it.

#include <functional>
#include <string>

#include "economy/EconomyEvents.h"
#include "framework/ui/UISystem.h"
#include "framework/variables/ConfigurableVariable.h"
#include "platform/ads/AdsService.h"
#include "platform/device/DeviceServices.h"

namespace cw {

class AdsDisplayHandler {
 public:
  struct Links {
    IAdsService& adsSystem;
    const IConnectivity& internetReachabilitySystem;
    SimpleEvent& onMainSystemsInitializedEvent;
    PopupEvent& showPopupEvent;
    SimpleEvent& hidePopupEvent;
    SimpleEvent& onNoAdsStateChangedEvent;
    // Fragments of state names on which the banner is hidden.
    const StringArrayVariable& hideBannersConfig;
  };

  explicit AdsDisplayHandler(Links links);
  ~AdsDisplayHandler();
  AdsDisplayHandler(const AdsDisplayHandler&) = delete;
  AdsDisplayHandler& operator=(const AdsDisplayHandler&) = delete;

  // Follows `uiSystem` from now on; `emptyState` is the screen state standing for no screen, if
  // the game has one (the UI system's empty popup is always an empty state). Detach() first when
  // the UI system goes.
  void Attach(UISystem& uiSystem, const UIStateBase* emptyState = nullptr);
  void Detach();

  // `onComplete` runs whether or not an advertisement was shown.
  void ShowInterstitialAd(const std::string& placement, std::function<void()> onComplete);
  // Any action may be empty. Not loaded: the not-loaded action runs, then the popup opens.
  void ShowRewardedAd(const std::string& placement, std::function<void()> rewardAction,
                      std::function<void()> notRewardedAction = {}, std::function<void()> notLoadedAction = {});

  void ShowBannerAd();
  void HideBannerAd();
  void CheckShowBanner();
  [[nodiscard]] bool ShouldHideBanner(const UIStateBase* state) const;

 private:
  void OnMainSystemsInitialized();
  void OnUiStateChanged(UIStateBase* state, bool isPopup);
  void OnNoAdsStateChanged();
  void ShowUnavailablePopup();

  IAdsService& _adsSystem;
  const IConnectivity& _internetReachabilitySystem;
  SimpleEvent& _onMainSystemsInitializedEvent;
  PopupEvent& _showPopupEvent;
  SimpleEvent& _hidePopupEvent;
  SimpleEvent& _onNoAdsStateChangedEvent;
  const StringArrayVariable& _hideBannersConfig;
  UISystem* _uiSystem = nullptr;
  const UIStateBase* _uiStateEmpty = nullptr;
  bool _systemsUp = false;
};

}  // namespace cw
