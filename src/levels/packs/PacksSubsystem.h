#pragma once
// The themed packs: their variables (each language's pack list, the purchased and reward-due
// lists, the active pack), the packs handler and the categories' logos and colours. Installed by
// the game instance after the levels and the inventory; held by the levels subsystem (`packs`).
// The shell attaches the rewards and the popups to the handler, and the handler to the level
// manager.

#include <memory>

#include "framework/GameContext.h"
#include "framework/inventory/InventorySubsystem.h"
#include "framework/variables/DictionaryVariables.h"
#include "levels/packs/CategoriesData.h"
#include "levels/packs/ColorsData.h"
#include "levels/packs/PacksDataHandler.h"
#include "levels/packs/PacksDataVariable.h"
#include "levels/packs/WelcomePack.h"

namespace cw {

class LevelsSubsystem;

struct PacksVariables {
  VariableRegistry& made;
  DictionaryVariable_LangStringArray& purchasedPacks = made.Make<DictionaryVariable_LangStringArray>("PurchasedPacks");
  DictionaryVariable_LangStringArray& collectRewardsPacks =
      made.Make<DictionaryVariable_LangStringArray>("CollectRewardsPacks");
  PackVariable& activePack = made.Make<PackVariable>("ActivePack");
  PacksDataVariable_Configurable& packsDataEnglish = made.Make<PacksDataVariable_Configurable>("PacksDataEnglish");
  PacksDataVariable_Configurable& packsDataGerman = made.Make<PacksDataVariable_Configurable>("PacksDataGerman");
  PacksDataVariable_Configurable& packsDataFrench = made.Make<PacksDataVariable_Configurable>("PacksDataFrench");
  PacksDataVariable_Configurable& packsDataSpanish = made.Make<PacksDataVariable_Configurable>("PacksDataSpanish");
  WelcomePackVariable_Configurable& welcomePacks = made.Make<WelcomePackVariable_Configurable>("WelcomePacks");
};

class PacksSubsystem {
 public:
  static std::unique_ptr<PacksSubsystem> Install(GameContext& context, LevelsSubsystem& levels,
                                                 InventorySubsystem& inventory);
  PacksSubsystem(GameContext& context, LevelsSubsystem& levels, InventorySubsystem& inventory);
  ~PacksSubsystem();
  PacksSubsystem(const PacksSubsystem&) = delete;
  PacksSubsystem& operator=(const PacksSubsystem&) = delete;

  PacksVariables vars;
  PacksDataHandler handler;
  CategoriesData categoriesData;
  ColorsData colorsData;

 private:
  LevelsSubsystem& _levels;
};

}  // namespace cw
