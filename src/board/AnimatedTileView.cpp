/*
 * Runs a short-lived letter tile through one use: reset, fade in, optional burst or flight, fade
 * out, return to the pool. Initialize leaves the tile at scale zero, so SetPosition or Fly has to
 * follow before it can be seen. Visibility changes all pass through SetState, whose completion
 * step is also the one that hands the tile back. Tweens and scheduled callbacks capture the view,
 * so KillAnimations runs before a tile is reset, parked or destroyed. A pending handle of 0 means
 * nothing is scheduled.
 */
#include "board/AnimatedTileView.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"
#include "engine/scene/NodeTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace cw {

namespace {

constexpr double kGroupFade = 0.3;
constexpr double kShadowFade = 0.2;
constexpr double kBackgroundFade = 0.4;
constexpr double kFlyTime = 0.4;
constexpr double kGrowTime = 0.2;

Node& Stretched(Node& parent, const char* name) {
  Node& node = parent.CreateChild(name);
  node.Stretch();
  return node;
}

// The end colour is the start colour at zero alpha, so particles fade out without shifting hue.
// The seed is fixed for each tile type.
ParticleSettings Sparkle(Color start, std::uint32_t seed) {
  ParticleSettings settings;
  settings.count = 14;
  settings.colorStart = start;
  settings.colorEnd = start.WithAlpha(0);
  settings.seed = seed;
  return settings;
}

}  // namespace

AnimatedTileView::AnimatedTileView(TweenManager& tweens, FrameScheduler& scheduler, const AnimatedTileLook& look)
    : _tweens(tweens), _scheduler(scheduler), _letterColor(look.letterColor), _shadowTint(look.shadowTint) {
  _tileSprites = {{Type::Blue, look.blue}, {Type::Orange, look.orange}, {Type::Green, look.green}};
  // The add-letters tiles land quietly; reveals and frenzy sparkle.
  _tileMaterials = {{Type::Orange, Sparkle(Color::Rgb(0xFFD54F), 7)}, {Type::Green, Sparkle(Color::Rgb(0xB9F6CA), 11)}};
}

// Builds the children from back to front: shadow, background, letter, stars. The other methods use
// these pointers unchecked, so this must run before Initialize.
void AnimatedTileView::OnCreate() {
  Node& node = GetNode();
  node.KillTweensOnDestroy(_tweens);
  _rectTransform = &node;
  Node& shadow = Stretched(node, "Shadow");
  _shadowView = &shadow.AddComponent<Image>(_tileSprites[Type::Blue], ImageShape::RoundedRectangle);
  _shadowView->SetTint(_shadowTint);
  Node& background = Stretched(node, "Background");
  _backgroundView = &background.AddComponent<Image>(_tileSprites[Type::Blue], ImageShape::RoundedRectangle);
  TextStyle style;
  style.face = "Bold";
  style.align = TextAlign::Center;
  style.verticalAlign = TextVerticalAlign::Middle;
  style.wrap = false;
  _letterView = &Stretched(node, "Letter").AddComponent<Text>("", style, _letterColor);
  _starParticleSystem = &node.CreateChild("Stars").AddComponent<ParticleBurst>();
  // None of the parts takes pointer input, so a tile passing over the board does not block it.
  for (Graphic* g : std::initializer_list<Graphic*>{_shadowView, _backgroundView, _letterView, _starParticleSystem})
    g->SetRaycastTarget(false);
}

void AnimatedTileView::OnDestroy() {
  KillAnimations();
  Component::OnDestroy();
}

// Two kills are needed because the fades are owned by this view, while Fly starts its move and
// scale on the node without setting that owner.
void AnimatedTileView::KillAnimations() {
  KillTweens(_tweens, *_rectTransform);
  _tweens.KillAll(this);
  if (_pendingParticles) _scheduler.Kill(_pendingParticles);
  if (_pendingHide) _scheduler.Kill(_pendingHide);
  _pendingParticles = 0;
  _pendingHide = 0;
}

const std::string& AnimatedTileView::Letter() const { return _letterView->GetText(); }

void AnimatedTileView::Initialize(const std::string& letter, float size, Type type, bool isActive) {
  // A pooled tile comes back with whatever its last flight left: start from a clean state.
  KillAnimations();
  _type = type;
  // A tile returned by a destroying fade had its particles switched off, so they are enabled again
  // before the type decides.
  SetParticlesEnabled(true);
  Node& node = *_rectTransform;
  node.SetLocalScale(0.0f);
  node.SetAnchoredPosition({0.0f, 0.0f});
  node.SetLocalRotation(0.0f);
  node.SetSize({size, size});
  const Color color = _tileSprites[type];
  const float radius = std::round(size * 0.14f);
  // Proportions follow the size: at 100 the radius is 14, the shadow drop 7 and the font 62. The
  // drop and the font size never fall below 1, however small the tile.
  const float drop = std::max(1.0f, std::round(size * 0.07f));
  _backgroundView->SetColor(color);
  _backgroundView->SetCornerRadius(radius);
  _shadowView->SetColor(color);
  _shadowView->SetCornerRadius(radius);
  _shadowView->GetNode().Stretch(0.0f, drop, 0.0f, -drop);
  _letterView->SetFontSize(std::max(1, static_cast<int>(std::lround(size * 0.62f))));
  _letterView->SetText(letter);
  auto material = _tileMaterials.find(type);
  if (material != _tileMaterials.end()) _starParticleSystem->SetSettings(material->second);
  // Blue has no entry in the map, so its particles go off here and a later PlayParticles does
  // nothing.
  SetParticlesEnabled(material != _tileMaterials.end());
  SetState(isActive, true, false);
}

