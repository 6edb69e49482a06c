#pragma once
// The economy: rewards and the purchases that grant them, the advertisement-free periods, the
// advertisements themselves, and the daily gift boxes. Install() makes its variables and creates, owns and wires its
// handlers; AttachScreens() joins them to the UI once the screens' UI system and input blocker
// exist (DetachScreens() before those go). Its views (the reward box, the generic popup, the coin
// flight, the free-coins button, the shop texts) are built by the screens with what it holds.
//
// The services, the inventory and the attribution variable it is given outlive it.

#include <functional>
#include <memory>
#include <vector>

#include "economy/AdsDisplayHandler.h"
#include "economy/Conditions_NoAds.h"
#include "economy/EconomyEvents.h"
#include "economy/EconomyLevelServices.h"
#include "economy/NoAdsHandler.h"
#include "economy/gifts/GiftsSubsystem.h"
#include "economy/RewardsHandler.h"
#include "framework/GameContext.h"
#include "framework/inventory/InventorySubsystem.h"
#include "framework/time/NoAdsTimer.h"
#include "framework/variables/ConfigurableVariable.h"
#include "platform/ads/AdsService.h"
#include "platform/device/DeviceServices.h"
#include "platform/purchases/PurchaseService.h"

namespace cw {

class AttributionDataVariable;

struct EconomyVariables {
  VariableRegistry& made;
  NoAdsTimer& noAdsTimer;
  BoolVariable& noAdsBought = made.Make<BoolVariable>("NoAdsBought");
  BoolVariable& hadNoAdsActive = made.Make<BoolVariable>("HadNoAdsActive");
  StringArrayVariable_Configurable& hideBannersConfig = made.Make<StringArrayVariable_Configurable>("HideBannersConfig");
  IntVariable_Configurable& freeCoinsRewardConfig = made.Make<IntVariable_Configurable>("FreeCoinsRewardConfig");
  // The advertisement service's settings: available at all, the rewarded countdown, the
  // interstitial cool-down.
  BoolVariable_Configurable& adsAvailable = made.Make<BoolVariable_Configurable>("AdsAvailable");
  IntVariable_Configurable& rewardedAdSeconds = made.Make<IntVariable_Configurable>("RewardedAdSeconds");
  IntVariable_Configurable& minTimeBetweenAds = made.Make<IntVariable_Configurable>("MinTimeBetweenAds");
  // Coins a won crossword earns.
  IntVariable_Configurable& gameWonCoinsReward = made.Make<IntVariable_Configurable>("GameWonCoinsReward");
  // The onboarding tutorial's Classic part was started: boosters are offered before a level only
  // then. Set by the tutorial (src/tutorial), which holds it with its other flags.
  BoolVariable& firstExperienceClassicGameCompleted = made.Make<BoolVariable>("FirstExperienceClassicGameCompleted");
  // The player has won a first Classic crossword: the home offers the day's gift boxes from then on.
  BoolVariable& firstClassicGameWon = made.Make<BoolVariable>("FirstClassicGameWon");
};

// What the economy hands round at run time and never stores.
struct EconomyRunState {
  // The coins' counter animation, heard by the coin flight.
  RewardAnimationEvent coinsAnimationEvent;
  IntVariable coinsRewardAmount;
  // The counted-up coin display while a grant flies; 0 when none does.
  IntVariable coinsTemporaryValue;
  BoolVariable animateCoinsMidScreen;
  IntEvent onDaysWithNoAdsAwarded;
  SimpleEvent onNoAdsStateChanged;
  PopupEvent showPopupEvent;
  SimpleEvent hidePopupEvent;
  RewardBoxAnimationEvent rewardBoxAnimationEvent;

  explicit EconomyRunState(FrameScheduler& scheduler)
      : coinsRewardAmount(scheduler, IntVariable::Config{.key = "coins_reward_amount"}),
        coinsTemporaryValue(scheduler, IntVariable::Config{.key = "coins_temporary_value"}),
        animateCoinsMidScreen(scheduler, BoolVariable::Config{.key = "animate_coins_mid_screen"}) {}
};

class EconomySubsystem {
 public:
  struct Services {
    IAdsService& ads;
    IPurchaseService& purchases;
    const IConnectivity& connectivity;
    // The install attribution (the levels subsystem keeps it); none reads as organic.
    const AttributionDataVariable* attribution = nullptr;
    // Writes every changed variable to the device store and flushes it; false when it could not.
    // A purchase is confirmed to the store only after this returned true.
    std::function<bool()> saveNow;
  };

  struct ScreenLinks {
    UISystem& uiSystem;
    ProcessesVariable& processes;
    // The states in which coins fly to the middle of the screen.
    std::vector<const UIStateBase*> midCoinsStates;
    // The screen state standing for no screen, if any (the empty popup always counts).
    const UIStateBase* emptyState = nullptr;
  };

  static std::unique_ptr<EconomySubsystem> Install(GameContext& context, InventorySubsystem& inventory,
                                                   Services services);
  EconomySubsystem(GameContext& context, InventorySubsystem& inventory, Services services);
  ~EconomySubsystem();
  EconomySubsystem(const EconomySubsystem&) = delete;
  EconomySubsystem& operator=(const EconomySubsystem&) = delete;

  void AttachScreens(ScreenLinks links);
  void DetachScreens();

  EconomyVariables vars;
  EconomyRunState run;
  InventorySubsystem& inventory;
  // The store the shop sells through.
  IPurchaseService& purchases;
  NoAdsHandler noAdsHandler;
  RewardsHandler rewardsHandler;
  AdsDisplayHandler adsDisplayHandler;
  Condition_TemporarilyNoAdsActive temporarilyNoAdsActive;
  Condition_IsOrganicUser isOrganicUser;
  // For the level manager's LevelServices bundle.
  AdsRewardedAdShower rewardedAds;
  CoinsResourceSpender coinsSpender;
  // The daily gift boxes.
  std::unique_ptr<GiftsSubsystem> gifts;
};

}  // namespace cw
