#include "framework/ui/UIBehaviour.h"

#include <algorithm>

namespace cw {

void UIBehaviour::OnCreate() {
  if (!content) content = GetNode().FindChild("Content");
}

void UIBehaviour::OnEnable() {
  _uiSystem.onStateChanged.Subscribe(this, &UIBehaviour::OnUiStateChanged);
  Refresh();
}

void UIBehaviour::OnDisable() { _uiSystem.onStateChanged.Unsubscribe(this, &UIBehaviour::OnUiStateChanged); }

void UIBehaviour::OnDestroy() {
  _uiSystem.onStateChanged.Unsubscribe(this, &UIBehaviour::OnUiStateChanged);
  if (_pendingClose) _scheduler.Kill(_pendingClose);
  if (_pendingEnable) _scheduler.Kill(_pendingEnable);
  _pendingClose = _pendingEnable = 0;
}

void UIBehaviour::OnUiStateChanged(UIStateBase*, bool) { Refresh(); }

bool UIBehaviour::ShouldBeOpen() const {
  return std::any_of(states.begin(), states.end(), [&](const UIStateBase* s) { return s && _uiSystem.IsShown(*s); });
}

void UIBehaviour::Refresh() {
  // A part that changes the UI state while we open or close (a popup that opens another) asks
  // for a refresh from inside this one; it is handled after the current step is complete.
  if (_refreshing) {
    _refreshAgain = true;
    return;
  }
  _refreshing = true;
  do {
    _refreshAgain = false;
    const bool open = ShouldBeOpen();
    if (open && !_isOpen) {
      ActivateContent();
      OnOpened();
    } else if (!open && _isOpen) {
      OnClosed();
    } else if (!open && !_pendingClose && content && content->ActiveSelf()) {
      // Never opened (or closed while we were not listening): its content is not on screen.
      content->SetActive(false);
    }
  } while (_refreshAgain);
  _refreshing = false;
}

void UIBehaviour::OnOpened() {
  if (_pendingClose) _scheduler.Kill(_pendingClose);
  _pendingClose = 0;
  if (_pendingEnable) _scheduler.Kill(_pendingEnable);
  _pendingEnable = 0;
  if (transitionDuration > 0.0)
    _pendingEnable = _scheduler.CallAfter(transitionDuration, [this] {
      _pendingEnable = 0;
      SetTransitionObjectsActive(true);
    });
  else
    SetTransitionObjectsActive(true);
  _isOpen = true;
  onOpen.Invoke();
}

void UIBehaviour::OnClosed() {
  if (_pendingEnable) _scheduler.Kill(_pendingEnable);
  _pendingEnable = 0;
  SetTransitionObjectsActive(false);
  if (_pendingClose) _scheduler.Kill(_pendingClose);
  // Even without a transition the rest waits for the next frame, so that a screen's own
  // OnClosed (which runs after this one) still finds its parts active.
  _pendingClose = _scheduler.CallAfter(std::max(0.0, transitionDuration), [this] {
    _pendingClose = 0;
    FinishClosing();
  });
  _isOpen = false;
  onClose.Invoke();
}

void UIBehaviour::FinishClosing() { DeactivateContent(); }

void UIBehaviour::ActivateContent() {
  if (content) content->SetActive(true);
  CollectComponents();
  for (UIBehaviour_Component* component : _comps)
    if (!component->IsActive()) component->Activated();
}

void UIBehaviour::DeactivateContent() {
  // Collected again: parts may have come and gone while we were open.
  CollectComponents();
  for (UIBehaviour_Component* component : _comps)
    if (component->IsActive()) component->Deactivated();
  if (content) content->SetActive(false);
}

void UIBehaviour::SetTransitionObjectsActive(bool active) {
  for (Node* node : offDuringTransition)
    if (node) node->SetActive(active);
}

void UIBehaviour::CollectComponents() {
  _comps.clear();
  auto visit = [&](auto&& self, const Node& node) -> void {
    for (UIBehaviour_Component* component : node.GetComponents<UIBehaviour_Component>()) _comps.push_back(component);
    for (std::size_t i = 0; i < node.ChildCount(); ++i) {
      const Node& child = node.Child(i);
      if (child.GetComponent<UIBehaviour>()) continue;
      self(self, child);
    }
  };
  visit(visit, GetNode());
}

}  // namespace cw
