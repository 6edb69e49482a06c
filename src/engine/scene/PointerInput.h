#pragma once
// Pointer input for a scene: mouse and touch presses turned into presses, clicks and drags of
// the nodes under them.
//
// The host feeds PointerEvents in canvas units. A press goes to the topmost raycast target under
// the pointer (Scene::Raycast) and from there up the tree to the first node with a pointer
// handler (a button) and the first with a drag handler (a scroll area). The press node hears
// down, up, and exit/enter as the pointer leaves and comes back; a release over it is a click. A
// pointer that moves further than the drag threshold starts a drag instead: the drag handler
// takes over and the press can no longer click, so a swipe through a list never taps a button.
// While a press does not drag, handlers that ask for it (HearsSlidingPresses) hear enter and
// exit of presses that began elsewhere as the pointer slides onto and off their node (a finger
// sliding across keyboard keys); such a handler may take the press over (SetPressedNode), and
// then its node hears the rest of it: the release goes to the pressed node.
//
// With multi-touch off (the game's default) only the first pointer counts: until it is released
// every other pointer is ignored. Owned by the Scene; main thread only.

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/render/RectF.h"

namespace cw {

class Node;
class Scene;

enum class PointerPhase { Down, Move, Up, Cancel };

struct PointerEvent {
  int pointerId = 0;
  PointerPhase phase = PointerPhase::Down;
  PointF position;
};

// What a handler is told about the pointer.
struct PointerEventData {
  int pointerId = 0;
  PointF position;
  PointF pressPosition;
  // Movement since the previous event of this pointer.
  PointF delta;
};

// Implemented by components that react to presses on their node (buttons, toggles, tiles).
class IPointerHandler {
 public:
  virtual ~IPointerHandler() = default;
  virtual void OnPointerDown(const PointerEventData&) {}
  // The press ended, wherever the pointer is (and after a drag too).
  virtual void OnPointerUp(const PointerEventData&) {}
  // Released over the node it was pressed on, without dragging.
  virtual void OnPointerClick(const PointerEventData&) {}
  // The pressing pointer left the node (or started a drag) / came back over it.
  virtual void OnPointerExit(const PointerEventData&) {}
  virtual void OnPointerEnter(const PointerEventData&) {}
  // Whether exit and enter of presses that began on other nodes reach this handler too.
  [[nodiscard]] virtual bool HearsSlidingPresses() const { return false; }
};

// Implemented by components that follow a dragging pointer (scroll areas).
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  // A press began below this node and may become a drag (a list in motion stops here).
  virtual void OnPointerPressed(const PointerEventData&) {}
  virtual void OnBeginDrag(const PointerEventData&) {}
  virtual void OnDrag(const PointerEventData&) {}
  virtual void OnEndDrag(const PointerEventData&) {}
};

class PointerInput {
 public:
  static constexpr float kDefaultDragThreshold = 10.0f;

  explicit PointerInput(Scene& scene) : _scene(scene) {}

  [[nodiscard]] bool MultiTouch() const { return _multiTouch; }
  // Switching off mid-gesture keeps the first pointer and cancels the others.
  void SetMultiTouch(bool enabled);
  [[nodiscard]] float DragThreshold() const { return _dragThreshold; }
  void SetDragThreshold(float distance) { _dragThreshold = distance; }

  // Returns whether the event belonged to a press (it hit something, or continued a press).
  bool HandlePointer(const PointerEvent& event);
  bool Down(int pointerId, PointF position) { return HandlePointer({pointerId, PointerPhase::Down, position}); }
  bool Move(int pointerId, PointF position) { return HandlePointer({pointerId, PointerPhase::Move, position}); }
  bool Up(int pointerId, PointF position) { return HandlePointer({pointerId, PointerPhase::Up, position}); }
  // Ends every press without a click (the window lost focus, the app went to the background).
  void CancelAll();

  [[nodiscard]] bool IsPressed(int pointerId) const;
  [[nodiscard]] std::size_t PressCount() const { return _presses.size(); }
  // The node a pointer is pressing, or null.
  [[nodiscard]] Node* PressedNode(int pointerId) const;
  // Hands a press over to `node` (or to nobody with null): from then on that node hears the
  // press's exit, enter and release. Returns false when the pointer is not pressed.
  bool SetPressedNode(int pointerId, Node* node);
  // What the newest press knows about its pointer (its last position), or none without a press.
  [[nodiscard]] std::optional<PointerEventData> LastPointerEventData() const;

  // The subtree is being destroyed or taken out of the scene: presses on it end quietly.
  void ForgetSubtree(const Node& subtree);

 private:
  struct Press {
    int pointerId = 0;
    PointF pressPosition;
    PointF lastPosition;
    Node* pressNode = nullptr;  // the node with the pointer handlers
    Node* dragNode = nullptr;   // the node with the drag handlers
    Node* hoverNode = nullptr;  // another handler node the pointer slid onto (told enter)
    bool dragging = false;
    bool eligibleForClick = true;
    bool inside = true;
  };

  [[nodiscard]] Press* Find(int pointerId);
  void Begin(const PointerEvent& event);
  void Continue(Press& press, const PointerEvent& event);
  void Finish(int pointerId, const PointerEvent& event, bool cancelled);
  // Tells the handler nodes other than the pressed one that the pointer slid onto or off them.
  void UpdateHover(int pointerId, const PointerEventData& data);
  // Whether the topmost target at `position` is `node` or lies below it.
  [[nodiscard]] bool IsOver(const Node& node, PointF position);

  template <class Handler, class Call>
  void Send(Node* node, Call call);

  Scene& _scene;
  std::vector<Press> _presses;
  bool _multiTouch = false;
  float _dragThreshold = kDefaultDragThreshold;
  std::uint64_t _forgetSerial = 0;
};

}  // namespace cw
