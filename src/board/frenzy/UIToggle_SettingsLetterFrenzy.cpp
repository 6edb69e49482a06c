/*
 * Ties the stored letter burst choice to the settings widgets in both directions. A toggle that is
 * switched on writes its option into the shared choice variable, and the label subscribed to that
 * variable rebuilds its text from it. Both listen from activation to deactivation and read the
 * current value again on each activation. The settings row follows the configuration instead of
 * the choice.
 */
#include "board/frenzy/UIToggle_SettingsLetterFrenzy.h"

#include "board/frenzy/LetterFrenzyHandler.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "framework/localization/LocalizationSystem.h"

namespace cw {

UIToggle_SettingsLetterFrenzy::UIToggle_SettingsLetterFrenzy(FrenzySettings frenzySettings,
                                                             FrenzySettingsVariable& choice, Toggle& toggle)
    : _frenzySettings(frenzySettings), _choice(choice), _toggle(toggle) {}

void UIToggle_SettingsLetterFrenzy::Activated() {
  UIBehaviour_Component::Activated();
  _toggle.onValueChanged.Subscribe(this, &UIToggle_SettingsLetterFrenzy::OnValueChanged);
  // An option that does not match is not switched off here. The listener is already attached, but
  // the variable holds this very option, so OnValueChanged writes nothing back.
  if (_choice.Value() == _frenzySettings) _toggle.SetIsOn(true);
}

void UIToggle_SettingsLetterFrenzy::Deactivated() {
  _toggle.onValueChanged.Unsubscribe(this, &UIToggle_SettingsLetterFrenzy::OnValueChanged);
  UIBehaviour_Component::Deactivated();
}

void UIToggle_SettingsLetterFrenzy::OnDestroy() {
  // Covers a destruction that no Deactivated came before, so the toggle keeps no callback into a
  // dead component.
  _toggle.onValueChanged.Unsubscribe(this, &UIToggle_SettingsLetterFrenzy::OnValueChanged);
  UIBehaviour_Component::OnDestroy();
}

void UIToggle_SettingsLetterFrenzy::OnValueChanged(bool isOn) {
  if (isOn && _choice.Value() != _frenzySettings) _choice.SetValue(_frenzySettings);
}

UIText_LetterFrenzySettings::UIText_LetterFrenzySettings(const FrenzySettingsVariable& choice,
                                                         LocalizationSystem& localization, Text& text)
    : _choice(choice), _localization(localization), _text(text) {}

void UIText_LetterFrenzySettings::Activated() {
  UIBehaviour_Component::Activated();
  // The cast serves the subscription only; the label does not write the choice.
  const_cast<FrenzySettingsVariable&>(_choice).Subscribe(this, &UIText_LetterFrenzySettings::Refresh);
  Refresh();
}

void UIText_LetterFrenzySettings::Deactivated() {
  const_cast<FrenzySettingsVariable&>(_choice).Unsubscribe(this, &UIText_LetterFrenzySettings::Refresh);
  UIBehaviour_Component::Deactivated();
}

void UIText_LetterFrenzySettings::Refresh() {
  _text.SetText(_localization.Localize("letter_burst_" + FrenzySettingsUtility::FrenzySettingsToString(_choice.Value())));
}

UI_SettingsLetterBurstView::UI_SettingsLetterBurstView(const LetterFrenzyHandler& frenzy, Node& button,
                                                       Node* separator)
    : _frenzy(frenzy), _button(button), _separator(separator) {}

void UI_SettingsLetterBurstView::Activated() {
  UIBehaviour_Component::Activated();
  // Asked once per activation, so a configuration change made while the row is open shows the next
  // time it is activated.
  const bool shown = _frenzy.IsLetterFrenzySettingsEnabled();
  _button.SetActive(shown);
  if (_separator) _separator->SetActive(shown);
}

}  // namespace cw
