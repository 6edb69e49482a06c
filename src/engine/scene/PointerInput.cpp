/*
 * Turns raw pointer events into handler calls on scene nodes. Each pointer that goes down gets a
 * Press record in _presses, holding the node pressed, the node that may be dragged and the node
 * slid onto. HandlePointer routes by phase: Begin adds the record, Continue updates it and Finish
 * removes it, and all three reach handlers through Send. Handlers can call back into this class
 * and end presses or remove nodes, which is why presses are looked up again by id and
 * _forgetSerial is compared after calls.
 */
#include "engine/scene/PointerInput.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace cw {

namespace {

// The handler interfaces do not derive from Component, so the dynamic_cast crosses over to the
// component side of the same object to ask whether it is active. A handler that is not a component
// does not count.
template <class Handler>
bool HasHandler(const Node& node) {
  for (Handler* handler : node.GetComponents<Handler>()) {
    const auto* component = dynamic_cast<const Component*>(handler);
    if (component && component->IsActiveAndEnabled()) return true;
  }
  return false;
}

// The search starts at `from` itself, and a null start, as from a raycast that hit nothing, gives
// null. Nodes whose handlers are all disabled are passed over, so the press goes on to an
// ancestor.
template <class Handler>
Node* FindUp(Node* from) {
  for (Node* n = from; n; n = n->Parent())
    if (HasHandler<Handler>(*n)) return n;
  return nullptr;
}

// One active handler that asks for sliding presses is enough for the node to qualify; the senders
// then ask each handler again, so its neighbours on the same node stay untold.
bool HearsSliding(const Node& node) {
  for (IPointerHandler* handler : node.GetComponents<IPointerHandler>()) {
    const auto* component = dynamic_cast<const Component*>(handler);
    if (component && component->IsActiveAndEnabled() && handler->HearsSlidingPresses()) return true;
  }
  return false;
}

float Distance(PointF a, PointF b) { return std::hypot(a.x - b.x, a.y - b.y); }

}  // namespace

template <class Handler, class Call>
void PointerInput::Send(Node* node, Call call) {
  if (node == nullptr) return;
  // The serial is shared by all presses, so sending also stops when a different press lost a node.
  // That may skip a handler, but it avoids going on with a list whose components may have been
  // destroyed.
  const std::uint64_t serial = _forgetSerial;
  // A handler may switch the node off, add handlers or end the press; the list is taken first
  // and every handler is asked again whether it is still active before it is called.
  const std::vector<Handler*> handlers = node->GetComponents<Handler>();
  for (Handler* handler : handlers) {
    auto* component = dynamic_cast<Component*>(handler);
    if (!component || !component->IsActiveAndEnabled()) continue;
    call(*handler);
    if (_forgetSerial != serial) return;  // the node may be gone
  }
}

void PointerInput::SetMultiTouch(bool enabled) {
  _multiTouch = enabled;
  if (enabled || _presses.size() <= 1) return;
  // Records are kept in order of pressing, so taking them from the back leaves the oldest: with
  // pointers 1, 2 and 3 down, 3 is cancelled, then 2.
  while (_presses.size() > 1) {
    const Press& last = _presses.back();
    Finish(last.pointerId, {last.pointerId, PointerPhase::Cancel, last.lastPosition}, true);
  }
}

PointerInput::Press* PointerInput::Find(int pointerId) {
  for (Press& p : _presses)
    if (p.pointerId == pointerId) return &p;
  return nullptr;
}

bool PointerInput::IsPressed(int pointerId) const {
  return std::any_of(_presses.begin(), _presses.end(), [&](const Press& p) { return p.pointerId == pointerId; });
}

Node* PointerInput::PressedNode(int pointerId) const {
  for (const Press& p : _presses)
    if (p.pointerId == pointerId) return p.pressNode;
  return nullptr;
}

bool PointerInput::HandlePointer(const PointerEvent& event) {
  Press* press = Find(event.pointerId);
  switch (event.phase) {
    case PointerPhase::Down:
      // A second Down without a release in between ends the old press at its last known position,
      // without a click. This runs before the multi-touch check, so a lone pointer's own leftover
      // press does not block its new one.
      if (press) Finish(event.pointerId, {event.pointerId, PointerPhase::Cancel, press->lastPosition}, true);
      if (!_multiTouch && !_presses.empty()) return false;
      Begin(event);
      return true;
    case PointerPhase::Move:
      if (!press) return false;
      Continue(*press, event);
      return true;
    case PointerPhase::Up:
    case PointerPhase::Cancel:
      if (!press) return false;
      Finish(event.pointerId, event, event.phase == PointerPhase::Cancel);
      return true;
  }
  return false;
}

