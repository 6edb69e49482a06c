#pragma once
// The words of the almost-completed popup: the board is full, and how many of its letters are
// wrong, counted when the popup opens ("almost_text_one", "almost_text_many" with the count, or,
// with no right letter at all, "almost_title_all" and "almost_text_all" instead of the "almost
// there" title).
//
// A part of the popup; its node owns it. The level in play, the localisation and the texts
// outlive it.

#include "framework/ui/UIBehaviour_Component.h"
#include "levels/LevelInPlay.h"

namespace cw {

class LocalizationSystem;
class Text;

class UIText_AlmostCompleted : public UIBehaviour_Component {
 public:
  UIText_AlmostCompleted(ILevelInPlay& levelManager, const LocalizationSystem& localization, Text& title, Text& text);

  void Activated() override;

 private:
  ILevelInPlay& _levelManager;
  const LocalizationSystem& _localization;
  Text& _title;
  Text& _text;
};

}  // namespace cw
