/*
 * Binds a button and a value text to a setting stored by name. A tap writes the next name, and
 * both taps and the variable's notifications end in the same ReloadView(). The position is looked
 * up from the stored name each time, so there is no separate index to keep in step.
 */
#include "shell/settings/UIButton_SettingChoice.h"

#include "engine/ui/Button.h"
#include "framework/localization/UIText_Localized.h"
#include "framework/variables/ScalarVariables.h"

namespace cw {

UIButton_SettingChoice::UIButton_SettingChoice(Button& button, UIText_Localized& valueText, StringVariable& variable,
                                               std::vector<std::string> choices, std::string textPrefix)
    : _button(button),
      _valueText(valueText),
      _variable(variable),
      _choices(std::move(choices)),
      _textPrefix(std::move(textPrefix)) {}

void UIButton_SettingChoice::Activated() {
  UIBehaviour_Component::Activated();
  _button.onClick.Subscribe(this, &UIButton_SettingChoice::Next);
  _variable.Subscribe(this, &UIButton_SettingChoice::ReloadView);
  ReloadView();
}

void UIButton_SettingChoice::Deactivated() {
  UIBehaviour_Component::Deactivated();
  _button.onClick.Unsubscribe(this, &UIButton_SettingChoice::Next);
  _variable.Unsubscribe(this, &UIButton_SettingChoice::ReloadView);
}

std::size_t UIButton_SettingChoice::Current() const {
  for (std::size_t i = 0; i < _choices.size(); ++i)
    if (_choices[i] == _variable.Value()) return i;
  return 0;
}

void UIButton_SettingChoice::ReloadView() {
  if (_choices.empty()) return;
  _valueText.SetKey(_textPrefix + _choices[Current()]);
}

void UIButton_SettingChoice::Next() {
  // Also keeps the modulo below from dividing by zero. With three choices and the last one stored,
  // (2 + 1) % 3 gives 0, the first.
  if (_choices.empty()) return;
  // An unknown stored name shows as the first choice, so a tap goes on to the second.
  _variable.SetValue(_choices[(Current() + 1) % _choices.size()]);
  ReloadView();
}

}  // namespace cw