void PointerInput::Begin(const PointerEvent& event) {
  Node* hit = _scene.Raycast(event.position);
  // The record is added even when the raycast found no node, so an empty press still counts as the
  // first pointer while multi-touch is off.
  Press press;
  press.pointerId = event.pointerId;
  press.pressPosition = event.position;
  press.lastPosition = event.position;
  press.pressNode = FindUp<IPointerHandler>(hit);
  press.dragNode = FindUp<IDragHandler>(hit);
  _presses.push_back(press);
  const PointerEventData data{event.pointerId, event.position, event.position, {}};
  const std::uint64_t serial = _forgetSerial;
  Send<IDragHandler>(press.dragNode, [&](IDragHandler& h) { h.OnPointerPressed(data); });
  if (_forgetSerial != serial) return;
  Send<IPointerHandler>(press.pressNode, [&](IPointerHandler& h) { h.OnPointerDown(data); });
}

void PointerInput::Continue(Press& pressRef, const PointerEvent& event) {
  const int id = pressRef.pointerId;
  // The delta needs the old lastPosition, so the data is built before the next line overwrites it.
  const PointerEventData data{id, event.position, pressRef.pressPosition, event.position - pressRef.lastPosition};
  pressRef.lastPosition = event.position;
  // Handlers may end presses (and so move the vector): look the press up again after each call.
  if (!pressRef.dragging && pressRef.dragNode && Distance(event.position, pressRef.pressPosition) >= _dragThreshold) {
    // The state changes before any handler runs, because pressRef may dangle afterwards; the nodes
    // are copied out for the same reason.
    pressRef.dragging = true;
    pressRef.eligibleForClick = false;
    Node* pressNode = pressRef.pressNode;
    Node* dragNode = pressRef.dragNode;
    if (Node* hovered = pressRef.hoverNode) {
      pressRef.hoverNode = nullptr;
      Send<IPointerHandler>(hovered, [&](IPointerHandler& h) {
        if (h.HearsSlidingPresses()) h.OnPointerExit(data);
      });
      if (!Find(id)) return;
    }
    Press& again = *Find(id);
    if (again.inside && pressNode) {
      again.inside = false;
      Send<IPointerHandler>(pressNode, [&](IPointerHandler& h) { h.OnPointerExit(data); });
    }
    // The drag starts where the press did, so the content follows the finger from the first move.
    const PointerEventData begin{id, event.position, data.pressPosition, event.position - data.pressPosition};
    if (Find(id)) Send<IDragHandler>(dragNode, [&](IDragHandler& h) { h.OnBeginDrag(begin); });
    return;
  }
  if (pressRef.dragging) {
    Send<IDragHandler>(pressRef.dragNode, [&](IDragHandler& h) { h.OnDrag(data); });
    return;
  }
  Node* pressNode = pressRef.pressNode;
  // Nothing changed for the pressed node, or there is none, so only the other nodes under the
  // pointer need telling.
  if (!pressNode || IsOver(*pressNode, event.position) == pressRef.inside) {
    UpdateHover(id, data);
    return;
  }
  // Exits before enters: what the pointer left hears of it before what it came to.
  if (pressRef.inside) {
    pressRef.inside = false;
    Send<IPointerHandler>(pressNode, [&](IPointerHandler& h) { h.OnPointerExit(data); });
    UpdateHover(id, data);
  } else {
    pressRef.inside = true;
    UpdateHover(id, data);
    // A handler entered in UpdateHover may have ended the press or taken it over with
    // SetPressedNode; the old node must not hear an enter then.
    Press* press = Find(id);
    if (press && press->pressNode == pressNode)
      Send<IPointerHandler>(pressNode, [&](IPointerHandler& h) { h.OnPointerEnter(data); });
  }
}

