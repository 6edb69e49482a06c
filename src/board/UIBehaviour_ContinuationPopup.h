#pragma once
// A popup that something in play opens with "what comes after me": while enabled it listens to
// its action event; on the event it keeps the action and opens its state, and once its content
// has closed the action runs on the next frame. The letter frenzy tutorial and the hidden-words
// explanation are such popups (the special-word check waits behind them).
//
// Owned by its node; the event and the context outlive it.

#include <functional>
#include <string>

#include "framework/Event.h"
#include "framework/ui/UIBehaviour.h"

namespace cw {

class UIBehaviour_ContinuationPopup : public UIBehaviour {
 public:
  UIBehaviour_ContinuationPopup(UISystem& uiSystem, FrameScheduler& scheduler, UIStateBase& state,
                                ActionEvent& showEvent);

  void OnClosed() override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  // Closes the popup as the back key does.
  void Close();
  // Builds the popup's view below a new "Content" child: a dimmed backdrop and a card with the
  // title, the text and one button named `buttonName` that closes it. Returns the card.
  Node& BuildCard(const std::string& title, const std::string& text, const std::string& buttonName,
                  const std::string& buttonLabel);

  UIStateBase& _state;

 private:
  void OnShow(std::function<void()> continuation);

  ActionEvent& _showEvent;
  std::function<void()> _continuation;
};

}  // namespace cw
