/*
 * Turns the level's play time into text each time the time-changed event fires, subscribed from
 * Activated to Deactivated. Activated also calls UpdateText itself, because the event says nothing
 * about a time set before the subscription.
 */
#include "board/UIText_GameTime.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/scene/Node.h"

namespace cw {

UIText_GameTime::UIText_GameTime(SimpleEvent& onGameTimeChangedEvent, ILevelTimeSource& levelTime, Text* text)
    : _onGameTimeChangedEvent(onGameTimeChangedEvent), _levelTime(levelTime), _text(text) {}

std::string UIText_GameTime::FormatTime(int seconds) {
  // A negative time counts as zero, and the minutes don't wrap at 60: 3725 seconds give "62:05".
  const int total = std::max(seconds, 0);
  return fmt::format("{:02}:{:02}", total / 60, total % 60);
}

void UIText_GameTime::OnCreate() {
  if (!_text) _text = GetNode().GetComponent<Text>();
}

void UIText_GameTime::Activated() {
  UIBehaviour_Component::Activated();
  _onGameTimeChangedEvent.Subscribe(this, &UIText_GameTime::UpdateText);
  UpdateText();
}

void UIText_GameTime::Deactivated() {
  _onGameTimeChangedEvent.Unsubscribe(this, &UIText_GameTime::UpdateText);
  UIBehaviour_Component::Deactivated();
}

void UIText_GameTime::UpdateText() {
  if (_text) _text->SetText(FormatTime(_levelTime.PlayTime()));
}

}  // namespace cw
