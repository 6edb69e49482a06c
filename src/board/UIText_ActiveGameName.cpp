#include "board/UIText_ActiveGameName.h"

#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "framework/localization/LocalizationSystem.h"

namespace cw {

UIText_ActiveGameName::UIText_ActiveGameName(ILevelInPlay& levelManager, LocalizationSystem& localization,
                                             bool includeStartDateInfo, DateFormatter dateFormatter, Text* textView)
    : _includeStartDateInfo(includeStartDateInfo),
      _textView(textView),
      _levelManager(levelManager),
      _localization(localization),
      _uiDecoratorHandler(std::move(dateFormatter)) {}

void UIText_ActiveGameName::OnCreate() {
  // A text passed to the constructor takes precedence over the one on this node; with neither,
  // Activated leaves the title alone.
  if (!_textView) _textView = GetNode().GetComponent<Text>();
}

void UIText_ActiveGameName::Activated() {
  UIBehaviour_Component::Activated();
  if (!_textView) return;
  if (_levelManager.ActiveDailyChallengeType() == DailyChallengeType::Mastery) {
    _textView->SetText(_localization.Localize("word_workout"));
    return;
  }
  const GameLevelData& level = *_levelManager.ActiveLevelData();
  // A crossword opened from a file goes by its own title.
  std::string text = !level.Title.empty() ? level.Title
                     : level.C.empty()    ? std::string()
                                          : level.GetLocalizedCategory(level.P);
  // A crossword opened from a file has neither a pack nor a calendar day: no date to show.
  if (_includeStartDateInfo && _uiDecoratorHandler && (level.P || level.CalT != 0)) {
    // No separator in front of the date when there is no category to separate it from.
    if (!text.empty()) text += " / ";
    text += _uiDecoratorHandler(level.GetDate());
  }
  _textView->SetText(std::move(text));
}

}  // namespace cw
