#pragma once
// What the packs screen lists, in its four areas: the packs the player owns (played and
// completed) and those on offer (calendar collections and premium). The owned list is the
// purchased packs, most recently played first, with the first two kept in place and the rest by
// completed share, highest first; then the free packs not yet played. The offers are the packs
// neither free nor purchased, in configured order. Ids that name no available pack are left out.

#include <vector>

#include "model/Pack.h"

namespace cw {

class CategoriesData;
class PacksDataHandler;

struct PacksListAreas {
  std::vector<Pack> played;
  std::vector<Pack> completed;
  std::vector<Pack> calendar;
  std::vector<Pack> premium;
};

[[nodiscard]] PacksListAreas BuildPacksListAreas(const PacksDataHandler& packs, const CategoriesData& categories);

}  // namespace cw
