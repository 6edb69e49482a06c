/*
 * Turns a JSON text into a checked list of creatives and then decides which advertisement may show
 * and how each one ends. One card at a time, interstitial or rewarded, holds _cardShown and gets a
 * fresh number in _card. The presenter's close callbacks and the clock's countdown steps carry
 * that number, so they act only while their own card is up. The banner runs apart from the cards:
 * each change of a setting, of suppression or of the request passes through UpdateBanner. Start
 * has to run first for the interstitial cool-down to count from the session's beginning.
 */
#include "platform/ads/HouseAdsService.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <tuple>

namespace cw {

namespace {

// The leading '#' is optional, and 3, 4, 6 or 8 hex digits must remain: "#2F6FE4" leaves six and
// passes, while "#" alone leaves none and fails.
bool IsHexColour(std::string_view text) {
  if (!text.empty() && text.front() == '#') text.remove_prefix(1);
  if (text.size() != 3 && text.size() != 4 && text.size() != 6 && text.size() != 8) return false;
  for (char c : text)
    if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

// The countdown shows whole seconds, rounded up: 4.2 s left reads "5".
int WholeSecondsLeft(double left) { return left <= 1e-9 ? 0 : static_cast<int>(std::ceil(left - 1e-9)); }

}  // namespace

// Entries gather in a local list that is moved to the output only after the last one passed, so
// one bad entry rejects the whole text and leaves the output empty.
Status ParseHouseAdCreatives(std::string_view jsonText, std::string_view sourceName, std::vector<HouseAdCreative>& out) {
  out.clear();
  const std::string where = "house advertisements " + std::string(sourceName);
  nlohmann::json doc = nlohmann::json::parse(jsonText, nullptr, false);
  if (doc.is_discarded()) return Status::Failure(where + ": not JSON");
  if (!doc.is_object() || !doc.contains("creatives") || !doc["creatives"].is_array())
    return Status::Failure(where + ": expected an object with an array \"creatives\"");
  std::vector<HouseAdCreative> creatives;
  for (std::size_t i = 0; i < doc["creatives"].size(); ++i) {
    const nlohmann::json& entry = doc["creatives"][i];
    const std::string at = where + ": creative " + std::to_string(i);
    if (!entry.is_object()) return Status::Failure(at + " is not an object");
    HouseAdCreative creative;
    // Each row pairs a JSON key with the member it fills. A missing optional key leaves its member
    // empty, but an optional key that is present must still hold a string.
    for (auto [field, target, required] : {std::tuple{"id", &creative.id, true}, std::tuple{"title", &creative.title, true},
                                           std::tuple{"line", &creative.line, true},
                                           std::tuple{"colour", &creative.colour, false},
                                           std::tuple{"sprite", &creative.sprite, false}}) {
      if (!entry.contains(field)) {
        if (required) return Status::Failure(at + " has no \"" + field + "\"");
        continue;
      }
      if (!entry[field].is_string()) return Status::Failure(at + ": \"" + field + "\" is not a text");
      *target = entry[field].get<std::string>();
    }
    if (creative.id.empty() || creative.title.empty())
      return Status::Failure(at + ": \"id\" and \"title\" must not be empty");
    if (!creative.colour.empty() && !IsHexColour(creative.colour))
      return Status::Failure(at + " (\"" + creative.id + "\"): \"colour\" \"" + creative.colour +
                             "\" is not a colour like \"#2F6FE4\"");
    creatives.push_back(std::move(creative));
  }
  out = std::move(creatives);
  return Status::Success();
}

Status ReadHouseAdCreatives(const std::filesystem::path& file, std::vector<HouseAdCreative>& out) {
  out.clear();
  std::ifstream in(file, std::ios::binary);
  if (!in) return Status::Failure("house advertisements " + file.string() + ": cannot be read");
  std::ostringstream text;
  text << in.rdbuf();
  return ParseHouseAdCreatives(text.str(), file.string(), out);
}

// The shared pointer holds only this object's address. Its one strong reference lives in the
// service, so a callback's weak copy fails to lock once the service is destroyed.
HouseAdsService::HouseAdsService(std::vector<HouseAdCreative> creatives, IHouseAdsPresenter& presenter,
                                 IHouseAdsClock& clock, HouseAdsSettings settings)
    : _creatives(std::move(creatives)),
      _presenter(presenter),
      _clock(clock),
      _settings(settings),
      _self(std::make_shared<HouseAdsService*>(this)) {}

HouseAdsService::~HouseAdsService() = default;

void HouseAdsService::Start() {
  // The cool-down runs from the start too: no interstitial in a session's first minutes.
  _lastInterstitialStart = _clock.Now();
  onInitialized.Invoke();
  if (!_creatives.empty()) onBannerLoaded.Invoke();
}

void HouseAdsService::SetSettings(const HouseAdsSettings& settings) {
  _settings = settings;
  UpdateBanner();
}

bool HouseAdsService::BannerAllowed() const { return _settings.adsAvailable && !_suppressed && !_creatives.empty(); }

// Compares the wanted state with the shown one and calls the presenter only on a change. The
// request in _bannerWanted outlasts suppression, so lifting it brings the banner back without
// another ShowBanner; repeated calls do not move on to another creative.
void HouseAdsService::UpdateBanner() {
  bool show = _bannerWanted && BannerAllowed();
  if (show == _bannerShown) return;
  _bannerShown = show;
  if (show)
    _presenter.ShowBanner(NextCreative());
  else
    _presenter.HideBanner();
}

// Banners and both kinds of card take turns through the same list: with three creatives, index 3
// wraps to 0. The list must not be empty, or the modulo divides by zero; callers check that first.
const HouseAdCreative& HouseAdsService::NextCreative() {
  const HouseAdCreative& creative = _creatives[_nextCreative % _creatives.size()];
  ++_nextCreative;
  return creative;
}

void HouseAdsService::ShowBanner() {
  _bannerWanted = true;
  UpdateBanner();
}

void HouseAdsService::HideBanner() {
  _bannerWanted = false;
  UpdateBanner();
}

void HouseAdsService::SetAdsSuppressed(bool suppressed) {
  _suppressed = suppressed;
  UpdateBanner();
}

bool HouseAdsService::ShowInterstitial(const std::string& placement, std::function<void()> onClosed) {
  const double now = _clock.Now();
  // Game time adds up frame by frame: a cool-down that ends within a microsecond has ended.
  bool coolingDown = _lastInterstitialStart && now - *_lastInterstitialStart < _settings.minTimeBetweenAds - 1e-6;
  // A refused request answers before returning and leaves the cool-down start alone, so asking too
  // early does not lengthen the wait.
  if (!_settings.adsAvailable || _suppressed || _creatives.empty() || _cardShown || coolingDown) {
    if (onClosed) onClosed();
    return false;
  }
  // State is updated before the presenter is called, because a close callback that arrives during
  // that call is ignored unless it finds this card up.
  _lastInterstitialStart = now;
  _lastPlacement = placement;
  _cardShown = true;
  const std::uint64_t card = ++_card;
  std::weak_ptr<HouseAdsService*> self = _self;
  _presenter.ShowInterstitial(NextCreative(), [self, card, onClosed = std::move(onClosed)] {
    auto alive = self.lock();
    // A second close of the same card, or a close that belongs to an earlier one, stops here,
    // which keeps onClosed to a single run. The flag is cleared before onClosed, so that callback
    // can itself request another card.
    if (!alive || (*alive)->_card != card || !(*alive)->_cardShown) return;
    (*alive)->_cardShown = false;
    if (onClosed) onClosed();
  });
  return true;
}

void HouseAdsService::ShowRewarded(const std::string& placement, std::function<void(RewardedOutcome)> onDone) {
  // Neither suppression nor the cool-down is tested here, and a rewarded card does not restart the
  // interstitial cool-down.
  if (!_settings.adsAvailable || _creatives.empty() || _cardShown) {
    if (onDone) onDone(RewardedOutcome::NotLoaded);
    return;
  }
  // A negative setting counts as 0: the countdown shows 0 at once and closing the card rewards
  // straight away.
  const int seconds = std::max(0, _settings.rewardedSeconds);
  _lastPlacement = placement;
  _cardShown = true;
  const std::uint64_t card = ++_card;
  // Set before the card goes up, since both CountDown and CloseRewarded measure against this end
  // time.
  _rewardedEnd = _clock.Now() + seconds;
  std::weak_ptr<HouseAdsService*> self = _self;
  _presenter.ShowRewarded(NextCreative(), seconds, [self, card, onDone = std::move(onDone)] {
    if (auto alive = self.lock()) (*alive)->CloseRewarded(card, onDone);
  });
  CountDown(card);
}

// The countdown steps at each whole second of the card's own time, measured from when it was
// shown, so frames that run late do not add up to a longer wait.
void HouseAdsService::CountDown(std::uint64_t card) {
  const double left = _rewardedEnd - _clock.Now();
  const int shown = WholeSecondsLeft(left);
  _presenter.SetRewardedCountdown(shown);
  if (shown == 0) return;
  std::weak_ptr<HouseAdsService*> self = _self;
  // Waits just until the shown number is due to drop. With 3.7 s left the card reads 4 and the
  // next step comes after 0.7 s, at 3.0, so one late frame does not delay later steps. Steps end
  // at 0, or once the card is closed or replaced.
  _clock.CallAfter(left - (shown - 1), [self, card] {
    auto alive = self.lock();
    if (alive && (*alive)->_cardShown && (*alive)->_card == card) (*alive)->CountDown(card);
  });
}

void HouseAdsService::CloseRewarded(std::uint64_t card, const std::function<void(RewardedOutcome)>& onDone) {
  if (_card != card || !_cardShown) return;
  // Released before onDone runs, so the caller may ask for the next card from inside it.
  _cardShown = false;
  // The clock decides, not the countdown's last step: a close in the frame that reaches the end
  // rewards even if the step that shows 0 has not run yet.
  const bool watched = WholeSecondsLeft(_rewardedEnd - _clock.Now()) == 0;
  if (onDone) onDone(watched ? RewardedOutcome::Rewarded : RewardedOutcome::Closed);
}

}  // namespace cw
