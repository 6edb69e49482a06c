// The economy's views on small node trees, driven frame by frame as the game loop does.

#include <gtest/gtest.h>

#include "EconomyFixture.h"
#include "economy/AdsDisplayHandler.h"
#include "economy/IShopPackView.h"
#include "economy/UIBehaviour_GenericPopup.h"
#include "economy/UIButton_FreeCoins.h"
#include "economy/UIText_NoAdsDuration.h"
#include "economy/UIText_ShopTitle.h"
#include "economy/UIText_VariableDisplay_ResourceTemporary.h"
#include "economy/UI_CoinsFlight.h"
#include "economy/UI_RewardBoxAnimation.h"
#include "engine/core/Tween.h"
#include "framework/localization/LocalizationExtensions.h"
#include "support/ClockFixture.h"

namespace cw {
namespace {

// The node tree is the last member, so the views under it are destroyed before the tweens, the
// localization and the base fixture's handler and resources that they refer to.
struct ViewsFixture : test::RewardsFixture {
  ViewsFixture() {
    root.SetPivot({0.0f, 0.0f});
    root.SetSize({540.0f, 960.0f});
  }
  // Frames of 0.05 s, the scheduler before the tweens as in the game loop.
  void Run(double seconds) {
    // Adding one half rounds to the nearest frame, so a quotient that falls just below a whole
    // number does not lose one: 0.4 s gives 8 frames and 0.05 s gives 1.
    for (int i = 0; i < static_cast<int>(seconds / 0.05 + 0.5); ++i) {
      scheduler.Step(0.05);
      tweens.Step(0.05);
    }
  }

