#pragma once
// The language picker (state "Languages"): one button per supported language, in the build's
// order, named "Button_SelectLanguage_" + the language's name (Button_SelectLanguage_German), and
// LanguagesClose. A press makes that language the current one: every text on screen and the
// games kept per language switch at once, and the buttons show the new choice.
//
// The buttons are made the first time the popup opens and reused after. Owned by its node; the
// context and the state outlive it.

#include <vector>

#include "framework/SystemLanguage.h"
#include "framework/ui/UIBehaviour.h"

namespace cw {

struct ScreenContext;
class Image;
class LocalizationSystem;
class Text;

// One language's button. While enabled it redraws on every change of the current language.
class UIButton_SelectLanguage : public Component {
 public:
  UIButton_SelectLanguage(LocalizationSystem& localizationSystem, Image& background, Text& text);

  void Init(SystemLanguage language);
  void ReloadView();
  void OnButtonClick();
  [[nodiscard]] SystemLanguage Language() const { return _language; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void OnLanguageChanged(SystemLanguage language);

  LocalizationSystem& _localizationSystem;
  Image& _background;
  Text& _text;
  SystemLanguage _language = SystemLanguage::Unknown;
  bool _listening = false;
};

class UIBehaviour_LanguagesPopup : public UIBehaviour {
 public:
  static void Create(Node& parent, ScreenContext& context, UIStateBase& state);
  UIBehaviour_LanguagesPopup(ScreenContext& context, UIStateBase& state);

  void OnOpened() override;
  [[nodiscard]] const std::vector<UIButton_SelectLanguage*>& Buttons() const { return _languageButtons; }

 protected:
  void OnCreate() override;

 private:
  ScreenContext& _context;
  Node* _buttonsContainer = nullptr;
  std::vector<UIButton_SelectLanguage*> _languageButtons;
};

}  // namespace cw
