#pragma once
// The house advertisements on screen: the presenter HouseAdsService draws through. Below its node
// ("HouseAds", over the whole canvas) it builds
//   AdBanner        a strip along the bottom of the canvas, above the screens, below popups;
//   AdInterstitial  a full-screen card with the creative and its close button AdClose;
//   AdRewarded      the same with the countdown AdCountdown ("Reward in 5" ... "Reward earned").
// A card is above every screen and popup and takes every tap outside its close button, so
// nothing below can be pressed while it is up. Nothing is shown until the service asks.
//
// Holds no state of its own beyond what is on screen and the close callback of the card that is
// up. Owned by its node; taken down with a card up, it closes the card as the player would.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "framework/localization/LocalizationSystem.h"
#include "platform/ads/HouseAdsService.h"

namespace cw {

class Button;
class Image;
class Node;
class Text;

class UI_HouseAds final : public Component, public IHouseAdsPresenter {
 public:
  // Banner above screens (0) and below popups (100); cards above everything but the input blocker.
  static constexpr int kBannerSortingOrder = 90;
  static constexpr int kCardSortingOrder = 500;
  static constexpr float kBannerHeight = 72.0f;

  // The words the cards show besides the creative's own; "{0}" is the seconds left.
  struct Texts {
    std::string adLabel = "Ad";
    std::string rewardIn = "Reward in {0}";
    std::string rewardEarned = "Reward earned";
  };

  // Creates the node "HouseAds" over the whole of `parent` with the view on it.
  static UI_HouseAds& Create(Node& parent, Texts texts);
  static UI_HouseAds& Create(Node& parent) { return Create(parent, Texts{}); }
  // With the game's texts: the badge, the countdown and each creative's title and line
  // ("house_ad_<id>_title", "house_ad_<id>_line"; the creative's own words where the language has
  // none) follow the current language, also while a banner or card is up.
  static UI_HouseAds& Create(Node& parent, const LocalizationSystem& localization);

  explicit UI_HouseAds(Texts texts, const LocalizationSystem* localization = nullptr)
      : _texts(std::move(texts)), _localization(localization) {}

  void ShowBanner(const HouseAdCreative& creative) override;
  void HideBanner() override;
  void ShowInterstitial(const HouseAdCreative& creative, std::function<void()> onClose) override;
  void ShowRewarded(const HouseAdCreative& creative, int seconds, std::function<void()> onClose) override;
  void SetRewardedCountdown(int secondsLeft) override;

  // The back key closes a card that is up, as its close button does; false when none is up.
  bool Back();
  [[nodiscard]] bool CardShown() const { return static_cast<bool>(_onClose); }

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  // The parts of one card.
  struct Card {
    Node* node = nullptr;
    Image* panel = nullptr;
    Image* icon = nullptr;
    Text* title = nullptr;
    Text* line = nullptr;
    Text* countdown = nullptr;
  };
  Card BuildCard(const char* name, bool rewarded);
  void Fill(Card& card, const HouseAdCreative& creative);
  void FillBanner();
  void Close();
  [[nodiscard]] std::string CreativeText(const HouseAdCreative& creative, std::string_view field,
                                         const std::string& own) const;
  void OnLanguageChanged(SystemLanguage);
  [[nodiscard]] static Texts ReadTexts(const LocalizationSystem& localization);

  Texts _texts;
  const LocalizationSystem* _localization = nullptr;
  std::vector<Text*> _badges;
  // What is up, kept so a change of language can show it again in the new one.
  std::optional<HouseAdCreative> _bannerCreative, _interstitialCreative, _rewardedCreative;
  int _secondsLeft = 0;
  Node* _banner = nullptr;
  Image* _bannerPanel = nullptr;
  Image* _bannerIcon = nullptr;
  Text* _bannerTitle = nullptr;
  Text* _bannerLine = nullptr;
  Card _interstitial;
  Card _rewarded;
  std::function<void()> _onClose;
};

}  // namespace cw
