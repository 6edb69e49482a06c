/*
 * Builds the feedback form and carries a message from key press to collector. The popup lays out
 * the card and, while it is open, passes keys to UI_SupportHandler. Each edit goes through
 * OnInputValueChanged, which keeps _text and the stored draft equal and redraws the input, the
 * counter and the send button. SendFeedback checks length, address and connection, in that order,
 * before it fills the payload. OnSent then either reports a failure and keeps the text, or clears
 * the text and closes the form. A running request blocks both typing and a second send.
 */
#include "shell/settings/UIBehaviour_FeedbackPopup.h"

#include "board/ScreenContext.h"
#include "board/ScreenLook.h"
#include "economy/EconomySubsystem.h"
#include "engine/host/KeyEvent.h"
#include "engine/ui/Button.h"
#include "engine/ui/HitArea.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/localization/LocalizationSystem.h"
#include "framework/localization/UIText_Localized.h"
#include "platform/device/DeviceServices.h"
#include "shell/settings/SettingsServices.h"

namespace cw {

namespace {

using namespace look;

constexpr float kCardWidth = kCanvasWidth - 48.0f;
constexpr float kInputHeight = 300.0f;
const Color kError = Color::Rgb(0xD93036);
const Color kValid = Color::Rgba(0x000000FF);
const Color kInvalid = Color::Rgba(0xFF0000FF);
const Color kInputFill = Color::Rgb(0xF6F8FC);
const Color kInputOutline = Color::Rgb(0xC9CFDD);

Button& MakeButton(Node& node, Image& graphic) {
  auto& button = node.AddComponent<Button>();
  button.SetTargetGraphic(&graphic);
  return button;
}

}  // namespace

UI_SupportHandler::UI_SupportHandler(ScreenContext& context, SettingsServices& services, UIStateBase& state,
                                     Text& input, Text& textLength, Button& sendButton, Text& status)
    : _context(context),
      _services(services),
      _state(state),
      _inputField(input),
      _textLength(textLength),
      _sendButton(sendButton),
      _status(status),
      _sender(services.web, services.config.feedbackTimeoutSeconds) {}

// The form opens with what the player wrote before and did not send, not empty: a message that
// failed to go out, or was put aside, is still there.
void UI_SupportHandler::Activated() {
  UIBehaviour_Component::Activated();
  // A form reopened while its request still runs keeps the status line it had.
  if (!_sender.Sending()) ShowStatus("", false);
  OnInputValueChanged(_services.vars.feedbackDraft.Value());
}

void UI_SupportHandler::OnInputValueChanged(const std::string& text) {
  _text = text;
  // Activated passes the stored draft itself back in; the comparison then skips a write that would
  // change nothing.
  if (_services.vars.feedbackDraft.Value() != text) _services.vars.feedbackDraft.SetValue(text);
  Redraw();
}

void UI_SupportHandler::Redraw() {
  const FeedbackLength length = FeedbackLength::Of(_text);
  _textLength.SetText(length.counter);
  _textLength.SetColor(length.valid ? kValid : kInvalid);
  _sendButton.SetInteractable(length.valid && !_sender.Sending());
  // The placeholder and the caret exist only in the drawn text. _text, which is counted, stored
  // and sent, contains neither.
  if (_text.empty()) {
    _inputField.SetText(_context.localization.Localize("feedback_placeholder"));
    _inputField.SetColor(kMutedInk);
  } else {
    // The caret shows where typing goes while the form takes keys.
    _inputField.SetText(_text + (_sender.Sending() ? "" : "|"));
    _inputField.SetColor(kInk);
  }
}

void UI_SupportHandler::OnKey(const KeyEvent& event) {
  if (_sender.Sending()) return;
  if (event.type == KeyEvent::Type::Text) {
    // Drops a text event that is exactly one line break; a longer text with a break inside it is
    // taken whole.
    if (event.text.empty() || event.text == "\n" || event.text == "\r") return;
    // Typing may run up to 100 past kMax, and an event that would go further is dropped whole, not
    // cut. At kMax + 98, two more characters are accepted and three are refused.
    if (Utf8Length(_text) + Utf8Length(event.text) > FeedbackLength::kMax + 100) return;  // far past the limit
    OnInputValueChanged(_text + event.text);
  } else if (event.type == KeyEvent::Type::Down && event.key == Key::Backspace && !_text.empty()) {
    OnInputValueChanged(Utf8DropLast(_text));
  }
}

void UI_SupportHandler::ShowStatus(const std::string& key, bool error) {
  _status.SetText(key.empty() ? std::string() : _context.localization.Localize(key));
  _status.SetColor(error ? kError : kMutedInk);
}

void UI_SupportHandler::SendFeedback() {
  // Repeats the send button's own conditions, because this method is public and can be called
  // without the button.
  if (_sender.Sending() || !FeedbackLength::Of(_text).valid) return;
  const std::string collector = _services.vars.feedbackCollectorUrl.Value();
  // Tested before the connection, so an address that gives no endpoint reports
  // feedback_unavailable even when the player is offline.
  if (FeedbackSender::Endpoint(collector).empty()) {
    ShowStatus("feedback_unavailable", true);
    return;
  }
  // A collector on this machine is reachable without internet, so it skips the connection check.
  if (!_services.connectivity.HasInternet() && !FeedbackSender::IsLocal(collector)) {
    if (_context.economy)
      _context.economy->run.showPopupEvent.Invoke("no_internet_title", "no_internet_description",
                                              {GenericPopupButton{std::nullopt, "ok", nullptr}});
    else
      ShowStatus("no_internet_description", true);
    return;
  }
  // Without a deviceDetails callback the payload starts from its defaults. The assignments below
  // come after the callback and so win over what it filled in: the theme is emptied and the
  // version is taken from the services.
  FeedbackPayload payload = _services.deviceDetails ? _services.deviceDetails() : FeedbackPayload{};
  payload.theme.clear();
  payload.level = std::to_string(_services.playerLevel.Value());
  payload.localization = std::string(EnumName(_context.localization.CurrentLanguage()));
  payload.version = _services.version;
  payload.feedback = _text;
  // If Send returns false, the status line and the text stay as they were.
  if (!_sender.Send(collector, payload, [this](const WebResponse& response) { OnSent(response); })) return;
  ShowStatus("feedback_sending", false);
  Redraw();
}

void UI_SupportHandler::OnSent(const WebResponse& response) {
  if (!response.ok) {
    // The search leaves out the first letter so that both "Timeout" and "timeout" match. It counts
    // only with status 0: an error text holding "timeout" beside status 504 is still shown as
    // feedback_failed.
    ShowStatus(response.status == 0 && response.error.find("imeout") != std::string::npos ? "feedback_timed_out"
                                                                                            : "feedback_failed",
               true);
    Redraw();
    return;
  }
  ShowStatus("", false);
  // Goes the same way as typing, so the stored draft is emptied together with the input and the
  // next opening starts blank.
  OnInputValueChanged("");
  // The player may have left the form while the request ran; going back then would close whatever
  // state is current instead.
  if (_context.uiSystem.CurrentState() == &_state) _context.uiSystem.OnBack();
}

void UIBehaviour_FeedbackPopup::Create(Node& parent, ScreenContext& context, UIStateBase& state) {
  Node& popup = parent.CreateChild("Feedback");
  popup.Stretch();
  popup.SetSortingOrder(60);
  popup.AddComponent<UIBehaviour_FeedbackPopup>(context, state);
}

UIBehaviour_FeedbackPopup::UIBehaviour_FeedbackPopup(ScreenContext& context, UIStateBase& state)
    : UIBehaviour(context.uiSystem, context.scheduler, {&state}), _context(context), _state(state) {}

void UIBehaviour_FeedbackPopup::OnCreate() {
  const LocalizationSystem& texts = _context.localization;
  Node& root = GetNode().CreateChild("Content");
  root.Stretch();
  Backdrop(root);
  const float height = 640.0f;
  Node& card = PopupCard(root, {24.0f, 120.0f, kCardWidth, height});
  Node& title = Place(card, "FeedbackTitle", {28.0f, 24.0f, kCardWidth - 112.0f, 48.0f});
  AddLocalizedText(title, texts, "feedback_title", Style("Bold", 30, TextAlign::Left), kInk).SetAutoSize(18);
  Node& close = Place(card, "FeedbackClose", {kCardWidth - 68.0f, 20.0f, 48.0f, 48.0f});
  auto& closeImage = close.AddComponent<Image>(std::string("close"));
  MakeButton(close, closeImage).onClick.Subscribe(this, SimpleEvent::Callback([this] { _uiSystem.OnBack(); }), 1);
  Node& hint = Place(card, "FeedbackHint", {28.0f, 80.0f, kCardWidth - 56.0f, 56.0f});
  TextStyle hintStyle = Style("Regular", 20, TextAlign::Left);
  hintStyle.wrap = true;
  AddLocalizedText(hint, texts, "feedback_hint", hintStyle, kMutedInk).SetAutoSize(14);

  Node& box = Place(card, "FeedbackInput", {24.0f, 148.0f, kCardWidth - 48.0f, kInputHeight});
  auto& boxImage = box.AddComponent<Image>(kInputFill, ImageShape::RoundedRectangle, 18.0f);
  boxImage.SetOutline(2.0f, kInputOutline);
  Node& inputText = Place(box, "Text", {18.0f, 14.0f, kCardWidth - 84.0f, kInputHeight - 28.0f});
  TextStyle inputStyle = Style("Regular", 22, TextAlign::Left);
  inputStyle.wrap = true;
  inputStyle.verticalAlign = TextVerticalAlign::Top;
  auto& input = inputText.AddComponent<Text>("", inputStyle, kInk);
  input.SetAutoSize(12);

  Node& counter = Place(card, "FeedbackCounter", {kCardWidth - 184.0f, 156.0f + kInputHeight, 160.0f, 32.0f});
  auto& counterText = counter.AddComponent<Text>("", Style("Medium", 20, TextAlign::Right), kValid);
  // With an input height of 300 the box ends at 448, the counter spans 456 to 488 and the status
  // 496 to 552, exactly where the send button starts (640 - 88). A taller input therefore needs a
  // taller card.
  Node& status = Place(card, "FeedbackStatus", {28.0f, 196.0f + kInputHeight, kCardWidth - 56.0f, 56.0f});
  TextStyle statusStyle = Style("Medium", 20, TextAlign::Center);
  statusStyle.wrap = true;
  auto& statusText = status.AddComponent<Text>("", statusStyle, kMutedInk);
  statusText.SetAutoSize(14);

  Node& send = Place(card, "FeedbackSend", {(kCardWidth - 260.0f) / 2.0f, height - 88.0f, 260.0f, 60.0f});
  auto& sendImage = send.AddComponent<Image>(kAccent, ImageShape::RoundedRectangle, 30.0f);
  Button& sendButton = MakeButton(send, sendImage);
  Node& sendLabel = Place(send, "Label", {12.0f, 0.0f, 236.0f, 60.0f});
  AddLocalizedText(sendLabel, texts, "feedback_send", Style("Bold", 24, TextAlign::Center), Color::White())
      .SetAutoSize(14);

  // Without settings the form is still drawn, but _handler stays null, the send button has no
  // subscriber and OnKey ignores every key.
  if (_context.settings) {
    _handler = &card.AddComponent<UI_SupportHandler>(_context, *_context.settings, _state, input, counterText,
                                                     sendButton, statusText);
    sendButton.onClick.Subscribe(_handler, &UI_SupportHandler::SendFeedback);
  }
  UIBehaviour::OnCreate();
}

void UIBehaviour_FeedbackPopup::OnDestroy() {
  // Covers a popup destroyed while still open. After a normal close OnClosed has already
  // unsubscribed, and this repeats it.
  _context.keys.Unsubscribe(this, &UIBehaviour_FeedbackPopup::OnKey);
  UIBehaviour::OnDestroy();
}

void UIBehaviour_FeedbackPopup::OnOpened() {
  UIBehaviour::OnOpened();
  _context.keys.Subscribe(this, &UIBehaviour_FeedbackPopup::OnKey);
}

void UIBehaviour_FeedbackPopup::OnClosed() {
  _context.keys.Unsubscribe(this, &UIBehaviour_FeedbackPopup::OnKey);
  UIBehaviour::OnClosed();
}

void UIBehaviour_FeedbackPopup::OnKey(const KeyEvent& event) {
  // The popup can still be subscribed while another state is current, for example one opened on
  // top; those keys must not edit the message.
  if (_handler && _uiSystem.CurrentState() == &_state) _handler->OnKey(event);
}

}  // namespace cw
