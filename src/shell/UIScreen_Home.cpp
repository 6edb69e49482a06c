#include "shell/UIScreen_Home.h"

#include "board/ScreenContext.h"
#include "board/ScreenLook.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "framework/ui/UIStates.h"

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
  // The calendar of earlier days, top right (the home's view builds the rest of its content).
  Node& content = home.CreateChild("Content");
  content.Stretch();
  Node& calendar = look::Place(content, "HomeCalendar", {look::kCanvasWidth - look::kMargin - 56.0f, 80.0f, 56.0f, 56.0f});
  auto& icon = calendar.AddComponent<Image>(std::string("calendar"));
  auto& button = calendar.AddComponent<Button>();
  button.SetTargetGraphic(&icon);
  button.onClick.Subscribe(&calendar, SimpleEvent::Callback([&context] { context.states.Get("Calendar").Activate(); }));
  Node& shop = look::Place(content, "HomeShop", {look::kCanvasWidth - look::kMargin - 124.0f, 80.0f, 56.0f, 56.0f});
  auto& shopIcon = shop.AddComponent<Image>(std::string("coins"));
  auto& shopButton = shop.AddComponent<Button>();
  shopButton.SetTargetGraphic(&shopIcon);
  shopButton.onClick.Subscribe(&shop, SimpleEvent::Callback([&context] { context.states.Get("Shop").Activate(); }));
  home.AddComponent<UIScreen_Home>(context, state,
                                   std::make_unique<HomeScreenHandler>(HomeScreenHandler::Links{
                                       context.levels, context.localization, context.clock, context.localizedDate}));
}

// The handler lives on the heap: the links are bound to it before it moves into this screen.
UIScreen_Home::UIScreen_Home(ScreenContext& context, UIStateBase& state, std::unique_ptr<HomeScreenHandler> handler)
    : UIBehaviour_Home(context.uiSystem, context.scheduler, {&state}, LinksTo(*handler, context)),
      _handler(std::move(handler)) {}

}  // namespace cw
