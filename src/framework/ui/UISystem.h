#pragma once
// The UI state machine: which screen and popup the player is looking at, and the way back.
//
// The history is a list of states, oldest first; a forward move appends, a back move only picks
// a state of the (trimmed) history. The empty popup stands for "no popup": moving to it closes
// the popup that is current. UI behaviours listen to onStateChanged and ask IsShown() whether
// they should be open: the current screen stays open below popups.
// One instance for the run, owned by the app; the states it points at outlive it.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/FrameScheduler.h"
#include "framework/Event.h"
#include "framework/OrbynSystem.h"
#include "framework/ui/UIState.h"

namespace cw {

struct UISystemConfig {
  // States that start a new history: activating one clears the history first.
  std::vector<const UIStateBase*> resetHistoryForStates;
  // Whether a back move first cuts out repeated stretches of the history (A B C B D -> A B D).
  bool removeStateLoops = false;
};

class UISystem : public _OrbynSystem_Configurable<UISystemConfig> {
 public:
  explicit UISystem(FrameScheduler& scheduler, UISystemConfig configuration = {});

  // (the state about to be shown), raised before anything changes: a screen that is built when
  // first shown builds itself here, so it opens with the others on onStateChanged.
  Event<UIStateBase*> onStateWillChange;
  // (new state, whether it is a popup state)
  Event<UIStateBase*, bool> onStateChanged;
  // (previous state or nullptr, new state), raised right after onStateChanged
  Event<UIStateBase*, UIStateBase*> onStatesWillTransition;

  void Initialize() override;

  [[nodiscard]] UIStateBase* CurrentState() const { return _currentState; }
  [[nodiscard]] UIStatePopup& EmptyPopup() const { return *_emptyPopup; }
  [[nodiscard]] const std::vector<UIStateBase*>& History() const { return _history; }

  // A forward change (viaBack false) to a state listed in resetHistoryForStates clears the
  // history first; then HandleStateChange.
  void ChangeState(UIStateBase& state, bool viaBack);
  void HandleStateChange(UIStateBase& newState, bool viaBack);

  // Closes the most recent popup (after cutting state loops when configured) and goes back to
  // the last state of the history, or to the empty popup when the history is empty.
  void OnBack();
  // Goes back one screen: drops the most recent screen state and returns to the one before it.
  // Does nothing unless the history holds two screen states.
  void OnBack_Screen();
  // The player's back: what the current state does on back (UIStateBase::OnBackPressed). The
  // empty popup stands for no popup: nothing to close.
  void OnBackPressed();
  // Drops every popup and goes back to the last state of the history, or to the empty popup.
  void OnBackAll();
  // Moves to the empty popup, then drops every popup from the history.
  void ClearAllPopups();
  // History edits without a state change.
  void RemoveLastState();
  void RemoveLastPopupState();
  void RemoveStateLoops();

  // The states whose views are on screen: the current state, the popups a current passive popup
  // sits on, and, while a popup (or the empty popup) is current, the most recent screen state.
  [[nodiscard]] std::vector<const UIStateBase*> ShownStates() const;
  [[nodiscard]] bool IsShown(const UIStateBase& state) const;

 private:
  void RemoveAllPopups();
  [[nodiscard]] bool ResetsHistory(const UIStateBase& state) const;

  std::unique_ptr<UIStatePopup> _emptyPopup;
  std::vector<UIStateBase*> _history;
  UIStateBase* _currentState = nullptr;
};

}  // namespace cw
