/*
 * Builds the explanation card from localized texts and links its closing to the board's event
 * through the continuation popup base. Create makes a stretched child node and attaches the
 * component, OnCreate fills the card, and OnDestroy takes back what was registered on the state.
 */
#include "board/hidden/UIBehaviour_HiddenWordsExplanation.h"

#include "board/BoardPlay.h"
#include "board/ScreenContext.h"
#include "framework/localization/LocalizationSystem.h"
#include "framework/ui/UIState.h"

namespace cw {

void UIBehaviour_HiddenWordsExplanation::Create(Node& parent, ScreenContext& context, UIStateBase& state) {
  Node& popup = parent.CreateChild("HiddenWordsExplanation");
  popup.Stretch();
  popup.SetSortingOrder(50);
  popup.AddComponent<UIBehaviour_HiddenWordsExplanation>(context, state);
}

UIBehaviour_HiddenWordsExplanation::UIBehaviour_HiddenWordsExplanation(ScreenContext& context, UIStateBase& state)
    : UIBehaviour_ContinuationPopup(context.uiSystem, context.scheduler, state,
                                    context.play.onShowHiddenWordsExplanation),
      _context(context) {}

void UIBehaviour_HiddenWordsExplanation::OnCreate() {
  LocalizationSystem& texts = _context.localization;
  BuildCard(texts.Localize("frenzy"), texts.Localize("solve_hidden_words"), "HiddenWordsContinue",
            texts.Localize("continue"));
  // The back action closes the popup the same way, through Close.
  _state.SetBackAction([this] { Close(); });
  UIBehaviour_ContinuationPopup::OnCreate();
}

void UIBehaviour_HiddenWordsExplanation::OnDestroy() {
  // The back action captures this popup, so it must be gone from the state before the popup is.
  _state.SetBackAction(nullptr);
  UIBehaviour_ContinuationPopup::OnDestroy();
}

}  // namespace cw
