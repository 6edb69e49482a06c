#pragma once
// The letter frenzy tutorial: explains the letter bursts once, after the first burst of an
// installation when the player may choose how many bursts to get. A card with the title, the
// text, FrenzyTutorialOk, which closes it, and LetterBurstChoose, which opens the choice
// (LetterBurstSettings) in its place; the found-word steps go on once it has closed.
// Opened by the board play's show-frenzy-tutorial event, never by a button.
//
// Owned by its node; the context outlives it.

#include "board/UIBehaviour_ContinuationPopup.h"

namespace cw {

struct ScreenContext;

class UIBehaviour_FrenzyTutorial : public UIBehaviour_ContinuationPopup {
 public:
  static constexpr const char* kSettingsState = "LetterBurstSettings";

  // Creates the popup's node ("FrenzyTutorial") below `parent`, shown for `state`.
  static void Create(Node& parent, ScreenContext& context, UIStateBase& state);

  UIBehaviour_FrenzyTutorial(ScreenContext& context, UIStateBase& state);

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  ScreenContext& _context;
};

}  // namespace cw
