#pragma once
// The feedback form (state "Feedback"): the player types a message (FeedbackInput, with the desktop
// keyboard), the counter (FeedbackCounter) shows how long it is against the limits, and
// FeedbackSend posts it with the device's details to the collector. While the request runs the
// form says so; when it succeeds the form closes and the message is gone; when it fails (no
// answer within the time-out, an error status, no collector set) the form stays open with the
// message still in it and says what happened (FeedbackStatus). Without internet (and a collector
// that is not on this machine) the no-internet popup opens and nothing is sent. FeedbackClose
// closes the form; what was typed is kept for the next time, across runs too.
//
// Owned by its node; the context, the state and the settings services outlive it.

#include <memory>
#include <string>

#include "framework/ui/UIBehaviour.h"
#include "framework/ui/UIBehaviour_Component.h"
#include "shell/settings/FeedbackSender.h"

namespace cw {

struct ScreenContext;
struct SettingsServices;
struct KeyEvent;
class Button;
class Image;
class Text;

// The form's logic and its texts: the input, the counter, the send button, the status line.
class UI_SupportHandler : public UIBehaviour_Component {
 public:
  UI_SupportHandler(ScreenContext& context, SettingsServices& services, UIStateBase& state, Text& input,
                    Text& textLength, Button& sendButton, Text& status);

  void Activated() override;
  void OnInputValueChanged(const std::string& text);
  void SendFeedback();
  // Typed text and Backspace edit the message; the rest is not the form's.
  void OnKey(const KeyEvent& event);

  [[nodiscard]] const std::string& InputText() const { return _text; }
  [[nodiscard]] bool Sending() const { return _sender.Sending(); }

 private:
  void ShowStatus(const std::string& key, bool error);
  void OnSent(const WebResponse& response);
  void Redraw();

  ScreenContext& _context;
  SettingsServices& _services;
  UIStateBase& _state;
  Text& _inputField;
  Text& _textLength;
  Button& _sendButton;
  Text& _status;
  FeedbackSender _sender;
  std::string _text;
};

class UIBehaviour_FeedbackPopup : public UIBehaviour {
 public:
  static void Create(Node& parent, ScreenContext& context, UIStateBase& state);
  UIBehaviour_FeedbackPopup(ScreenContext& context, UIStateBase& state);

  void OnOpened() override;
  void OnClosed() override;
  [[nodiscard]] UI_SupportHandler* Handler() const { return _handler; }

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void OnKey(const KeyEvent& event);

  ScreenContext& _context;
  UIStateBase& _state;
  UI_SupportHandler* _handler = nullptr;
};

}  // namespace cw
