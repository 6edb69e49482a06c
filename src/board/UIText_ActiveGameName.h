#pragma once
// The title of the crossword in play on the game screen: "Word Workout" for a Mastery daily
// crossword, otherwise the crossword's category (a pack's name, or the month and type of a daily
// one), optionally followed by " / " and its date.
//
// A part of the game screen, on a node with (or given) a Text; the level in play and the
// localisation outlive it. The date comes from the screen's decoration service through
// `dateFormatter` (none: no date).

#include <functional>
#include <string>

#include "framework/DateTime.h"
#include "framework/ui/UIBehaviour_Component.h"
#include "levels/LevelInPlay.h"

namespace cw {

class LocalizationSystem;
class Text;

class UIText_ActiveGameName : public UIBehaviour_Component {
 public:
  using DateFormatter = std::function<std::string(const DateTime&)>;

  UIText_ActiveGameName(ILevelInPlay& levelManager, LocalizationSystem& localization, bool includeStartDateInfo = false,
                        DateFormatter dateFormatter = {}, Text* textView = nullptr);

  void Activated() override;

 protected:
  void OnCreate() override;

 private:
  bool _includeStartDateInfo;
  Text* _textView;
  ILevelInPlay& _levelManager;
  LocalizationSystem& _localization;
  DateFormatter _uiDecoratorHandler;
};

}  // namespace cw
