#pragma once
// The explanation of the first hidden-word burst of an installation, when the player has no
// choice of bursts: the card "frenzy" / "solve_hidden_words" with the button HiddenWordsContinue
// ("continue"), which closes it; the found-word steps go on once it has closed. Opened by the
// board play's show-hidden-words-explanation event, never by a button.
//
// Owned by its node; the context outlives it.

#include "board/UIBehaviour_ContinuationPopup.h"

namespace cw {

struct ScreenContext;

class UIBehaviour_HiddenWordsExplanation : public UIBehaviour_ContinuationPopup {
 public:
  // Creates the popup's node ("HiddenWordsExplanation") below `parent`, shown for `state`.
  static void Create(Node& parent, ScreenContext& context, UIStateBase& state);

  UIBehaviour_HiddenWordsExplanation(ScreenContext& context, UIStateBase& state);

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  ScreenContext& _context;
};

}  // namespace cw
