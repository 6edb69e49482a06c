/*
 * Assembles the economy: the constructor creates the variables, run state and handlers and
 * connects them through shared references and events. Handlers talk through the events in run, for
 * example no-ads changes that reach the advertisement handler. Screens come later through
 * AttachScreens and go through DetachScreens, so the subsystem can exist without a UI.
 */
#include "economy/EconomySubsystem.h"

#include "board/ScreenLook.h"

namespace cw {

namespace {

// Makes one record for each inventory item. The coin record holds pointers into run, so run has to
// stay at the same address for as long as the records are used.
std::vector<ResourcesData> Resources(InventorySubsystem& inventory, EconomyRunState& run) {
  std::vector<ResourcesData> resources;
  for (const ItemResource& item : inventory.Items()) {
    ResourcesData data{item};
    // Coins fly into their counter; booster units are credited at once. The counted-up value goes
    // to a variable that is never stored, so a save in the middle of a flight stores only real
    // balances.
    if (item.itemName == "coins") {
      data.AnimationEvent = &run.coinsAnimationEvent;
      data.RewardsAmountVariable = &run.coinsRewardAmount;
      data.TempValueVariable = &run.coinsTemporaryValue;
    }
    resources.push_back(data);
  }
  return resources;
}

}  // namespace

std::unique_ptr<EconomySubsystem> EconomySubsystem::Install(GameContext& context, InventorySubsystem& inventory,
                                                            Services services) {
  return std::make_unique<EconomySubsystem>(context, inventory, std::move(services));
}

// C++ initialises members in the order the class declares them, not the order written here. The
// handlers take references to vars and run, and the adapters near the end take the handlers, so
// each has to be declared after what it uses. The saveNow callback is moved out of services, so it
// must not be read again afterwards.
EconomySubsystem::EconomySubsystem(GameContext& context, InventorySubsystem& inventoryKit, Services services)
    : vars{context.variables,
           context.variables.Adopt(std::make_unique<NoAdsTimer>(context.scheduler, context.time,
                                                                context.config.ConfigFor<NoAdsTimer>("NoAdsTimer")))},
      run(context.scheduler),
      inventory(inventoryKit),
      purchases(services.purchases),
      noAdsHandler(NoAdsHandler::Links{vars.noAdsTimer, services.ads, vars.noAdsBought, vars.hadNoAdsActive,
                                       run.onDaysWithNoAdsAwarded, run.onNoAdsStateChanged,
                                       context.events.onMainSystemsInitialized}),
      rewardsHandler(RewardsHandler::Links{Resources(inventoryKit, run), services.purchases, vars.noAdsBought,
                                           run.animateCoinsMidScreen, run.onDaysWithNoAdsAwarded,
                                           context.events.onMainSystemsInitialized, std::move(services.saveNow),
                                           PointF{look::kCanvasWidth / 2.0f, look::kCanvasHeight / 2.0f}}),
      adsDisplayHandler(AdsDisplayHandler::Links{services.ads, services.connectivity,
                                                 context.events.onMainSystemsInitialized, run.showPopupEvent,
                                                 run.hidePopupEvent, run.onNoAdsStateChanged, vars.hideBannersConfig}),
      temporarilyNoAdsActive(&noAdsHandler),
      isOrganicUser(services.attribution),
      rewardedAds(adsDisplayHandler),
      coinsSpender(inventoryKit.vars.coins),
      gifts(GiftsSubsystem::Install(context)) {
  // A restored purchase of no-ads for ever brings the permanent no-ads back; its coins were
  // granted when it was bought and are not granted again.
  purchases.onPurchaseRestored.Subscribe(this, Event<const PurchaseReceipt&>::Callback([this](const PurchaseReceipt&) {
                                           vars.noAdsBought.SetValue(true);
                                         }));
}

// The restore callback captures this, so it is removed before any member is destroyed. Screens are
// detached here too, in case the owner has not done so.
EconomySubsystem::~EconomySubsystem() {
  purchases.onPurchaseRestored.Unsubscribe(this);
  DetachScreens();
}

// Gives both handlers the same UI system. The advertisement handler keeps a pointer to it, so
// DetachScreens has to run before that UI system is destroyed.
void EconomySubsystem::AttachScreens(ScreenLinks links) {
  rewardsHandler.Attach(links.uiSystem, links.processes, std::move(links.midCoinsStates));
  adsDisplayHandler.Attach(links.uiSystem, links.emptyState);
}

void EconomySubsystem::DetachScreens() {
  rewardsHandler.Detach();
  adsDisplayHandler.Detach();
}

}  // namespace cw
