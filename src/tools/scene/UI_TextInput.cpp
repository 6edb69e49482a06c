/*
 * Edits one line of text from key events and draws the result into a label and a background that
 * it only refers to. Keys arrive through TextInputFocus, which hands them to its one focused
 * field; a tap moves the focus, and Redraw then derives outline, placeholder and caret from the
 * value and the focus together.
 */
#include "tools/scene/UI_TextInput.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "board/ScreenLook.h"

namespace cw {

namespace {

const Color kFocusOutline = look::kAccent;
const Color kIdleOutline = Color::Rgb(0xC9D1E3);

// Drops the last UTF-8 code point, not just its last byte.
void PopCodePoint(std::string& text) {
  if (text.empty()) return;
  // For "é" (bytes C3 A9) the scan starts on A9, a continuation byte, steps back to C3 and erases
  // both.
  std::size_t end = text.size() - 1;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  text.erase(end);
}

}  // namespace

void TextInputFocus::Focus(UI_TextInput* input) {
  if (_focused == input) return;
  UI_TextInput* previous = _focused;
  // Switched before the redraws, because Redraw asks HasFocus how to draw each field.
  _focused = input;
  if (previous) previous->Redraw();
  if (input) input->Redraw();
}

bool TextInputFocus::HandleKey(const KeyEvent& key) { return _focused && _focused->HandleKey(key); }

UI_TextInput::UI_TextInput(TextInputFocus& focus, Image& background, Text& label, std::string placeholder)
    : _focus(focus), _background(background), _label(label), _placeholder(std::move(placeholder)) {
  Redraw();
}

void UI_TextInput::SetValue(std::string value) {
  _value = std::move(value);
  Redraw();
}

bool UI_TextInput::HandleKey(const KeyEvent& key) {
  if (!HasFocus()) return false;
  if (key.type == KeyEvent::Type::Text) {
    // Line breaks and tabs have no place in a path or an address.
    for (char c : key.text)
      if (c != '\n' && c != '\r' && c != '\t') _value += c;
    Redraw();
    return true;
  }
  // Other key events still count as taken while the field has the focus.
  if (key.type != KeyEvent::Type::Down) return true;
  switch (key.key) {
    case Key::Backspace:
      PopCodePoint(_value);
      Redraw();
      break;
    case Key::Enter:
      if (onSubmit) onSubmit();
      break;
    case Key::Escape:
      if (onCancel) onCancel();
      break;
    default:
      break;
  }
  return true;
}

void UI_TextInput::OnPointerClick(const PointerEventData&) { Focus(); }

void UI_TextInput::OnDisable() {
  if (HasFocus()) _focus.Focus(nullptr);
}

void UI_TextInput::OnDestroy() {
  // Clears the pointer directly: Focus(nullptr) would redraw a field that is being destroyed.
  if (_focus._focused == this) _focus._focused = nullptr;
}

void UI_TextInput::Redraw() {
  const bool focused = HasFocus();
  _background.SetOutline(2.0f, focused ? kFocusOutline : kIdleOutline);
  if (_value.empty() && !focused) {
    _label.SetColor(look::kMutedInk);
    _label.SetText(_placeholder);
  } else {
    _label.SetColor(look::kInk);
    // The caret; a long path shows its end, where the typing happens.
    _label.SetText(_value + (focused ? "|" : ""));
  }
}

}  // namespace cw
