#include "levels/packs/PacksSubsystem.h"

#include "levels/LevelsSubsystem.h"

namespace cw {

namespace {

// An owned pack the list no longer names keeps being shown like this, under its own id.
Pack DefaultPack() {
  Pack pack;
  pack.Active = false;
  pack.Cost = 0;
  return pack;
}

}  // namespace

std::unique_ptr<PacksSubsystem> PacksSubsystem::Install(GameContext& context, LevelsSubsystem& levels,
                                                        InventorySubsystem& inventory) {
  return std::make_unique<PacksSubsystem>(context, levels, inventory);
}

PacksSubsystem::PacksSubsystem(GameContext& context, LevelsSubsystem& levels, InventorySubsystem& inventory)
    : vars{context.variables},
      handler(PacksDataHandler::Fields{context.scheduler,
                                       levels.remoteLevels,
                                       levels.levelManager,
                                       inventory.vars.coins,
                                       vars.purchasedPacks,
                                       vars.collectRewardsPacks,
                                       levels.vars.language,
                                       vars.activePack,
                                       {{SystemLanguage::English, &vars.packsDataEnglish},
                                        {SystemLanguage::German, &vars.packsDataGerman},
                                        {SystemLanguage::French, &vars.packsDataFrench},
                                        {SystemLanguage::Spanish, &vars.packsDataSpanish}},
                                       context.events.onLevelStarted,
                                       DefaultPack()}),
      categoriesData(CategoriesData::Load(context.config.AssetsDir() / "config" / "categories.json",
                                          [this] {
                                            std::vector<std::string> categories;
                                            for (const Pack& pack : handler.AllPacks()) categories.push_back(pack.Category);
                                            return categories;
                                          })),
      colorsData(ColorsData::Load(context.config.AssetsDir() / "config" / "colors.json", categoriesData)),
      _levels(levels) {
  // A pack the player holds (bought, given, or free) and the pack just opened are playable
  // before the older days of the daily window are on the device.
  levels.remoteLevels.SetPacksFirst([this] { return handler.CategoriesToFetchFirst(); });
}

PacksSubsystem::~PacksSubsystem() { _levels.remoteLevels.SetPacksFirst(nullptr); }

}  // namespace cw
