#pragma once
// The flipping date badge on the home's daily card: today's day number over its short month
// (DateBadgeDay, DateBadgeMonth). It shows the date it showed last; when that is not today (the
// first opening after midnight) it flips over and comes back showing today.

#include "engine/core/Tween.h"
#include "engine/scene/Component.h"
#include "framework/variables/ScalarVariables.h"

namespace cw {

class LocalizationSystem;
class Text;

class UI_AnimatedDateView : public Component {
 public:
  static constexpr double kFlipSeconds = 0.2;
  static constexpr double kUnflipSeconds = 0.3;

  UI_AnimatedDateView(TweenManager& tweens, const LocalizationSystem& localization, DateTimeVariable& shownDate,
                      Text& day, Text& month)
      : _tweens(tweens), _localization(localization), _shownDate(shownDate), _day(day), _month(month) {}

  // Shows the stored date, then flips to today when they differ.
  void UpdateTime();

 private:
  void Show(const DateTime& date);

  TweenManager& _tweens;
  const LocalizationSystem& _localization;
  DateTimeVariable& _shownDate;
  Text& _day;
  Text& _month;
  TweenHandle _flip = 0;
};

}  // namespace cw
