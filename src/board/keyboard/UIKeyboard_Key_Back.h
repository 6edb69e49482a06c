#pragma once

#include "board/keyboard/UIKeyboard_Key.h"

namespace cw {

// The backspace key: types nothing, the input controller deletes. Its button's click calls
// PressKey (bound where the keyboard is built).
class UIKeyboard_Key_Back : public UIKeyboard_Key {
 public:
  using UIKeyboard_Key::UIKeyboard_Key;
  [[nodiscard]] KeyboardKeyType _keyType() const override { return KeyboardKeyType::Back; }
};

}  // namespace cw
