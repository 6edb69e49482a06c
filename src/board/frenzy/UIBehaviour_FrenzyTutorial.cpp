#include "board/frenzy/UIBehaviour_FrenzyTutorial.h"

#include "board/BoardPlay.h"
#include "board/ScreenContext.h"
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
  BuildCard(texts.Localize("letter_burst_tutorial_title"), texts.Localize("letter_burst_tutorial_text"),
            "FrenzyTutorialOk", texts.Localize("continue"));
  _state.SetBackAction([this] { Close(); });
  UIBehaviour_ContinuationPopup::OnCreate();
}

void UIBehaviour_FrenzyTutorial::OnDestroy() {
  _state.SetBackAction(nullptr);
  UIBehaviour_ContinuationPopup::OnDestroy();
}

}  // namespace cw
