/*
 * Turns node properties into tweens by pairing a getter and a setter that hold a raw pointer to
 * the node. Each tween or sequence gets the node as its owner, and the node remembers the manager,
 * so its destructor can kill them before that pointer dangles. Values are written through the
 * node's ordinary setters, so every step that changes something also marks transforms and the
 * scene.
 */
#include "engine/scene/NodeTweens.h"

#include <cmath>
#include <numbers>

namespace cw {

namespace {

// Both calls are needed: the owner tells the manager which tweens to kill, and the registration
// tells the node whom to ask. A node remembers one manager, the latest, so all its tweens should
// come from the same one.
template <class T>
TweenRef Own(TweenManager& tweens, Node& node, TweenRef tween) {
  node.KillTweensOnDestroy(tweens);
  tween.SetOwner(&node);
  return tween;
}

struct Size2 {
  float x = 0.0f;
  float y = 0.0f;
};

}  // namespace

TweenRef MoveTo(TweenManager& tweens, Node& node, Vec2 position, double seconds) {
  Node* n = &node;
  return Own<Vec2>(tweens, node,
                   tweens.To<Vec2>([n] { return n->AnchoredPosition(); }, [n](Vec2 p) { n->SetAnchoredPosition(p); },
                                   position, seconds));
}

// Each step converts through the parent's current transform, so the canvas target holds even if
// the parent moves meanwhile.
TweenRef MoveToWorld(TweenManager& tweens, Node& node, PointF position, double seconds) {
  Node* n = &node;
  return Own<PointF>(tweens, node,
                     tweens.To<PointF>([n] { return n->WorldPosition(); }, [n](PointF p) { n->SetWorldPosition(p); },
                                       position, seconds));
}

TweenRef ScaleTo(TweenManager& tweens, Node& node, Vec2 scale, double seconds) {
  Node* n = &node;
  return Own<Vec2>(
      tweens, node,
      tweens.To<Vec2>([n] { return n->LocalScale(); }, [n](Vec2 s) { n->SetLocalScale(s); }, scale, seconds));
}

TweenRef ScaleTo(TweenManager& tweens, Node& node, float scale, double seconds) {
  return ScaleTo(tweens, node, Vec2{scale, scale}, seconds);
}

// The angle is a plain number with no wrapping: from 350 to 10 it turns back by 340 degrees.
TweenRef RotateTo(TweenManager& tweens, Node& node, float degrees, double seconds) {
  Node* n = &node;
  return Own<float>(
      tweens, node,
      tweens.To<float>([n] { return n->LocalRotation(); }, [n](float d) { n->SetLocalRotation(d); }, degrees, seconds));
}

TweenRef FadeTo(TweenManager& tweens, Node& node, float alpha, double seconds) {
  Node* n = &node;
  return Own<float>(tweens, node,
                    tweens.To<float>([n] { return n->Alpha(); }, [n](float a) { n->SetAlpha(a); }, alpha, seconds));
}

TweenRef SizeTo(TweenManager& tweens, Node& node, SizeF size, double seconds) {
  Node* n = &node;
  return Own<Size2>(tweens, node,
                    tweens.To<Size2>(
                        [n] {
                          const SizeF s = n->Size();
                          return Size2{s.width, s.height};
                        },
                        [n](Size2 s) {
                          n->SetSize({s.x, s.y});
                        },
                        Size2{size.width, size.height}, seconds));
}

SequenceRef Flip(TweenManager& tweens, Node& node, double delay, std::function<void()> onMidpoint, double halfSeconds) {
  Node* n = &node;
  node.KillTweensOnDestroy(tweens);
  // The turn angle drives the horizontal scale, so the face narrows like a card seen turning.
  const float faceOn = std::abs(node.LocalScale().x) > 0.0f ? std::abs(node.LocalScale().x) : 1.0f;
  const auto turn = [n, faceOn](float degrees) {
    const Vec2 scale = n->LocalScale();
    // With a full width scale of 2, 60 degrees gives 1. The vertical scale is read afresh, so
    // another tween may change it during the flip.
    n->SetLocalScale(Vec2{faceOn * std::cos(degrees * std::numbers::pi_v<float> / 180.0f), scale.y});
  };
  const TweenHandle away = tweens.FromTo(0.0f, 90.0f, halfSeconds, turn).SetEase(Ease::InSine);
  // The angle returns to 0 instead of going on to 180, where the cosine of -1 would mirror the new
  // face.
  const TweenHandle back = tweens.FromTo(90.0f, 0.0f, halfSeconds, turn).SetEase(Ease::OutSine);
  SequenceRef sequence = tweens.Sequence();
  sequence.Append(away).AppendCallback(std::move(onMidpoint)).Append(back).SetDelay(delay).SetOwner(&node);
  return sequence;
}

std::size_t KillTweens(TweenManager& tweens, const Node& node, bool complete) {
  return tweens.KillAll(&node, complete);
}

}  // namespace cw
