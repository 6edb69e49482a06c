#pragma once
// The stars rules on the timer info screen: "stars_description" filled, on every activation,
// with the three-star and two-star minute limits of Classic and Mini crosswords (each value
// twice, {0} to {7}), so a changed remote configuration shows the next time it opens.
// A part of a screen; its node owns it. The text is the first Text on its node unless one is
// given; the localisation system, the stars handler and the text outlive it.

#include "board/StarsHandler.h"
#include "engine/ui/Text.h"
#include "framework/localization/LocalizationSystem.h"
#include "framework/ui/UIBehaviour_Component.h"

namespace cw {

class UIText_StarsRules : public UIBehaviour_Component {
 public:
  static constexpr const char* kLocalizationKey = "stars_description";

  UIText_StarsRules(const LocalizationSystem& localizationSystem, const StarsHandler& starsHandler,
                    Text* text = nullptr);

  void Activated() override;

 protected:
  void OnCreate() override;

 private:
  const LocalizationSystem& _localizationSystem;
  const StarsHandler& _starsHandler;
  Text* _text;
};

}  // namespace cw
