#pragma once
// A scroll area: its node is the viewport, clipping what its content child draws outside it,
// and a drag moves the content (vertically, horizontally or both). Released, the content glides
// on and slows down (inertia); at the ends it either springs back from a rubber-band overshoot
// (elastic) or stops hard (clamped). A press on a moving list stops it. ScrollTo() moves to a
// normalized position (0 = top / left, 1 = bottom / right), at once or eased.
//
// The content must be a child of the scroll area's node (a layout group sized to its items is
// typical). Motion runs as a frame routine of the scene's scheduler, only while something
// moves, so a list at rest costs nothing. Owned by its node.

#include "engine/core/Event.h"
#include "engine/core/FrameScheduler.h"
#include "engine/core/Tween.h"
#include "engine/scene/Component.h"
#include "engine/scene/LayoutController.h"
#include "engine/scene/Node.h"
#include "engine/scene/PointerInput.h"

namespace cw {

enum class ScrollMovement { Elastic, Clamped };

struct ScrollAreaSettings {
  bool horizontal = false;
  bool vertical = true;
  ScrollMovement movement = ScrollMovement::Elastic;
  // Seconds the content takes to spring back after an overshoot.
  float elasticity = 0.1f;
  bool inertia = true;
  // The share of the speed left after one second of gliding.
  float decelerationRate = 0.135f;
};

class ScrollArea : public Component, public IDragHandler, public ILayoutController {
 public:
  explicit ScrollArea(const ScrollAreaSettings& settings = {}) : _settings(settings) {}

  // The normalized position, whenever the content moved.
  Event<PointF> onValueChanged;

  [[nodiscard]] Node* Content() const { return _content; }
  void SetContent(Node* content);
  [[nodiscard]] const ScrollAreaSettings& Settings() const { return _settings; }
  void SetSettings(const ScrollAreaSettings& settings) { _settings = settings; }

  [[nodiscard]] bool IsDragging() const { return _dragging; }
  [[nodiscard]] bool IsMoving() const { return _routine != 0; }
  [[nodiscard]] PointF Velocity() const { return _velocity; }
  void StopMovement();

  // 0 when the content's top (left) edge is at the viewport's, 1 when its bottom (right) edge is;
  // 0 on an axis where the content fits.
  [[nodiscard]] PointF NormalizedPosition() const;
  void SetNormalizedPosition(PointF position);
  // Eases to the position over `seconds` (at once for 0); a drag cancels it.
  void ScrollTo(PointF position, double seconds = 0.0);
  // Moves the content by `pixels` along the axis it scrolls (positive: towards the end), within
  // its bounds: the mouse wheel. Returns whether it moved.
  bool ScrollBy(float pixels);
  // Scrolls the least distance that shows all of `child` (a node below the content).
  void ScrollToChild(const Node& child, double seconds = 0.0);

  void OnPointerPressed(const PointerEventData& data) override;
  void OnBeginDrag(const PointerEventData& data) override;
  void OnDrag(const PointerEventData& data) override;
  void OnEndDrag(const PointerEventData& data) override;

  // Content that changed size and ended up out of bounds at rest moves back in (springing back
  // when elastic). Moves nothing itself.
  bool UpdateLayout() override;

 protected:
  void OnCreate() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  // Bounds in the viewport's own space; content smaller than the viewport counts as the
  // viewport's size, placed by its pivot.
  [[nodiscard]] RectF ViewBounds() const;
  [[nodiscard]] RectF ContentBounds() const;
  // How far the content must move, after moving by `delta`, to be back in bounds.
  [[nodiscard]] PointF OffsetToBounds(PointF delta) const;
  void SetContentPosition(PointF position);
  void EnsureMoving();
  void StopRoutine();
  void KillScrollTween();
  // One frame of motion; returns whether there is more to do.
  bool Tick();
  [[nodiscard]] PointF PointerInView(PointF canvas) const;

  ScrollAreaSettings _settings;
  Node* _content = nullptr;
  bool _dragging = false;
  PointF _pointerStart;
  PointF _contentStart;
  PointF _velocity;
  PointF _previousPosition;
  FrameScheduler* _scheduler = nullptr;
  RoutineHandle _routine = 0;
  double _lastTime = 0.0;
  TweenManager* _tweens = nullptr;
  TweenHandle _scrollTween = 0;
};

}  // namespace cw
