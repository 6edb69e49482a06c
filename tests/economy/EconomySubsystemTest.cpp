/*
 * Installs the whole economy subsystem on the real build configuration and checks that its parts
 * work together. Purchase and ads events go in through the fakes; resources, suppression, running
 * processes, saves and confirmed receipts are read back. The inventory is built first because the
 * economy is installed on top of it, and the screens are attached once the UI system is
 * initialized.
 */
#include "economy/EconomySubsystem.h"

#include <gtest/gtest.h>

#include "EconomyFakes.h"
#include "platform/files/DataRoot.h"
#include "platform/remote_config/RemoteConfigValues.h"
#include "support/ClockFixture.h"
#include "support/TestSupport.h"

namespace cw {
namespace {

// Takes any request and never calls its completion, so nothing in these tests can depend on an
// answer from the web.
class NoWeb final : public IWebClient {
 public:
  WebRequestHandle Send(WebRequest, Completion) override { return 0; }
  void Cancel(WebRequestHandle) override {}
};

// The subsystem installed on the build's own variable configuration.
struct InstalledEconomy {
  // Members are built in the order they are declared, so the registry finds its remote values and
  // fetch event ready, and the context refers to objects that already exist. The save callback
  // counts its calls and reports success.
  InstalledEconomy()
      : clock(test::LocalMicros(2026, 12, 24, 9, 0, 0)),
        config(BuildConfig::Load(DataRoot::Assets())),
        registry(clock.scheduler, config, RemoteConfigSource{remote, onFetch}),
        encryption(test::BuildKeys()),
        context{clock.scheduler, config, registry, events, clock.clock, clock.timeService, web, encryption, processes, {}, systems},
        inventory(context),
        economy(EconomySubsystem::Install(context, inventory,
                                          {ads, purchases, internet, nullptr, [this] {
                                             ++saves;
                                             return true;
                                           }})) {
    ui.Initialize();
    economy->AttachScreens({ui, processes, {&game}});
  }
  // The screens are let go while the UI system and its states still exist.
  ~InstalledEconomy() { economy->DetachScreens(); }

  test::ClockFixture clock;
  BuildConfig config;
  RemoteConfigValues remote;
  BoolEvent onFetch;
  VariableRegistry registry;
  GameEvents events;
  ProcessesVariable processes;
  NoWeb web;
  OrbynUtility_Encryption encryption;
  std::vector<_OrbynSystem*> systems;
  GameContext context;
  InventorySubsystem inventory;
  test::FakeAdsService ads;
  test::FakePurchaseService purchases;
  test::FakeConnectivity internet;
  UISystem ui{clock.scheduler};
  UIState main{"Main", ui};
  UIState game{"Game", ui};
  int saves = 0;
  // Declared last, so the subsystem is destroyed before the services, inventory and context it was
  // installed with.
  std::unique_ptr<EconomySubsystem> economy;
};

TEST(EconomySubsystemTest, ItsVariablesComeFromTheBuildConfiguration) {
  InstalledEconomy e;
  EXPECT_EQ(e.economy->vars.freeCoinsRewardConfig.Value(), 25);
  EXPECT_TRUE(e.economy->vars.hideBannersConfig.Contains("shop"));
  EXPECT_FALSE(e.economy->vars.noAdsBought.Value());
  EXPECT_EQ(e.economy->vars.noAdsTimer.Key(), "no_ads_timer");
  // Found by key, which shows that these variables are in the registry and not just members of the
  // subsystem.
  EXPECT_NE(e.registry.Find("no_ads_bought"), nullptr);
  EXPECT_NE(e.registry.Find("had_no_ads_active"), nullptr);
}

// Restoring purchases brings back no-ads for ever; nothing else is granted again.
TEST(EconomySubsystemTest, ARestoredForeverPurchaseBringsNoAdsBack) {
  InstalledEconomy e;
  const int coins = e.inventory.vars.coins.Value();
  // Raised by hand, because the fake's Restore does nothing.
  e.purchases.onPurchaseRestored.Invoke(PurchaseReceipt{"r1", "no_ads_forever", 0});
  EXPECT_TRUE(e.economy->vars.noAdsBought.Value());
  EXPECT_EQ(e.inventory.vars.coins.Value(), coins);
}

TEST(EconomySubsystemTest, ABoughtPackFliesItsCoinsSuppressesAdsAndIsConfirmedAfterTheSave) {
  InstalledEconomy e;
  // A pack of 500 coins with 7 days without ads.
  e.purchases.products = {Product{"starter", "starter", "2,99 EUR", {{"coins", 500}}, 7}};
  std::function<void()> land;
  // Holds on to the end of the flight, so the test can look at the state while the coins are still
  // in the air.
  e.economy->run.coinsAnimationEvent.Subscribe(
      &e, [&](PointF, std::function<void()> end, std::function<void(float)>) { land = std::move(end); });
  const int coins = e.inventory.vars.coins.Value();
  // The receipt arrives before both start-up events; once they have been raised, its coins must be
  // flying.
  e.purchases.Report("r1", "starter");
  e.events.onMainSystemsInitialized.Invoke();
  e.ads.onInitialized.Invoke();
  ASSERT_TRUE(land);
  EXPECT_TRUE(e.economy->noAdsHandler.HasTemporarilyNoAdsActive());
  EXPECT_TRUE(e.ads.suppressed);
  // Suppression does not wait for the coins, but the save does: until they land there is nothing
  // saved and the purchase's process stays open.
  EXPECT_EQ(e.saves, 0);
  EXPECT_TRUE(e.processes.Contains("reward_shop_purchase"));
  land();
  EXPECT_EQ(e.inventory.vars.coins.Value(), coins + 500);
  EXPECT_EQ(e.saves, 1);
  EXPECT_EQ(e.purchases.confirmed, (std::vector<std::string>{"r1"}));
  // Spending exactly the whole balance is allowed; the limit is inclusive.
  EXPECT_EQ(e.economy->coinsSpender.TrySpend(coins + 500, "test"), SpendResult::Spent);
  EXPECT_TRUE(e.processes.IsEmpty());
}

}  // namespace
}  // namespace cw
