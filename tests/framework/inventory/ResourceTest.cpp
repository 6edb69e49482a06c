// Balances: award, spend and convert, what each reports, and that no balance goes below zero.
#include "framework/inventory/Resource.h"

#include <gtest/gtest.h>

#include "platform/remote_config/RemoteConfigValues.h"
#include "support/TestSupport.h"

namespace cw {
namespace {

struct Events {
  Events() {
    previous = CustomAnalyticsShortcuts::SetReceiver([this](const std::string& name, const std::vector<Parameter>& p) {
      std::string line = name;
      for (const auto& parameter : p)
        line += " " + parameter.name + "=" +
                std::visit([](const auto& v) {
                  if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string>) return v;
                  else return std::to_string(v);
                }, parameter.value);
      lines.push_back(line);
    });
  }
  ~Events() { CustomAnalyticsShortcuts::SetReceiver(previous); }
  std::vector<std::string> lines;
  CustomAnalyticsShortcuts::Receiver previous;
};

struct Wallet {
  Wallet() {
    EXPECT_TRUE(remote.SetDefaults(R"({"coins_start": "100", "see_wrong_start": "2", "see_wrong_cost": "30"})", "test"));
    coinsStart.Load();
    unitsStart.Load();
    cost.Load();
    coins.Load();
    units.Load();
  }
  FrameScheduler scheduler;
  RemoteConfigValues remote;
  BoolEvent onFetch;
  RemoteConfigSource source{remote, onFetch};
  IntVariable_Configurable coinsStart{scheduler, {.key = "coins_start"}, source};
  IntVariable_Configurable unitsStart{scheduler, {.key = "see_wrong_start"}, source};
  IntVariable_Configurable cost{scheduler, {.key = "see_wrong_cost"}, source};
  Resource_HardCurrency coins{scheduler, {.key = "coins"}, "coins", coinsStart};
  Resource_SoftCurrency units{scheduler, {.key = "see_wrong_units"}, "see_wrong", unitsStart, cost, coins};
};

TEST(ResourceTest, AwardSpendAndConvertReportWhatChanged) {
  test::LogCapture logs;
  Wallet w;
  Events events;
  EXPECT_EQ(w.coins.Value(), 100) << "a new player starts with the configured balance";
  EXPECT_EQ(w.units.Value(), 2);

  w.coins.Award(50, "game_won");
  EXPECT_EQ(w.coins.Value(), 150);
  EXPECT_TRUE(w.coins.TrySpend(40, "booster_clicked"));
  EXPECT_FALSE(w.coins.TrySpend(111, "booster_clicked"));
  EXPECT_EQ(w.coins.Value(), 110);
  ASSERT_EQ(events.lines.size(), 2u) << "a refused spend reports nothing";
  EXPECT_EQ(events.lines[0], "resource_source currency=coins balance=150 amount=50 pre_sink_balance=100 source=game_won");
  EXPECT_EQ(events.lines[1], "resource_sink currency=coins balance=110 amount=40 pre_sink_balance=150 source=booster_clicked");

  // Converting: the coins pay the unit price times the amount, and only then come the units.
  EXPECT_TRUE(w.units.TryConvertFromHardCurrency(3, "booster_clicked_see_wrong"));
  EXPECT_EQ(w.coins.Value(), 20);
  EXPECT_EQ(w.units.Value(), 5);
  EXPECT_FALSE(w.units.CanConvertFromHardCurrency());
  events.lines.clear();
  EXPECT_FALSE(w.units.TryConvertFromHardCurrency(1, "booster_clicked_see_wrong"));
  EXPECT_TRUE(events.lines.empty());
  EXPECT_EQ(w.coins.Value(), 20);
  EXPECT_EQ(w.units.Value(), 5);

  // Negative amounts would drive a balance below zero or mint coins: refused, logged.
  w.coins.Award(-50, "junk");
  EXPECT_FALSE(w.coins.TrySpend(-50, "junk"));
  EXPECT_FALSE(w.units.TryConvertFromHardCurrency(-1, "junk"));
  EXPECT_EQ(w.coins.Value(), 20);
  EXPECT_TRUE(events.lines.empty());
  EXPECT_TRUE(logs.Contains("never negative"));
}

// The remote configuration fetched while a new player's game first loads still sets the starting
// balance; once the balance was read from the store or changed, it no longer follows.
TEST(ResourceTest, ANewBalanceFollowsItsConfiguredStartUntilItIsStoredOrChanged) {
  Wallet w;
  ASSERT_TRUE(w.remote.ApplyFetched(R"({"coins_start": "500", "see_wrong_start": "4"})"));
  w.onFetch.Invoke(true);
  w.scheduler.Step(0.0);
  EXPECT_EQ(w.coins.Value(), 500);
  EXPECT_EQ(w.units.Value(), 4);

  EXPECT_TRUE(w.coins.TrySpend(100, "test"));
  ASSERT_TRUE(w.units.Serialized_Load("2"));  // what the store held
  ASSERT_TRUE(w.remote.ApplyFetched(R"({"coins_start": "900", "see_wrong_start": "9"})"));
  w.onFetch.Invoke(true);
  w.scheduler.Step(0.0);
  EXPECT_EQ(w.coins.Value(), 400);
  EXPECT_EQ(w.units.Value(), 2);
}

}  // namespace
}  // namespace cw
