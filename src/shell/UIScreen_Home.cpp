#include "shell/UIScreen_Home.h"

#include "board/ScreenContext.h"
#include "economy/EconomySubsystem.h"
#include "economy/gifts/GiftsSubsystem.h"
#include "notifications/NotificationsSubsystem.h"

namespace cw {

void UIScreen_Home::Create(Node& parent, ScreenContext& context, UIStateBase& state) {
  Node& home = parent.CreateChild("Home");
  home.Stretch();
  auto handler = std::make_unique<HomeScreenHandler>(
      HomeScreenHandler::Links{context.levels, context.localization, context.clock, context.localizedDate});
  HomeScreenHandler& handlerRef = *handler;
  home.AddComponent<UIScreen_Home>(context, state, std::move(handler));
  (void)handlerRef;
}

// The handler lives on the heap: the menu keeps a reference to it from before it moved here.
UIScreen_Home::UIScreen_Home(ScreenContext& context, UIStateBase& state, std::unique_ptr<HomeScreenHandler> handler)
    : UIBehaviour_MainMenu(context, state, *handler), _handler(std::move(handler)) {
  // The last step of the opening sequence: the day's gift boxes, when they are due, once the
  // player has won a first Classic crossword; before that the home stays free for learning the game.
  if (context.economy && context.economy->gifts)
    showDailyGifts = [&economy = *context.economy] {
      if (economy.vars.firstClassicGameWon.Value()) economy.gifts->dailyGifts.TryShowDailyGifts();
    };
  if (context.notifications)
    openFromNotification = [&handler = context.notifications->handler] {
      return handler.TryLoadCrosswordFromNotification();
    };
}

}  // namespace cw
