/*
 * Builds the settings screen as rows stacked in one card and keeps its look in step with the
 * player's choices. OnCreate lays everything out once: each row helper takes the y where its row
 * starts and returns the y of the next, and the texts, separators and card images made on the way
 * are recorded. ReloadView walks those records and applies the current palette, text size and
 * language name, both on opening and when one of these changes. The services and the board's
 * variables may be absent, and the rows that need them are then left out.
 */
#include "shell/settings/UIBehaviour_Settings.h"

#include <algorithm>
#include <cctype>

#include "board/Appearance.h"
#include "board/BoardSubsystem.h"
#include "board/ScreenContext.h"
#include "board/ScreenLook.h"
#include "engine/ui/Button.h"
#include "engine/ui/HitArea.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "framework/localization/LocalizationSystem.h"
#include "framework/localization/UIText_Localized.h"
#include "framework/ui/UIStates.h"
#include "shell/settings/SettingsServices.h"
#include "shell/settings/UIButton_SettingChoice.h"
#include "shell/settings/UIText_ApplicationVersion.h"
#include "shell/settings/UIToggle_Setting_Bool.h"

namespace cw {

namespace {

using namespace look;

constexpr float kCardX = 24.0f;
constexpr float kCardWidth = kCanvasWidth - 2 * kCardX;
constexpr float kRowHeight = 88.0f;
// The card, the Quit button below it and the version label share the screen under the title.
constexpr float kCardTop = 140.0f;
constexpr float kCardRoom = 616.0f;
constexpr int kLabelFont = 26;
constexpr float kSwitchWidth = 72.0f;
constexpr float kSwitchHeight = 40.0f;
const Color kSwitchOff = Color::Rgb(0xC9CFDD);

// The switch's look when on (green, knob right) or off (grey, knob left).
Node& SwitchLook(Node& parent, const char* name, bool on) {
  Node& look = Place(parent, name, {0.0f, 0.0f, kSwitchWidth, kSwitchHeight});
  look.AddComponent<Image>(on ? kGreen : kSwitchOff, ImageShape::RoundedRectangle, kSwitchHeight / 2.0f);
  // The knob is 40 - 8 = 32 across, which leaves 4 on each side. It sits at x = 4 when off and at
  // 72 - 32 - 4 = 36 when on.
  const float knob = kSwitchHeight - 8.0f;
  Node& dot = Place(look, "Knob", {on ? kSwitchWidth - knob - 4.0f : 4.0f, 4.0f, knob, knob});
  dot.AddComponent<Image>(Color::White(), ImageShape::RoundedRectangle, knob / 2.0f);
  return look;
}

}  // namespace

void UIBehaviour_Settings::Create(Node& parent, ScreenContext& context, UIStateBase& state) {
  Node& screen = parent.CreateChild("Settings");
  screen.Stretch();
  screen.SetSortingOrder(20);
  screen.AddComponent<UIBehaviour_Settings>(context, state);
}

UIBehaviour_Settings::UIBehaviour_Settings(ScreenContext& context, UIStateBase& state)
    : UIBehaviour(context.uiSystem, context.scheduler, {&state}), _context(context), _state(state) {}

std::string UIBehaviour_Settings::LanguageKey(SystemLanguage language) {
  std::string key(EnumName(language));
  // std::tolower is undefined for negative values other than EOF, hence the cast to unsigned char
  // first. "German" becomes "german".
  for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return key;
}

void UIBehaviour_Settings::OnCreate() {
  Node& root = GetNode().CreateChild("Content");
  root.Stretch();
  _background = &root.AddComponent<Image>(kBackground);
  root.AddComponent<HitArea>();
  const LocalizationSystem& texts = _context.localization;

  Node& back = Place(root, "SettingsBack", {kMargin - 16.0f, 44.0f, 56.0f, 56.0f});
  auto& backIcon = back.AddComponent<Image>(std::string("nav_back"));
  auto& backButton = back.AddComponent<Button>();
  backButton.SetTargetGraphic(&backIcon);
  backButton.onClick.Subscribe(this, SimpleEvent::Callback([this] { _uiSystem.OnBack_Screen(); }), 1);
  Node& title = Place(root, "SettingsTitle", {96.0f, 44.0f, kCanvasWidth - 192.0f, 56.0f});
  AddLocalizedText(title, texts, "settings_title", Style("Bold", 36, TextAlign::Center), Color::White()).SetAutoSize(22);

  SettingsServices* services = _context.settings;
  // Without services only the background, the back button and the title are made. The record lists
  // stay empty, so ReloadView still works.
  if (services) {
    BoardVariables* board = _context.board ? &_context.board->vars : nullptr;
    // Sound, music, language and feedback are the fixed four; analytics adds one and the board
    // adds four. This must match the rows added below, since the card's height and the places of
    // Quit and the version label all come from it.
    const float rows = (services->analyticsConsent ? 5.0f : 4.0f) + (board ? 4.0f : 0.0f);
    // Rows shrink only when the full height does not fit. Five rows stay at 88, as 616 / 5 is more
    // than that; nine rows get floor(616 / 9) = 68, which makes a card of 612. Rounding down keeps
    // row edges on whole units.
    _rowHeight = std::min(kRowHeight, std::floor(kCardRoom / rows));
    Node& card = Place(root, "SettingsCard", {kCardX, kCardTop, kCardWidth, rows * _rowHeight});
    _cards.push_back(&card.AddComponent<Image>(Color::White(), ImageShape::RoundedRectangle, 24.0f));
    _cards.back()->SetDropEdge(6.0f, kCardShadow);
    float y = AddSwitchRow(card, "SettingsSound", "settings_sound", services->vars.soundEnabled, 0.0f);
    y = AddSwitchRow(card, "SettingsMusic", "settings_music", services->vars.musicEnabled, y);
    if (services->analyticsConsent)
      y = AddSwitchRow(card, "SettingsAnalytics", "settings_analytics", *services->analyticsConsent, y);
    if (board) {
      std::vector<std::string> palettes(kPaletteNames.begin(), kPaletteNames.end());
      std::vector<std::string> sizes(kTextSizeNames.begin(), kTextSizeNames.end());
      y = AddChoiceRow(card, "SettingsPalette", "settings_palette", board->palette, std::move(palettes), "palette_", y);
      y = AddChoiceRow(card, "SettingsTextSize", "settings_text_size", board->textSize, std::move(sizes), "text_size_", y);
      y = AddSwitchRow(card, "SettingsSkipFilled", "settings_skip_filled", board->skipFilledSquares, y);
      y = AddSwitchRow(card, "SettingsBackspaceDeletes", "settings_backspace_deletes", board->backspaceDeletes, y);
      // These stay null without a board; the subscriptions, OnDestroy and ReloadView all test
      // them.
      _textSize = &board->textSize;
      _palette = &board->palette;
    }
    y = AddLinkRow(card, "SettingsLanguage", "settings_language", "Languages", y, true);
    // y already points at the next row, so y - _rowHeight is the top of the language row. The text
    // is a child of the card laid over that row's right half, and it ends 4 short of the chevron.
    Node& language = Place(card, "CurrentLanguage", {kCardWidth / 2.0f, y - _rowHeight, kCardWidth / 2.0f - 56.0f, _rowHeight});
    Text& languageText = language.AddComponent<Text>("", Style("Medium", 24, TextAlign::Right), kMutedInk);
    languageText.SetAutoSize(14);
    _texts.push_back({&languageText, 24, TextRole::Muted});
    _currentLanguage = &language.AddComponent<UIText_Localized>(texts, languageText, LanguageKey(texts.CurrentLanguage()));
    // The last row, so the returned y is not needed.
    AddLinkRow(card, "SettingsFeedback", "settings_feedback", "Feedback", y, false);

    Node& quit = Place(root, "Quit", {kCardX, kCardTop + rows * _rowHeight + 24.0f, kCardWidth, 72.0f});
    auto& quitImage = quit.AddComponent<Image>(Color::White(), ImageShape::RoundedRectangle, 24.0f);
    _cards.push_back(&quitImage);
    quitImage.SetDropEdge(6.0f, kCardShadow);
    auto& quitButton = quit.AddComponent<Button>();
    quitButton.SetTargetGraphic(&quitImage);
    quitButton.onClick.Subscribe(this, SimpleEvent::Callback([services] {
                                   if (services->quit) services->quit();
                                 }),
                                 2);
    Node& quitLabel = Place(quit, "Label", {24.0f, 0.0f, kCardWidth - 48.0f, 72.0f});
    Text& quitText = AddLocalizedText(quitLabel, texts, "settings_quit", Style("Bold", 26, TextAlign::Center),
                                      PaletteFor(PaletteId::Normal).cardDangerText);
    quitText.SetAutoSize(16);
    // The size recorded here is the unscaled one. The colour given at creation lasts only until
    // ReloadView applies the player's palette.
    _texts.push_back({&quitText, 26, TextRole::Danger});

    // Under the Quit button, clear of the advertisement banner along the foot.
    const float versionTop = std::min(kCardTop + rows * _rowHeight + 24.0f + 72.0f + 4.0f, kCanvasHeight - 72.0f - 34.0f);
    Node& version = Place(root, "SettingsVersion", {kMargin, versionTop, kCanvasWidth - 2 * kMargin, 32.0f});
    // Not added to _texts, so the version label keeps its size and colour whatever text size or
    // palette is chosen.
    Text& versionText = version.AddComponent<Text>("", Style("Medium", 20, TextAlign::Center), kSoftWhite);
    Button& versionButton = version.AddComponent<Button>();
    versionButton.SetTargetGraphic(nullptr);
    UIStates& uiStates = _context.states;
    version.AddComponent<UIText_ApplicationVersion>(versionText, versionButton, _context.scheduler, services->version,
                                                    services->isTestDevice, [&uiStates] {
                                                      // Find is used with a null check, so a run without a
                                                      // "Debug" state does nothing here.
                                                      if (UIStateBase* debug = uiStates.Find("Debug")) debug->Activate();
                                                    });
  }
  // Gives the state's own back action the same effect as the back button on screen. The lambda
  // holds this, which is why OnDestroy clears it.
  _state.SetBackAction([this] { _uiSystem.OnBack_Screen(); });
  _context.localization.onLanguageChanged.Subscribe(this, &UIBehaviour_Settings::OnLanguageChanged);
  // Subscribed only after the layout is built, because ReloadView uses _background and the
  // recorded texts.
  if (_textSize) _textSize->Subscribe(this, &UIBehaviour_Settings::ReloadView);
  if (_palette) _palette->Subscribe(this, &UIBehaviour_Settings::ReloadView);
  UIBehaviour::OnCreate();
}

void UIBehaviour_Settings::OnDestroy() {
  _context.localization.onLanguageChanged.Unsubscribe(this, &UIBehaviour_Settings::OnLanguageChanged);
  // Mirrors the conditions in OnCreate; the variables belong to the board and must not keep a
  // callback into a destroyed screen.
  if (_textSize) _textSize->Unsubscribe(this, &UIBehaviour_Settings::ReloadView);
  if (_palette) _palette->Unsubscribe(this, &UIBehaviour_Settings::ReloadView);
  _state.SetBackAction(nullptr);
  UIBehaviour::OnDestroy();
}

float UIBehaviour_Settings::AddSwitchRow(Node& card, const char* name, const char* key, BoolVariable& variable, float y) {
  Node& row = Place(card, name, {0.0f, y, kCardWidth, _rowHeight});
  row.AddComponent<HitArea>();
  auto& toggle = row.AddComponent<Toggle>(variable.Value());
  // The label starts at 28 and ends 116 from the card's right edge. The switch begins 100 from
  // that edge, so 16 stays free between them.
  AddLabel(row, key, kCardWidth - kSwitchWidth - 72.0f);
  Node& box = Place(row, "Switch", {kCardWidth - kSwitchWidth - 28.0f, (_rowHeight - kSwitchHeight) / 2.0f, kSwitchWidth, kSwitchHeight});
  Node& on = SwitchLook(box, "On", true);
  Node& off = SwitchLook(box, "Off", false);
  row.AddComponent<UIToggle_Setting_Bool>(toggle, on, off, variable, _context.scheduler, _context.audio, "click");
  // A separator is drawn along a row's top edge, so the first row, at y = 0, has none.
  if (y > 0.0f) AddSeparator(row);
  return y + _rowHeight;
}

void UIBehaviour_Settings::AddSeparator(Node& row) {
  _separators.push_back(&Place(row, "Separator", {20.0f, 0.0f, kCardWidth - 40.0f, 2.0f}).AddComponent<Image>(
      PaletteFor(PaletteId::Normal).cardSeparator));
}

void UIBehaviour_Settings::AddLabel(Node& row, const char* key, float width) {
  Node& label = Place(row, "Label", {28.0f, 0.0f, width, _rowHeight});
  // A label too long for one line (a translation at a large text size) takes a second line
  // before it shrinks, so it stays readable.
  TextStyle style = Style("Bold", kLabelFont, TextAlign::Left);
  style.wrap = true;
  style.lineSpacing = 0.9f;
  Text& text = AddLocalizedText(label, _context.localization, key, std::move(style), kInk);
  text.SetAutoSize(14);
  // Keeps the base size next to the text, so ReloadView scales from 26 each time and repeated
  // changes of text size do not add up.
  _texts.push_back({&text, kLabelFont, TextRole::Label});
}

float UIBehaviour_Settings::AddChoiceRow(Node& card, const char* name, const char* key, StringVariable& variable,
                                         std::vector<std::string> choices, const char* textPrefix, float y) {
  Node& row = Place(card, name, {0.0f, y, kCardWidth, _rowHeight});
  row.AddComponent<HitArea>();
  auto& button = row.AddComponent<Button>();
  // The row has no graphic of its own to tint, so the button gets none; the HitArea covers the
  // whole row.
  button.SetTargetGraphic(nullptr);
  AddLabel(row, key, kCardWidth / 2.0f - 28.0f);
  Node& value = Place(row, "Value", {kCardWidth / 2.0f, 0.0f, kCardWidth / 2.0f - 28.0f, _rowHeight});
  Text& valueText = value.AddComponent<Text>("", Style("Medium", 24, TextAlign::Right), kAccent);
  valueText.SetAutoSize(14);
  _texts.push_back({&valueText, 24, TextRole::Value});
  // Needs at least one choice, since front() of an empty list is undefined. It also has to come
  // before the next statement, which moves the list away. The prefix plus a choice's name forms
  // the text key.
  auto& localized = value.AddComponent<UIText_Localized>(_context.localization, valueText,
                                                         std::string(textPrefix) + choices.front());
  row.AddComponent<UIButton_SettingChoice>(button, localized, variable, std::move(choices), textPrefix);
  if (y > 0.0f) AddSeparator(row);
  return y + _rowHeight;
}

float UIBehaviour_Settings::AddLinkRow(Node& card, const char* name, const char* key, const char* state, float y,
                                       bool withValue) {
  Node& row = Place(card, name, {0.0f, y, kCardWidth, _rowHeight});
  row.AddComponent<HitArea>();
  auto& button = row.AddComponent<Button>();
  button.SetTargetGraphic(nullptr);
  UIStates& uiStates = _context.states;
  // The callback keeps its own copy of the name and looks the state up at the press, so the state
  // need not exist yet when the row is built.
  const std::string target = state;
  button.onClick.Subscribe(this, SimpleEvent::Callback([&uiStates, target] { uiStates.Get(target).Activate(); }),
                           std::hash<std::string>{}(target));
  // A row with a value leaves its right half free for it. Otherwise the label may run to 64 from
  // the right edge, 12 short of the chevron.
  AddLabel(row, key, withValue ? kCardWidth / 2.0f - 28.0f : kCardWidth - 28.0f - 64.0f);
  Node& chevron = Place(row, "Chevron", {kCardWidth - 52.0f, (_rowHeight - 32.0f) / 2.0f, 32.0f, 32.0f});
  chevron.AddComponent<Image>(std::string("clue_next"));
  if (y > 0.0f) AddSeparator(row);
  return y + _rowHeight;
}

void UIBehaviour_Settings::OnOpened() {
  UIBehaviour::OnOpened();
  // The view is refreshed on each opening, before the player can act on a stale language name or
  // colour.
  ReloadView();
}

void UIBehaviour_Settings::OnClosed() { UIBehaviour::OnClosed(); }

void UIBehaviour_Settings::ReloadView() {
  // Null when the rows were not built for lack of services.
  if (_currentLanguage) _currentLanguage->SetKey(LanguageKey(_context.localization.CurrentLanguage()));
  // The rows' texts at the player's text size (a text too long for its row shrinks to fit), and
  // everything in the player's palette.
  const float scale = _textSize ? TextScale(TextSizeFromName(_textSize->Value())) : 1.0f;
  const GamePalette& palette = PaletteFor(_palette ? PaletteFromName(_palette->Value()) : PaletteId::Normal);
  // _background is made in OnCreate, so this method must not run before it.
  _background->SetColor(palette.background);
  for (Image* card : _cards) card->SetColor(palette.cardFill);
  for (Image* separator : _separators) separator->SetColor(palette.cardSeparator);
  for (const ShownText& shown : _texts) {
    // Sets the size afresh from the recorded base, then picks the colour by role, so a new row's
    // text follows the player's choices once it is recorded with a role.
    shown.text->SetFontSize(ScaledFont(shown.size, scale));
    switch (shown.role) {
      case TextRole::Label: shown.text->SetColor(palette.cardText); break;
      case TextRole::Value: shown.text->SetColor(palette.cardAccentText); break;
      case TextRole::Muted: shown.text->SetColor(palette.cardMutedText); break;
      case TextRole::Danger: shown.text->SetColor(palette.cardDangerText); break;
    }
  }
}

// The event's argument is not used; ReloadView asks the localization system for the current
// language itself.
void UIBehaviour_Settings::OnLanguageChanged(SystemLanguage) { ReloadView(); }

}  // namespace cw
