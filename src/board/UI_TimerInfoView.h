#pragma once
// The timer info bubble of the game screen: how many stars the current play time would earn
// (star view i shown for i below that count) and the minute limit that keeps them
// ("timer_info_stars"; with one star "timer_info_1_star"). ShowInfo (bound to the game screen's
// timer control) pops the bubble in (0.5 s, OutBack), holds it for 2 s and shrinks it away
// (0.5 s, InBack); showing it again restarts the animation. It is hidden (scale 0) whenever the
// screen opens, and its animation stops when the screen closes.
// A part of the game screen; its node owns it. The nodes it is given are below its node; the
// scheduler, the tweens, the localisation system, the stars handler and the level-time source
// outlive it.

#include <vector>

#include "board/StarsHandler.h"
#include "engine/core/FrameScheduler.h"
#include "engine/core/Tween.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "framework/localization/LocalizationSystem.h"
#include "framework/time/ILevelTimeSource.h"
#include "framework/ui/UIBehaviour_Component.h"

namespace cw {

class UI_TimerInfoView : public UIBehaviour_Component {
 public:
  static constexpr double kGrowSeconds = 0.5;
  static constexpr double kShownSeconds = 2.0;
  static constexpr double kShrinkSeconds = 0.5;

  struct Services {
    FrameScheduler& scheduler;
    TweenManager& tweens;
    const LocalizationSystem& localizationSystem;
    const StarsHandler& starsHandler;
    ILevelTimeSource& levelTime;
  };
  struct Parts {
    // What scales in and out.
    Node& content;
    // One node per star, first star first.
    std::vector<Node*> starViews;
    Text& text;
  };

  UI_TimerInfoView(Services services, Parts parts);

  void ShowInfo();
  [[nodiscard]] bool IsAnimating() const;

  void Activated() override;
  void Deactivated() override;

 private:
  void StopAnimation();
  void RebuildLayout();
  Routine BubbleRoutine();

  FrameScheduler& _scheduler;
  TweenManager& _tweens;
  const LocalizationSystem& _localizationSystem;
  const StarsHandler& _starsHandler;
  ILevelTimeSource& _levelTime;
  Node& _content;
  std::vector<Node*> _starViews;
  Text& _text;
  RoutineHandle _animation = 0;
};

}  // namespace cw
