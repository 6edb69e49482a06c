#pragma once
// One letter in the variant strip above a held key. Sliding the finger onto it makes it the
// pointer's pressed object and tells every entry (through the class-wide OnKeySelectedEvent)
// which letter is chosen, so exactly that one is highlighted; lifting the finger, wherever it
// is, then reaches the last chosen entry, which types its letter.
//
// Owned by its node (created by the strip from its entry template); the text, the highlight
// image and the keyboard event must outlive it.

#include <string>

#include "board/KeyboardInputEvent.h"
#include "engine/render/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/PointerInput.h"

namespace cw {

class Image;
class Text;

// The colours of an entry: its letter, and its letter and highlight when chosen.
struct KeyUpEntryLook {
  Color text = Color::Black();
  Color selectedText = Color::White();
  Color highlight = Color::Rgb(0x2F6FE4);
};

class UIKeyboard_KeyUpEntryView : public Component, public IPointerHandler {
 public:
  // Raised with the letter an entry was chosen for; every enabled entry listens.
  static inline Event<const std::string&> OnKeySelectedEvent;

  UIKeyboard_KeyUpEntryView(Text& textView, Image& backgroundView, KeyboardInputEvent& onKeyPressedEvent,
                            KeyUpEntryLook look = {});

  void Initialize(std::string key, bool interactable, bool selected);
  // Shows the letter, and the highlight when selected (only an interactable entry has one).
  void ReloadView();
  // Takes other colours (a palette chosen in the settings) and redraws.
  void SetLook(KeyUpEntryLook look) {
    _look = look;
    ReloadView();
  }
  void OnKeySelected(const std::string& key);

  [[nodiscard]] const std::string& Key() const { return _key; }
  [[nodiscard]] bool IsInteractable() const { return _interactable; }
  [[nodiscard]] bool IsSelected() const { return _selected; }

  void OnPointerEnter(const PointerEventData& data) override;
  void OnPointerUp(const PointerEventData& data) override;
  [[nodiscard]] bool HearsSlidingPresses() const override { return true; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  Text& _textView;
  Image& _backgroundView;
  KeyboardInputEvent& _onKeyPressedEvent;
  KeyUpEntryLook _look;
  std::string _key;
  bool _interactable = false;
  bool _selected = false;
};

}  // namespace cw
