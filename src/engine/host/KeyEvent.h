#pragma once
// Keyboard input as the game sees it, without SDL: a key going down or up, or text typed (a
// letter on a desktop keyboard arrives as both: its key, then its text).

#include <cstdint>
#include <string>

namespace cw {

enum class Key {
  Unknown,
  Character,  // a printable key: see KeyEvent::character
  Backspace,
  Delete,
  Enter,
  Escape,  // also the Android back button
  Tab,
  Space,
  Left,
  Right,
  Up,
  Down,
};

struct KeyEvent {
  enum class Type { Down, Up, Text };

  Type type = Type::Down;
  Key key = Key::Unknown;
  // For Key::Character: the key's character (lower case for letters).
  char32_t character = 0;
  // For Type::Text: the UTF-8 text typed.
  std::string text;
  // A key held down repeating.
  bool repeat = false;
  // Shift was held (Shift+Tab goes back a word).
  bool shift = false;
};

}  // namespace cw