void AnimatedTileView::SetPosition(PointF position) {
  _rectTransform->SetWorldPosition(position);
  _rectTransform->SetLocalScale(1.0f);
}

void AnimatedTileView::FadeIn() { SetState(true, false, false); }

void AnimatedTileView::FadeOut(bool destroy) { SetState(false, false, destroy); }

void AnimatedTileView::SetState(bool state, bool immediately, bool destroy) {
  const float target = state ? 1.0f : 0.0f;
  // Stops only the fades, so a flight in progress keeps moving while the tile changes visibility.
  _tweens.KillAll(this);
  auto finished = [this, state, destroy] {
    if (!state && _pendingParticles) {
      // Hidden: no burst may start any more.
      _scheduler.Kill(_pendingParticles);
      _pendingParticles = 0;
    }
    if (destroy) {
      SetParticlesEnabled(false);
      if (_poolAnimatedTile) _poolAnimatedTile->InsertObject(*this);
    }
  };
  if (immediately) {
    _rectTransform->SetAlpha(target);
    _shadowView->SetColor(_shadowView->GetColor().WithAlpha(state ? 255 : 0));
    _backgroundView->SetColor(_backgroundView->GetColor().WithAlpha(state ? 255 : 0));
    finished();
    return;
  }
  FadeTo(_tweens, *_rectTransform, target, kGroupFade).SetOwner(this);
  FadeGraphicTo(_tweens, *_shadowView, target, kShadowFade).SetOwner(this);
  // The completion step hangs on the background because its 0.4 s fade is the longest, against 0.3
  // for the node and 0.2 for the shadow. Were another fade longer, the tile could be parked before
  // it had finished.
  FadeGraphicTo(_tweens, *_backgroundView, target, kBackgroundFade).SetOwner(this).OnComplete(finished);
}

void AnimatedTileView::PlayParticles() {
  if (_pendingParticles) _scheduler.Kill(_pendingParticles);
  // Only one burst can be pending, and the enabled flag is read when the frame comes, so disabling
  // particles in between cancels it.
  _pendingParticles = _scheduler.NextFrame([this] {
    _pendingParticles = 0;
    if (_particlesEnabled) _starParticleSystem->Play();
  });
}

void AnimatedTileView::Fly(double hideDelay, PointF finalPosition, std::function<void()> onComplete) {
  SetState(true, false, false);
  MoveToWorld(_tweens, *_rectTransform, finalPosition, kFlyTime)
      .SetEase(Ease::Linear)
      .OnComplete([done = std::move(onComplete)] {
        if (done) done();
      });
  // The hide delay counts from the end of growth, not from arrival. With a delay of 0.5 the fade
  // starts at 0.7 s and the tile is parked at about 1.1 s; even with 0 it is parked near 0.6 s,
  // after the 0.4 s flight.
  ScaleTo(_tweens, *_rectTransform, 1.0f, kGrowTime).SetEase(Ease::Linear).OnComplete([this, hideDelay] {
    _pendingHide = _scheduler.CallAfter(hideDelay, [this] {
      _pendingHide = 0;
      FadeOut(true);
    });
  });
}

void AnimatedTileView::SetParticlesEnabled(bool enable) {
  _particlesEnabled = enable;
  if (!enable) _starParticleSystem->Clear();
  _starParticleSystem->SetEnabled(enable);
}

// ---- Pool --------------------------------------------------------------------------------------

PoolAnimatedTile::PoolAnimatedTile(Node& holder, TweenManager& tweens, FrameScheduler& scheduler,
                                   std::size_t initialAmount, AnimatedTileLook look)
    : _pool(
          holder, "AnimatedTile",
          [this, &tweens, &scheduler, look](Node& node) {
            // The look is captured by value because the pool may create more tiles long after
            // construction; the captured pool address is why the pool must not be copied.
            node.AddComponent<AnimatedTileView>(tweens, scheduler, look)._poolAnimatedTile = this;
          },
          initialAmount) {}

// A reused tile still carries its previous letter, colours and scale until Initialize is called.
AnimatedTileView* PoolAnimatedTile::GetObject(Node* parent) {
  return _pool.GetObject(parent ? *parent : _pool.Holder());
}

bool PoolAnimatedTile::InsertObject(AnimatedTileView& view) {
  // Runs before the pool accepts or refuses the tile, so its animations stop even when the result
  // is false.
  view.KillAnimations();
  return _pool.InsertObject(view);
}

}  // namespace cw
