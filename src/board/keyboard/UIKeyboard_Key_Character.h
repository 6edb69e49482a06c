#pragma once
// A letter key. It shows the main letter of the current language (upper case) and hides itself
// in a language that has no character for it. Pressed, it shows its strip's preview; a finger
// sliding across the keyboard takes the press along from key to key; lifting it types the key
// under it (its main letter), or, once the strip has opened to all variants, the variant chosen.
//
// Owned by its node, next to its strip; the label, the strip, the key data's language variable
// and the events must outlive it.

#include "board/keyboard/UIKeyboard_Key.h"
#include "engine/render/Color.h"
#include "engine/scene/PointerInput.h"
#include "framework/variables/ScalarVariables.h"
#include "model/KeyData.h"

namespace cw {

class Image;
class Text;
class UIKeyboard_KeyUpView;

class UIKeyboard_Key_Character : public UIKeyboard_Key, public IPointerHandler {
 public:
  UIKeyboard_Key_Character(KeyboardInputEvent& onKeyPressedEvent, SimpleEvent& onKeyAllLettersShownEvent,
                           KeyClickSound clickAudioData, KeyData keyData, Text* keyText,
                           UIKeyboard_KeyUpView* keyUpView, LanguageVariable& languageVariable);

  [[nodiscard]] KeyboardKeyType _keyType() const override { return KeyboardKeyType::Character; }

  // Keys = this key's characters in the current language, upper case; the label and the strip
  // follow, and the key shows only when it has any.
  void SetKey();

  // The key's face tinted while a finger holds it.
  void SetPressedLook(Image* background, Color rest, Color held);
  [[nodiscard]] bool IsHeld() const { return _held; }
  [[nodiscard]] const KeyData& GetKeyData() const { return _keyData; }
  [[nodiscard]] UIKeyboard_KeyUpView* KeyUpView() const { return _keyUpView; }

  void OnPointerDown(const PointerEventData& data) override;
  void OnPointerUp(const PointerEventData& data) override;
  void OnPointerEnter(const PointerEventData& data) override;
  void OnPointerExit(const PointerEventData& data) override;
  [[nodiscard]] bool HearsSlidingPresses() const override { return true; }

  void Activated() override;
  void Deactivated() override;

 private:
  void OnKeyEvent(KeyboardKeyType type, const std::string& key);
  void SetHeld(bool held);
  void SetStripState(bool state);

  KeyData _keyData;
  Text* _keyText;
  UIKeyboard_KeyUpView* _keyUpView;
  LanguageVariable& _languageVariable;
  Image* _background = nullptr;
  Color _restColor = Color::White();
  Color _heldColor = Color::White();
  bool _held = false;
};

}  // namespace cw
