/*
 * Common behaviour of the keyboard's keys: a press goes out through the shared keyboard event, and
 * the same event comes back to re-enable keys that an opened strip has disabled. Interactable is
 * only a flag here; PressKey does not check it, so a caller that must respect it has to test it
 * first. The flag follows the events only between Activated and Deactivated.
 */
#include "board/keyboard/UIKeyboard_Key.h"

#include "engine/audio/AudioPlayer.h"

namespace cw {

UIKeyboard_Key::UIKeyboard_Key(KeyboardInputEvent& onKeyPressedEvent, SimpleEvent& onKeyAllLettersShownEvent,
                               KeyClickSound clickAudioData)
    : _onKeyPressedEvent(onKeyPressedEvent),
      _onKeyAllLettersShownEvent(onKeyAllLettersShownEvent),
      _clickAudioData(std::move(clickAudioData)) {}

std::string UIKeyboard_Key::MainKey() const { return Keys.empty() ? std::string() : Keys.front(); }

void UIKeyboard_Key::PressKey() {
  if (_clickAudioData.player) _clickAudioData.player->PlaySound(_clickAudioData.name);
  // A key without characters still raises the event, with an empty string.
  _onKeyPressedEvent.Invoke(_keyType(), MainKey());
}

void UIKeyboard_Key::OnKeyPressed(KeyboardKeyType, const std::string&) { Interactable = true; }

void UIKeyboard_Key::OnKeyAllLettersShow() { Interactable = false; }

void UIKeyboard_Key::Activated() {
  UIBehaviour_Component::Activated();
  Interactable = true;
  _onKeyPressedEvent.Subscribe(this, &UIKeyboard_Key::OnKeyPressed);
  _onKeyAllLettersShownEvent.Subscribe(this, &UIKeyboard_Key::OnKeyAllLettersShow);
}

void UIKeyboard_Key::Deactivated() {
  _onKeyPressedEvent.Unsubscribe(this, &UIKeyboard_Key::OnKeyPressed);
  _onKeyAllLettersShownEvent.Unsubscribe(this, &UIKeyboard_Key::OnKeyAllLettersShow);
  UIBehaviour_Component::Deactivated();
}

}  // namespace cw
