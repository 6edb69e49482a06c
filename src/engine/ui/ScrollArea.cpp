/*
 * Moves a content node inside its parent's rectangle in three ways: by dragging, by free motion
 * after release, and by jumps or tweens to a normalized position. All three measure with
 * ViewBounds() and ContentBounds() in the view's own space and write through SetContentPosition(),
 * which pins the axes that are switched off and raises onValueChanged. Drag events place the
 * content directly, while Tick() runs each frame to measure its speed, then uses that speed for
 * the glide or spring once _dragging is false. A nonzero _routine or _scrollTween handle means
 * that motion is running, so both are reset whenever their motion ends.
 */
#include "engine/ui/ScrollArea.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/scene/Scene.h"

namespace cw {

namespace {

// Units per second below which a glide counts as stopped. The spring in Tick() accepts ten times
// this, because it also requires the content to be within half a unit of its bound.
constexpr float kRestSpeed = 1.0f;

// How far an overshoot shows while dragging past an end: less and less the further it goes.
float RubberDelta(float overStretching, float viewSize) {
  if (viewSize <= 0.0f) return 0.0f;
  const float sign = overStretching < 0.0f ? -1.0f : 1.0f;
  // The result approaches viewSize but stays below it. With a view of 400, an overshoot of 100
  // shows as about 48 and one of 400 as about 142. The sign of the input is kept.
  return (1.0f - 1.0f / (std::abs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize * sign;
}

// A critically damped spring towards `target` (the usual game-engine smooth damp).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  // The floor keeps the division below finite when the elasticity is set to 0.
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * dt;
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * decay;
  float output = target + (change + temp) * decay;
  // True when the step reached or crossed the target from the side it started on. Landing exactly
  // there with no speed prevents oscillation around the bound.
  if ((target - current > 0.0f) == (output > target)) {
    output = target;
    velocity = 0.0f;
  }
  return output;
}

float& Along(PointF& p, int axis) { return axis == 0 ? p.x : p.y; }
float Along(const PointF& p, int axis) { return axis == 0 ? p.x : p.y; }

}  // namespace

void ScrollArea::OnCreate() { GetNode().SetClipsChildren(true); }

// Clearing _dragging makes later drag events of the same gesture fall through in OnDrag(), so the
// content stays put until a new drag begins.
void ScrollArea::OnDisable() {
  _dragging = false;
  StopRoutine();
  KillScrollTween();
  _velocity = {};
}

// Both the frame routine and the tween hold lambdas that capture this, so they have to be killed
// before the object goes away.
void ScrollArea::OnDestroy() {
  StopRoutine();
  KillScrollTween();
}

void ScrollArea::SetContent(Node* content) {
  _content = content;
  // Tick() measures drag speed against this position; one left over from the old content would
  // read as a sudden leap.
  if (_content) _previousPosition = _content->AnchoredPosition();
}

void ScrollArea::StopMovement() { _velocity = {}; }

RectF ScrollArea::ViewBounds() const { return GetNode().Rect(); }

RectF ScrollArea::ContentBounds() const {
  if (!_content) return {};
  const Node& view = GetNode();
  const RectF own = _content->Rect();
  const Affine& toCanvas = _content->WorldTransform();
  const std::optional<Affine> toView = view.WorldTransform().Inverse();
  // A view scaled to zero has no inverse, so there is no view space to measure in.
  if (!toView) return {};
  RectF bounds = (*toView * toCanvas).Bounds(own);
  const RectF viewBounds = ViewBounds();
  const Vec2 pivot = _content->Pivot();
  const float excessX = viewBounds.w - bounds.w;
  if (excessX > 0.0f) {
    // Padding small content to the view's size lets the bounds logic treat it like any other. In a
    // view 400 high, content 100 high with pivot 0.5 rests at y 150: 150 - 300 * 0.5 = 0, so the
    // padded bounds match the view and no correction is asked for.
    bounds.x -= excessX * pivot.x;
    bounds.w = viewBounds.w;
  }
  const float excessY = viewBounds.h - bounds.h;
  if (excessY > 0.0f) {
    bounds.y -= excessY * pivot.y;
    bounds.h = viewBounds.h;
  }
  return bounds;
}

PointF ScrollArea::OffsetToBounds(PointF delta) const {
  PointF offset;
  const RectF view = ViewBounds();
  const RectF content = ContentBounds();
  if (_settings.horizontal) {
    const float minOffset = view.x - (content.x + delta.x);
    const float maxOffset = view.Right() - (content.Right() + delta.x);
    if (minOffset < -0.001f) {
      offset.x = minOffset;
    } else if (maxOffset > 0.001f) {
      offset.x = maxOffset;
    }
  }
  if (_settings.vertical) {
    const float minOffset = view.y - (content.y + delta.y);
    const float maxOffset = view.Bottom() - (content.Bottom() + delta.y);
    if (minOffset < -0.001f) {
      offset.y = minOffset;
    } else if (maxOffset > 0.001f) {
      offset.y = maxOffset;
    }
  }
  return offset;
}

void ScrollArea::SetContentPosition(PointF position) {
  if (!_content) return;
  PointF current = _content->AnchoredPosition();
  if (!_settings.horizontal) position.x = current.x;
  if (!_settings.vertical) position.y = current.y;
  // Leaving early on an unchanged position keeps listeners from being called for frames that moved
  // nothing.
  if (position == current) return;
  _content->SetAnchoredPosition(position);
  onValueChanged.Invoke(NormalizedPosition());
}

// Not clamped: during an elastic overshoot the value leaves 0 to 1. Content 1000 high whose top is
// 30 below the top of a 400 high view gives -30 / 600 = -0.05.
PointF ScrollArea::NormalizedPosition() const {
  if (!_content) return {};
  const RectF view = ViewBounds();
  const RectF content = ContentBounds();
  PointF normalized;
  if (content.w > view.w + 0.001f) normalized.x = (view.x - content.x) / (content.w - view.w);
  if (content.h > view.h + 0.001f) normalized.y = (view.y - content.y) / (content.h - view.h);
  return normalized;
}

bool ScrollArea::ScrollBy(float pixels) {
  if (!_content) return false;
  const RectF view = ViewBounds();
  const RectF content = ContentBounds();
  // Vertical wins when both axes could scroll; horizontal is used when there is nothing to scroll
  // vertically.
  const bool vertical = _settings.vertical && content.h > view.h + 0.001f;
  const bool horizontal = !vertical && _settings.horizontal && content.w > view.w + 0.001f;
  if (!vertical && !horizontal) return false;
  StopMovement();
  const PointF before = NormalizedPosition();
  PointF target = before;
  // Pixels become a share of the scrollable distance: 60 pixels with content 1000 and view 400 add
  // 60 / 600 = 0.1.
  if (vertical) target.y = std::clamp(before.y + pixels / (content.h - view.h), 0.0f, 1.0f);
  if (horizontal) target.x = std::clamp(before.x + pixels / (content.w - view.w), 0.0f, 1.0f);
  if (target == before) return false;
  SetNormalizedPosition(target);
  return true;
}

void ScrollArea::SetNormalizedPosition(PointF position) {
  if (!_content) return;
  const RectF view = ViewBounds();
  const RectF content = ContentBounds();
  PointF target = _content->AnchoredPosition();
  if (content.w > view.w) target.x += (view.x - std::clamp(position.x, 0.0f, 1.0f) * (content.w - view.w)) - content.x;
  // The first part is where the content's top should be, and subtracting its present top gives the
  // shift. With view top 0, content 1000, view 400 and position 0.5 the top belongs at -300; if it
  // is at -100, the content moves by -200.
  if (content.h > view.h) target.y += (view.y - std::clamp(position.y, 0.0f, 1.0f) * (content.h - view.h)) - content.y;
  SetContentPosition(target);
}

void ScrollArea::ScrollTo(PointF position, double seconds) {
  KillScrollTween();
  StopMovement();
  Scene* scene = GetNode().GetScene();
  if (seconds <= 0.0 || !scene) {
    SetNormalizedPosition(position);
    return;
  }
  _tweens = &scene->Tweens();
  // The tween works in normalized positions, so the scroll range is measured afresh at each step
  // and content that changes size midway still ends at the requested place.
  _scrollTween = _tweens
                     ->To<PointF>([this] { return NormalizedPosition(); },
                                  [this](PointF p) { SetNormalizedPosition(p); }, position, seconds)
                     .SetEase(Ease::OutCubic)
                     .SetOwner(this)
                     .OnComplete([this] { _scrollTween = 0; });
}

// Works out the shift that brings the child into view, turns it into a normalized position and
// hands that to ScrollTo(), so the clamping there keeps the content in bounds.
void ScrollArea::ScrollToChild(const Node& child, double seconds) {
  if (!_content) return;
  const std::optional<Affine> toView = GetNode().WorldTransform().Inverse();
  if (!toView) return;
  const RectF target = (*toView * child.WorldTransform()).Bounds(child.Rect());
  const RectF view = ViewBounds();
  const RectF content = ContentBounds();
  PointF normalized = NormalizedPosition();
  // Moving the content by d moves the child by d as well.
  const auto solve = [](float viewMin, float viewMax, float childMin, float childMax, float contentMin,
                        float contentSize, float viewSize, float current) {
    float shift = 0.0f;
    if (childMin < viewMin) {
      shift = viewMin - childMin;
    } else if (childMax > viewMax) {
      shift = viewMax - childMax;
    }
    if (contentSize <= viewSize) return current;
    // With a view from 0 to 400 and a child from 450 to 500 the shift is -100. Content of size
    // 1000 starting at -50 then gives (0 - (-50 - 100)) / 600 = 0.25.
    return (viewMin - (contentMin + shift)) / (contentSize - viewSize);
  };
  if (_settings.horizontal) {
    normalized.x = solve(view.x, view.Right(), target.x, target.Right(), content.x, content.w, view.w, normalized.x);
  }
  if (_settings.vertical) {
    normalized.y = solve(view.y, view.Bottom(), target.y, target.Bottom(), content.y, content.h, view.h, normalized.y);
  }
  ScrollTo({std::clamp(normalized.x, 0.0f, 1.0f), std::clamp(normalized.y, 0.0f, 1.0f)}, seconds);
}

PointF ScrollArea::PointerInView(PointF canvas) const { return GetNode().WorldToLocal(canvas).value_or(PointF{}); }

void ScrollArea::OnPointerPressed(const PointerEventData&) {
  // A tap on a gliding list catches it.
  StopMovement();
  KillScrollTween();
}

void ScrollArea::OnBeginDrag(const PointerEventData& data) {
  if (!_content || !IsActiveAndEnabled()) return;
  KillScrollTween();
  _dragging = true;
  _velocity = {};
  // Starting from the press position, not the current one, includes the distance the pointer
  // covered before the drag was recognised. View space keeps the movement right when the view is
  // scaled.
  _pointerStart = PointerInView(data.pressPosition);
  _contentStart = _content->AnchoredPosition();
  _previousPosition = _contentStart;
  EnsureMoving();
  OnDrag(data);
}

void ScrollArea::OnDrag(const PointerEventData& data) {
  if (!_dragging || !_content) return;
  const PointF delta = PointerInView(data.position) - _pointerStart;
  PointF position = _contentStart + delta;
  // ContentBounds() reflects where the content is now, so the wanted position is passed as a
  // difference from the present one.
  const PointF offset = OffsetToBounds(position - _content->AnchoredPosition());
  position = position + offset;
  if (_settings.movement == ScrollMovement::Elastic) {
    const RectF view = ViewBounds();
    // The offset has already put the content back at its edge; subtracting the damped offset lets
    // part of the overshoot show again. An offset of -100 in a view of 400 leaves the content
    // about 48 past the edge.
    if (offset.x != 0.0f) position.x -= RubberDelta(offset.x, view.w);
    if (offset.y != 0.0f) position.y -= RubberDelta(offset.y, view.h);
  }
  SetContentPosition(position);
}

void ScrollArea::OnEndDrag(const PointerEventData&) {
  _dragging = false;
  if (!_settings.inertia) _velocity = {};
  // Needed even without inertia, since an elastic overshoot still has to spring back.
  EnsureMoving();
}

bool ScrollArea::UpdateLayout() {
  // A drag, a running routine or a tween already controls the position, and starting another
  // motion would compete with it.
  if (!_content || _dragging || _routine || _scrollTween) return false;
  const PointF offset = OffsetToBounds({});
  if (offset.x != 0.0f || offset.y != 0.0f) EnsureMoving();
  return false;
}

void ScrollArea::EnsureMoving() {
  if (_routine) return;
  Scene* scene = GetNode().GetScene();
  if (!scene) return;
  _scheduler = &scene->Scheduler();
  // Starting the clock here keeps the time spent at rest out of the first frame's dt.
  _lastTime = _scheduler->Time();
  _routine = _scheduler->EveryFrame([this] {
    if (Tick()) return true;
    // The handle has to be cleared when the motion ends, or EnsureMoving() would take it for
    // running and start nothing again.
    _routine = 0;
    return false;
  });
}

void ScrollArea::StopRoutine() {
  if (_scheduler && _routine) _scheduler->Kill(_routine);
  _routine = 0;
}

void ScrollArea::KillScrollTween() {
  if (_tweens && _scrollTween) _tweens->Kill(_scrollTween);
  _scrollTween = 0;
}

// Tricky: the content's speed is measured from how far it moved each frame while dragged (the
// pointer's own events come at any rate), and after release it glides with that speed, decaying
// by the deceleration rate per second; past an end an elastic area springs back instead, and a
// clamped one never leaves its bounds.
bool ScrollArea::Tick() {
  if (!_content || !_scheduler) return false;
  const double now = _scheduler->Time();
  const float dt = static_cast<float>(now - _lastTime);
  _lastTime = now;
  // No time has passed, so there is no speed to measure and the division by dt below must be
  // avoided; the routine stays alive for the next frame.
  if (dt <= 0.0f) return true;
  const PointF current = _content->AnchoredPosition();
  if (_dragging) {
    if (_settings.inertia) {
      const PointF measured = (current - _previousPosition) * (1.0f / dt);
      // Smooths out jitter between frames: at 60 frames per second each one contributes about a
      // sixth of the measured speed, and a frame of 0.1 seconds or longer replaces it entirely.
      const float blend = std::min(dt * 10.0f, 1.0f);
      _velocity = _velocity + (measured - _velocity) * blend;
    }
    _previousPosition = current;
    return true;
  }
  const PointF offset = OffsetToBounds({});
  PointF position = current;
  for (int axis = 0; axis < 2; ++axis) {
    const bool enabled = axis == 0 ? _settings.horizontal : _settings.vertical;
    if (!enabled) {
      Along(_velocity, axis) = 0.0f;
      continue;
    }
    float& speed = Along(_velocity, axis);
    if (_settings.movement == ScrollMovement::Elastic && Along(offset, axis) != 0.0f) {
      // The spring takes over the speed left from the drag or glide, so the content may travel
      // further out before it returns.
      const float bound = Along(current, axis) + Along(offset, axis);
      Along(position, axis) = SmoothDamp(Along(current, axis), bound, speed, _settings.elasticity, dt);
      // The last fraction of a pixel is not worth more frames.
      if (std::abs(Along(position, axis) - bound) < 0.5f && std::abs(speed) < kRestSpeed * 10.0f) {
        Along(position, axis) = bound;
        speed = 0.0f;
      }
    } else if (_settings.inertia) {
      // Raising the rate to dt makes the glide independent of the frame rate: with 0.135, a speed
      // of 1000 is 135 after one second however many frames that took.
      speed *= std::pow(_settings.decelerationRate, dt);
      if (std::abs(speed) < kRestSpeed) speed = 0.0f;
      Along(position, axis) += speed * dt;
    } else {
      speed = 0.0f;
    }
  }
  if (_settings.movement == ScrollMovement::Clamped) {
    // Checked against the new position before it is applied, so an overshoot is not shown; the
    // speed on the axis that hit its end is dropped so the routine can finish.
    const PointF back = OffsetToBounds(position - current);
    position = position + back;
    if (back.x != 0.0f) _velocity.x = 0.0f;
    if (back.y != 0.0f) _velocity.y = 0.0f;
  }
  SetContentPosition(position);
  _previousPosition = _content->AnchoredPosition();
  // Measured again after the move: a glide that has just passed an elastic end needs further
  // frames to spring back, even if its speed is zero.
  const PointF left = OffsetToBounds({});
  return _velocity.x != 0.0f || _velocity.y != 0.0f || left.x != 0.0f || left.y != 0.0f;
}

}  // namespace cw
