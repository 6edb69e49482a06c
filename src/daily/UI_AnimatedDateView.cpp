/*
 * Draws the last shown date on the badge and, if that is not today, stores today and turns the
 * badge over by scaling its height to zero and back.
 */
#include "daily/UI_AnimatedDateView.h"

#include <array>

#include "engine/scene/NodeTweens.h"
#include "engine/ui/Text.h"
#include "framework/localization/LocalizationSystem.h"
#include "framework/time/GameTimeSystem.h"

namespace cw {

namespace {

constexpr std::array<const char*, 12> kMonths{"january", "february", "march",     "april",   "may",      "june",
                                              "july",    "august",   "september", "october", "november", "december"};

}  // namespace

void UI_AnimatedDateView::Show(const DateTime& date) {
  _day.SetText(std::to_string(date.Day()));
  _month.SetText(_localization.Localize(std::string("short_") + kMonths[static_cast<std::size_t>(date.Month() - 1)]));
}

void UI_AnimatedDateView::UpdateTime() {
  const DateTime today = GameTimeSystem::Today().Date();
  const DateTime shown = _shownDate.Value();
  // A stored date in year 1 counts as unset and today is drawn instead, though the badge still
  // flips because the dates differ.
  Show(shown.Year() > 1 ? shown : today);
  if (shown.Date() == today) return;
  // Stored before the animation ends, so another call during the flip finds today already shown
  // and starts no second one.
  _shownDate.SetValue(today);
  if (_flip) _tweens.Kill(_flip);
  Node& badge = GetNode();
  // Over on its horizontal axis, the new date drawn while it is edge on, and back.
  _flip = ScaleTo(_tweens, badge, Vec2{1.0f, 0.0f}, kFlipSeconds)
              .OnComplete([this, &badge, today] {
                Show(today);
                _flip = ScaleTo(_tweens, badge, Vec2{1.0f, 1.0f}, kUnflipSeconds).SetEase(Ease::OutBack).Handle();
              })
              .Handle();
}

}  // namespace cw
