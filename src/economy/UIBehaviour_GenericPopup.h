#pragma once
// The generic popup: a title, a message and a row of buttons, all given as text keys when it is
// asked for (PopupEvent), as the ads handler does when a rewarded advertisement cannot be shown.
// A button runs its action; one without an action closes the popup. The hide event closes it.
//
// Builds its view below its node's "Content" child when it is created: the title
// "GenericPopupTitle", the message "GenericPopupMessage" and one button per entry named
// "GenericPopup_" + its text key ("GenericPopup_ok"). Listen() connects it to the events that
// open and close it. Owned by its node; the context, the state and the events outlive it.

#include <string>
#include <vector>

#include "economy/EconomyEvents.h"
#include "framework/ui/UIBehaviour.h"

namespace cw {

class LocalizationSystem;
class Text;
struct ScreenContext;

class UIBehaviour_GenericPopup : public UIBehaviour {
 public:
  // Creates the popup's node ("GenericPopup") below `parent`, shown for `state`.
  static void Create(Node& parent, ScreenContext& context, UIStateBase& state);

  UIBehaviour_GenericPopup(UISystem& uiSystem, FrameScheduler& scheduler, const LocalizationSystem& localization,
                           UIStateBase& state);

  // Opens the popup with these keys and buttons.
  void Show(const std::string& title, const std::string& message, std::vector<GenericPopupButton> buttons);
  // Closes the popup when it is the current state.
  void Hide();
  // Opens on `show` and closes on `hide` until destroyed (or Listen again).
  void Listen(PopupEvent& show, SimpleEvent& hide);

  [[nodiscard]] UIStateBase& State() const { return _state; }

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void Unlisten();
  void BuildButtons();

  const LocalizationSystem& _localization;
  UIStateBase& _state;
  Text* _title = nullptr;
  Text* _message = nullptr;
  Node* _buttonsRow = nullptr;
  std::vector<GenericPopupButton> _buttons;
  PopupEvent* _showEvent = nullptr;
  SimpleEvent* _hideEvent = nullptr;
};

}  // namespace cw
