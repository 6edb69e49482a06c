#pragma once
// The advertisement-free periods: a temporary one bought with a pack (the no-ads timer), or a
// permanent one (no-ads bought). Grants arrive as a number of days; 9999 or more is for ever.
// While either is active the ads service is told to keep banners and interstitials away
// (rewarded advertisements stay: the player asks for them).
//
// The timer starts once the ads service is up and the stored values are read, whichever comes
// last (a timer started before its stored end is read would expire at once). One for the run,
// owned by the economy subsystem; everything it is given outlives it.

#include "framework/Event.h"
#include "framework/time/NoAdsTimer.h"
#include "framework/variables/ScalarVariables.h"
#include "platform/ads/AdsService.h"

namespace cw {

class NoAdsHandler {
 public:
  static constexpr int kPermanentDays = 9999;

  struct Links {
    NoAdsTimer& noAdsTimer;
    IAdsService& adsSystem;
    // Permanent no-ads owned.
    BoolVariable& boughtNoAds;
    // A temporary period has been active at least once.
    BoolVariable& hadNoAdsActive;
    // Raised with the days of no-ads a purchase granted.
    IntEvent& onDaysWithNoAdsAwarded;
    // Raised here whenever the no-ads state changed.
    SimpleEvent& onNoAdsStateChangedEvent;
    // Every system is up and the stored values are read.
    SimpleEvent& onMainSystemsInitialized;
  };

  explicit NoAdsHandler(Links links);
  ~NoAdsHandler();
  NoAdsHandler(const NoAdsHandler&) = delete;
  NoAdsHandler& operator=(const NoAdsHandler&) = delete;

  // A temporary period is running (the timer has not expired).
  [[nodiscard]] bool HasTemporarilyNoAdsActive() const { return !_noAdsTimer.IsExpired(); }
  // Either period is active.
  [[nodiscard]] bool IsNoAdsActive() const { return _boughtNoAds.Value() || HasTemporarilyNoAdsActive(); }

  void AddDaysWithNoAds(int days);
  // Starts the timer (the ads service reported that it is up).
  void Initialize();
  [[nodiscard]] bool Initialized() const { return _initialized; }

 private:
  void OnAdsInitialized();
  void OnSystemsUp();
  void OnTimerExpired();
  void OnBoughtNoAdsChanged();
  void UpdateSuppression();

  NoAdsTimer& _noAdsTimer;
  IAdsService& _adsSystem;
  BoolVariable& _boughtNoAds;
  BoolVariable& _hadNoAdsActive;
  IntEvent& _onDaysWithNoAdsAwarded;
  SimpleEvent& _onNoAdsStateChangedEvent;
  SimpleEvent& _onMainSystemsInitialized;
  bool _adsUp = false;
  bool _systemsUp = false;
  bool _initialized = false;
  bool _starting = false;
};

}  // namespace cw