  TweenManager tweens;
  LocalizationSystem localization;
  Node root{"Root"};
};

TEST(UI_RewardBoxAnimationTest, ABoxOfTwoWaitsForTheClaimAndCompletesHalfASecondAfterEachGrant) {
  ViewsFixture f;
  auto& box = UI_RewardBoxAnimation::Create(
      f.root, {f.scheduler, f.tweens, f.rewardBoxEvent, f.handler, f.processes, &f.localization});
  Node* claim = f.root.FindDescendant("RewardClaim");
  ASSERT_NE(claim, nullptr);
  int completed = 0;
  // Two kinds of reward in one box: the units have no animation and land at once, while the coins
  // need a flight that the test ends by hand.
  f.rewardBoxEvent.Invoke(RewardBoxAnimationData{{100.0f, 800.0f}, "", {{"see_wrong", 1}, {"coins", 30}},
                                                 "daily_rewards", [&] { ++completed; }, true, true});
  EXPECT_TRUE(f.processes.Contains("reward_box_animation"));
  // Of the reward icons checked, those in this box are switched on, and the one for a reward it
  // does not hold stays off.
  EXPECT_TRUE(f.root.FindDescendant("Reward_coins")->ActiveSelf());
  EXPECT_TRUE(f.root.FindDescendant("Reward_see_wrong")->ActiveSelf());
  EXPECT_FALSE(f.root.FindDescendant("Reward_show_word")->ActiveSelf());

  // Long enough for the box to open fully; it then stays there until the claim is clicked.
  f.Run(3.0);
  EXPECT_TRUE(box.IsWaitingForClaim());
  EXPECT_EQ(f.units.Value(), 0) << "nothing is granted before the claim";
  EXPECT_EQ(f.root.FindDescendant("RewardBox")->SortingOrder(), 1001) << "above the input blocker";
  EXPECT_EQ(claim->LocalScale().x, 1.0f);

  ASSERT_TRUE(claim->GetComponent<Button>()->Click());
  // The grants come with the next frame, not inside the click.
  f.Run(0.05);
  EXPECT_EQ(f.units.Value(), 1) << "the unanimated reward lands at once";
  ASSERT_EQ(f.animations.size(), 1u);
  // The raised order is kept only while the box waits for its claim.
  EXPECT_EQ(f.root.FindDescendant("RewardBox")->SortingOrder(), 999);
  // 0.45 s after the click the first completion is still due; the next 0.2 s take it past the half
  // second.
  f.Run(0.4);
  EXPECT_EQ(completed, 0);
  f.Run(0.2);
  EXPECT_EQ(completed, 1);
  // The box's own process is over although the coins are still in flight; the coins' reward is
  // finished by its own landing.
  EXPECT_FALSE(f.processes.Contains("reward_box_animation"));

  // Landing credits 100 + 30. The half second for this reward counts from here, not from the
  // claim, so 0.4 s is too early and 0.6 s is enough.
  f.animations[0].end();
  EXPECT_EQ(f.coins.Value(), 130);
  f.Run(0.4);
  EXPECT_EQ(completed, 1);
  f.Run(0.2);
  EXPECT_EQ(completed, 2) << "once per reward";
  f.Run(0.5);
  EXPECT_FALSE(f.root.FindDescendant("Background")->ActiveSelf()) << "folded away, it catches no taps";
  EXPECT_TRUE(f.processes.IsEmpty());
}

// The box's top bar covers the screen's own balance: it shows the balance itself, so the coins
// of the box land on a counter that counts them (the bar was bare).
TEST(UI_RewardBoxAnimationTest, TheTopBarShowsTheBalanceTheCoinsLandOn) {
  ViewsFixture f;
  // The extra last link is the resource whose balance the top bar shows; the other box tests leave
  // it out.
  UI_RewardBoxAnimation::Create(f.root, {f.scheduler, f.tweens, f.rewardBoxEvent, f.handler, f.processes,
                                         &f.localization, &f.coins});
  f.rewardBoxEvent.Invoke(RewardBoxAnimationData{{100.0f, 800.0f}, "", {{"coins", 30}}, "daily_rewards", [] {}, true,
                                                 true});
  f.Run(3.0);
  Node* balance = f.root.FindDescendant("RewardBoxCoins");
  ASSERT_NE(balance, nullptr);
  EXPECT_TRUE(balance->ActiveInHierarchy());
  EXPECT_EQ(balance->GetComponent<Text>()->GetText(), "100");
  ASSERT_TRUE(f.root.FindDescendant("RewardClaim")->GetComponent<Button>()->Click());
  f.Run(0.05);
  ASSERT_EQ(f.animations.size(), 1u);
  // The balance changes at once, but its text is redrawn on a frame, hence the short run before
  // reading it.
  f.animations[0].end();
  f.Run(0.05);
  EXPECT_EQ(balance->GetComponent<Text>()->GetText(), "130");
}

TEST(UI_RewardBoxAnimationTest, AnEmptyBoxCompletesAtOnceAndABoxWithoutClaimGrantsByItself) {
  ViewsFixture f;
  auto& box = UI_RewardBoxAnimation::Create(f.root, {f.scheduler, f.tweens, f.rewardBoxEvent, f.handler, f.processes});
  int completed = 0;
  // With no rewards the callback runs inside the call, and no process is left behind that could
  // block the game.
  box.PlayAnimation(RewardBoxAnimationData{{}, "", {}, "challenge_rewards", [&] { ++completed; }, true, true});
  EXPECT_EQ(completed, 1);
  EXPECT_TRUE(f.processes.IsEmpty());
  EXPECT_FALSE(box.IsPlaying());

  // With both flags off nobody has to click: the box flies in, waits and grants by itself.
  box.PlayAnimation(RewardBoxAnimationData{{}, "", {{"see_wrong", 2}}, "challenge_rewards", [&] { ++completed; }, false,
                                           false});
  // A second box raised meanwhile waits for the first.
  box.PlayAnimation(RewardBoxAnimationData{{}, "", {{"see_wrong", 3}}, "challenge_rewards", [&] { ++completed; }, false,
                                           false});
  // The grant is due at 0.5 + 0.75 = 1.25 s, so it is missing at 1.0 s and there at 1.4 s. Its
  // completion follows half a second later, at about 1.75 s, before the check at 2.0 s.
  f.Run(1.0);
  EXPECT_EQ(f.units.Value(), 0);
  f.Run(0.4);
  EXPECT_EQ(f.units.Value(), 2) << "0.5 s flight and 0.75 s wait";
  f.Run(0.6);
  // The counter is shared by all three boxes: one from the empty box and one from this one.
  EXPECT_EQ(completed, 2);
  f.Run(3.0);
  // The waiting box has now played as well: 2 + 3 units. Boxes raised together are queued, not
  // merged or dropped.
  EXPECT_EQ(f.units.Value(), 5);
  EXPECT_EQ(completed, 3);
  EXPECT_TRUE(f.processes.IsEmpty());
}

TEST(UI_CoinsFlightTest, CoinsCountUpToTheCounterAndAFlightCutShortStillCredits) {
  ViewsFixture f;
  // Drops the fixture's recording listener, so the flight component alone answers the event and
  // really plays it.
  f.coinsAnimation.Clear();
  Node& counter = f.root.CreateChild("Counter");
  Node& layer = f.root.CreateChild("Flights");
  // The flying coins are children of the layer and head for the counter, so an empty layer means
  // that every coin node was removed.
  auto& flight = layer.AddComponent<UI_CoinsFlight>(UI_CoinsFlight::Links{f.tweens, f.coinsAnimation, counter});
  f.handler.Reward({"coins", 40}, "game_won", {270.0f, 600.0f});
  EXPECT_EQ(flight.FlightsInFlight(), 1u);
  // Halfway, the temporary counter runs between the old balance and the new one, while the real
  // balance has not moved.
  f.Run(0.4);
  EXPECT_GT(f.coinsTemp.Value(), 100);
  EXPECT_LT(f.coinsTemp.Value(), 140);
  EXPECT_EQ(f.coins.Value(), 100);
  // By 0.9 s all coins have landed: the full 40 is credited in the balance, and the temporary
  // counter goes back to 0 so that it no longer covers the balance.
  f.Run(0.5);
  EXPECT_EQ(f.coins.Value(), 140);
  EXPECT_EQ(f.coinsTemp.Value(), 0);
  EXPECT_EQ(flight.FlightsInFlight(), 0u);
  EXPECT_EQ(layer.ChildCount(), 0u);
  EXPECT_TRUE(f.processes.IsEmpty());

  f.handler.Reward({"coins", 10}, "game_won", {});
  // Switching the layer off ends the flight without running a frame. The 10 coins must be credited
  // all the same and the process closed, or the player would lose a reward and the process would
  // stay open.
  layer.SetActive(false);
  EXPECT_EQ(f.coins.Value(), 150);
  EXPECT_TRUE(f.processes.IsEmpty());
}

TEST(UIText_VariableDisplay_ResourceTemporaryTest, ShowsTheLargerOfBalanceAndCountedUpValue) {
  ViewsFixture f;
  auto& text = f.root.AddComponent<Text>();
  auto& view = f.root.AddComponent<UIText_VariableDisplay_ResourceTemporary>(f.coins, f.coinsTemp, text);
  // Activation draws at once; later changes wait for a frame.
  view.Activated();
  EXPECT_EQ(text.GetText(), "100");
  f.coinsTemp.SetValue(130);
  f.Run(0.05);
  EXPECT_EQ(text.GetText(), "130");
  // Both values change before the frame, so the view goes from 130 straight to max(150, 0) = 150.
  f.coinsTemp.SetValue(0);
  f.coins.SetValue(150);
  f.Run(0.05);
  EXPECT_EQ(text.GetText(), "150");
  view.Deactivated();
  f.coins.SetValue(10);
  f.Run(0.05);
  EXPECT_EQ(text.GetText(), "150") << "not redrawn while inactive";
}

// Both a node component and a pack view, so a label placed below it in the tree can find the
// product it belongs to. It owns its copy of the product, and the pointer it hands out lives as
// long as the component.
class FakePackView : public Component, public IShopPackView {
 public:
  explicit FakePackView(Product product) : _product(std::move(product)) {}
  [[nodiscard]] const Product* ShownProduct() const override { return &_product; }

