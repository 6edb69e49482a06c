/*
 * Connects the economy to the user interface for as long as this object lives. The constructor
 * attaches the economy to the screens, BuildOverlays later adds the views drawn over them and
 * gives the ad and store presenters their pointers, and the destructor takes all of that back.
 * Back works from the same two view pointers.
 */
#include "shell/ShellEconomy.h"

#include "app/GameCore.h"
#include "board/ScreenLook.h"
#include "economy/UIBehaviour_GenericPopup.h"
#include "economy/UI_CoinsFlight.h"
#include "economy/UI_RewardBoxAnimation.h"
#include "economy/ads/UI_HouseAds.h"
#include "economy/store/UI_StoreSheet.h"
#include "framework/ui/UIStates.h"

namespace cw {

ShellEconomy::ShellEconomy(GameCore& core, UISystem& uiSystem, UIStates& states, TweenManager& tweens)
    : _core(core), _states(states), _tweens(tweens) {
  core.EconomyKit().AttachScreens({uiSystem, core.Processes(), {}});
}

// The presenters belong to the core and hold plain pointers to views in the scene, so they are
// cleared here before those pointers can go stale.
ShellEconomy::~ShellEconomy() {
  _core.Platform().AdsPresenter().Attach(nullptr);
  _core.Platform().StorePresenter().Attach(nullptr);
  _core.EconomyKit().DetachScreens();
}

void ShellEconomy::BuildOverlays(Node& root) {
  EconomySubsystem& economy = _core.EconomyKit();
  LocalizationSystem& texts = _core.Localization();
  _ads = &UI_HouseAds::Create(root, texts);
  _core.Platform().AdsPresenter().Attach(_ads);
  _sheet = &UI_StoreSheet::Create(root, UI_StoreSheet::Texts{texts.Localize("buy"), texts.Localize("cancel")});
  _core.Platform().StorePresenter().Attach(_sheet);
  // Coins fly into the balance on screen: the shop's when it is open, the game screen's, else to
  // the top corner.
  Node& flight = root.CreateChild("CoinFlight");
  flight.Stretch();
  flight.SetSortingOrder(650);
  Node& corner = look::Place(flight, "Corner", {look::kCanvasWidth - 90.0f, 40.0f, 40.0f, 40.0f});
  // The counter is searched for at each call, because which one is active changes with the open
  // screen.
  flight.AddComponent<UI_CoinsFlight>(UI_CoinsFlight::Links{
      _tweens, economy.run.coinsAnimationEvent, corner, nullptr, nullptr, [&root]() -> Node* {
        for (const char* counter : {"RewardBoxCoins", "ShopCoins", "CoinsCounter"})
          if (Node* node = root.FindDescendant(counter); node && node->ActiveInHierarchy()) return node;
        return nullptr;
      }});
  UI_RewardBoxAnimation::Create(root, {_core.Scheduler(), _tweens, economy.run.rewardBoxAnimationEvent,
                                       economy.rewardsHandler, _core.Processes(), &texts,
                                       &_core.InventoryKit().vars.coins});
  // The popup is found by name, so it must already be in the tree; otherwise the events stay
  // unconnected.
  if (Node* popup = root.FindDescendant("GenericPopup"))
    if (auto* view = popup->GetComponent<UIBehaviour_GenericPopup>())
      view->Listen(economy.run.showPopupEvent, economy.run.hidePopupEvent);
}

// The sheet is asked first, and the ads only if it declines. Before BuildOverlays both pointers
// are null and the answer is false.
bool ShellEconomy::Back() { return (_sheet && _sheet->Back()) || (_ads && _ads->Back()); }

}  // namespace cw
