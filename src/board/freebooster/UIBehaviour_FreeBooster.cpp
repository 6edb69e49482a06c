/*
 * Builds the offer popup in code and connects it to the free-booster handler. Create adds the node
 * and the component; OnCreate lays out the card, gives the controller its links and the two
 * widgets it works on, and wires the buttons. Registering the popup's state with the handler is
 * what lets a finished countdown open it, and OnDestroy takes that registration back.
 */
#include "board/freebooster/UIBehaviour_FreeBooster.h"

#include "board/BoardPlay.h"
#include "board/BoardSubsystem.h"
#include "board/ScreenContext.h"
#include "board/ScreenLook.h"
#include "board/freebooster/UI_FreeBoosterController.h"
#include "engine/ui/Button.h"
#include "engine/ui/HitArea.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/localization/LocalizationSystem.h"
#include "framework/ui/UIState.h"

namespace cw {

void UIBehaviour_FreeBooster::Create(Node& parent, ScreenContext& context, UIStateBase& state) {
  Node& popup = parent.CreateChild("FreeBooster");
  popup.Stretch();
  popup.SetSortingOrder(50);
  popup.AddComponent<UIBehaviour_FreeBooster>(context, state);
}

UIBehaviour_FreeBooster::UIBehaviour_FreeBooster(ScreenContext& context, UIStateBase& state)
    : UIBehaviour(context.uiSystem, context.scheduler, {&state}), _context(context), _state(state) {}

void UIBehaviour_FreeBooster::OnCreate() {
  using namespace look;
  BoardPlay& play = _context.play;
  Node& root = GetNode().CreateChild("Content");
  root.Stretch();
  FreeBoosterHandler* handler = play.FreeBooster();
  if (!handler || !play.Features()) {
    // The base still gets its OnCreate, but no state is registered, so a due offer is only logged.
    UIBehaviour::OnCreate();
    return;
  }
  LocalizationSystem& texts = _context.localization;
  Backdrop(root);
  // Leaves a margin of 48 on each side, matching the card's x of 48. The centred items below
  // derive their x from this width.
  const float width = kCanvasWidth - 96.0f;
  Node& card = PopupCard(root, {48.0f, 280.0f, width, 380.0f});
  Place(card, "Title", {24.0f, 24.0f, width - 48.0f, 44.0f})
      .AddComponent<Text>(texts.Localize("free_booster_title"), Style("Bold", 30, TextAlign::Center), kInk);
  Node& iconDisc = Place(card, "IconDisc", {(width - 96.0f) / 2.0f, 80.0f, 96.0f, 96.0f});
  iconDisc.AddComponent<Image>(kRowFill, ImageShape::Ellipse);
  // The icon is inset by 18 on each side of the disc: 18 + 60 + 18 = 96.
  auto& icon = Place(iconDisc, "Icon", {18.0f, 18.0f, 60.0f, 60.0f}).AddComponent<Image>(std::string("booster_add_letters"));
  TextStyle bodyStyle = Style("Regular", 22, TextAlign::Center);
  bodyStyle.wrap = true;
  auto& description =
      Place(card, "Description", {28.0f, 188.0f, width - 56.0f, 64.0f}).AddComponent<Text>("", bodyStyle, kMutedInk);
  description.SetAutoSize(15);

  // Without board boosters on the screen, the controller gets null for both the advertisements and
  // the boosters.
  auto& controller = card.AddComponent<UI_FreeBoosterController>(
      UI_FreeBoosterController::Links{play.Features()->vars.freeBoosterWhenStuck,
                                      _context.boosters ? _context.boosters->rewardedAds : nullptr,
                                      _context.boosters ? &_context.boosters->boosters : nullptr, *handler,
                                      play.Board(), _context.uiSystem},
      &description, &icon);

  // Builds a rounded button with a label child that fills it. The child's name matters, because
  // the accept button looks up "Label" to place its icon.
  auto button = [&](const char* name, RectF rect, Color fill, const std::string& label, Color ink) -> Button& {
    Node& node = Place(card, name, rect);
    auto& image = node.AddComponent<Image>(fill, ImageShape::RoundedRectangle, 28.0f);
    auto& component = node.AddComponent<Button>();
    component.SetTargetGraphic(&image);
    Place(node, "Label", {0.0f, 0.0f, rect.w, rect.h})
        .AddComponent<Text>(label, Style("Bold", 22, TextAlign::Center), ink);
    return component;
  };
  // The rows are stacked by hand: the description ends at 188 + 64 = 252, this button spans 262 to
  // 318 and the decline button 322 to 366, inside the card's 380. Changing one height means moving
  // those below it.
  Button& accept = button("FreeBoosterAccept", {(width - 260.0f) / 2.0f, 262.0f, 260.0f, 56.0f}, kGreen,
                          texts.Localize("free_booster_watch"), Color::White());
  Place(*accept.GetNode().Find("Label"), "Ad", {12.0f, 14.0f, 36.0f, 28.0f}).AddComponent<Image>(std::string("ad"));
  // `controller` is a reference to the component on the card, so the capture stays valid after
  // OnCreate returns.
  accept.onClick.Subscribe(this, SimpleEvent::Callback([&controller] { controller.WatchAd(); }), 1);
  Button& decline = button("FreeBoosterDecline", {(width - 200.0f) / 2.0f, 322.0f, 200.0f, 44.0f}, Color::White(),
                           texts.Localize("no_thanks"), kMutedInk);
  decline.onClick.Subscribe(this, SimpleEvent::Callback([this] {
                              // OnBack names no particular popup, so a tap arriving when this one
                              // is not open must not send the player back from something else.
                              if (IsOpen()) _uiSystem.OnBack();
                            }),
                            2);
  // Done once the content exists, so the handler cannot open a half-built card.
  handler->SetFreeBoosterPopupState(&_state);
  UIBehaviour::OnCreate();
}

void UIBehaviour_FreeBooster::OnDestroy() {
  // The handler keeps a bare pointer to the state, which must be cleared before the state can go.
  // The handler is fetched again here and may be null.
  if (FreeBoosterHandler* handler = _context.play.FreeBooster()) handler->SetFreeBoosterPopupState(nullptr);
  UIBehaviour::OnDestroy();
}

}  // namespace cw
