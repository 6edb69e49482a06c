#pragma once
// The home screen as the game shows it in the "Main" state: the main menu (UIBehaviour_MainMenu),
// fed by the HomeScreenHandler it owns. Owned by its node; the context outlives it.

#include <memory>

#include "shell/HomeScreenHandler.h"
#include "shell/UIBehaviour_MainMenu.h"

namespace cw {

struct ScreenContext;

class UIScreen_Home : public UIBehaviour_MainMenu {
 public:
  // Creates the screen's node ("Home") below `parent`, shown for `state`.
  static void Create(Node& parent, ScreenContext& context, UIStateBase& state);

  UIScreen_Home(ScreenContext& context, UIStateBase& state, std::unique_ptr<HomeScreenHandler> handler);

 private:
  std::unique_ptr<HomeScreenHandler> _handler;
};

}  // namespace cw
