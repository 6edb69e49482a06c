/*
 * Builds the almost-completed popup and registers its state with the board for as long as the
 * popup exists. Create hangs the node under a parent, OnCreate builds the card and passes the
 * state's address to the board, and OnDestroy takes it back. The OK button closes the popup
 * through the UI system's back action.
 */
#include "board/UIScreen_AlmostCompleted.h"

#include "board/BoardPlay.h"
#include "board/ScreenContext.h"
#include "board/ScreenLook.h"
#include "board/UIText_AlmostCompleted.h"
#include "engine/ui/Button.h"
#include "engine/ui/HitArea.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/localization/LocalizationSystem.h"
#include "levels/LevelManager.h"
#include "framework/localization/UIText_Localized.h"

namespace cw {

void UIScreen_AlmostCompleted::Create(Node& parent, ScreenContext& context, UIStateBase& state) {
  Node& popup = parent.CreateChild("AlmostCompleted");
  popup.Stretch();
  popup.SetSortingOrder(50);
  popup.AddComponent<UIScreen_AlmostCompleted>(context, state);
}

UIScreen_AlmostCompleted::UIScreen_AlmostCompleted(ScreenContext& context, UIStateBase& state)
    : UIBehaviour(context.uiSystem, context.scheduler, {&state}), _context(context), _state(state) {}

// The content is built and the state registered before the base class's OnCreate runs, so the
// "Content" child already exists by then.
void UIScreen_AlmostCompleted::OnCreate() {
  using namespace look;
  Node& root = GetNode().CreateChild("Content");
  root.Stretch();
  Backdrop(root);
  Node& card = PopupCard(root, {48.0f, 330.0f, kCanvasWidth - 96.0f, 300.0f});
  Node& heading = Place(card, "Title", {24.0f, 28.0f, kCanvasWidth - 144.0f, 44.0f});
  // Heading and body start empty; both are handed to UIText_AlmostCompleted below, along with the
  // levels and the localization.
  auto& headingText = heading.AddComponent<Text>("", Style("Bold", 34, TextAlign::Center), kInk);
  Node& body = Place(card, "Text", {32.0f, 86.0f, kCanvasWidth - 160.0f, 96.0f});
  TextStyle bodyStyle = Style("Regular", 22, TextAlign::Center);
  bodyStyle.wrap = true;
  auto& bodyText = body.AddComponent<Text>("", bodyStyle, kMutedInk);
  bodyText.SetAutoSize(16);
  card.AddComponent<UIText_AlmostCompleted>(_context.levels, _context.localization, headingText, bodyText);
  // The card is kCanvasWidth - 96 wide, so half of what remains beside the 220 wide button centres
  // it; its bottom edge is at 268 of the card's 300.
  Node& ok = Place(card, "AlmostCompletedOk", {(kCanvasWidth - 96.0f - 220.0f) / 2.0f, 212.0f, 220.0f, 56.0f});
  auto& okImage = ok.AddComponent<Image>(kAccent, ImageShape::RoundedRectangle, 28.0f);
  auto& okButton = ok.AddComponent<Button>();
  okButton.SetTargetGraphic(&okImage);
  okButton.onClick.Subscribe(this, SimpleEvent::Callback([this] { _uiSystem.OnBack(); }), 2);
  Node& okLabel = Place(ok, "Label", {0.0f, 0.0f, 220.0f, 56.0f});
  AddLocalizedText(okLabel, _context.localization, "keep_going", Style("Bold", 24, TextAlign::Center),
                             Color::White());
  _context.play.Board().SetAlmostCompletedState(&_state);
  UIBehaviour::OnCreate();
}

void UIScreen_AlmostCompleted::OnDestroy() {
  // The board holds a plain pointer to the state, so it is cleared here and the board does not
  // keep it after the popup is gone.
  _context.play.Board().SetAlmostCompletedState(nullptr);
  UIBehaviour::OnDestroy();
}

}  // namespace cw
