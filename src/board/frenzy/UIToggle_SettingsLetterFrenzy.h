#pragma once
// One option of the letter burst choice (regular, reduced or disabled): on activation its toggle
// shows whether its option is the stored choice; when the player switches it on, it stores its
// option. Owned by its node, beside the toggle; the choice variable outlives it.

#include "board/frenzy/FrenzyData.h"
#include "framework/ui/UIBehaviour_Component.h"

namespace cw {

class Toggle;

class UIToggle_SettingsLetterFrenzy : public UIBehaviour_Component {
 public:
  UIToggle_SettingsLetterFrenzy(FrenzySettings frenzySettings, FrenzySettingsVariable& choice, Toggle& toggle);

  void Activated() override;
  void Deactivated() override;

 protected:
  void OnDestroy() override;

 private:
  void OnValueChanged(bool isOn);

  FrenzySettings _frenzySettings;
  FrenzySettingsVariable& _choice;
  Toggle& _toggle;
};

// The stored choice as the player reads it ("letter_burst_regular", "letter_burst_reduced",
// "letter_burst_disabled"), kept up to date while active.
class LocalizationSystem;
class Text;

class UIText_LetterFrenzySettings : public UIBehaviour_Component {
 public:
  UIText_LetterFrenzySettings(const FrenzySettingsVariable& choice, LocalizationSystem& localization, Text& text);

  void Activated() override;
  void Deactivated() override;
  void Refresh();

 private:
  const FrenzySettingsVariable& _choice;
  LocalizationSystem& _localization;
  Text& _text;
};

// The settings screen's row for the choice: its button and separator show only when the
// configuration lets the player choose.
class LetterFrenzyHandler;

class UI_SettingsLetterBurstView : public UIBehaviour_Component {
 public:
  UI_SettingsLetterBurstView(const LetterFrenzyHandler& frenzy, Node& button, Node* separator);
  void Activated() override;

 private:
  const LetterFrenzyHandler& _frenzy;
  Node& _button;
  Node* _separator;
};

}  // namespace cw
