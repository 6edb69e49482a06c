#pragma once
// The almost-completed popup: over the game screen when the board is full but not right, a card
// with the words of UIText_AlmostCompleted and the button AlmostCompletedOk ("Keep going"), which
// closes it as the back key does. Builds its view below its node's "Content" child when it is
// created, and is the popup the board manager opens.
//
// Owned by its node; the context outlives it.

#include "framework/ui/UIBehaviour.h"

namespace cw {

struct ScreenContext;

class UIScreen_AlmostCompleted : public UIBehaviour {
 public:
  // Creates the popup's node ("AlmostCompleted") below `parent`, shown for `state`.
  static void Create(Node& parent, ScreenContext& context, UIStateBase& state);

  UIScreen_AlmostCompleted(ScreenContext& context, UIStateBase& state);

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  ScreenContext& _context;
  UIStateBase& _state;
};

}  // namespace cw
