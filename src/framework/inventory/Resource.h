#pragma once
// Balances the player owns: coins and the units of each booster. A resource is a persisted integer
// with an award and a spend operation, each reported to analytics ("resource_source" and
// "resource_sink" with currency, balance, amount, pre_sink_balance, source, then the resource's
// own extra values). A balance never goes below zero: spending more than is held changes nothing,
// and a negative amount is refused (logged) by both operations.
//
//   Resource_HardCurrency& coins = made.Make<Resource_HardCurrency>("Coins", "coins", coinsStart);
//   Resource_SoftCurrency& units = made.Make<Resource_SoftCurrency>("SeeWrongUnits", "see_wrong", start, cost, coins);
//
// The starting balances and the unit price are remotely configurable variables made before the
// resources; a starting balance is the resource's default (what a new player holds).

#include <string>
#include <string_view>
#include <string_view>
#include <vector>

#include "framework/CustomAnalyticsShortcuts.h"
#include "framework/variables/ConfigurableVariable.h"
#include "framework/variables/ScalarVariables.h"

namespace cw {

class Resource : public IntVariable {
 public:
  Resource(FrameScheduler& scheduler, Config config, std::string localizationKey,
           std::vector<Parameter> analyticsExtras = {});

  // Adds `amount` (reported first, with the balance it leads to).
  void Award(int amount, std::string_view source);
  // Takes `amount` when that much is held; false (nothing reported) otherwise.
  [[nodiscard]] bool TrySpend(int amount, std::string_view source);
  [[nodiscard]] bool Has(int amount) const { return amount >= 0 && Value() >= amount; }

  // The resource's name for texts and analytics ("coins", "see_wrong", ...); reward ids name it.
  [[nodiscard]] const std::string& LocalizationKey() const { return _localizationKey; }

 protected:
  // A new player's balance follows its configured start until the balance is read from the store
  // or changes: the remote configuration fetched while the game first loads still sets it.
  void FollowStart(IntVariable_Configurable& start);
  void DeserializeValue(std::string_view text) override;

 private:
  void Report(std::string_view event, int before, int after, int amount, std::string_view source) const;

  std::string _localizationKey;
  std::vector<Parameter> _analyticsExtras;
  IntVariable_Configurable* _start = nullptr;
  bool _untouched = true;
};

// The coin balance; a new player starts with the configured balance.
class Resource_HardCurrency : public Resource {
 public:
  Resource_HardCurrency(FrameScheduler& scheduler, Config config, std::string localizationKey,
                        IntVariable_Configurable& start);
  ~Resource_HardCurrency() override;
  void Load() override;

 private:
  IntVariable_Configurable& _start;
};

// The units of one booster, bought with coins at the configured price.
class Resource_SoftCurrency : public Resource {
 public:
  Resource_SoftCurrency(FrameScheduler& scheduler, Config config, std::string localizationKey,
                        IntVariable_Configurable& start, IntVariable_Configurable& cost, Resource& hardCurrency);
  ~Resource_SoftCurrency() override;
  void Load() override;

  [[nodiscard]] int Cost() const { return _cost.Value(); }
  [[nodiscard]] bool CanConvertFromHardCurrency() const { return _hardCurrency.Has(Cost()); }
  // Spends Cost() x amount coins with `source` and, only if that succeeded, awards `amount` units.
  [[nodiscard]] bool TryConvertFromHardCurrency(int amount, std::string_view source);

 private:
  IntVariable_Configurable& _start;
  IntVariable_Configurable& _cost;
  Resource& _hardCurrency;
};

// An inventory item: the name reward ids are matched against, and the resource it credits.
struct ItemResource {
  std::string itemName;
  Resource* variable = nullptr;
};

}  // namespace cw
