#pragma once
// The play time on the game screen, as minutes and seconds ("07:05"; past an hour the minutes
// go on: "75:00"). It redraws whenever the level timer sets the time, and at once when it is
// activated, so it never shows the previous crossword's time.
// A part of the game screen; its node owns it. The text is the first Text on its node unless one
// is given; the event, the level-time source and the text outlive it.

#include <string>

#include "engine/ui/Text.h"
#include "framework/Event.h"
#include "framework/time/ILevelTimeSource.h"
#include "framework/ui/UIBehaviour_Component.h"

namespace cw {

class UIText_GameTime : public UIBehaviour_Component {
 public:
  UIText_GameTime(SimpleEvent& onGameTimeChangedEvent, ILevelTimeSource& levelTime, Text* text = nullptr);

  [[nodiscard]] static std::string FormatTime(int seconds);

  void Activated() override;
  void Deactivated() override;
  void UpdateText();

 protected:
  void OnCreate() override;

 private:
  SimpleEvent& _onGameTimeChangedEvent;
  ILevelTimeSource& _levelTime;
  Text* _text;
};

}  // namespace cw