 private:
  Product _product;
};

TEST(UIText_NoAdsDurationTest, PackLabelsUseTheLargestWholeUnit) {
  struct Case {
    int days;
    int count;
    const char* key;
  };
  // A unit is used only when it divides the days exactly, the largest first: 14 gives 2 weeks, 30
  // gives 1 month rather than 4 weeks and some days, and 10 stays 10 days.
  for (const Case& c : {Case{14, 2, "weeks"}, Case{7, 1, "week"}, Case{30, 1, "month"}, Case{60, 2, "months"},
                        Case{365, 1, "year"}, Case{10, 10, "days"}, Case{28, 4, "weeks"}, Case{1, 1, "day"},
                        Case{730, 2, "years"}, Case{90, 3, "months"}, Case{21, 3, "weeks"}}) {
    const auto [count, key] = UIText_NoAdsDuration::DurationUnits(c.days);
    EXPECT_EQ(count, c.count) << c.days;
    EXPECT_EQ(key, c.key) << c.days;
  }

  LocalizationSystem localization;
  Node pack("Pack");
  pack.AddComponent<FakePackView>(Product{"no_ads_14", "no_ads_14", "", {}, 14});
  // Two levels below the view, so the label has to look further up than its direct parent.
  Node& label = pack.CreateChild("Frame").CreateChild("NoAdsLabel");
  auto& text = label.AddComponent<Text>();
  label.AddComponent<UIText_NoAdsDuration>(localization, text).Activated();
  EXPECT_EQ(text.GetText(), "2 weeks");
  // 9999 days stands for no end and is not split into units. A product with 0 days, or no product
  // at all, gives an empty label.
  Product forever{"no_ads", "no_ads", "", {}, 9999};
  EXPECT_EQ(UIText_NoAdsDuration::Label(localization, &forever), "Forever");
  Product coinsOnly{"coins", "coins", "", {{"coins", 500}}, 0};
  EXPECT_EQ(UIText_NoAdsDuration::Label(localization, &coinsOnly), "");
  EXPECT_EQ(UIText_NoAdsDuration::Label(localization, nullptr), "");
}

TEST(UIText_ShopTitleTest, ShowsTheTimeLeftWhileATemporaryPeriodRuns) {
  test::ClockFixture clock(test::LocalMicros(2026, 12, 24, 9, 0, 0));
  NoAdsTimer timer(clock.scheduler, clock.timeService, NoAdsTimer::Config{.key = "no_ads_timer"});
  BoolVariable bought(clock.scheduler, BoolVariable::Config{.key = "no_ads_bought"});
  LocalizationSystem localization;
  Node node("ShopTitle");
  auto& text = node.AddComponent<Text>();
  auto& title = node.AddComponent<UIText_ShopTitle>(text, bought, timer, localization);
  title.Activated();
  EXPECT_EQ(text.GetText(), "Out of coins?");

  // Two days less the 3 s that pass leave 1 day, 23:59:57, the numbers given to the expected text.
  timer.StartTimer(2);
  clock.Run(3.0);
  const std::string left = LocalizationExtensions::GetLocalizedTime(localization, 3, 1, 23, 59, 57);
  EXPECT_EQ(text.GetText(), "ADS DISABLED FOR " + left) << "redrawn on the timer's ticks";

  // A permanent purchase wins over a running timer. Title is asked directly, so no redraw is
  // needed to see it.
  bought.SetValue(true);
  EXPECT_EQ(title.Title(), "Out of coins?");
  bought.SetValue(false);
  // The jump passes the end of the period in one go; the second that follows lets the timer tick
  // and notice it.
  clock.Jump(2.0 * 86400);
  clock.Run(1.0);
  EXPECT_EQ(text.GetText(), "Out of coins?") << "redrawn when it expires";
  title.Deactivated();
}

TEST(UIButton_FreeCoinsTest, ALabelAndARewardedAdThatGrantsTheConfiguredCoins) {
  ViewsFixture f;
  test::FakeAdsService ads;
  test::FakeConnectivity internet;
  SimpleEvent noAdsChanged, hidePopup;
  PopupEvent showPopup;
  StringArrayVariable hideBanners(f.scheduler, StringArrayVariable::Config{.key = "hide"});
  IntVariable freeCoins(f.scheduler, IntVariable::Config{.key = "free_coins_reward", .defaultValue = 25});
  // Not attached to any UI: rewarded requests work without it, and the banner is not under test
  // here.
  AdsDisplayHandler adsHandler({ads, internet, f.systemsUp, showPopup, hidePopup, noAdsChanged, hideBanners});

  Node& node = f.root.CreateChild("FreeCoins");
  // The view works through the Button on its own node, the one the clicks below go to.
  node.AddComponent<Button>();
  auto& text = node.AddComponent<Text>();
  auto& button = node.AddComponent<UIButton_FreeCoins>(
      UIButton_FreeCoins::Links{text, adsHandler, f.handler, freeCoins, f.localization, true});
  button.Activated();
  EXPECT_EQ(text.GetText(), "Free  25<sprite name=\"coins\">");
  // The last flag picks the layout of the label. This one sits on no node, because only its Label
  // is read.
  UIButton_FreeCoins twoLines({text, adsHandler, f.handler, freeCoins, f.localization, false});
  EXPECT_EQ(twoLines.Label(), "+25<sprite name=\"coins\">");

  // Set up before the clicks, so it is in place when the reward is reported.
  test::AnalyticsCapture analytics;
  node.GetComponent<Button>()->Click();
  EXPECT_EQ(ads.rewarded, (std::vector<std::string>{"free_coins"}));
  // Closing the ad early grants nothing, and the button can be used again straight away.
  ads.FinishRewarded(RewardedOutcome::Closed);
  EXPECT_TRUE(f.animations.empty());
  node.GetComponent<Button>()->Click();
  ads.FinishRewarded(RewardedOutcome::Rewarded);
  ASSERT_EQ(f.animations.size(), 1u);
  // The process is named "reward_" followed by the reward's source, the same source that the
  // analytics event carries below.
  EXPECT_TRUE(f.processes.Contains("reward_free_coins_ad"));
  f.animations[0].end();
  EXPECT_EQ(f.coins.Value(), 125);
  // One event for two clicks, since only the second ad was watched to its end.
  ASSERT_EQ(analytics.Named("resource_source").size(), 1u);
  EXPECT_EQ(analytics.Named("resource_source")[0].Text("source"), "free_coins_ad");
}

TEST(UIBehaviour_GenericPopupTest, OpensWithItsKeysAndItsButtonsCloseIt) {
  ViewsFixture f;
  // This state and the two events live in the test body and so are destroyed before the fixture's
  // tree; the popup's node must go before them.
  UIStatePopup state{"GenericPopup", f.ui};
  PopupEvent show;
  SimpleEvent hide;
  Node& node = f.root.CreateChild("GenericPopup");
  auto& popup = node.AddComponent<UIBehaviour_GenericPopup>(f.ui, f.scheduler, f.localization, state);
  popup.Listen(show, hide);
  // A current screen is set first, so the UI has a state to return to when the popup closes.
  f.home.Activate();

  std::vector<GenericPopupButton> buttons;
  buttons.push_back({std::nullopt, "ok", [&] { hide.Invoke(); }});
  // Title, message and button text are passed as keys; the popup translates them, so the nodes
  // show "No internet" and "OK".
  show.Invoke("no_internet_title", "no_internet_description", std::move(buttons));
  EXPECT_EQ(f.ui.CurrentState(), &state);
  EXPECT_TRUE(popup.IsOpen());
  EXPECT_EQ(node.FindDescendant("GenericPopupTitle")->GetComponent<Text>()->GetText(), "No internet");
  // Button nodes are named after their key, not their translated label.
  Node* ok = node.FindDescendant("GenericPopup_ok");
  ASSERT_NE(ok, nullptr);
  EXPECT_EQ(ok->FindChild("Label")->GetComponent<Text>()->GetText(), "OK");
  ASSERT_TRUE(ok->GetComponent<Button>()->Click());
  // The UI state changes within the click; the popup's own view is given two more frames before
  // IsOpen is read.
  EXPECT_NE(f.ui.CurrentState(), &state);
  f.Run(0.1);
  EXPECT_FALSE(popup.IsOpen());

  // A button without an action closes the popup; a hide while it is not shown does nothing.
  show.Invoke("no_ads", "ads_unavailable", {GenericPopupButton{std::nullopt, "ok", nullptr}});
  // Looked up again, because the button of the first opening may not be the one shown now.
  node.FindDescendant("GenericPopup_ok")->GetComponent<Button>()->Click();
  EXPECT_NE(f.ui.CurrentState(), &state);
  const UIStateBase* before = f.ui.CurrentState();
  hide.Invoke();
  EXPECT_EQ(f.ui.CurrentState(), before);
  f.root.DestroyChild(node);  // before the events and the state it listens to
}

}  // namespace
}  // namespace cw
