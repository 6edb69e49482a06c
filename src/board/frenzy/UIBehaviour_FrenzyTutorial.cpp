/*
 * Builds the card that explains letter bursts on top of the continuation popup, which receives the
 * state and the show-frenzy-tutorial event. Going back only closes the tutorial, while the choose
 * button closes it and then activates the settings state. The back action is stored in the state,
 * outside this component, so OnCreate and OnDestroy have to set and clear it as a pair.
 */
#include "board/frenzy/UIBehaviour_FrenzyTutorial.h"

#include "board/BoardPlay.h"
#include "board/ScreenContext.h"
#include "board/ScreenLook.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIStates.h"
#include "framework/localization/LocalizationSystem.h"
#include "framework/ui/UIState.h"

namespace cw {

void UIBehaviour_FrenzyTutorial::Create(Node& parent, ScreenContext& context, UIStateBase& state) {
  Node& popup = parent.CreateChild("FrenzyTutorial");
  popup.Stretch();
  popup.SetSortingOrder(50);
  popup.AddComponent<UIBehaviour_FrenzyTutorial>(context, state);
}

UIBehaviour_FrenzyTutorial::UIBehaviour_FrenzyTutorial(ScreenContext& context, UIStateBase& state)
    : UIBehaviour_ContinuationPopup(context.uiSystem, context.scheduler, state, context.play.onShowFrenzyTutorial),
      _context(context) {}

void UIBehaviour_FrenzyTutorial::OnCreate() {
  LocalizationSystem& texts = _context.localization;
  Node& card = BuildCard(texts.Localize("letter_burst_tutorial_title"), texts.Localize("letter_burst_tutorial_text"),
                         "FrenzyTutorialOk", texts.Localize("continue"));
  // The choice right away: the settings popup takes the tutorial's place, and play goes on
  // behind it as when the tutorial closes.
  const float width = card.Size().width;
  Node& choose = look::Place(card, "LetterBurstChoose", {(width - 240.0f) / 2.0f, 300.0f, 240.0f, 40.0f});
  auto& chooseImage = choose.AddComponent<Image>(Color::White());
  auto& chooseButton = choose.AddComponent<Button>();
  chooseButton.SetTargetGraphic(&chooseImage);
  chooseButton.onClick.Subscribe(this, SimpleEvent::Callback([this] {
                                   // Drops a click that comes once the popup has closed, which
                                   // would otherwise still open the settings.
                                   if (!IsOpen()) return;
                                   Close();
                                   _context.states.Get(kSettingsState).Activate();
                                 }),
                                 4);
  look::Place(choose, "Label", {0.0f, 0.0f, 240.0f, 40.0f})
      .AddComponent<Text>(texts.Localize("letter_burst_choose"), look::Style("Bold", 20, TextAlign::Center),
                          look::kAccent);
  // Replaces the rectangle from BuildCard and keeps only its width. The choose button spans 300 to
  // 340, so a height of 352 leaves 12 below it.
  card.SetRect({48.0f, 310.0f, width, 352.0f});
  _state.SetBackAction([this] { Close(); });
  UIBehaviour_ContinuationPopup::OnCreate();
}

void UIBehaviour_FrenzyTutorial::OnDestroy() {
  // The back action captures `this`; left in the state, it would call a destroyed popup.
  _state.SetBackAction(nullptr);
  UIBehaviour_ContinuationPopup::OnDestroy();
}

}  // namespace cw
