/*
 * Shows one star of the result as earned or not, with or without the drop-in. Activation asks the
 * stars handler about this star, then either animates the fill node or sets its final look at
 * once. Both ways first kill the fill's running tweens, so an older animation cannot overwrite the
 * new state.
 */
#include "shell/UI_GameWonStar.h"

#include "board/StarsHandler.h"
#include "engine/scene/Node.h"
#include "engine/scene/NodeTweens.h"
#include "engine/ui/ParticleBurst.h"

namespace cw {

UI_GameWonStar::UI_GameWonStar(int starId, const StarsHandler& starsHandler, TweenManager& tweens, Parts parts)
    : _starId(starId), _starsHandler(starsHandler), _tweens(tweens), _parts(parts) {}

void UI_GameWonStar::Activated() {
  UIBehaviour_Component::Activated();
  if (_parts.particles) _parts.particles->Clear();
  const bool achieved = _starsHandler.IsStarAchieved(_starId);
  if (animateOnActivated && achieved)
    Animate();
  else
    ReloadView(achieved);
}

void UI_GameWonStar::Deactivated() {
  KillTweens(_tweens, _parts.fillView);
  if (_parts.particles) _parts.particles->Clear();
  UIBehaviour_Component::Deactivated();
}

void UI_GameWonStar::ReloadView(bool state) {
  KillTweens(_tweens, _parts.fillView);
  _parts.fillView.SetActive(state);
  _parts.fillView.SetLocalScale(1.0f);
  _parts.fillView.SetAlpha(1.0f);
}

void UI_GameWonStar::Animate() {
  Node& fill = _parts.fillView;
  KillTweens(_tweens, fill);
  if (_parts.particles) _parts.particles->Clear();
  fill.SetLocalScale(3.0f);
  // Active but transparent, so the star stays unseen until its delay has passed.
  fill.SetAlpha(0.0f);
  fill.SetActive(true);
  // With animationDelay 0.2, id 0 starts at 0.2 s and id 2 at 1.2 s.
  const double delay = animationDelay + _starId * 0.5;
  FadeTo(_tweens, fill, 1.0f, 0.3).SetDelay(delay);
  ParticleBurst* particles = _parts.particles;
  ScaleTo(_tweens, fill, 1.0f, 0.7).SetEase(Ease::OutBack).SetDelay(delay).OnComplete([particles] {
    if (particles) particles->Play();
  });
}

}  // namespace cw
