#pragma once
// Everything the game gives away goes through here: a reward (an id naming a resource, and an
// amount) credits the matching resource, with the counter animation of the scene when the
// resource has one. A completed purchase is granted here too, item by item, and confirmed to the
// purchase service only once the balances it granted are in the device store.
//
// One for the run, owned by the economy subsystem. The resources, variables, events and services
// it is given outlive it; the UI system and the running-processes registry are attached once the
// screens exist (before that, grants block no input and the mid-screen flag stays as it is).

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "economy/EconomyEvents.h"
#include "framework/ProcessesVariable.h"
#include "framework/Rewards.h"
#include "framework/inventory/Resource.h"
#include "framework/ui/UISystem.h"
#include "framework/variables/ScalarVariables.h"
#include "platform/purchases/PurchaseService.h"

namespace cw {

// One rewardable resource: the item reward ids are matched against, its counter animation (none:
// the grant is credited at once), the variable the animation reads the granted amount from, and
// the variable that carries the counted-up display value (none: the display value is written
// into the resource itself until the real credit).
struct ResourcesData {
  ItemResource item;
  RewardAnimationEvent* AnimationEvent = nullptr;
  IntVariable* RewardsAmountVariable = nullptr;
  IntVariable* TempValueVariable = nullptr;
};

class RewardsHandler {
 public:
  // The source of the items of a bought pack.
  static constexpr std::string_view kShopPurchaseSource = "shop_purchase";
  // A pack granting this many no-ads days or more grants no-ads for ever.
  static constexpr int kPermanentNoAdsDays = 9999;

  struct Links {
    std::vector<ResourcesData> resources;
    IPurchaseService& purchases;
    // Set when a bought pack carries no-ads for ever.
    BoolVariable& noAdsBought;
    // True while the current UI state is one of the mid-coins states.
    BoolVariable& animateCoinsMidScreen;
    // Raised with the days of a bought pack's temporary no-ads period.
    IntEvent& onDaysWithNoAdsAwarded;
    // Every system is up and the stored balances are read: purchases reported before wait for it.
    SimpleEvent& onMainSystemsInitialized;
    // Writes every changed variable to the device store and flushes it; false when it could not.
    std::function<bool()> saveNow;
    // Where the coins of a purchase start when the shop shows no view of its pack.
    PointF screenCentre;
  };

  explicit RewardsHandler(Links links);
  ~RewardsHandler();
  RewardsHandler(const RewardsHandler&) = delete;
  RewardsHandler& operator=(const RewardsHandler&) = delete;

  // Follows the UI system's state changes from now on; grants register their processes in
  // `processes`. Both must outlive the attachment (Detach() first).
  void Attach(UISystem& uiSystem, ProcessesVariable& processes, std::vector<const UIStateBase*> midCoinsStates);
  void Detach();
  // Where the shop shows the pack of a product code (world position), if it shows it.
  void SetShopPackPositions(std::function<std::optional<PointF>(const std::string& code)> finder);

  // Grants one reward: `position` is where its coins start; `onComplete` (may be empty) runs once
  // the credit is made. An id that names no resource grants nothing (logged) and still completes.
  void Reward(const OB_Reward& reward, std::string_view source, PointF position, std::function<void()> onComplete = {});

  [[nodiscard]] const ResourcesData* FindResource(std::string_view id) const;
  // Purchases reported and not yet confirmed: waiting for start-up, granting, or not saved.
  [[nodiscard]] std::size_t PendingPurchases() const { return _waiting.size() + _granting.size(); }

 private:
  void OnPurchaseSucceeded(const PurchaseReceipt& receipt);
  void OnSystemsUp();
  void GrantPurchase(const PurchaseReceipt& receipt);
  void ConfirmWhenSaved(const std::string& receiptId);
  void OnUiStateChanged(UIStateBase* state, bool isPopup);
  void AddProcess(const std::string& name);
  void RemoveProcess(const std::string& name);
  [[nodiscard]] bool IsMidCoinsState(const UIStateBase* state) const;

  std::vector<ResourcesData> _resourcesData;
  IPurchaseService& _iapSystem;
  BoolVariable& _noAdsBoughtVariable;
  BoolVariable& _animateCoinsMidScreenVariable;
  IntEvent& _onDaysWithNoAdsAwarded;
  SimpleEvent& _onMainSystemsInitialized;
  std::function<bool()> _saveNow;
  PointF _screenCentre;
  std::function<std::optional<PointF>(const std::string&)> _shopPackPositions;

  UISystem* _uiSystem = nullptr;
  ProcessesVariable* _inputBlockerProcesses = nullptr;
  std::vector<const UIStateBase*> _midCoinsStates;

  bool _systemsUp = false;
  std::vector<PurchaseReceipt> _waiting;
  // Receipt ids granted in this run and not confirmed yet; a second report of one is ignored.
  std::vector<std::string> _granting;
};

}  // namespace cw
