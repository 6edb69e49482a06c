#pragma once
// Tweens of a node's transform and group alpha, and the tile flip. Each tween is owned by its
// node: KillTweens(node) stops them all, a handle stops one, and destroying the node stops them
// before anything could write to it. The manager must outlive the node.
//
//   MoveTo(tweens, tile, {120, 340}, 0.4).SetEase(Ease::Linear).OnComplete(landed);
//   Flip(tweens, tile, 0.1, [&] { letter.SetText("A"); });

#include <functional>

#include "engine/core/Tween.h"
#include "engine/scene/Node.h"

namespace cw {

// The anchored position.
TweenRef MoveTo(TweenManager& tweens, Node& node, Vec2 position, double seconds);
// The pivot's position on the canvas.
TweenRef MoveToWorld(TweenManager& tweens, Node& node, PointF position, double seconds);
TweenRef ScaleTo(TweenManager& tweens, Node& node, Vec2 scale, double seconds);
TweenRef ScaleTo(TweenManager& tweens, Node& node, float scale, double seconds);
TweenRef RotateTo(TweenManager& tweens, Node& node, float degrees, double seconds);
// The group alpha.
TweenRef FadeTo(TweenManager& tweens, Node& node, float alpha, double seconds);
TweenRef SizeTo(TweenManager& tweens, Node& node, SizeF size, double seconds);

// The reveal flip of a tile about its vertical axis: after `delay`, it turns edge-on in
// `halfSeconds` (its horizontal scale follows the cosine of the turn), `onMidpoint` runs (the
// new face is put on there), and it turns back. Killing the flip with `complete` runs the
// midpoint if it had not run yet and leaves the node face-on.
SequenceRef Flip(TweenManager& tweens, Node& node, double delay, std::function<void()> onMidpoint,
                 double halfSeconds = 0.2);

// Stops every tween owned by the node (not those of its children). Returns how many.
std::size_t KillTweens(TweenManager& tweens, const Node& node, bool complete = false);

}  // namespace cw
