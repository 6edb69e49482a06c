/*
 * Drives NoAdsHandler with a real timer and stored variables on a simulated clock, while a fake
 * ads service records whether ads are suppressed. Control enters through the start-up events, a
 * days-awarded event or a direct grant, and the results are read back from the timer, the flags
 * and a count of state changes. A stored period has to be loaded before the systems-up event,
 * because start-up acts on what the timer then holds. The last test reads the same handler through
 * a condition object.
 */
#include "economy/NoAdsHandler.h"

#include <gtest/gtest.h>

#include "EconomyFakes.h"
#include "economy/Conditions_NoAds.h"
#include "framework/variables/AttributionDataVariable.h"
#include "support/ClockFixture.h"

namespace cw {
namespace {

// Member order matters: the clock fixture comes first because the timer and variables are built on
// its scheduler, and the handler follows everything it is linked to, so it is also destroyed
// before them.
struct NoAdsFixture {
  NoAdsFixture()
      : f(test::LocalMicros(2026, 12, 24, 9, 0, 0)),
        timer(f.scheduler, f.timeService, NoAdsTimer::Config{.key = "no_ads_timer"}),
        bought(f.scheduler, BoolVariable::Config{.key = "no_ads_bought"}),
        hadActive(f.scheduler, BoolVariable::Config{.key = "had_no_ads_active"}),
        handler(NoAdsHandler::Links{timer, ads, bought, hadActive, daysAwarded, stateChanged, systemsUp}) {
    stateChanged.Subscribe(this, [this] { ++stateChanges; });
  }
  void StartUp() {
    systemsUp.Invoke();
    ads.onInitialized.Invoke();
  }

