#pragma once
// The advertisement service the game asks for banners, interstitials and rewarded advertisements
// by placement. On the desktop build it is the house-advertisement provider (HouseAdsService); an
// Android port puts its mediation SDK behind the same interface. Everything runs on the main thread.

#include <functional>
#include <string>

#include "engine/core/Event.h"

namespace cw {

enum class RewardedOutcome {
  Rewarded,   // watched to the end: the caller grants its reward
  Closed,     // closed before the end: nothing is granted
  NotLoaded,  // none could be shown (switched off, none available): nothing is granted
};

class IAdsService {
 public:
  virtual ~IAdsService() = default;

  // The banner strip on the current screen; kept away while advertisements are switched off.
  virtual void ShowBanner() = 0;
  virtual void HideBanner() = 0;
  [[nodiscard]] virtual bool BannerShown() const = 0;

  // Tries to show an interstitial; `onClosed` runs once in every case: after the player closed
  // it, or at once when none is shown (cool-down since the last one, advertisements switched
  // off, none available). Returns whether one is shown.
  virtual bool ShowInterstitial(const std::string& placement, std::function<void()> onClosed) = 0;
  // Tries to show a rewarded advertisement; `onDone` runs once with how it ended.
  virtual void ShowRewarded(const std::string& placement, std::function<void(RewardedOutcome)> onDone) = 0;

  // While true (a no-ads period, or no-ads bought) no banner or interstitial is shown; rewarded
  // advertisements stay, since the player asks for them.
  virtual void SetAdsSuppressed(bool suppressed) = 0;

  // Raised once the service is ready, and when a banner finished loading.
  SimpleEvent onInitialized;
  SimpleEvent onBannerLoaded;
};

}  // namespace cw
