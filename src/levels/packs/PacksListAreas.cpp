/*
 * Sorts the available packs into the four areas of the packs screen: it gathers and orders the
 * owned ones first, splits them by completion, then deals the rest out as offers.
 */
#include "levels/packs/PacksListAreas.h"

#include <algorithm>

#include "levels/packs/CategoriesData.h"
#include "levels/packs/PacksDataHandler.h"

namespace cw {

PacksListAreas BuildPacksListAreas(const PacksDataHandler& packs, const CategoriesData& categories) {
  const std::vector<Pack> available = packs.GetAvailablePacks();
  auto find = [&](const std::string& id) -> const Pack* {
    auto it = std::find_if(available.begin(), available.end(), [&](const Pack& p) { return p.Category == id; });
    return it == available.end() ? nullptr : &*it;
  };

  std::vector<Pack> owned;
  for (const std::string& id : packs.GetPurchasedPacks())
    if (const Pack* pack = find(id)) owned.push_back(*pack);
  auto share = [&](const Pack& pack) {
    const auto [done, total] = packs.GetPackProgress(pack);
    // The cast keeps the fraction: 3 of 4 crosswords gives 0.75 and ranks ahead of 1 of 10 at 0.1,
    // where integer division would make both 0.
    return total == 0 ? 1.0 : static_cast<double>(done) / total;
  };
  if (owned.size() > 2)
    std::stable_sort(owned.begin() + 2, owned.end(), [&](const Pack& a, const Pack& b) { return share(a) > share(b); });
  // Added after the sort, so these stay behind the purchased packs; a free pack already purchased
  // came in above and is not listed twice.
  for (const Pack& pack : available)
    if (pack.IsFree() && !packs.IsPackPurchased(pack)) owned.push_back(pack);

  PacksListAreas areas;
  for (Pack& pack : owned) (packs.IsPackCompleted(pack) ? areas.completed : areas.played).push_back(std::move(pack));
  for (const Pack& pack : available) {
    if (pack.IsFree() || packs.IsPackPurchased(pack)) continue;
    (categories.IsCalendarPackCategory(pack.Category) ? areas.calendar : areas.premium).push_back(pack);
  }
  return areas;
}

}  // namespace cw
