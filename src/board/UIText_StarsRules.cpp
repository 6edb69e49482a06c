/*
 * Asks the stars handler for its minute limits on activation and passes them to the localised text
 * as positional values.
 */
#include "board/UIText_StarsRules.h"

#include <string>
#include <vector>

#include "engine/scene/Node.h"

namespace cw {

UIText_StarsRules::UIText_StarsRules(const LocalizationSystem& localizationSystem, const StarsHandler& starsHandler,
                                     Text* text)
    : _localizationSystem(localizationSystem), _starsHandler(starsHandler), _text(text) {}

void UIText_StarsRules::OnCreate() {
  if (!_text) _text = GetNode().GetComponent<Text>();
}

void UIText_StarsRules::Activated() {
  UIBehaviour_Component::Activated();
  if (!_text) return;
  std::vector<std::string> values;
  // The loop order decides the placeholders: Classic with three stars fills {0} and {1}, Classic
  // with two {2} and {3}, then Mini {4} to {7} likewise.
  for (CrosswordType type : {CrosswordType::Classic, CrosswordType::Mini})
    for (int stars : {3, 2}) {
      const std::string minutes = std::to_string(_starsHandler.MinutesToGetStars(stars, type));
      values.push_back(minutes);
      values.push_back(minutes);
    }
  _text->SetText(_localizationSystem.Localize(kLocalizationKey, TextCase::AsIs, values));
}

}  // namespace cw
