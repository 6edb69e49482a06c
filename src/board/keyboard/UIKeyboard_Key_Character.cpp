/*
 * Joins two inputs of a letter key: the language variable decides which characters it has, and
 * pointer events decide when it is held, shows its strip or types. While Interactable is false the
 * pointer handlers return at once, which leaves the finger to the strip's entries. The held tint
 * is cleared by a release, an exit, deactivation or any key event, so it does not depend on the
 * release reaching this key.
 */
#include "board/keyboard/UIKeyboard_Key_Character.h"

#include "board/keyboard/UIKeyboard_KeyUpView.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/text/Utf8.h"

namespace cw {

UIKeyboard_Key_Character::UIKeyboard_Key_Character(KeyboardInputEvent& onKeyPressedEvent,
                                                   SimpleEvent& onKeyAllLettersShownEvent,
                                                   KeyClickSound clickAudioData, KeyData keyData, Text* keyText,
                                                   UIKeyboard_KeyUpView* keyUpView,
                                                   LanguageVariable& languageVariable)
    : UIKeyboard_Key(onKeyPressedEvent, onKeyAllLettersShownEvent, std::move(clickAudioData)),
      _keyData(std::move(keyData)),
      _keyText(keyText),
      _keyUpView(keyUpView),
      _languageVariable(languageVariable) {}

void UIKeyboard_Key_Character::Activated() {
  UIKeyboard_Key::Activated();
  _onKeyPressedEvent.Subscribe(this, &UIKeyboard_Key_Character::OnKeyEvent);
  _languageVariable.Subscribe(this, &UIKeyboard_Key_Character::SetKey);
  // Called directly so the key matches the current language without waiting for it to change.
  SetKey();
}

void UIKeyboard_Key_Character::Deactivated() {
  _languageVariable.Unsubscribe(this, &UIKeyboard_Key_Character::SetKey);
  _onKeyPressedEvent.Unsubscribe(this, &UIKeyboard_Key_Character::OnKeyEvent);
  SetHeld(false);
  UIKeyboard_Key::Deactivated();
}

void UIKeyboard_Key_Character::SetKey() {
  Keys.clear();
  // Answers are upper case; so are the letters typed, however the layout was written.
  for (const std::string& character : _keyData[_languageVariable.Value()].Characters)
    Keys.push_back(utf8::ToUpper(character));
  if (_keyText) _keyText->SetText(MainKey());
  if (_keyUpView) _keyUpView->Keys = Keys;
  // The strip sits on this same node, so hiding the node also closes an open strip through its
  // OnDisable.
  GetNode().SetActive(!Keys.empty());
}

void UIKeyboard_Key_Character::SetPressedLook(Image* background, Color rest, Color held) {
  _background = background;
  _restColor = rest;
  _heldColor = held;
  // Painting by the current held state lets a look set during a press show at once.
  if (_background) _background->SetColor(_held ? _heldColor : _restColor);
}

void UIKeyboard_Key_Character::SetHeld(bool held) {
  _held = held;
  if (_background) _background->SetColor(held ? _heldColor : _restColor);
}

void UIKeyboard_Key_Character::SetStripState(bool state) {
  if (_keyUpView) _keyUpView->SetState(state);
}

// When a variant is typed the release goes to the strip's entry, so this event is what clears the
// tint here.
void UIKeyboard_Key_Character::OnKeyEvent(KeyboardKeyType, const std::string&) { SetHeld(false); }

void UIKeyboard_Key_Character::OnPointerDown(const PointerEventData&) {
  if (!Interactable) return;
  SetHeld(true);
  SetStripState(true);
}

// A finger sliding onto the key from another one: the key takes the press over.
void UIKeyboard_Key_Character::OnPointerEnter(const PointerEventData& data) {
  if (!Interactable) return;
  if (Scene* scene = GetNode().GetScene()) scene->Input().SetPressedNode(data.pointerId, &GetNode());
  SetHeld(true);
  SetStripState(true);
}

void UIKeyboard_Key_Character::OnPointerExit(const PointerEventData& data) {
  // Once all variants are open, leaving the key must not close the strip: the finger is on its way
  // to one of them.
  if (!Interactable) return;
  // The press is given up only if this key still has it. Another key may already have taken it
  // over, and clearing it then would lose that key's release.
  if (Scene* scene = GetNode().GetScene(); scene && scene->Input().PressedNode(data.pointerId) == &GetNode())
    scene->Input().SetPressedNode(data.pointerId, nullptr);
  SetHeld(false);
  SetStripState(false);
}

void UIKeyboard_Key_Character::OnPointerUp(const PointerEventData&) {
  if (!Interactable) return;
  SetHeld(false);
  SetStripState(false);
  // Typing comes last, so the strip is hidden and its pending opening cancelled before listeners
  // hear the key.
  PressKey();
}

}  // namespace cw
