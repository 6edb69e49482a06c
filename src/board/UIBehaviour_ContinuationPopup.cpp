/*
 * Holds back an action until the player has dismissed a popup. The subscription lasts from
 * OnEnable to OnDisable; OnShow stores the action in _continuation and activates the state, and
 * OnClosed takes it out again and hands it to the scheduler. BuildCard supplies the view, whose
 * button goes through Close and so reaches the same OnClosed path.
 */
#include "board/UIBehaviour_ContinuationPopup.h"

#include "board/ScreenLook.h"
#include "engine/ui/Button.h"
#include "engine/ui/HitArea.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIState.h"

namespace cw {

UIBehaviour_ContinuationPopup::UIBehaviour_ContinuationPopup(UISystem& uiSystem, FrameScheduler& scheduler,
                                                             UIStateBase& state, ActionEvent& showEvent)
    : UIBehaviour(uiSystem, scheduler, {&state}), _state(state), _showEvent(showEvent) {}

void UIBehaviour_ContinuationPopup::OnEnable() {
  UIBehaviour::OnEnable();
  _showEvent.Subscribe(this, &UIBehaviour_ContinuationPopup::OnShow);
}

void UIBehaviour_ContinuationPopup::OnDisable() {
  _showEvent.Unsubscribe(this, &UIBehaviour_ContinuationPopup::OnShow);
  UIBehaviour::OnDisable();
}

// Unsubscribes here as well as in OnDisable, since the event outlives the popup and must not keep
// a handler into a destroyed object.
void UIBehaviour_ContinuationPopup::OnDestroy() {
  _showEvent.Unsubscribe(this, &UIBehaviour_ContinuationPopup::OnShow);
  UIBehaviour::OnDestroy();
}

// The new action is stored before the earlier one runs, and the earlier one runs at once, without
// waiting for the popup to close.
void UIBehaviour_ContinuationPopup::OnShow(std::function<void()> continuation) {
  // A second request while one waits: the earlier one is not lost.
  if (auto earlier = std::exchange(_continuation, std::move(continuation))) earlier();
  _state.Activate();
}

void UIBehaviour_ContinuationPopup::OnClosed() {
  UIBehaviour::OnClosed();
  // Emptying the member first means each action is scheduled once; a close with nothing stored
  // schedules nothing.
  if (auto continuation = std::exchange(_continuation, nullptr)) _scheduler.NextFrame(std::move(continuation));
}

void UIBehaviour_ContinuationPopup::Close() {
  // OnBack names no popup, so the check keeps a call on a closed one from going back on something
  // else.
  if (IsOpen()) _uiSystem.OnBack();
}

Node& UIBehaviour_ContinuationPopup::BuildCard(const std::string& title, const std::string& text,
                                              const std::string& buttonName, const std::string& buttonLabel) {
  using namespace look;
  Node& root = GetNode().CreateChild("Content");
  root.Stretch();
  Backdrop(root);
  const float width = kCanvasWidth - 96.0f;
  Node& card = PopupCard(root, {48.0f, 310.0f, width, 320.0f});
  Place(card, "Title", {24.0f, 26.0f, width - 48.0f, 44.0f})
      .AddComponent<Text>(title, Style("Bold", 34, TextAlign::Center), kInk);
  TextStyle bodyStyle = Style("Regular", 22, TextAlign::Center);
  bodyStyle.wrap = true;
  auto& body = Place(card, "Text", {28.0f, 84.0f, width - 56.0f, 130.0f}).AddComponent<Text>(text, bodyStyle, kMutedInk);
  body.SetAutoSize(15);
  // Centred on the card: with a width of 400 the button starts at 90 and leaves 90 on its right.
  Node& button = Place(card, buttonName, {(width - 220.0f) / 2.0f, 236.0f, 220.0f, 56.0f});
  auto& buttonImage = button.AddComponent<Image>(kAccent, ImageShape::RoundedRectangle, 28.0f);
  auto& buttonComponent = button.AddComponent<Button>();
  buttonComponent.SetTargetGraphic(&buttonImage);
  buttonComponent.onClick.Subscribe(this, SimpleEvent::Callback([this] { Close(); }), 3);
  Place(button, "Label", {0.0f, 0.0f, 220.0f, 56.0f})
      .AddComponent<Text>(buttonLabel, Style("Bold", 24, TextAlign::Center), Color::White());
  return card;
}

}  // namespace cw