void PointerInput::UpdateHover(int pointerId, const PointerEventData& data) {
  Press* press = Find(pointerId);
  if (!press || press->dragging) return;
  Node* over = FindUp<IPointerHandler>(_scene.Raycast(data.position));
  // The pressed node hears its own exit and enter above.
  if (over == press->pressNode || (over && !HearsSliding(*over))) over = nullptr;
  if (over == press->hoverNode) return;
  Node* left = press->hoverNode;
  // Stored before the exit is sent, so that ForgetSubtree can find the new node in the record and
  // raise the serial if the exit handler removes it.
  press->hoverNode = over;
  const std::uint64_t serial = _forgetSerial;
  if (left) {
    Send<IPointerHandler>(left, [&](IPointerHandler& h) {
      if (h.HearsSlidingPresses()) h.OnPointerExit(data);
    });
  }
  // The exit may have ended the press or removed the node now under the pointer.
  if (!over || _forgetSerial != serial || !Find(pointerId)) return;
  Send<IPointerHandler>(over, [&](IPointerHandler& h) {
    if (h.HearsSlidingPresses()) h.OnPointerEnter(data);
  });
}

bool PointerInput::SetPressedNode(int pointerId, Node* node) {
  Press* press = Find(pointerId);
  if (!press) return false;
  press->pressNode = node;
  // Taken from the last known position, so the next move reports an exit or enter only if the
  // pointer really crosses the new node's edge.
  press->inside = node && IsOver(*node, press->lastPosition);
  // A node is either pressed or hovered, not both; otherwise it would hear the same exit twice.
  if (press->hoverNode == node) press->hoverNode = nullptr;
  return true;
}

std::optional<PointerEventData> PointerInput::LastPointerEventData() const {
  if (_presses.empty()) return std::nullopt;
  const Press& press = _presses.back();
  return PointerEventData{press.pointerId, press.lastPosition, press.pressPosition, {}};
}

void PointerInput::Finish(int pointerId, const PointerEvent& event, bool cancelled) {
  auto it = std::find_if(_presses.begin(), _presses.end(), [&](const Press& p) { return p.pointerId == pointerId; });
  if (it == _presses.end()) return;
  // The press is copied and its record erased before any handler runs. Handlers therefore see the
  // pointer as released, and ending the same press again from inside one does nothing.
  const Press press = *it;
  _presses.erase(it);
  const PointerEventData data{pointerId, event.position, press.pressPosition, event.position - press.lastPosition};
  const std::uint64_t serial = _forgetSerial;
  if (press.dragging) Send<IDragHandler>(press.dragNode, [&](IDragHandler& h) { h.OnEndDrag(data); });
  if (press.pressNode == nullptr || _forgetSerial != serial) return;
  // Decided before OnPointerUp, whose handlers may move or hide nodes and so change what lies
  // under the pointer. A drag has already cleared eligibleForClick.
  const bool click = !cancelled && press.eligibleForClick && IsOver(*press.pressNode, event.position);
  Send<IPointerHandler>(press.pressNode, [&](IPointerHandler& h) { h.OnPointerUp(data); });
  if (click && _forgetSerial == serial) {
    Send<IPointerHandler>(press.pressNode, [&](IPointerHandler& h) { h.OnPointerClick(data); });
  }
}

void PointerInput::CancelAll() {
  while (!_presses.empty()) {
    const Press& last = _presses.back();
    Finish(last.pointerId, {last.pointerId, PointerPhase::Cancel, last.lastPosition}, true);
  }
}

// Goes by the topmost target, not by the node's rectangle: a graphic from another branch lying
// over the node makes this false, while a label inside a button still counts as the button.
bool PointerInput::IsOver(const Node& node, PointF position) {
  for (Node* n = _scene.Raycast(position); n; n = n->Parent())
    if (n == &node) return true;
  return false;
}

// The records stay in _presses with their nodes set to null, so the pointer still counts as
// pressed until its release, but the removed nodes hear nothing more. The parent links must still
// be intact here, since membership is found by walking up them.
void PointerInput::ForgetSubtree(const Node& subtree) {
  const auto inSubtree = [&](const Node* node) {
    for (const Node* n = node; n; n = n->Parent())
      if (n == &subtree) return true;
    return false;
  };
  bool any = false;
  for (Press& press : _presses) {
    if (inSubtree(press.pressNode)) {
      press.pressNode = nullptr;
      any = true;
    }
    if (inSubtree(press.hoverNode)) {
      press.hoverNode = nullptr;
      any = true;
    }
    if (inSubtree(press.dragNode)) {
      press.dragNode = nullptr;
      press.dragging = false;
      any = true;
    }
  }
  if (any) ++_forgetSerial;
}

}  // namespace cw
