/*
 * Checks how rewards reach the balances: at once, or through an animation whose progress only
 * changes a displayed amount and whose end makes the credit. The fixture captures each animation's
 * callbacks, so a test plays the animation by calling progress and end itself. Purchases take the
 * same path with more steps: they wait for the systems-up event, are granted, are saved once their
 * coins have landed, and are confirmed to the store only if the save worked. The shared log shows
 * the order of day grants and saves.
 */
#include "economy/RewardsHandler.h"

#include <gtest/gtest.h>

#include "EconomyFixture.h"

namespace cw {
namespace {

using test::RewardsFixture;

TEST(RewardsHandlerTest, AnAnimatedGrantCountsUpAndCreditsOnceWhenItEnds) {
  RewardsFixture f;
  test::AnalyticsCapture analytics;
  int completed = 0;
  f.handler.Reward({"coins", 50}, "game_won", {10.0f, 20.0f}, [&] { ++completed; });
  ASSERT_EQ(f.animations.size(), 1u);
  EXPECT_EQ(f.animations[0].start, (PointF{10.0f, 20.0f}));
  EXPECT_EQ(f.rewardAmount.Value(), 50);
  EXPECT_EQ(f.processes.Count("reward_game_won"), 1);

  f.animations[0].progress(0.5f);
  // The temporary variable shows the balance plus the part already counted: 100 + 50 x 0.5 = 125.
  EXPECT_EQ(f.coinsTemp.Value(), 125);
  f.animations[0].progress(1.0f);
  EXPECT_EQ(f.coinsTemp.Value(), 150);
  EXPECT_EQ(f.coins.Value(), 100) << "nothing is credited before the end";
  EXPECT_TRUE(analytics.Named("resource_source").empty());

  // The end does the real work together: it credits the coins, returns the temporary value to 0,
  // calls the completion callback and removes the process entry that marked the grant as running.
  f.animations[0].end();
  EXPECT_EQ(f.coins.Value(), 150);
  EXPECT_EQ(f.coinsTemp.Value(), 0);
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(f.processes.Contains("reward_game_won"));
  auto sources = analytics.Named("resource_source");
  ASSERT_EQ(sources.size(), 1u);
  EXPECT_EQ(sources[0].Text("balance"), "150");
  EXPECT_EQ(sources[0].Text("amount"), "50");
  EXPECT_EQ(sources[0].Text("pre_sink_balance"), "100");
  EXPECT_EQ(sources[0].Text("source"), "game_won");

  // A late progress or a second end changes nothing.
  f.animations[0].progress(0.5f);
  f.animations[0].end();
  EXPECT_EQ(f.coins.Value(), 150);
  EXPECT_EQ(f.coinsTemp.Value(), 0);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(analytics.Named("resource_source").size(), 1u);
}

TEST(RewardsHandlerTest, ProgressRoundsHalvesToEvenAndClamps) {
  struct Case {
    int amount;
    float t;
    int shown;
  };
  // Halves go to the even neighbour: 2.5 shows 2, 1.5 shows 2 and 3.5 shows 4, while 2.6 simply
  // rounds to 3. Progress outside 0 to 1 is clamped, so -1 shows 0 and 3 shows the full 10.
  for (const Case& c : {Case{5, 0.5f, 2}, Case{3, 0.5f, 2}, Case{7, 0.5f, 4}, Case{10, 0.26f, 3}, Case{10, -1.0f, 0},
                        Case{10, 3.0f, 10}}) {
    // Without a temporary variable the display value goes into the balance until the end.
    RewardsFixture f(false);
    f.handler.Reward({"coins", c.amount}, "daily_rewards", {});
    f.animations.at(0).progress(c.t);
    EXPECT_EQ(f.coins.Value(), 100 + c.shown) << c.amount << " x " << c.t;
    f.animations[0].end();
    // The end must not add the amount to what progress already put in the balance. With 5 coins at
    // half way, 102 becomes 105, not 107.
    EXPECT_EQ(f.coins.Value(), 100 + c.amount);
  }
}

TEST(RewardsHandlerTest, UnanimatedAndUnknownRewardsCompleteAtOnceAndLeaveNoProcess) {
  RewardsFixture f;
  int completed = 0;
  f.handler.Reward({"see_wrong", 2}, "pack_completed", {}, [&] { ++completed; });
  EXPECT_EQ(f.units.Value(), 2);
  EXPECT_EQ(completed, 1);
  EXPECT_TRUE(f.processes.IsEmpty());

  test::LogCapture log;
  // An unknown id credits nothing, yet its callback still runs, so a caller waiting for completion
  // is not left hanging.
  f.handler.Reward({"golden_ticket", 9}, "pack_completed", {}, [&] { ++completed; });
  EXPECT_EQ(completed, 2);
  EXPECT_TRUE(f.processes.IsEmpty());
  EXPECT_TRUE(log.Has(LogSeverity::Error, "golden_ticket"));
  EXPECT_EQ(f.coins.Value(), 100);
  EXPECT_EQ(f.units.Value(), 2);
}

TEST(RewardsHandlerTest, APurchaseIsGrantedSavedAndOnlyThenConfirmed) {
  RewardsFixture f;
  f.purchases.products = {Product{"no_ads_pack", "no_ads_pack", "4,99 EUR", {{"coins", 500}, {"see_wrong", 3}}, 9999}};
  // Reported before the systems are up, the purchase is held as pending. Granting now would work
  // on balances that have not been loaded.
  f.purchases.Report("r1", "no_ads_pack");
  EXPECT_EQ(f.coins.Value(), 100) << "the stored balances are not read yet";
  EXPECT_EQ(f.handler.PendingPurchases(), 1u);
  EXPECT_TRUE(f.log.empty());

  test::AnalyticsCapture analytics;
  f.systemsUp.Invoke();
  ASSERT_EQ(f.animations.size(), 1u);
  EXPECT_EQ(f.animations[0].start, (PointF{270.0f, 480.0f})) << "no shop view: the screen centre";
  // The parts without an animation are applied immediately, but the save waits for the flying
  // coins so that one save holds the whole purchase.
  EXPECT_EQ(f.units.Value(), 3);
  EXPECT_TRUE(f.noAdsBought.Value());
  EXPECT_TRUE(f.log.empty()) << "the coins have not landed: nothing saved";
  EXPECT_TRUE(f.purchases.confirmed.empty());

  // Reported again while its coins fly (a second start of the store's report): not granted twice.
  f.purchases.Report("r1", "no_ads_pack");
  EXPECT_EQ(f.animations.size(), 1u);

  f.animations[0].end();
  EXPECT_EQ(f.coins.Value(), 600);
  EXPECT_EQ(f.log, (std::vector<std::string>{"save"}));
  EXPECT_EQ(f.purchases.confirmed, (std::vector<std::string>{"r1"}));
  EXPECT_EQ(f.handler.PendingPurchases(), 0u);
  for (const auto& e : analytics.Named("resource_source")) EXPECT_EQ(e.Text("source"), "shop_purchase");
  // One event for the coins and one for the see_wrong units; the no-ads part is not reported as a
  // resource.
  EXPECT_EQ(analytics.Named("resource_source").size(), 2u);
}

TEST(RewardsHandlerTest, AGrantThatWasNotStoredIsNotConfirmed) {
  RewardsFixture f;
  f.systemsUp.Invoke();
  f.purchases.products = {Product{"coins_s", "coins_s", "1 EUR", {{"see_wrong", 1}}, 0},
                          Product{"week", "week", "2 EUR", {{"coins", 50}}, 7}};
  f.saveWorks = false;
  test::LogCapture log;
  f.purchases.Report("r1", "coins_s");
  EXPECT_EQ(f.log, (std::vector<std::string>{"save"}));
  EXPECT_TRUE(f.purchases.confirmed.empty());
  EXPECT_TRUE(log.Has(LogSeverity::Error, "not confirmed"));
  // The receipt is still unconfirmed, so the store may report it again. The handler remembers that
  // it was granted, and the units stay at 1.
  f.purchases.Report("r1", "coins_s");
  EXPECT_EQ(f.units.Value(), 1) << "not granted again in the same run";

  // A temporary no-ads pack raises the days before the save; the shop's pack view places the coins.
  f.saveWorks = true;
  f.log.clear();
  f.handler.SetShopPackPositions([](const std::string& code) -> std::optional<PointF> {
    if (code == "week") return PointF{100.0f, 700.0f};
    return std::nullopt;
  });
  f.purchases.Report("r2", "week");
  EXPECT_EQ(f.animations.at(0).start, (PointF{100.0f, 700.0f}));
  EXPECT_EQ(f.log, (std::vector<std::string>{"days 7"}));
  // Seven days go out through the days event and leave the permanent flag alone, unlike the 9999
  // of the earlier pack.
  EXPECT_FALSE(f.noAdsBought.Value());
  f.animations[0].end();
  EXPECT_EQ(f.log, (std::vector<std::string>{"days 7", "save"}));
  EXPECT_EQ(f.purchases.confirmed, (std::vector<std::string>{"r2"}));

  // An unknown product grants nothing and stays unconfirmed for a later build.
  f.purchases.Report("r3", "gone");
  EXPECT_TRUE(log.Has(LogSeverity::Error, "gone"));
  // The one confirmation is still that of r2.
  EXPECT_EQ(f.purchases.confirmed.size(), 1u);
  EXPECT_TRUE(f.processes.IsEmpty());
}

// The flag is true only while the game state itself is current: a popup over the game clears it
// just as the home state does.
TEST(RewardsHandlerTest, TheMidScreenFlagFollowsTheUiState) {
  RewardsFixture f;
  UIStatePopup popup{"Popup", f.ui};
  f.game.Activate();
  EXPECT_TRUE(f.midScreen.Value());
  popup.Activate();
  EXPECT_FALSE(f.midScreen.Value());
  f.home.Activate();
  EXPECT_FALSE(f.midScreen.Value());
  f.game.Activate();
  EXPECT_TRUE(f.midScreen.Value());
}

}  // namespace
}  // namespace cw
