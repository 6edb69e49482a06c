#pragma once
// The shop's title: while a temporary no-ads period runs, "ADS DISABLED FOR {0}" with the time
// left (at most three units, largest first); otherwise (none running, or no-ads bought for ever)
// "out_of_coins". Redrawn on every tick of the no-ads timer and when it expires, while active.
// A part of the shop; its node owns it. The text, the variable, the timer and the localisation
// system outlive it.

#include "engine/ui/Text.h"
#include "framework/localization/LocalizationSystem.h"
#include "framework/time/NoAdsTimer.h"
#include "framework/ui/UIBehaviour_Component.h"
#include "framework/variables/ScalarVariables.h"

namespace cw {

class UIText_ShopTitle : public UIBehaviour_Component {
 public:
  UIText_ShopTitle(Text& titleView, const BoolVariable& boughtNoAds, NoAdsTimer& noAdsTimer,
                   const LocalizationSystem& localizationSystem)
      : _titleView(titleView), _boughtNoAds(boughtNoAds), _noAdsTimer(noAdsTimer), _localizationSystem(localizationSystem) {}

  void Activated() override;
  void Deactivated() override;
  void Redraw();
  [[nodiscard]] std::string Title() const;

 private:
  Text& _titleView;
  const BoolVariable& _boughtNoAds;
  NoAdsTimer& _noAdsTimer;
  const LocalizationSystem& _localizationSystem;
};

}  // namespace cw
