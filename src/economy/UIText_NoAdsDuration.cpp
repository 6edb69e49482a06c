/*
 * Writes how long a shop pack removes advertisements, taking the pack from an enclosing view each
 * time the component is activated.
 */
#include "economy/UIText_NoAdsDuration.h"

#include "economy/IShopPackView.h"
#include "economy/NoAdsHandler.h"
#include "engine/scene/Node.h"

namespace cw {

std::pair<int, std::string> UIText_NoAdsDuration::DurationUnits(int days) {
  // The largest unit that divides evenly wins: 730 gives 2 years, 30 gives 1 month, 14 gives 2
  // weeks and 10 stays 10 days. Zero would count as years, but Label returns before that.
  if (days % 365 == 0) return {days / 365, days == 365 ? "year" : "years"};
  if (days % 30 == 0) return {days / 30, days >= 30 && days < 60 ? "month" : "months"};
  if (days % 7 != 0) return {days, days == 1 ? "day" : "days"};
  return {days / 7, days >= 7 && days <= 13 ? "week" : "weeks"};
}

std::string UIText_NoAdsDuration::Label(const LocalizationSystem& localizationSystem, const Product* pack) {
  if (!pack || pack->noAdsDays <= 0) return {};
  if (pack->noAdsDays >= NoAdsHandler::kPermanentDays) return localizationSystem.Localize("forever");
  const auto [count, unit] = DurationUnits(pack->noAdsDays);
  return std::to_string(count) + " " + localizationSystem.Localize(unit);
}

const Product* UIText_NoAdsDuration::FindPack() const {
  // The nearest ancestor with a pack view decides, even if it shows no product.
  for (Node* node = GetNode().Parent(); node; node = node->Parent())
    if (auto* view = node->GetComponent<IShopPackView>()) return view->ShownProduct();
  return nullptr;
}

void UIText_NoAdsDuration::Activated() {
  UIBehaviour_Component::Activated();
  _text.SetText(Label(_localizationSystem, FindPack()));
}

}  // namespace cw
