#include "economy/NoAdsHandler.h"

#include "economy/EconomyLogger.h"

namespace cw {

NoAdsHandler::NoAdsHandler(Links links)
    : _noAdsTimer(links.noAdsTimer),
      _adsSystem(links.adsSystem),
      _boughtNoAds(links.boughtNoAds),
      _hadNoAdsActive(links.hadNoAdsActive),
      _onDaysWithNoAdsAwarded(links.onDaysWithNoAdsAwarded),
      _onNoAdsStateChangedEvent(links.onNoAdsStateChangedEvent),
      _onMainSystemsInitialized(links.onMainSystemsInitialized) {
  _adsSystem.onInitialized.Subscribe(this, &NoAdsHandler::OnAdsInitialized);
  _onMainSystemsInitialized.Subscribe(this, &NoAdsHandler::OnSystemsUp);
  _onDaysWithNoAdsAwarded.Subscribe(this, &NoAdsHandler::AddDaysWithNoAds);
  _noAdsTimer.OnExpired().Subscribe(this, &NoAdsHandler::OnTimerExpired);
  _boughtNoAds.Subscribe(this, &NoAdsHandler::OnBoughtNoAdsChanged);
}

NoAdsHandler::~NoAdsHandler() {
  _adsSystem.onInitialized.Unsubscribe(this, &NoAdsHandler::OnAdsInitialized);
  _onMainSystemsInitialized.Unsubscribe(this, &NoAdsHandler::OnSystemsUp);
  _onDaysWithNoAdsAwarded.Unsubscribe(this, &NoAdsHandler::AddDaysWithNoAds);
  _noAdsTimer.OnExpired().Unsubscribe(this, &NoAdsHandler::OnTimerExpired);
  _boughtNoAds.Unsubscribe(this, &NoAdsHandler::OnBoughtNoAdsChanged);
}

void NoAdsHandler::AddDaysWithNoAds(int days) {
  if (days <= 0) {
    EconomyLogger::Log([&] { return "no-ads grant of " + std::to_string(days) + " days ignored"; },
                       LogSeverity::Warning);
    return;
  }
  if (days >= kPermanentDays) {
    _boughtNoAds.SetValue(true);
  } else if (_noAdsTimer.RemainingSeconds() > 0) {
    // Judged by the stored end, not the running state: a grant that comes before the timer has
    // started (the ads service not up yet) must extend a stored period, not replace it.
    _noAdsTimer.AddDays(days);
    if (!_noAdsTimer.IsRunning()) _noAdsTimer.Start();
  } else {
    _noAdsTimer.StartTimer(days);
    _hadNoAdsActive.SetValue(true);
  }
  UpdateSuppression();
  _onNoAdsStateChangedEvent.Invoke();
}

void NoAdsHandler::OnAdsInitialized() {
  _adsUp = true;
  if (_systemsUp) Initialize();
}

void NoAdsHandler::OnSystemsUp() {
  _systemsUp = true;
  if (_adsUp) Initialize();
  else UpdateSuppression();
}

void NoAdsHandler::Initialize() {
  if (_initialized) return;
  _initialized = true;
  // Starting ticks once: a period that ran out while the game was closed (or never ran) expires
  // here, which is no change of state for anyone listening.
  _starting = true;
  _noAdsTimer.Start();
  _starting = false;
  if (!_hadNoAdsActive.Value() && !_noAdsTimer.IsExpired()) _hadNoAdsActive.SetValue(true);
  UpdateSuppression();
}

void NoAdsHandler::OnTimerExpired() {
  if (_starting) return;
  // The period ran out: banners and interstitials may come back.
  UpdateSuppression();
  _onNoAdsStateChangedEvent.Invoke();
}

void NoAdsHandler::OnBoughtNoAdsChanged() {
  UpdateSuppression();
  _onNoAdsStateChangedEvent.Invoke();
}

void NoAdsHandler::UpdateSuppression() { _adsSystem.SetAdsSuppressed(IsNoAdsActive()); }

}  // namespace cw
