#include "board/KeyboardInputController.h"

#include "board/BoardManager.h"
#include "engine/host/KeyEvent.h"
#include "framework/text/Utf8.h"

namespace cw {

KeyboardInputController::KeyboardInputController(BoardManager& boardManager, ILevelInPlay& levelManager,
                                                 KeyboardInputEvent& onKeyPressedEvent)
    : _boardManager(boardManager), _levelManager(levelManager), _onKeyPressedEvent(onKeyPressedEvent) {}

void KeyboardInputController::OnEnable() { _onKeyPressedEvent.Subscribe(this, &KeyboardInputController::OnKeyPressed); }

void KeyboardInputController::OnDisable() {
  _onKeyPressedEvent.Unsubscribe(this, &KeyboardInputController::OnKeyPressed);
}

void KeyboardInputController::OnKeyPressed(KeyboardKeyType type, const std::string& key) {
  // Key types other than these two are ignored here.
  if (type == KeyboardKeyType::Character)
    OnLetterKeyPressEvent(key);
  else if (type == KeyboardKeyType::Back)
    OnBackKeyPressEvent();
}

void KeyboardInputController::OnLetterKeyPressEvent(const std::string& letter) {
  GameLevelData& level = *_levelManager.ActiveLevelData();
  Tile* tile = level.SelectedTile();
  // A solved crossword stays solved: its keyboard is replaced, and no other key may write into it.
  if (!tile || letter.empty() || level.IsCompleted()) return;
  if (tile->IsEditable()) {
    if (_boardManager.PencilMode()) {
      tile->SetPencilLetter(letter);
      _boardManager.TilePencilled(*tile, level.D);
    } else {
      // Typing over a pencilled letter inks it (SetLetterInput rubs the pencil out).
      tile->SetLetterInput(letter);
      _boardManager.TileInputEntered(*tile, level.D);
    }
  }
  // A locked tile keeps its letter; the selection still moves on.
  if (Tile* next = _boardManager.GetNextTile(tile)) level.SetSelectedTile(*next);
}

void KeyboardInputController::OnBackKeyPressEvent() {
  GameLevelData& level = *_levelManager.ActiveLevelData();
  Tile* tile = level.SelectedTile();
  if (!tile || level.IsCompleted()) return;
  // A pencilled letter is a letter: Backspace rubs it out where it is.
  if (!tile->IsEditable() || tile->IsBlank()) {
    Tile* previous = _boardManager.GetPreviousTile(tile, false);
    if (!previous) return;
    level.SetSelectedTile(*previous);
    // The desktop habit: the square moved back to loses its letter as well.
    if (_boardManager.BackspaceDeletes() && previous->IsEditable() && !previous->IsBlank()) {
      previous->SetLetterInput("");
      _boardManager.TileInputDeleted(*previous, level.D);
    }
  }
  tile->SetLetterInput("");
  _boardManager.TileInputDeleted(*tile, level.D);
}

bool KeyboardInputController::OnKeyEvent(const KeyEvent& event) {
  if (!IsActiveAndEnabled()) return false;
  if (event.type == KeyEvent::Type::Text) {
    // Letters arrive as text (their key-down is left alone, so a letter types once); accented
    // letters of the player's keyboard layout come through as they are, in upper case.
    std::size_t pos = 0;
    const char32_t c = utf8::Next(event.text, pos);
    // Exactly one letter is accepted. Longer text leaves pos short of the end, 0xFFFD marks bytes
    // that do not decode, and digits or signs are neither upper nor lower case.
    if (pos != event.text.size() || c == 0xFFFD || !(utf8::IsUpper(c) || utf8::IsLower(c))) return false;
    std::string letter;
    utf8::Append(letter, utf8::ToUpper(c));
    // Raising the event instead of calling OnKeyPressed lets other listeners react too; this
    // controller gets the letter back through its own subscription.
    _onKeyPressedEvent.Invoke(KeyboardKeyType::Character, letter);
    return true;
  }
  if (event.type != KeyEvent::Type::Down) return false;
  switch (event.key) {
    case Key::Backspace:
      _onKeyPressedEvent.Invoke(KeyboardKeyType::Back, "");
      return true;
    case Key::Left:
      return MoveSelection(-1, 0);
    case Key::Right:
      return MoveSelection(1, 0);
    case Key::Up:
      return MoveSelection(0, -1);
    case Key::Down:
      return MoveSelection(0, 1);
    case Key::Tab:
      return _boardManager.SelectNeighbourWord(!event.shift);
    case Key::Space:
      _boardManager.SwitchDirection();
      return true;
    default:
      return false;
  }
}

bool KeyboardInputController::MoveSelection(int dx, int dy) {
  GameLevelData& level = *_levelManager.ActiveLevelData();
  const Tile* selected = level.SelectedTile();
  if (!selected) return false;
  // The walk starts one cell away and ends at the board's edge. From column 2 moving right, with a
  // block at column 3, it lands on column 4.
  for (int x = selected->Column() + dx, y = selected->Row() + dy; x >= 0 && y >= 0 && x < level.W && y < level.H;
       x += dx, y += dy) {
    Tile* tile = level.GetTile(x, y);
    if (!tile || !tile->IsActivated()) continue;
    // Selecting comes before turning, since SetDirection tests whether the selected tile has a
    // word along the new axis.
    level.SetSelectedTile(*tile);
    const WordDirection axis = dx != 0 ? WordDirection::Across : WordDirection::Down;
    if (level.D != axis) _boardManager.SetDirection(axis);
    return true;
  }
  // No playable cell lies that way: the selection stays and the key is reported as unused.
  return false;
}

}  // namespace cw
