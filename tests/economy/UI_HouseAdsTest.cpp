/*
 * Runs the advertisement service, its view and the scheduler clock together, and checks them
 * through what the screen shows and which taps get through. The service chooses a creative and
 * hands it to the view, the clock drives the countdown, and closing the card sends the outcome
 * back to the callback. A card closes by its button, by Back or by destruction of the view, and
 * each way has to answer the service. The last test drives a second view directly, to check its
 * texts against the localization system.
 */
#include "economy/ads/UI_HouseAds.h"

#include <gtest/gtest.h>

#include <optional>

#include "EconomyViewsSupport.h"
#include "economy/ads/SchedulerAdsClock.h"
#include "framework/localization/LocalizationSystem.h"

namespace cw {
namespace {

// The house advertisements on the real frame scheduler, drawn by their view over a screen.
class UI_HouseAdsTest : public test::OverlayFixture {
 protected:
  // The service is declared last because it is given both the view and the clock. The view belongs
  // to the scene tree and is held here only by reference.
  UI_HouseAdsTest()
      : view(UI_HouseAds::Create(scene.Root())),
        clock(scheduler),
        ads({{"themed_packs", "Themed packs", "Crosswords on the things you love", "#7B4FD8", "star"},
             {"archive", "The archive", "Every daily crossword you missed", "", ""}},
            view, clock) {}

