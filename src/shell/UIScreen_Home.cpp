#include "shell/UIScreen_Home.h"

#include "board/ScreenContext.h"

namespace cw {

namespace {

HomeScreenLinks LinksTo(HomeScreenHandler& handler, ScreenContext& context) {
  return HomeScreenLinks{context.localization,
                         context.nextPuzzleTimer,
                         context.tweens,
                         [&handler] { return handler.TodayText(); },
                         [&handler](DailyChallengeType type) { return handler.TodayRow(type); },
                         [&handler](DailyChallengeType type) { handler.OpenToday(type); },
                         [&handler] { return handler.GamesInProgress(); },
                         [&handler](const std::string& id) { handler.OpenGame(id); },
                         &context.contentChanged};
}

}  // namespace

void UIScreen_Home::Create(Node& parent, ScreenContext& context, UIStateBase& state) {
  Node& home = parent.CreateChild("Home");
  home.Stretch();
  home.AddComponent<UIScreen_Home>(context, state,
                                   std::make_unique<HomeScreenHandler>(HomeScreenHandler::Links{
                                       context.levels, context.localization, context.clock, context.localizedDate}));
}

// The handler lives on the heap: the links are bound to it before it moves into this screen.
UIScreen_Home::UIScreen_Home(ScreenContext& context, UIStateBase& state, std::unique_ptr<HomeScreenHandler> handler)
    : UIBehaviour_Home(context.uiSystem, context.scheduler, {&state}, LinksTo(*handler, context)),
      _handler(std::move(handler)) {}

}  // namespace cw
