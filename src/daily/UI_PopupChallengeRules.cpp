/*
 * Builds the rules popup with the texts for both daily goals already in place, then picks between
 * them each time it opens. OnCreate stores the two text nodes that OnOpened switches, and the
 * close button goes through the UI system's back action instead of hiding the nodes itself.
 */
#include "daily/UI_PopupChallengeRules.h"

#include "board/ScreenContext.h"
#include "board/ScreenLook.h"
#include "daily/DailySubsystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/localization/UIText_Localized.h"

namespace cw {

namespace {

using namespace look;
constexpr float kCardWidth = kCanvasWidth - 72.0f;

}  // namespace

// The state passed in is handed on to the UIBehaviour base, which ties the popup to it; the caller
// therefore opens the popup through that state.
void UI_PopupChallengeRules::Create(Node& parent, ScreenContext& context, UIStateBase& state) {
  Node& popup = parent.CreateChild("ChallengeRules");
  popup.Stretch();
  popup.SetSortingOrder(70);
  popup.AddComponent<UI_PopupChallengeRules>(context, state);
}

UI_PopupChallengeRules::UI_PopupChallengeRules(ScreenContext& context, UIStateBase& state)
    : UIBehaviour(context.uiSystem, context.scheduler, {&state}), _context(context) {}

void UI_PopupChallengeRules::OnCreate() {
  Node& root = GetNode().CreateChild("Content");
  root.Stretch();
  Backdrop(root);
  Node& card = PopupCard(root, {36.0f, 300.0f, kCardWidth, 320.0f});
  Node& title = Place(card, "Title", {24.0f, 26.0f, kCardWidth - 48.0f, 44.0f});
  AddLocalizedText(title, _context.localization, "challenge_rules_title", Style("Bold", 30, TextAlign::Center), kInk);
  TextStyle body = Style("Regular", 22, TextAlign::Center);
  body.wrap = true;
  Node& single = Place(card, "ChallengeRulesSingle", {32.0f, 86.0f, kCardWidth - 64.0f, 130.0f});
  AddLocalizedText(single, _context.localization, "challenge_rules_single", body, kMutedInk);
  _single = &single;
  // Shares the rectangle of the single-goal text, so the two would overlap if both were active;
  // OnOpened shows one at most.
  Node& multiple = Place(card, "ChallengeRulesMultiple", {32.0f, 86.0f, kCardWidth - 64.0f, 130.0f});
  AddLocalizedText(multiple, _context.localization, "challenge_rules_multiple", body, kMutedInk);
  _multiple = &multiple;
  Node& close = Place(card, "ChallengeRulesClose", {(kCardWidth - 200.0f) / 2.0f, 236.0f, 200.0f, 56.0f});
  auto& closeImage = close.AddComponent<Image>(kAccent, ImageShape::RoundedRectangle, 28.0f);
  auto& closeButton = close.AddComponent<Button>();
  closeButton.SetTargetGraphic(&closeImage);
  closeButton.onClick.Subscribe(this, SimpleEvent::Callback([this] { _uiSystem.OnBack(); }), 1);
  Node& label = Place(close, "Label", {0.0f, 0.0f, 200.0f, 56.0f});
  AddLocalizedText(label, _context.localization, "ok", Style("Bold", 24, TextAlign::Center), Color::White());
  // The base runs last, so whatever it does on creation finds the content complete.
  UIBehaviour::OnCreate();
}

// The text of the daily goal in force: one crossword a day, or two (neither for another goal).
void UI_PopupChallengeRules::OnOpened() {
  UIBehaviour::OnOpened();
  // Read at each opening, so a changed goal shows the next time the popup opens. Without the daily
  // subsystem the goal counts as 1.
  const int goal = _context.daily ? _context.daily->vars.minStreakCount.Value() : 1;
  _single->SetActive(goal == 1);
  _multiple->SetActive(goal == 2);
}

}  // namespace cw