  std::optional<RewardedOutcome> outcome;
  UI_HouseAds& view;
  SchedulerAdsClock clock;
  HouseAdsService ads;
};

TEST_F(UI_HouseAdsTest, TheRewardedCardCountsDownBlocksTheScreenAndRewardsWhenClosedAfterTheEnd) {
  ads.ShowRewarded("free_coins", [this](RewardedOutcome o) { outcome = o; });
  ASSERT_TRUE(Shown("AdRewarded"));
  EXPECT_EQ(TextOf("AdRewarded/Panel/Title"), "Themed packs");
  EXPECT_EQ(TextOf("AdCountdown"), "Reward in 5");
  StepFor(2.1);
  // The remaining time is rounded up: 5 - 2.1 = 2.9 s shows as 3, and 3.9 s further down shows as
  // 4.
  EXPECT_EQ(TextOf("AdCountdown"), "Reward in 3");

  TapAt({270.0f, 60.0f});   // the backdrop
  TapAt({270.0f, 480.0f});  // the panel
  EXPECT_EQ(tapsBelow, 0) << "the screen below takes no taps while the card is up";

  StepFor(3.0);
  EXPECT_EQ(TextOf("AdCountdown"), "Reward earned");
  EXPECT_FALSE(outcome) << "it waits for the player to close it";
  Tap("AdClose");
  EXPECT_EQ(outcome, RewardedOutcome::Rewarded);
  EXPECT_FALSE(Shown("AdRewarded"));
  TapAt({270.0f, 480.0f});
  EXPECT_EQ(tapsBelow, 1);

  // Closed early: no reward.
  ads.ShowRewarded("see_wrong_booster", [this](RewardedOutcome o) { outcome = o; });
  StepFor(1.1);
  EXPECT_EQ(TextOf("AdCountdown"), "Reward in 4");
  Tap("AdClose");
  EXPECT_EQ(outcome, RewardedOutcome::Closed);
}

TEST_F(UI_HouseAdsTest, TheInterstitialIsAboveEveryPopupUntilClosedAndTheBannerHangsAtTheBottom) {
  Node& popup = scene.Root().CreateChild("Popup");
  popup.Stretch();
  popup.SetSortingOrder(100);
  // The image gives the popup something to hit, so the raycast below has a real competitor at
  // order 100.
  popup.AddComponent<Image>(Color::Black());

  bool closed = false;
  ASSERT_TRUE(ads.ShowInterstitial("level_end", [&] { closed = true; }));
  ASSERT_TRUE(Shown("AdInterstitial"));
  EXPECT_FALSE(Shown("AdCountdown"));
  Node* hit = scene.Raycast({270.0f, 480.0f});
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(hit->Name(), "Panel") << "the card is drawn and hit above the popup";
  // No time limit closes an interstitial; only the player does.
  StepFor(10.0);
  EXPECT_FALSE(closed);
  Tap("AdClose");
  EXPECT_TRUE(closed);
  EXPECT_FALSE(Shown("AdInterstitial"));
  // The full-screen popup has to go first, or it would swallow the tap that should pass beside the
  // banner.
  scene.Root().DestroyChild(popup);

  ads.ShowBanner();
  ASSERT_TRUE(Shown("AdBanner"));
  EXPECT_EQ(TextOf("AdBanner/Title"), "The archive");
  EXPECT_FALSE(Shown("AdBanner/Icon")) << "a creative without a sprite shows no icon";
  RectF banner = Find("AdBanner")->WorldRect();
  // y grows downwards, so the banner's top plus its height must meet the lower edge of the 540 x
  // 960 screen.
  EXPECT_FLOAT_EQ(banner.y + banner.h, 960.0f);
  EXPECT_FLOAT_EQ(banner.w, 540.0f);
  EXPECT_FLOAT_EQ(banner.h, UI_HouseAds::kBannerHeight);
  TapAt({270.0f, 400.0f});
  EXPECT_EQ(tapsBelow, 1) << "the banner leaves the rest of the screen alone";
  ads.SetAdsSuppressed(true);
  EXPECT_FALSE(Shown("AdBanner"));
}

TEST_F(UI_HouseAdsTest, BackAndTakingTheViewDownCloseTheCardSoTheServiceNeverWaitsForIt) {
  ads.ShowRewarded("free_coins", [this](RewardedOutcome o) { outcome = o; });
  EXPECT_TRUE(view.Back());
  EXPECT_EQ(outcome, RewardedOutcome::Closed);
  // With no card up, Back reports that it did nothing, which leaves the key press to others.
  EXPECT_FALSE(view.Back());

  outcome.reset();
  ads.ShowRewarded("free_coins", [this](RewardedOutcome o) { outcome = o; });
  StepFor(5.1);
  // This destroys the view, so the fixture's reference to it must not be used afterwards. Since
  // 5.1 s have passed the 5 s mark, the outcome is Rewarded rather than Closed.
  scene.Root().DestroyChild(*Find("HouseAds"));
  EXPECT_EQ(outcome, RewardedOutcome::Rewarded) << "watched to the end before the view went";
  EXPECT_FALSE(ads.CardShown());
}

// The creative's words come from the game's texts where the language has them, and a change of
// language redraws the banner and a card that are up; a creative the texts do not know keeps its own.
TEST_F(UI_HouseAdsTest, TheCardsFollowTheLanguageAlsoWhileTheyAreUp) {
  LocalizationSystem localization;
  Node& host = scene.Root().CreateChild("Localised");
  host.Stretch();
  UI_HouseAds& localised = UI_HouseAds::Create(host, localization);
  localised.ShowBanner({"archive", "The archive", "Every daily crossword you missed", "", ""});
  localised.ShowInterstitial({"themed_packs", "Themed packs", "Crosswords on the things you love", "", ""}, [] {});
  StepFor(0.1);
  auto text = [&](const char* path) { return TextOf(path); };
  EXPECT_EQ(text("AdBanner/Title"), "The archive");

  localization.SetCurrentLanguage(SystemLanguage::German);
  EXPECT_EQ(text("AdBanner/Title"), "Das Archiv");
  EXPECT_EQ(text("AdBanner/AdLabel"), "Werbung");
  EXPECT_EQ(text("AdInterstitial/Panel/Title"), "Themenpakete");
  // The texts do not know this code, so the title stays as given, while the countdown label around
  // it is still translated.
  localised.ShowRewarded({"new_creative", "Something new", "Only in English so far", "", ""}, 5, [] {});
  EXPECT_EQ(text("AdRewarded/Panel/Title"), "Something new");
  EXPECT_EQ(text("AdCountdown"), "Belohnung in 5");
  localised.Back();
  // The view goes while the local localization system it was created with is still alive.
  scene.Root().DestroyChild(host);
}

}  // namespace
}  // namespace cw
