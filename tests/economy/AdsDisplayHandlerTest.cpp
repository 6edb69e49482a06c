/*
 * Runs a real AdsDisplayHandler against fake ads and connectivity services and a small UI system,
 * and checks what reaches the services. Events and activated states go in; banner calls, recorded
 * popups and callback results come out. FakeAdsService keeps a rewarded request pending until a
 * test picks its outcome, so each request has to come before its FinishRewarded. The last test
 * puts the level manager's two adapters, for rewarded ads and for spending coins, on top of the
 * same handler and a plain coin resource.
 */
#include "economy/AdsDisplayHandler.h"

#include <gtest/gtest.h>

#include "EconomyFakes.h"
#include "economy/EconomyLevelServices.h"
#include "framework/inventory/Resource.h"

namespace cw {
namespace {

// The handler is declared after the services, events and states it is linked to, so it is built
// after them and destroyed before them.
struct AdsFixture {
  // The two configured fragments differ in case on purpose, "Shop" and "tutorial", to cover
  // matching against state names.
  AdsFixture()
      : hideBanners(scheduler, StringArrayVariable::Config{.key = "hide_banners_config",
                                                           .defaultValue = {"Shop", "tutorial"}}),
        handler(AdsDisplayHandler::Links{ads, internet, systemsUp, showPopup, hidePopup, noAdsChanged, hideBanners}) {
    ui.Initialize();
    handler.Attach(ui, &emptyScreen);
    // Popups are recorded as "title|message" with the raw keys, and popupButtons keeps just the
    // latest popup's buttons.
    showPopup.Subscribe(this, [this](std::string title, std::string message, std::vector<GenericPopupButton> buttons) {
      popups.push_back(title + "|" + message);
      popupButtons = std::move(buttons);
    });
    hidePopup.Subscribe(this, [this] { ++hides; });
  }
  // A destructor body runs before the members go, so the handler detaches while the UI and the
  // events still exist.
  ~AdsFixture() { handler.Detach(); }

