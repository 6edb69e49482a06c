#pragma once
// A settings row that steps through a few named choices (the palette, the text size): each tap
// takes the next one, after the last the first again, and the row shows the current one's text
// ("<prefix><name>" in the texts). The setting is stored by name; a stored name that is not one
// of the choices shows, and steps on, as the first. While activated the row follows the setting
// also when it changes elsewhere.
//
// A part of the settings screen; its node owns it. The button, the text, the variable and the
// localisation outlive it.

#include <string>
#include <string_view>
#include <vector>

#include "framework/ui/UIBehaviour_Component.h"

namespace cw {

class Button;
class StringVariable;
class UIText_Localized;

class UIButton_SettingChoice : public UIBehaviour_Component {
 public:
  UIButton_SettingChoice(Button& button, UIText_Localized& valueText, StringVariable& variable,
                         std::vector<std::string> choices, std::string textPrefix);

  void Activated() override;
  void Deactivated() override;
  void ReloadView();
  // Stores the choice after the current one.
  void Next();

 private:
  [[nodiscard]] std::size_t Current() const;

  Button& _button;
  UIText_Localized& _valueText;
  StringVariable& _variable;
  std::vector<std::string> _choices;
  std::string _textPrefix;
};

}  // namespace cw
