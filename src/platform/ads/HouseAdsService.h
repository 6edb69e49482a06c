#pragma once
// House advertisements: the desktop build's advertisement service. Its banners, interstitials and
// rewarded cards advertise the game's own features (themed packs, the archive, daily streaks);
// the creatives come from build configuration (assets/config/house_ads.json). The service decides
// what is shown and when, and reports how each advertisement ended; a presenter in the scene draws
// the cards and tells the service when the player closes one.
//
// A rewarded card counts down `rewardedSeconds`; it rewards only when the countdown ran to the end
// and the player then closed it (it never closes on its own, as a watched advertisement waits for
// its close button). Closed earlier, it ends Closed. Interstitials keep `minTimeBetweenAds` seconds
// of game time between the starts of two of them.
//
// Owned by the game instance; the presenter and the clock must outlive it. Main thread only.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Status.h"
#include "platform/ads/AdsService.h"

namespace cw {

// One advertisement of our own: a title, a line under it and the card's look.
struct HouseAdCreative {
  std::string id;      // "themed_packs"
  std::string title;   // "Themed packs" (the game's text "house_ad_<id>_title" wins where it has one)
  std::string line;    // "New crosswords every week"
  std::string colour;  // the card's colour, "#RRGGBB" (empty: the view's default)
  std::string sprite;  // an icon from the sprite library (empty: none)
};

// Reads the creatives of house_ads.json: {"creatives": [{"id", "title", "line", "colour"?,
// "sprite"?}, ...]}. On failure `out` is empty and the status names the input and what was wrong.
Status ReadHouseAdCreatives(const std::filesystem::path& file, std::vector<HouseAdCreative>& out);
Status ParseHouseAdCreatives(std::string_view jsonText, std::string_view sourceName, std::vector<HouseAdCreative>& out);

// What the game sets from its remote-configurable variables.
struct HouseAdsSettings {
  // False: no banner or interstitial shows and every rewarded request ends NotLoaded at once.
  bool adsAvailable = true;
  // How long a rewarded card counts down before closing it rewards.
  int rewardedSeconds = 5;
  // The interstitial cool-down, in seconds of game time.
  double minTimeBetweenAds = 120.0;
};

// The time the service measures by. The game passes its frame scheduler's game time; tests a
// manual clock.
class IHouseAdsClock {
 public:
  virtual ~IHouseAdsClock() = default;
  // Seconds since some fixed start; never goes back.
  [[nodiscard]] virtual double Now() const = 0;
  // Runs `fn` once when `seconds` have passed.
  virtual void CallAfter(double seconds, std::function<void()> fn) = 0;
};

// What draws the advertisements. Each Show replaces what the same kind showed before. A card's
// close callback is called once, when the player closes the card, which is then gone; a presenter
// taken down with a card up closes it the same way, so the service never waits for a card that
// is no longer there.
class IHouseAdsPresenter {
 public:
  virtual ~IHouseAdsPresenter() = default;
  virtual void ShowBanner(const HouseAdCreative& creative) = 0;
  virtual void HideBanner() = 0;
  virtual void ShowInterstitial(const HouseAdCreative& creative, std::function<void()> onClose) = 0;
  // The card starts with `seconds` on its countdown.
  virtual void ShowRewarded(const HouseAdCreative& creative, int seconds, std::function<void()> onClose) = 0;
  // The countdown of the rewarded card; 0 means watched to the end: closing it now rewards.
  virtual void SetRewardedCountdown(int secondsLeft) = 0;
};

class HouseAdsService final : public IAdsService {
 public:
  HouseAdsService(std::vector<HouseAdCreative> creatives, IHouseAdsPresenter& presenter, IHouseAdsClock& clock,
                  HouseAdsSettings settings = {});
  ~HouseAdsService() override;
  HouseAdsService(const HouseAdsService&) = delete;
  HouseAdsService& operator=(const HouseAdsService&) = delete;

  // Raises onInitialized and, with a creative to show, onBannerLoaded. Call once, after the
  // listeners subscribed.
  void Start();
  // New settings apply from the next request on; switching advertisements off takes the banner
  // down at once (a card already up runs its course).
  void SetSettings(const HouseAdsSettings& settings);
  [[nodiscard]] const HouseAdsSettings& Settings() const { return _settings; }

  void ShowBanner() override;
  void HideBanner() override;
  [[nodiscard]] bool BannerShown() const override { return _bannerShown; }
  bool ShowInterstitial(const std::string& placement, std::function<void()> onClosed) override;
  void ShowRewarded(const std::string& placement, std::function<void(RewardedOutcome)> onDone) override;
  void SetAdsSuppressed(bool suppressed) override;

  [[nodiscard]] bool AdsSuppressed() const { return _suppressed; }
  // An interstitial or rewarded card is up.
  [[nodiscard]] bool CardShown() const { return _cardShown; }
  // The placement of the card that is up, or of the last one.
  [[nodiscard]] const std::string& LastPlacement() const { return _lastPlacement; }

 private:
  [[nodiscard]] bool BannerAllowed() const;
  void UpdateBanner();
  const HouseAdCreative& NextCreative();
  void CountDown(std::uint64_t card);
  void CloseRewarded(std::uint64_t card, const std::function<void(RewardedOutcome)>& onDone);

  std::vector<HouseAdCreative> _creatives;
  IHouseAdsPresenter& _presenter;
  IHouseAdsClock& _clock;
  HouseAdsSettings _settings;
  std::size_t _nextCreative = 0;

  bool _bannerWanted = false;
  bool _bannerShown = false;
  bool _suppressed = false;
  bool _cardShown = false;
  std::string _lastPlacement;
  std::optional<double> _lastInterstitialStart;
  // Which card is up: callbacks of an earlier card (a late countdown step) find another number.
  std::uint64_t _card = 0;
  double _rewardedEnd = 0.0;
  // Callbacks handed to the presenter and the clock hold this weakly: after the service is gone
  // they do nothing.
  std::shared_ptr<HouseAdsService*> _self;
};

}  // namespace cw
