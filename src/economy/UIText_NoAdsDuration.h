#pragma once
// The no-ads label of a shop pack: how long the pack keeps advertisements away, in the largest
// unit that divides its days ("1 week", "2 months", "10 days"), or "forever" for a permanent
// pack; nothing for a pack without no-ads. Inside a pack's view, whose IShopPackView it finds
// through its parents when it is activated. A part of the shop; its node owns it. The text and the
// localisation system outlive it.

#include <optional>
#include <string>
#include <utility>

#include "engine/ui/Text.h"
#include "framework/localization/LocalizationSystem.h"
#include "framework/ui/UIBehaviour_Component.h"
#include "platform/purchases/PurchaseService.h"

namespace cw {

class UIText_NoAdsDuration : public UIBehaviour_Component {
 public:
  UIText_NoAdsDuration(const LocalizationSystem& localizationSystem, Text& text)
      : _localizationSystem(localizationSystem), _text(text) {}

  void Activated() override;

  // The number and the unit key of a temporary period of `days` (1..9998).
  [[nodiscard]] static std::pair<int, std::string> DurationUnits(int days);
  // The label of `pack`: empty for none or no no-ads days.
  [[nodiscard]] static std::string Label(const LocalizationSystem& localizationSystem, const Product* pack);

 private:
  [[nodiscard]] const Product* FindPack() const;

  const LocalizationSystem& _localizationSystem;
  Text& _text;
};

}  // namespace cw
