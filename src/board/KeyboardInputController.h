#pragma once
// Turns keys into play: a letter goes into the selected tile and the selection moves on, Back
// deletes or steps back, all through the board manager. It listens to the shared keyboard event
// while enabled (the on-screen keys raise it), and feeds that same event from the desktop
// keyboard (OnKeyEvent), so both keyboards behave alike; arrows, Tab and Space move around.
// A solved crossword takes no letters and no Back, from either keyboard.
//
// A scene component of the game screen; the board manager, the level in play and the event
// outlive it.

#include <string>

#include "board/KeyboardInputEvent.h"
#include "engine/scene/Component.h"
#include "levels/LevelInPlay.h"

namespace cw {

class BoardManager;
// KeyEvent.h stays out of this header: its enum Key clashes (-Wshadow) with the template
// parameters named Key of the variables headers that are often included beside this one.
struct KeyEvent;

class KeyboardInputController : public Component {
 public:
  KeyboardInputController(BoardManager& boardManager, ILevelInPlay& levelManager, KeyboardInputEvent& onKeyPressedEvent);

  void OnKeyPressed(KeyboardKeyType type, const std::string& key);
  void OnLetterKeyPressEvent(const std::string& letter);
  void OnBackKeyPressEvent();

  // Desktop keys: letters type (upper case), Backspace is Back, the arrow keys step to the
  // neighbouring playable cell, Tab and Shift+Tab go to the next and previous word, Space switches
  // the direction. Returns whether the key was used. Ignored while the controller is disabled.
  bool OnKeyEvent(const KeyEvent& event);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  // Moves to the nearest activated cell from the selection by (dx, dy), over block cells, and
  // turns the direction to that axis when the cell has a word along it.
  bool MoveSelection(int dx, int dy);

  BoardManager& _boardManager;
  ILevelInPlay& _levelManager;
  KeyboardInputEvent& _onKeyPressedEvent;
};

}  // namespace cw
