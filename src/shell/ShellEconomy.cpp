#include "shell/ShellEconomy.h"

#include "app/GameCore.h"
#include "economy/UIBehaviour_GenericPopup.h"
#include "economy/UI_RewardBoxAnimation.h"
#include "economy/ads/UI_HouseAds.h"
#include "economy/store/UI_StoreSheet.h"
#include "framework/ui/UIStates.h"

namespace cw {

ShellEconomy::ShellEconomy(GameCore& core, UISystem& uiSystem, UIStates& states, TweenManager& tweens)
    : _core(core), _states(states), _tweens(tweens) {
  // Coins fly to the middle of the screen where no counter is in sight.
  core.EconomyKit().AttachScreens({uiSystem, core.Processes(), {&states.Get("Game")}});
}

ShellEconomy::~ShellEconomy() {
  _core.Platform().AdsPresenter().Attach(nullptr);
  _core.Platform().StorePresenter().Attach(nullptr);
  _core.EconomyKit().DetachScreens();
}

void ShellEconomy::BuildOverlays(Node& root) {
  EconomySubsystem& economy = _core.EconomyKit();
  LocalizationSystem& texts = _core.Localization();
  _ads = &UI_HouseAds::Create(root, UI_HouseAds::Texts{texts.Localize("ad_label"), texts.Localize("reward_in"),
                                                         texts.Localize("reward_earned")});
  _core.Platform().AdsPresenter().Attach(_ads);
  _sheet = &UI_StoreSheet::Create(root, UI_StoreSheet::Texts{texts.Localize("buy"), texts.Localize("cancel")});
  _core.Platform().StorePresenter().Attach(_sheet);
  UI_RewardBoxAnimation::Create(root, {_core.Scheduler(), _tweens, economy.run.rewardBoxAnimationEvent,
                                       economy.rewardsHandler, _core.Processes(), &texts});
  if (Node* popup = root.FindDescendant("GenericPopup"))
    if (auto* view = popup->GetComponent<UIBehaviour_GenericPopup>())
      view->Listen(economy.run.showPopupEvent, economy.run.hidePopupEvent);
}

bool ShellEconomy::Back() { return (_sheet && _sheet->Back()) || (_ads && _ads->Back()); }

}  // namespace cw
