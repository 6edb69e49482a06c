#pragma once
// One screen or popup. It follows the UI system: it opens when one of its states is shown and
// closes when none is any more (a screen stays open while a popup is shown over it).
//
// Opening: ActivateContent() (content on, every part Activated()), then OnOpened(). Closing:
// OnClosed() switches the transition objects off at once and, after the transition's duration
// (on the next frame at the earliest), runs the rest of the closing (DeactivateContent(): every
// part Deactivated(), content off). Opening again before that cancels the rest of the closing. Game screens override OnOpened() /
// OnClosed() (base first) and build their view in their own ReloadView.
//
// The node owns the behaviour; the UI system and the scheduler outlive it. It listens to the UI
// system while it is enabled and catches up with the current state when it is enabled again.

#include <vector>

#include "engine/core/FrameScheduler.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "framework/Event.h"
#include "framework/ui/UIBehaviour_Component.h"
#include "framework/ui/UISystem.h"

namespace cw {

class UIBehaviour : public Component {
 public:
  // A screen built while one of its states is already shown opens at once when `shownFor` is
  // given here; states set later take effect with the next state change or Refresh().
  UIBehaviour(UISystem& uiSystem, FrameScheduler& scheduler, std::vector<const UIStateBase*> shownFor = {})
      : states(std::move(shownFor)), _uiSystem(uiSystem), _scheduler(scheduler) {}

  // What is switched on while open; the child named "Content" unless set before creation.
  Node* content = nullptr;
  // The states this behaviour is shown for.
  std::vector<const UIStateBase*> states;
  // Seconds the opening and closing transitions take; 0 for none.
  double transitionDuration = 0.0;
  // Objects that are off while a transition plays: switched off when closing starts, and on
  // again once the next opening transition is over.
  std::vector<Node*> offDuringTransition;

  SimpleEvent onOpen;
  SimpleEvent onClose;

  [[nodiscard]] bool IsOpen() const { return _isOpen; }
  // True while the delayed rest of a closing waits to run.
  [[nodiscard]] bool IsClosing() const { return _pendingClose != 0; }
  // The parts found below this behaviour at the last activation.
  [[nodiscard]] const std::vector<UIBehaviour_Component*>& Components() const { return _comps; }

  // Opens or closes to match what the UI system shows now (after changing `states`).
  void Refresh();

  virtual void OnOpened();
  virtual void OnClosed();
  void ActivateContent();
  void DeactivateContent();

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  UISystem& _uiSystem;
  FrameScheduler& _scheduler;

 private:
  void OnUiStateChanged(UIStateBase* state, bool isPopup);
  [[nodiscard]] bool ShouldBeOpen() const;
  void SetTransitionObjectsActive(bool active);
  void FinishClosing();
  // Every part below this behaviour, leaving out the subtrees of nested behaviours (they
  // activate their own parts).
  void CollectComponents();

  std::vector<UIBehaviour_Component*> _comps;
  RoutineHandle _pendingClose = 0;
  RoutineHandle _pendingEnable = 0;
  bool _isOpen = false;
  bool _refreshing = false;
  bool _refreshAgain = false;
};

}  // namespace cw
