#pragma once
// A one-line text field of the tool scene: tap it to type into it with the desktop keyboard
// (typed text, Backspace; Enter submits, Escape cancels). The engine has no text input, so the
// tool scene brings this small one. At most one field of a TextInputFocus takes the keys at a
// time; the scene hands every key to its focus. The field's node owns it; the focus outlives it.

#include <functional>
#include <string>

#include "engine/host/KeyEvent.h"
#include "engine/scene/Component.h"
#include "engine/scene/PointerInput.h"

namespace cw {

class Image;
class Text;
class UI_TextInput;

// Which field of a screen the keys go to. Owned by the scene that builds the fields.
class TextInputFocus {
 public:
  void Focus(UI_TextInput* input);
  [[nodiscard]] UI_TextInput* Focused() const { return _focused; }
  // Hands the key to the focused field; false when no field took it.
  bool HandleKey(const KeyEvent& key);

 private:
  friend class UI_TextInput;
  UI_TextInput* _focused = nullptr;
};

class UI_TextInput : public Component, public IPointerHandler {
 public:
  // The field draws on `background` (for the focus outline) and shows its text in `label`.
  UI_TextInput(TextInputFocus& focus, Image& background, Text& label, std::string placeholder = {});

  [[nodiscard]] const std::string& Value() const { return _value; }
  void SetValue(std::string value);
  void Clear() { SetValue({}); }
  [[nodiscard]] bool HasFocus() const { return _focus.Focused() == this; }
  void Focus() { _focus.Focus(this); }

  // Returns whether the key was for the field.
  bool HandleKey(const KeyEvent& key);

  std::function<void()> onSubmit;
  std::function<void()> onCancel;

  void OnPointerClick(const PointerEventData& data) override;

 protected:
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class TextInputFocus;
  void Redraw();

  TextInputFocus& _focus;
  Image& _background;
  Text& _label;
  std::string _placeholder;
  std::string _value;
};

}  // namespace cw
