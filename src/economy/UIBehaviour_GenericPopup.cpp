/*
 * Fills a single reusable popup with whatever title, message and buttons it is asked to show.
 * OnCreate builds the fixed frame with blank texts and an empty button row; Show then fills it,
 * and must come after OnCreate because it writes through the pointers set there. Listen routes the
 * show and hide events to Show and Hide. The button list is kept in _buttons, which the click
 * callbacks read when pressed, so the row and the list are replaced together.
 */
#include "economy/UIBehaviour_GenericPopup.h"

#include "board/ScreenContext.h"
#include "board/ScreenLook.h"
#include "engine/ui/Button.h"
#include "engine/ui/HitArea.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "framework/localization/LocalizationSystem.h"

namespace cw {

namespace {

// The card starts at x = 48, so taking 96 off the canvas width leaves an equal margin of 48 on
// both sides.
constexpr float kCardWidth = look::kCanvasWidth - 96.0f;
constexpr float kButtonWidth = 200.0f;
constexpr float kButtonHeight = 56.0f;

}  // namespace

void UIBehaviour_GenericPopup::Create(Node& parent, ScreenContext& context, UIStateBase& state) {
  Node& popup = parent.CreateChild("GenericPopup");
  popup.Stretch();
  popup.SetSortingOrder(60);
  popup.AddComponent<UIBehaviour_GenericPopup>(context.uiSystem, context.scheduler, context.localization, state);
}

UIBehaviour_GenericPopup::UIBehaviour_GenericPopup(UISystem& uiSystem, FrameScheduler& scheduler,
                                                   const LocalizationSystem& localization, UIStateBase& state)
    : UIBehaviour(uiSystem, scheduler, {&state}), _localization(localization), _state(state) {}

void UIBehaviour_GenericPopup::OnCreate() {
  using namespace look;
  Node& root = GetNode().CreateChild("Content");
  root.Stretch();
  Backdrop(root);
  Node& card = PopupCard(root, {48.0f, 330.0f, kCardWidth, 300.0f});
  Node& title = Place(card, "GenericPopupTitle", {24.0f, 28.0f, kCardWidth - 48.0f, 44.0f});
  _title = &title.AddComponent<Text>("", Style("Bold", 32, TextAlign::Center), kInk);
  _title->SetAutoSize(20);
  Node& message = Place(card, "GenericPopupMessage", {32.0f, 86.0f, kCardWidth - 64.0f, 96.0f});
  TextStyle bodyStyle = Style("Regular", 22, TextAlign::Center);
  bodyStyle.wrap = true;
  _message = &message.AddComponent<Text>("", bodyStyle, kMutedInk);
  _message->SetAutoSize(16);
  // Buttons sit centred in this row: two take 200 + 16 + 200 = 416 units of its width. The row
  // spans 212 to 268 in a card 300 high.
  _buttonsRow = &Place(card, "GenericPopupButtons", {16.0f, 212.0f, kCardWidth - 32.0f, kButtonHeight});
  _buttonsRow->AddComponent<HorizontalLayout>(
      LinearLayoutSettings{.spacing = 16.0f, .alignment = ChildAlignment::MiddleCenter});
  UIBehaviour::OnCreate();
}

void UIBehaviour_GenericPopup::OnDestroy() {
  // The events outlive this object, so the subscriptions must go before it does.
  Unlisten();
  UIBehaviour::OnDestroy();
}

void UIBehaviour_GenericPopup::Listen(PopupEvent& show, SimpleEvent& hide) {
  // Runs before the pointers are overwritten; otherwise the old events would stay subscribed with
  // nothing left to unsubscribe them through.
  Unlisten();
  _showEvent = &show;
  _hideEvent = &hide;
  _showEvent->Subscribe(this, &UIBehaviour_GenericPopup::Show);
  _hideEvent->Subscribe(this, &UIBehaviour_GenericPopup::Hide);
}

void UIBehaviour_GenericPopup::Unlisten() {
  if (_showEvent) _showEvent->Unsubscribe(this, &UIBehaviour_GenericPopup::Show);
  if (_hideEvent) _hideEvent->Unsubscribe(this, &UIBehaviour_GenericPopup::Hide);
  _showEvent = nullptr;
  _hideEvent = nullptr;
}

void UIBehaviour_GenericPopup::Show(const std::string& title, const std::string& message,
                                    std::vector<GenericPopupButton> buttons) {
  _title->SetText(_localization.Localize(title));
  _message->SetText(_localization.Localize(message));
  _buttons = std::move(buttons);
  BuildButtons();
  // When the popup is already the current state, only its content changes and the state is not
  // activated a second time.
  if (_uiSystem.CurrentState() != &_state) _state.Activate();
}

void UIBehaviour_GenericPopup::Hide() {
  // A hide event can arrive while another state is current; going back then would leave that state
  // instead of this popup.
  if (_uiSystem.CurrentState() == &_state) _uiSystem.OnBack();
}

void UIBehaviour_GenericPopup::BuildButtons() {
  using namespace look;
  while (_buttonsRow->ChildCount() > 0) _buttonsRow->DestroyChild(_buttonsRow->Child(_buttonsRow->ChildCount() - 1));
  for (std::size_t i = 0; i < _buttons.size(); ++i) {
    const GenericPopupButton& entry = _buttons[i];
    Node& node = _buttonsRow->CreateChild("GenericPopup_" + entry.text);
    node.SetSize({kButtonWidth, kButtonHeight});
    auto& image = node.AddComponent<Image>(entry.color.value_or(kAccent), ImageShape::RoundedRectangle, 28.0f);
    auto& button = node.AddComponent<Button>();
    button.SetTargetGraphic(&image);
    // The callback holds the index rather than `entry`, because that reference points into
    // _buttons, which the next Show replaces.
    button.onClick.Subscribe(this, SimpleEvent::Callback([this, i] {
                               // The action may close the popup or show it again with other buttons
                               // (which rebuilds this row): take it out first.
                               std::function<void()> action = i < _buttons.size() ? _buttons[i].action : nullptr;
                               if (action) action();
                               else Hide();
                             }),
                             100 + i);
    Node& label = Place(node, "Label", {0.0f, 0.0f, kButtonWidth, kButtonHeight});
    label.AddComponent<Text>(_localization.Localize(entry.text), Style("Bold", 24, TextAlign::Center), Color::White());
  }
}

}  // namespace cw