  test::ClockFixture f;
  test::FakeAdsService ads;
  NoAdsTimer timer;
  BoolVariable bought;
  BoolVariable hadActive;
  IntEvent daysAwarded;
  SimpleEvent stateChanged;
  SimpleEvent systemsUp;
  NoAdsHandler handler;
  int stateChanges = 0;
};

TEST(NoAdsHandlerTest, TheTimerStartsOnceTheAdsServiceAndTheStoredValuesAreUp) {
  NoAdsFixture n;
  // A period bought earlier, read from the store after the ads service came up.
  n.ads.onInitialized.Invoke();
  EXPECT_FALSE(n.handler.Initialized());
  ASSERT_TRUE(n.timer.Serialized_Load("{\"noAdsEndDateTime\":" + std::to_string(n.f.UtcSeconds() + 3600) + "}"));
  n.systemsUp.Invoke();
  EXPECT_TRUE(n.handler.Initialized());
  EXPECT_TRUE(n.handler.HasTemporarilyNoAdsActive());
  EXPECT_TRUE(n.hadActive.Value());
  EXPECT_TRUE(n.ads.suppressed);

  // It runs out: banners may come back, and listeners hear of it.
  n.f.Run(3601.0, 1.0);
  // The run ends one second past the 3600 s period. The count of one covers the whole test, so
  // resuming a stored period at start-up is not announced as a change.
  EXPECT_FALSE(n.handler.HasTemporarilyNoAdsActive());
  EXPECT_FALSE(n.ads.suppressed);
  EXPECT_EQ(n.stateChanges, 1);
}

TEST(NoAdsHandlerTest, GrantsStartExtendOrMakeThePeriodPermanent) {
  NoAdsFixture n;
  n.StartUp();
  EXPECT_FALSE(n.ads.suppressed);
  const std::int64_t now = n.f.UtcSeconds();

  n.daysAwarded.Invoke(3);
  EXPECT_EQ(n.timer.EndTimestamp(), now + 3 * 86400);
  EXPECT_TRUE(n.hadActive.Value());
  EXPECT_TRUE(n.ads.suppressed);
  EXPECT_EQ(n.stateChanges, 1);

  n.handler.AddDaysWithNoAds(7);  // 3 days remain: the end moves 7 days later
  EXPECT_EQ(n.timer.EndTimestamp(), now + 10 * 86400);
  EXPECT_EQ(n.stateChanges, 2);

  // 9999 takes the permanent branch, as 10000 does in the next test: the bought flag is set and no
  // days are added to the end.
  n.handler.AddDaysWithNoAds(9999);
  EXPECT_TRUE(n.bought.Value());
  EXPECT_EQ(n.timer.EndTimestamp(), now + 10 * 86400) << "the timer is left alone";
  EXPECT_EQ(n.stateChanges, 3);

  // Bought for ever outlives the temporary period.
  n.f.Run(11.0 * 86400, 600.0);
  EXPECT_FALSE(n.handler.HasTemporarilyNoAdsActive());
  EXPECT_TRUE(n.handler.IsNoAdsActive());
  EXPECT_TRUE(n.ads.suppressed);
}

TEST(NoAdsHandlerTest, APermanentGrantBeforeAnyPeriodSuppressesAdsAndSetsNoTimer) {
  NoAdsFixture n;
  n.StartUp();
  n.handler.AddDaysWithNoAds(10000);
  EXPECT_TRUE(n.bought.Value());
  // The had-active flag records a temporary period, so a purely permanent grant leaves it false.
  EXPECT_FALSE(n.hadActive.Value());
  EXPECT_TRUE(n.timer.IsExpired());
  EXPECT_TRUE(n.ads.suppressed);
  // The flag set elsewhere (a restored purchase) is heard on the next frame.
  NoAdsFixture m;
  m.StartUp();
  m.bought.SetValue(true);
  m.f.Run(0.05);
  EXPECT_TRUE(m.ads.suppressed);
  EXPECT_EQ(m.stateChanges, 1);
}

TEST(NoAdsHandlerTest, AGrantBeforeTheAdsServiceIsUpExtendsTheStoredPeriod) {
  NoAdsFixture n;
  const std::int64_t end = n.f.UtcSeconds() + 2 * 86400;
  ASSERT_TRUE(n.timer.Serialized_Load("{\"noAdsEndDateTime\":" + std::to_string(end) + "}"));
  n.systemsUp.Invoke();
  // The ads service has not reported in yet, but the grant must build on the loaded end: 2 + 7 = 9
  // days from now, not 7.
  n.handler.AddDaysWithNoAds(7);
  EXPECT_EQ(n.timer.EndTimestamp(), end + 7 * 86400);
  EXPECT_TRUE(n.handler.HasTemporarilyNoAdsActive());
}

TEST(NoAdsConditionsTest, TemporarilyNoAdsAndOrganicUser) {
  EXPECT_FALSE(Condition_TemporarilyNoAdsActive(nullptr).IsValid());
  NoAdsFixture n;
  n.StartUp();
  Condition_TemporarilyNoAdsActive active(&n.handler);
  EXPECT_FALSE(active.IsValid());
  n.handler.AddDaysWithNoAds(1);
  EXPECT_TRUE(active.IsValid());
  n.handler.AddDaysWithNoAds(9999);
  // The condition follows the timer and ignores the bought flag, so the permanent grant does not
  // switch it off.
  EXPECT_TRUE(active.IsValid()) << "the temporary period still runs";

  EXPECT_TRUE(Condition_IsOrganicUser(nullptr).IsValid());
  FrameScheduler scheduler;
  AttributionDataVariable attribution(scheduler, AttributionDataVariable::Config{.key = "attribution_data"});
  Condition_IsOrganicUser organic(&attribution);
  // The whole name is compared without regard to case, and an empty one counts as organic.
  // "organic search" fails because a matching prefix is not enough.
  for (const auto& [network, expected] : {std::pair{"", true}, std::pair{"Organic", true}, std::pair{"ORGANIC", true},
                                          std::pair{"Facebook Ads", false}, std::pair{"organic search", false}}) {
    attribution.SetValue(AttributionData{network, "", "", "", ""});
    EXPECT_EQ(organic.IsValid(), expected) << network;
  }
}

}  // namespace
}  // namespace cw
