/*
 * Stands between the game's UI and the advertisement service. UI state changes pass through
 * ShouldHideBanner and become show or hide requests, while interstitial and rewarded requests go
 * straight on with their callbacks adapted. Banner control needs both an attached UI system and
 * started main systems; these may come in either order, and whichever comes second runs
 * CheckShowBanner to catch up with the current screen.
 */
#include "economy/AdsDisplayHandler.h"

#include <memory>

#include "framework/text/Utf8.h"

namespace cw {

AdsDisplayHandler::AdsDisplayHandler(Links links)
    : _adsSystem(links.adsSystem),
      _internetReachabilitySystem(links.internetReachabilitySystem),
      _onMainSystemsInitializedEvent(links.onMainSystemsInitializedEvent),
      _showPopupEvent(links.showPopupEvent),
      _hidePopupEvent(links.hidePopupEvent),
      _onNoAdsStateChangedEvent(links.onNoAdsStateChangedEvent),
      _hideBannersConfig(links.hideBannersConfig) {
  _onMainSystemsInitializedEvent.Subscribe(this, &AdsDisplayHandler::OnMainSystemsInitialized);
  _onNoAdsStateChangedEvent.Subscribe(this, &AdsDisplayHandler::OnNoAdsStateChanged);
}

AdsDisplayHandler::~AdsDisplayHandler() {
  Detach();
  _onMainSystemsInitializedEvent.Unsubscribe(this, &AdsDisplayHandler::OnMainSystemsInitialized);
  _onNoAdsStateChangedEvent.Unsubscribe(this, &AdsDisplayHandler::OnNoAdsStateChanged);
  _adsSystem.onBannerLoaded.Unsubscribe(this, &AdsDisplayHandler::CheckShowBanner);
}

// Detaching first drops the subscription to an earlier UI system, so attaching again neither
// follows two systems nor subscribes twice.
void AdsDisplayHandler::Attach(UISystem& uiSystem, const UIStateBase* emptyState) {
  Detach();
  _uiSystem = &uiSystem;
  _uiStateEmpty = emptyState;
  _uiSystem->onStateChanged.Subscribe(this, &AdsDisplayHandler::OnUiStateChanged);
  if (_systemsUp) CheckShowBanner();
}

// A repeated call finds a null pointer and does nothing, which lets Attach and the destructor call
// it freely.
void AdsDisplayHandler::Detach() {
  if (_uiSystem) _uiSystem->onStateChanged.Unsubscribe(this, &AdsDisplayHandler::OnUiStateChanged);
  _uiSystem = nullptr;
}

void AdsDisplayHandler::OnMainSystemsInitialized() {
  _systemsUp = true;
  _adsSystem.onBannerLoaded.Subscribe(this, &AdsDisplayHandler::CheckShowBanner);
  CheckShowBanner();
}

// No state at all counts as hiding. The empty states are recognised by identity, the rest by name
// with both sides in lower case, so the fragment "Shop" matches a state named "MainSHOP".
bool AdsDisplayHandler::ShouldHideBanner(const UIStateBase* state) const {
  if (!state) return true;
  if (state == _uiStateEmpty) return true;
  if (_uiSystem && state == &_uiSystem->EmptyPopup()) return true;
  const std::string name = utf8::ToLower(state->Name());
  for (const std::string& fragment : _hideBannersConfig.Value()) {
    // An empty fragment would hide the banner everywhere: a configuration slip, not a rule.
    if (fragment.empty()) continue;
    if (name.find(utf8::ToLower(fragment)) != std::string::npos) return true;
  }
  return false;
}

void AdsDisplayHandler::OnUiStateChanged(UIStateBase* state, bool isPopup) {
  // Changes before the start are dropped; OnMainSystemsInitialized looks at the current state
  // itself.
  if (!_systemsUp) return;
  if (ShouldHideBanner(state)) HideBannerAd();
  else if (!isPopup) ShowBannerAd();
}

// Only shows, never hides. It also runs when a banner finishes loading, which can be long after
// the screen's state change, and does nothing while the current state is a popup.
void AdsDisplayHandler::CheckShowBanner() {
  if (!_uiSystem) return;
  const UIStateBase* state = _uiSystem->CurrentState();
  if (state && !ShouldHideBanner(state) && !state->IsPopup()) ShowBannerAd();
}

// Hides the banner whichever way no-ads has turned, then asks for it again where the screen allows
// it.
void AdsDisplayHandler::OnNoAdsStateChanged() {
  HideBannerAd();
  if (_systemsUp) CheckShowBanner();
}

void AdsDisplayHandler::ShowBannerAd() { _adsSystem.ShowBanner(); }
void AdsDisplayHandler::HideBannerAd() { _adsSystem.HideBanner(); }

void AdsDisplayHandler::ShowInterstitialAd(const std::string& placement, std::function<void()> onComplete) {
  // The service runs the close action once in every case; an empty one is replaced so it can.
  if (!onComplete) onComplete = [] {};
  _adsSystem.ShowInterstitial(placement, std::move(onComplete));
}

void AdsDisplayHandler::ShowRewardedAd(const std::string& placement, std::function<void()> rewardAction,
                                       std::function<void()> notRewardedAction,
                                       std::function<void()> notLoadedAction) {
  // The callback captures this for the popup, so the handler has to be alive when the service
  // reports the outcome.
  _adsSystem.ShowRewarded(placement, [this, rewardAction = std::move(rewardAction),
                                      notRewardedAction = std::move(notRewardedAction),
                                      notLoadedAction = std::move(notLoadedAction)](RewardedOutcome outcome) {
    switch (outcome) {
      case RewardedOutcome::Rewarded:
        if (rewardAction) rewardAction();
        break;
      case RewardedOutcome::Closed:
        if (notRewardedAction) notRewardedAction();
        break;
      case RewardedOutcome::NotLoaded:
        if (notLoadedAction) notLoadedAction();
        ShowUnavailablePopup();
        break;
    }
  });
}

void AdsDisplayHandler::ShowUnavailablePopup() {
  // Connectivity is asked when the advertisement fails, not when it was requested, and selects
  // title and message together: offline gives the two no-internet texts.
  const bool online = _internetReachabilitySystem.HasInternet();
  std::vector<GenericPopupButton> buttons;
  buttons.push_back(GenericPopupButton{std::nullopt, "ok", [this] { _hidePopupEvent.Invoke(); }});
  _showPopupEvent.Invoke(online ? "no_ads" : "no_internet_title", online ? "ads_unavailable" : "no_internet_description",
                         std::move(buttons));
}

}  // namespace cw
