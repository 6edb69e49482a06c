/*
 * Builds the language picker and switches the game's language. OnCreate makes the card, sized for
 * the number of languages, and the first OnOpened fills it with buttons. A press only sets the
 * current language in the localization system; the system's change event then makes each listening
 * button redraw itself, so the old choice loses its highlight as the new one gains it.
 */
#include "shell/settings/UIBehaviour_LanguagesPopup.h"

#include "board/ScreenContext.h"
#include "board/ScreenLook.h"
#include "engine/ui/Button.h"
#include "engine/ui/HitArea.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/localization/LocalizationSystem.h"
#include "framework/localization/UIText_Localized.h"
#include "shell/settings/SettingsServices.h"
#include "shell/settings/UIBehaviour_Settings.h"

namespace cw {

namespace {

using namespace look;

constexpr float kCardWidth = kCanvasWidth - 96.0f;
constexpr float kButtonHeight = 64.0f;
// The pitch is the button height plus a gap of 12.
constexpr float kButtonPitch = 76.0f;
constexpr float kButtonsTop = 96.0f;
const Color kDeselected = kRowFill;

}  // namespace

UIButton_SelectLanguage::UIButton_SelectLanguage(LocalizationSystem& localizationSystem, Image& background, Text& text)
    : _localizationSystem(localizationSystem), _background(background), _text(text) {}

// Call once, right after the component is added: until then the language is Unknown, and a second
// call would add a second UIText_Localized to the same label.
void UIButton_SelectLanguage::Init(SystemLanguage language) {
  _language = language;
  GetNode().SetName("Button_SelectLanguage_" + std::string(EnumName(language)));
  GetNode().AddComponent<UIText_Localized>(_localizationSystem, _text, UIBehaviour_Settings::LanguageKey(language),
                                           TextCase::UPPERCASE);
  ReloadView();
}

void UIButton_SelectLanguage::ReloadView() {
  const bool selected = _language == _localizationSystem.CurrentLanguage();
  _background.SetColor(selected ? kAccent : kDeselected);
  _text.SetColor(selected ? Color::White() : kInk);
}

void UIButton_SelectLanguage::OnButtonClick() { _localizationSystem.SetCurrentLanguage(_language); }

void UIButton_SelectLanguage::OnLanguageChanged(SystemLanguage) { ReloadView(); }

void UIButton_SelectLanguage::OnEnable() {
  // _listening keeps a repeated OnEnable from subscribing twice.
  if (!_listening) _localizationSystem.onLanguageChanged.Subscribe(this, &UIButton_SelectLanguage::OnLanguageChanged);
  _listening = true;
  // A change of language made while the button was disabled was not heard, so the colours are
  // brought up to date here.
  ReloadView();
}

void UIButton_SelectLanguage::OnDisable() {
  _localizationSystem.onLanguageChanged.Unsubscribe(this, &UIButton_SelectLanguage::OnLanguageChanged);
  _listening = false;
}

void UIButton_SelectLanguage::OnDestroy() { OnDisable(); }

void UIBehaviour_LanguagesPopup::Create(Node& parent, ScreenContext& context, UIStateBase& state) {
  Node& popup = parent.CreateChild("Languages");
  popup.Stretch();
  popup.SetSortingOrder(60);
  popup.AddComponent<UIBehaviour_LanguagesPopup>(context, state);
}

UIBehaviour_LanguagesPopup::UIBehaviour_LanguagesPopup(ScreenContext& context, UIStateBase& state)
    : UIBehaviour(context.uiSystem, context.scheduler, {&state}), _context(context) {}

void UIBehaviour_LanguagesPopup::OnCreate() {
  Node& root = GetNode().CreateChild("Content");
  root.Stretch();
  Backdrop(root);
  // Without settings no buttons are made, and the card keeps room for one row.
  const std::size_t count = _context.settings ? _context.settings->config.supportedLanguages.size() : 1;
  // Three languages give 96 + 3 * 76 + 20 = 344. The last button's gap of 12 adds to the 20,
  // leaving 32 below it.
  const float height = kButtonsTop + kButtonPitch * static_cast<float>(count) + 20.0f;
  Node& card = PopupCard(root, {48.0f, (kCanvasHeight - height) / 2.0f, kCardWidth, height});
  Node& title = Place(card, "LanguagesTitle", {24.0f, 24.0f, kCardWidth - 96.0f, 48.0f});
  AddLocalizedText(title, _context.localization, "settings_language", Style("Bold", 30, TextAlign::Left), kInk)
      .SetAutoSize(18);
  Node& close = Place(card, "LanguagesClose", {kCardWidth - 64.0f, 20.0f, 48.0f, 48.0f});
  auto& closeImage = close.AddComponent<Image>(std::string("close"));
  auto& closeButton = close.AddComponent<Button>();
  closeButton.SetTargetGraphic(&closeImage);
  closeButton.onClick.Subscribe(this, SimpleEvent::Callback([this] { _uiSystem.OnBack(); }), 1);
  _buttonsContainer = &Place(card, "LanguageButtons", {24.0f, kButtonsTop, kCardWidth - 48.0f, kButtonPitch * static_cast<float>(count)});
  UIBehaviour::OnCreate();
}

// The buttons are made on the first opening, from the build's list.
void UIBehaviour_LanguagesPopup::OnOpened() {
  UIBehaviour::OnOpened();
  // Later openings find the buttons in place and keep them, so a change to the list after the
  // first opening would not show.
  if (!_languageButtons.empty() || !_context.settings) return;
  using namespace look;
  const float width = kCardWidth - 48.0f;
  float y = 0.0f;
  for (SystemLanguage language : _context.settings->config.supportedLanguages) {
    Node& node = Place(*_buttonsContainer, "Button_SelectLanguage", {0.0f, y, width, kButtonHeight});
    auto& background = node.AddComponent<Image>(kDeselected, ImageShape::RoundedRectangle, 20.0f);
    auto& button = node.AddComponent<Button>();
    button.SetTargetGraphic(&background);
    Node& label = Place(node, "Label", {20.0f, 0.0f, width - 40.0f, kButtonHeight});
    auto& text = label.AddComponent<Text>("", Style("Bold", 24, TextAlign::Center), kInk);
    text.SetAutoSize(14);
    auto& select = node.AddComponent<UIButton_SelectLanguage>(_context.localization, background, text);
    // Init needs the node and the text already in place: it renames the node from its temporary
    // name and attaches the localized label.
    select.Init(language);
    button.onClick.Subscribe(&select, &UIButton_SelectLanguage::OnButtonClick);
    // The node owns the component; the list only points to it.
    _languageButtons.push_back(&select);
    // Buttons start at 0, 76, 152 and so on, measured from the container's top.
    y += kButtonPitch;
  }
}

}  // namespace cw
