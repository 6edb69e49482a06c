#pragma once
// One key of the level screen's on-screen keyboard. Every key raises the one shared keyboard
// event with its type and main letter, and listens to it too: any key event makes every key
// interactable again, while a strip showing all variants of a held key makes them all not
// interactable (so lifting the finger types the variant, not the key under it).
//
// Keys are scene components owned by their node; the events and the audio player are shared
// objects that outlive them. Keys subscribe when activated and unsubscribe when deactivated.

#include <string>
#include <vector>

#include "board/KeyboardInputEvent.h"
#include "framework/ui/UIBehaviour_Component.h"

namespace cw {

class AudioPlayer;

// The click a key plays when it types. Without a player (no audio device) keys are silent.
struct KeyClickSound {
  AudioPlayer* player = nullptr;
  std::string name = "click";
};

class UIKeyboard_Key : public UIBehaviour_Component {
 public:
  UIKeyboard_Key(KeyboardInputEvent& onKeyPressedEvent, SimpleEvent& onKeyAllLettersShownEvent,
                 KeyClickSound clickAudioData = {});

  bool Interactable = true;
  // This key's characters in the current language, main character first.
  std::vector<std::string> Keys;

  [[nodiscard]] virtual KeyboardKeyType _keyType() const = 0;
  // The first of Keys, or "" when there is none.
  [[nodiscard]] std::string MainKey() const;

  // Plays the click, then raises the keyboard event with this key's type and main letter.
  void PressKey();
  void OnKeyPressed(KeyboardKeyType type, const std::string& key);
  void OnKeyAllLettersShow();

  void Activated() override;
  void Deactivated() override;

 protected:
  KeyboardInputEvent& _onKeyPressedEvent;
  SimpleEvent& _onKeyAllLettersShownEvent;
  KeyClickSound _clickAudioData;
};

}  // namespace cw
