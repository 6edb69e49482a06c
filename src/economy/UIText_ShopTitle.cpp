/*
 * Keeps one text in step with the no-ads timer: activation subscribes Redraw to the timer's ticks
 * and its expiry and draws once straight away, deactivation undoes both subscriptions, and Title
 * works out the string afresh on each call.
 */
#include "economy/UIText_ShopTitle.h"

#include "framework/localization/LocalizationExtensions.h"

namespace cw {

void UIText_ShopTitle::Activated() {
  UIBehaviour_Component::Activated();
  _noAdsTimer.OnUpdate().Subscribe(this, &UIText_ShopTitle::Redraw);
  _noAdsTimer.OnExpired().Subscribe(this, &UIText_ShopTitle::Redraw);
  Redraw();
}

void UIText_ShopTitle::Deactivated() {
  _noAdsTimer.OnUpdate().Unsubscribe(this, &UIText_ShopTitle::Redraw);
  _noAdsTimer.OnExpired().Unsubscribe(this, &UIText_ShopTitle::Redraw);
  UIBehaviour_Component::Deactivated();
}

void UIText_ShopTitle::Redraw() { _titleView.SetText(Title()); }

std::string UIText_ShopTitle::Title() const {
  // A permanent purchase wins over a running timer, so its owner sees no countdown.
  if (_noAdsTimer.IsExpired() || _boughtNoAds.Value()) return _localizationSystem.Localize("out_of_coins");
  const TimeSpan left = _noAdsTimer.GetRemainingTime();
  const std::string time = LocalizationExtensions::GetLocalizedTime(_localizationSystem, 3, left.Days(), left.Hours(),
                                                                    left.Minutes(), left.Seconds());
  return _localizationSystem.Localize("ads_disabled_for", TextCase::UPPERCASE, {time});
}

}  // namespace cw
