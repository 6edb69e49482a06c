/*
 * Counts the wrong letters on the active level's tiles at each activation and picks the popup's
 * title and message from the result. With 40 letters, 40 wrong gives the all-wrong texts, 1 wrong
 * the singular text and 7 wrong the text with the number.
 */
#include "board/UIText_AlmostCompleted.h"

#include <string>

#include "engine/ui/Text.h"
#include "framework/localization/LocalizationSystem.h"

namespace cw {

UIText_AlmostCompleted::UIText_AlmostCompleted(ILevelInPlay& levelManager, const LocalizationSystem& localization,
                                               Text& title, Text& text)
    : _levelManager(levelManager), _localization(localization), _title(title), _text(text) {}

void UIText_AlmostCompleted::Activated() {
  UIBehaviour_Component::Activated();
  int letters = 0;
  int wrong = 0;
  for (const auto& tile : _levelManager.ActiveLevelData()->Tiles) {
    // Tiles that are not activated hold no letter to judge, so they count neither as letters nor
    // as wrong.
    if (!tile->IsActivated()) continue;
    ++letters;
    if (!tile->IsCorrect()) ++wrong;
  }
  // "A few letters are wrong" must not greet a board where none is right.
  const bool allWrong = letters > 0 && wrong == letters;
  _title.SetText(_localization.Localize(allWrong ? "almost_title_all" : "almost_title"));
  if (allWrong)
    _text.SetText(_localization.Localize("almost_text_all"));
  else if (wrong == 1)
    _text.SetText(_localization.Localize("almost_text_one"));
  else
    _text.SetText(_localization.Localize("almost_text_many", TextCase::AsIs, {std::to_string(wrong)}));
}

}  // namespace cw
