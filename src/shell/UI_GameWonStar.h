#pragma once
// One star of the game-won screen: an empty star with the gold one over it. Activated, it shows
// whether the crossword in play earned it (the stars handler has already counted them when the
// screen opens); set to animate, an earned star drops in from three times its size after its
// delay, each further star half a second after the one before. A part of the game-won screen; its
// node owns it, the stars handler and the tweens outlive it.

#include "engine/core/Tween.h"
#include "framework/ui/UIBehaviour_Component.h"

namespace cw {

class Image;
class Node;
class ParticleBurst;
class StarsHandler;

class UI_GameWonStar : public UIBehaviour_Component {
 public:
  struct Parts {
    Node& backView;
    Node& fillView;
    ParticleBurst* particles = nullptr;
  };

  UI_GameWonStar(int starId, const StarsHandler& starsHandler, TweenManager& tweens, Parts parts);

  bool animateOnActivated = true;
  // Seconds before the first star starts; the others follow 0.5 s apart.
  double animationDelay = 0.0;

  void Activated() override;
  void Deactivated() override;
  void Animate();
  // Shows the star earned or not, at once.
  void ReloadView(bool state);

 private:
  int _starId;
  const StarsHandler& _starsHandler;
  TweenManager& _tweens;
  Parts _parts;
};

}  // namespace cw