  // First, because hideBanners and the UI system take it when they are built.
  FrameScheduler scheduler;
  test::FakeAdsService ads;
  test::FakeConnectivity internet;
  SimpleEvent systemsUp;
  PopupEvent showPopup;
  SimpleEvent hidePopup;
  SimpleEvent noAdsChanged;
  StringArrayVariable hideBanners;
  UISystem ui{scheduler};
  UIState main{"Main", ui};
  UIState shop{"CoinShop", ui};
  UIState emptyScreen{"Empty", ui};
  UIStatePopup settings{"Settings", ui};
  UIStatePopup tutorial{"TutorialPopup", ui};
  AdsDisplayHandler handler;
  std::vector<std::string> popups;
  std::vector<GenericPopupButton> popupButtons;
  int hides = 0;
};

TEST(AdsDisplayHandlerTest, ShouldHideBannerByNameFragmentAndEmptyStates) {
  AdsFixture f;
  EXPECT_FALSE(f.handler.ShouldHideBanner(&f.main));
  EXPECT_TRUE(f.handler.ShouldHideBanner(&f.shop)) << "\"Shop\" is in \"CoinShop\", whatever the case";
  // "tutorial" against "TutorialPopup" is the pair that matches only when case is ignored.
  EXPECT_TRUE(f.handler.ShouldHideBanner(&f.tutorial));
  EXPECT_FALSE(f.handler.ShouldHideBanner(&f.settings));
  // Its name, "Empty", holds neither fragment: it is hidden because it is the state given to
  // Attach.
  EXPECT_TRUE(f.handler.ShouldHideBanner(&f.emptyScreen));
  EXPECT_TRUE(f.handler.ShouldHideBanner(&f.ui.EmptyPopup()));
  // The new list replaces the old one. An empty string is found inside every name, so a plain
  // substring test would hide the banner everywhere.
  f.hideBanners.SetValue({"", "main"});
  EXPECT_TRUE(f.handler.ShouldHideBanner(&f.main));
  EXPECT_FALSE(f.handler.ShouldHideBanner(&f.settings)) << "an empty fragment hides nothing";
}

TEST(AdsDisplayHandlerTest, TheBannerFollowsScreensOnceTheSystemsAreUp) {
  AdsFixture f;
  f.main.Activate();
  EXPECT_FALSE(f.ads.bannerShown) << "not before every system has started";
  f.systemsUp.Invoke();
  EXPECT_TRUE(f.ads.bannerShown) << "the current screen allows it";

  f.settings.Activate();
  EXPECT_TRUE(f.ads.bannerShown) << "a popup not hidden by name leaves it";
  f.tutorial.Activate();
  EXPECT_FALSE(f.ads.bannerShown) << "a popup hidden by name hides it";
  // Activating a popup can take the banner away but does not bring it back; that is left to the
  // next screen, as main shows below.
  f.settings.Activate();
  EXPECT_FALSE(f.ads.bannerShown) << "and the next ordinary popup leaves it hidden";
  f.main.Activate();
  EXPECT_TRUE(f.ads.bannerShown);
  f.ui.ClearAllPopups();
  EXPECT_FALSE(f.ads.bannerShown) << "the empty popup is an empty state";
  f.shop.Activate();
  EXPECT_FALSE(f.ads.bannerShown);

  // A banner that finishes loading is shown where allowed.
  f.main.Activate();
  // Hidden directly on the service, behind the handler's back, so only the loaded event can bring
  // the banner back.
  f.ads.HideBanner();
  f.ads.onBannerLoaded.Invoke();
  EXPECT_TRUE(f.ads.bannerShown);

  // A no-ads change hides, then checks again (the service keeps it away while suppressed).
  const int hidesBefore = f.ads.hideBannerCalls;
  const int showsBefore = f.ads.showBannerCalls;
  f.noAdsChanged.Invoke();
  // Compared as differences, because the steps above have already moved both counters. The main
  // screen is still current, so the second check asks for the banner again.
  EXPECT_EQ(f.ads.hideBannerCalls, hidesBefore + 1);
  EXPECT_EQ(f.ads.showBannerCalls, showsBefore + 1);
}

TEST(AdsDisplayHandlerTest, RewardedOutcomesRunTheirActionsAndUnavailableOpensThePopup) {
  AdsFixture f;
  std::vector<std::string> ran;
  // Each request carries the same three actions, so the entries in ran tell which one an outcome
  // picked.
  auto request = [&] {
    f.handler.ShowRewardedAd(
        "free_coins", [&] { ran.push_back("rewarded"); }, [&] { ran.push_back("closed"); },
        [&] { ran.push_back("not loaded"); });
  };
  request();
  f.ads.FinishRewarded(RewardedOutcome::Rewarded);
  request();
  f.ads.FinishRewarded(RewardedOutcome::Closed);
  EXPECT_EQ(ran, (std::vector<std::string>{"rewarded", "closed"}));
  EXPECT_TRUE(f.popups.empty());

  request();
  // NotLoaded does two things: it runs the caller's action and opens a popup, whose keys depend on
  // the connection at that moment.
  f.ads.FinishRewarded(RewardedOutcome::NotLoaded);
  EXPECT_EQ(ran.back(), "not loaded");
  f.internet.online = false;
  f.handler.ShowRewardedAd("daily_rewards", nullptr);  // no actions at all
  f.ads.FinishRewarded(RewardedOutcome::NotLoaded);
  EXPECT_EQ(f.popups, (std::vector<std::string>{"no_ads|ads_unavailable", "no_internet_title|no_internet_description"}));
  ASSERT_EQ(f.popupButtons.size(), 1u);
  EXPECT_EQ(f.popupButtons[0].text, "ok");
  EXPECT_FALSE(f.popupButtons[0].color.has_value());
  // The button closes the popup through the hide event, which the fixture counts.
  f.popupButtons[0].action();
  EXPECT_EQ(f.hides, 1);
  EXPECT_EQ(f.ads.rewarded, (std::vector<std::string>{"free_coins", "free_coins", "free_coins", "daily_rewards"}));
}

TEST(AdsDisplayHandlerTest, InterstitialsAlwaysComplete) {
  AdsFixture f;
  int completed = 0;
  f.handler.ShowInterstitialAd("level_end", [&] { ++completed; });
  // The fake now returns false but still calls onClosed, so a total of 2 also shows that the
  // handler does not complete a failed ad a second time.
  f.ads.interstitialAvailable = false;
  f.handler.ShowInterstitialAd("level_end", [&] { ++completed; });
  f.handler.ShowInterstitialAd("special_word", nullptr);
  EXPECT_EQ(completed, 2);
  EXPECT_EQ(f.ads.interstitials.size(), 3u);
}

TEST(EconomyLevelServicesTest, RewardedShowerAndCoinsSpender) {
  AdsFixture f;
  AdsRewardedAdShower shower(f.handler);
  std::vector<bool> results;
  // Three outcomes become one bool: only Rewarded gives true, while Closed and NotLoaded both give
  // false.
  for (RewardedOutcome outcome : {RewardedOutcome::Rewarded, RewardedOutcome::Closed, RewardedOutcome::NotLoaded}) {
    shower.ShowRewardedAd("show_word_booster", [&](bool rewarded) { results.push_back(rewarded); });
    f.ads.FinishRewarded(outcome);
  }
  EXPECT_EQ(results, (std::vector<bool>{true, false, false}));
  EXPECT_EQ(f.popups.size(), 1u) << "the unavailable popup opens for the level manager's requests too";

  Resource coins(f.scheduler, Resource::Config{.key = "coins", .defaultValue = 100}, "coins");
  CoinsResourceSpender spender(coins);
  // 100 - 60 leaves 40, so the second 60 is refused and the balance stays at 40 rather than going
  // negative.
  EXPECT_EQ(spender.TrySpend(60, "unlock"), SpendResult::Spent);
  EXPECT_EQ(spender.TrySpend(60, "unlock"), SpendResult::NotEnoughCoins);
  EXPECT_EQ(coins.Value(), 40);
}

}  // namespace
}  // namespace cw
