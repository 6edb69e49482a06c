/*
 * Keeps a Text in step with the current language by rewriting it on construction, on a new key and
 * on each language change, until the component is destroyed.
 */
#include "framework/localization/UIText_Localized.h"

#include <utility>

#include "engine/scene/Node.h"

namespace cw {

UIText_Localized::UIText_Localized(const LocalizationSystem& localization, Text& text, std::string key,
                                   TextCase textCase, std::vector<std::string> data)
    : _localization(localization), _text(text), _key(std::move(key)), _textCase(textCase), _data(std::move(data)) {
  _localization.onLanguageChanged.Subscribe(this, &UIText_Localized::OnLanguageChanged);
  UpdateText();
}

UIText_Localized::UIText_Localized(const LocalizationSystem& localization, Text& text, Maker make)
    : _localization(localization), _text(text), _textCase(TextCase::AsIs), _make(std::move(make)) {
  _localization.onLanguageChanged.Subscribe(this, &UIText_Localized::OnLanguageChanged);
  UpdateText();
}

UIText_Localized::~UIText_Localized() {
  _localization.onLanguageChanged.Unsubscribe(this, &UIText_Localized::OnLanguageChanged);
}

void UIText_Localized::SetKey(std::string key, std::vector<std::string> data) {
  _key = std::move(key);
  _data = std::move(data);
  // Without this a label built with a maker would go on using it and ignore the new key.
  _make = nullptr;
  UpdateText();
}

void UIText_Localized::UpdateText() {
  // A maker takes precedence; key, case and data are then unused.
  _text.SetText(_make ? _make(_localization) : _localization.Localize(_key, _textCase, _data));
}

void UIText_Localized::OnLanguageChanged(SystemLanguage) { UpdateText(); }

// Stops updates at scene destruction, which may come before the destructor runs.
void UIText_Localized::OnDestroy() { _localization.onLanguageChanged.Unsubscribe(this, &UIText_Localized::OnLanguageChanged); }

Text& AddLocalizedText(Node& node, const LocalizationSystem& localization, std::string key, TextStyle style,
                       Color color, TextCase textCase) {
  // Created first, since the component's constructor writes the localised text into it at once.
  Text& text = node.AddComponent<Text>(std::string(), std::move(style), color);
  node.AddComponent<UIText_Localized>(localization, text, std::move(key), textCase);
  return text;
}

}  // namespace cw
