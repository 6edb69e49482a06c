/*
 * Builds the popup in which the player picks regular, reduced or disabled letter bursts, and
 * reports a changed choice to analytics. Each row joins a toggle to the stored frenzySettings
 * variable through UIToggle_SettingsLetterFrenzy, and one group ties the toggles together.
 * OnOpened remembers the stored value and OnClosed compares with it, so what is logged is the net
 * change of a visit and not each tap.
 */
#include "board/frenzy/UIBehaviour_LetterBurstSettings.h"

#include "board/BoardPlay.h"
#include "board/BoardSubsystem.h"
#include "board/ScreenContext.h"
#include "board/ScreenLook.h"
#include "board/frenzy/UIToggle_SettingsLetterFrenzy.h"
#include "engine/ui/Button.h"
#include "engine/ui/HitArea.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "framework/CustomAnalyticsShortcuts.h"
#include "framework/localization/LocalizationSystem.h"
#include "framework/ui/UIState.h"

namespace cw {

namespace {

struct OptionLook {
  FrenzySettings settings;
  const char* node;
};

// The rows are laid out from top to bottom in this order. Label keys are not listed, as OnCreate
// derives them from the setting.
constexpr OptionLook kOptions[] = {
    {FrenzySettings::Regular, "LetterBurstRegular"},
    {FrenzySettings::Reduced, "LetterBurstReduced"},
    {FrenzySettings::Disabled, "LetterBurstDisabled"},
};

}  // namespace

void UIBehaviour_LetterBurstSettings::Create(Node& parent, ScreenContext& context, UIStateBase& state) {
  Node& popup = parent.CreateChild("LetterBurstSettings");
  popup.Stretch();
  popup.SetSortingOrder(50);
  popup.AddComponent<UIBehaviour_LetterBurstSettings>(context, state);
}

UIBehaviour_LetterBurstSettings::UIBehaviour_LetterBurstSettings(ScreenContext& context, UIStateBase& state)
    : UIBehaviour(context.uiSystem, context.scheduler, {&state}), _context(context), _state(state) {}

void UIBehaviour_LetterBurstSettings::OnCreate() {
  using namespace look;
  Node& root = GetNode().CreateChild("Content");
  root.Stretch();
  // Without the board features there is no variable to bind the rows to, so the content stays
  // empty; the base set-up still has to run on this path.
  BoardSubsystem* features = _context.play.Features();
  if (!features) {
    UIBehaviour::OnCreate();
    return;
  }
  FrenzySettingsVariable& choice = features->vars.frenzySettings;
  LocalizationSystem& texts = _context.localization;
  Backdrop(root);
  const float width = kCanvasWidth - 96.0f;
  Node& card = PopupCard(root, {48.0f, 270.0f, width, 400.0f});
  Place(card, "Title", {24.0f, 24.0f, width - 48.0f, 44.0f})
      .AddComponent<Text>(texts.Localize("letter_burst_settings_title"), Style("Bold", 32, TextAlign::Center), kInk);
  auto& group = card.AddComponent<ToggleGroup>(false);
  // Rows are 58 high and start 70 apart, at 90, 160 and 230, which leaves gaps of 12. The last
  // ends at 288, above the close button at 316; a fourth would span 300 to 358 and run into it, so
  // adding an option means moving the button and enlarging the card.
  float y = 90.0f;
  for (const OptionLook& option : kOptions) {
    Node& row = Place(card, option.node, {32.0f, y, width - 64.0f, 58.0f});
    auto& rowImage = row.AddComponent<Image>(kRowFill, ImageShape::RoundedRectangle, 18.0f);
    // The checkmark is as large as the row, so the chosen option shows as a row filled in the
    // accent colour.
    Node& on = Place(row, "Selected", {0.0f, 0.0f, width - 64.0f, 58.0f});
    on.AddComponent<Image>(kAccent, ImageShape::RoundedRectangle, 18.0f);
    auto& toggle = row.AddComponent<Toggle>(false);
    toggle.SetTargetGraphic(&rowImage);
    toggle.SetCheckmark(&on);
    toggle.SetGroup(&group);
    // Gives letter_burst_regular, letter_burst_reduced and letter_burst_disabled, the keys the
    // localization has to provide.
    const std::string key =
        "letter_burst_" + FrenzySettingsUtility::FrenzySettingsToString(option.settings);
    Place(row, "Label", {0.0f, 0.0f, width - 64.0f, 58.0f})
        .AddComponent<Text>(texts.Localize(key), Style("Bold", 24, TextAlign::Center), kInk);
    row.AddComponent<UIToggle_SettingsLetterFrenzy>(option.settings, choice, toggle);
    y += 70.0f;
  }
  Node& close = Place(card, "LetterBurstClose", {(width - 200.0f) / 2.0f, 316.0f, 200.0f, 56.0f});
  auto& closeImage = close.AddComponent<Image>(kAccent, ImageShape::RoundedRectangle, 28.0f);
  auto& closeButton = close.AddComponent<Button>();
  closeButton.SetTargetGraphic(&closeImage);
  closeButton.onClick.Subscribe(this, SimpleEvent::Callback([this] {
                                  // OnBack names no popup, so it is called only while this one is
                                  // open; a late click could otherwise send back another screen.
                                  if (IsOpen()) _uiSystem.OnBack();
                                }),
                                1);
  Place(close, "Label", {0.0f, 0.0f, 200.0f, 56.0f})
      .AddComponent<Text>(texts.Localize("close"), Style("Bold", 24, TextAlign::Center), Color::White());
  UIBehaviour::OnCreate();
}

void UIBehaviour_LetterBurstSettings::OnOpened() {
  UIBehaviour::OnOpened();
  // Must be taken on each opening: a value left from an earlier visit would make OnClosed report a
  // change that was not made in this one.
  if (BoardSubsystem* features = _context.play.Features()) _openedWith = features->vars.frenzySettings.Value();
}

void UIBehaviour_LetterBurstSettings::OnClosed() {
  UIBehaviour::OnClosed();
  BoardSubsystem* features = _context.play.Features();
  if (!features) return;
  const FrenzySettings now = features->vars.frenzySettings.Value();
  // Going from regular to reduced and back logs nothing; going from regular through reduced to
  // disabled logs one event with "disabled".
  if (now != _openedWith)
    CustomAnalyticsShortcuts::LogEvent("settings_frenzy",
                                       {{"selected_option", FrenzySettingsUtility::FrenzySettingsToString(now)}});
}

}  // namespace cw
