#pragma once
// The player's balances: coins and the units of the four boosters, each with its remotely
// configured starting balance (and, for units, the coin price of one), and the items reward ids
// are matched against. Installed by the game instance before the subsystems that pay or grant.

#include <memory>
#include <string_view>
#include <vector>

#include "framework/GameContext.h"
#include "framework/inventory/Resource.h"

namespace cw {

struct InventoryVariables {
  VariableRegistry& made;
  IntVariable_Configurable& coinsStart = made.Make<IntVariable_Configurable>("CoinsStart");
  Resource_HardCurrency& coins = made.Make<Resource_HardCurrency>("Coins", "coins", coinsStart);
  IntVariable_Configurable& seeWrongStart = made.Make<IntVariable_Configurable>("SeeWrongUnitsStart");
  IntVariable_Configurable& seeWrongCost = made.Make<IntVariable_Configurable>("SeeWrongUnitCost");
  Resource_SoftCurrency& seeWrong =
      made.Make<Resource_SoftCurrency>("SeeWrongUnits", "see_wrong", seeWrongStart, seeWrongCost, coins);
  IntVariable_Configurable& showWordStart = made.Make<IntVariable_Configurable>("ShowWordUnitsStart");
  IntVariable_Configurable& showWordCost = made.Make<IntVariable_Configurable>("ShowWordUnitCost");
  Resource_SoftCurrency& showWord =
      made.Make<Resource_SoftCurrency>("ShowWordUnits", "show_word", showWordStart, showWordCost, coins);
  IntVariable_Configurable& addLettersStart = made.Make<IntVariable_Configurable>("AddLettersUnitsStart");
  IntVariable_Configurable& addLettersCost = made.Make<IntVariable_Configurable>("AddLettersUnitCost");
  Resource_SoftCurrency& addLetters =
      made.Make<Resource_SoftCurrency>("AddLettersUnits", "add_letters", addLettersStart, addLettersCost, coins);
  IntVariable_Configurable& showLetterStart = made.Make<IntVariable_Configurable>("ShowLetterUnitsStart");
  IntVariable_Configurable& showLetterCost = made.Make<IntVariable_Configurable>("ShowLetterUnitCost");
  Resource_SoftCurrency& showLetter =
      made.Make<Resource_SoftCurrency>("ShowLetterUnits", "show_letter", showLetterStart, showLetterCost, coins);
};

class InventorySubsystem {
 public:
  static std::unique_ptr<InventorySubsystem> Install(GameContext& context) {
    return std::make_unique<InventorySubsystem>(context);
  }
  explicit InventorySubsystem(GameContext& context) : vars{context.variables} {}

  // The items rewards are granted through, by reward id ("coins", "see_wrong", ...).
  [[nodiscard]] std::vector<ItemResource> Items() {
    return {{"coins", &vars.coins},
            {"see_wrong", &vars.seeWrong},
            {"show_word", &vars.showWord},
            {"add_letters", &vars.addLetters},
            {"show_letter", &vars.showLetter}};
  }

  InventoryVariables vars;
};

}  // namespace cw
