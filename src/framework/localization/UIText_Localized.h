#pragma once
// A text label that shows the localisation of one key and follows the current language: when the
// player picks another language the label is rewritten at once, on a screen that is shown as on
// one that is not, so no screen has to be rebuilt for its fixed labels.
//
// A scene component beside the Text it writes; its node owns it. It listens from its creation to
// its destruction (a closed popup shows the right language when it opens again). The localisation
// system and the text outlive it.

#include <functional>
#include <string>
#include <vector>

#include "engine/render/Color.h"
#include "engine/scene/Component.h"
#include "engine/ui/Text.h"
#include "framework/SystemLanguage.h"
#include "framework/localization/LocalizationSystem.h"

namespace cw {

class UIText_Localized : public Component {
 public:
  UIText_Localized(const LocalizationSystem& localization, Text& text, std::string key,
                   TextCase textCase = TextCase::AsIs, std::vector<std::string> data = {});
  // A text made of several localised pieces ("500 coins  2 see wrong"): `make` builds it again in
  // each new language.
  using Maker = std::function<std::string(const LocalizationSystem&)>;
  UIText_Localized(const LocalizationSystem& localization, Text& text, Maker make);
  ~UIText_Localized() override;
  UIText_Localized(const UIText_Localized&) = delete;
  UIText_Localized& operator=(const UIText_Localized&) = delete;

  // Shows another key (and placeholder values) from now on, instead of what it showed before.
  void SetKey(std::string key, std::vector<std::string> data = {});
  [[nodiscard]] const std::string& Key() const { return _key; }
  void UpdateText();

 protected:
  void OnDestroy() override;

 private:
  void OnLanguageChanged(SystemLanguage language);

  const LocalizationSystem& _localization;
  Text& _text;
  std::string _key;
  TextCase _textCase;
  std::vector<std::string> _data;
  Maker _make;
};

// Adds a Text showing the localisation of `key` and the component that keeps it in the current
// language; returns the text.
Text& AddLocalizedText(Node& node, const LocalizationSystem& localization, std::string key, TextStyle style,
                       Color color, TextCase textCase = TextCase::AsIs);

}  // namespace cw
