#pragma once
// The free-booster offer, opened by the free-booster handler when a player has been stuck for the
// configured time: a card with the offered booster's icon and description, FreeBoosterAccept
// (watch a rewarded advertisement, then the booster runs for free) and FreeBoosterDecline
// (closes it, as the back key does). Its content is UI_FreeBoosterController.
//
// Owned by its node; the context outlives it. Without the board's features (no free-booster
// handler) it builds nothing.

#include "framework/ui/UIBehaviour.h"

namespace cw {

struct ScreenContext;
class UI_FreeBoosterController;

class UIBehaviour_FreeBooster : public UIBehaviour {
 public:
  // Creates the popup's node ("FreeBooster") below `parent`, shown for `state`.
  static void Create(Node& parent, ScreenContext& context, UIStateBase& state);

  UIBehaviour_FreeBooster(ScreenContext& context, UIStateBase& state);

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  ScreenContext& _context;
  UIStateBase& _state;
};

}  // namespace cw
