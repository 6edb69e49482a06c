/*
 * Fills the bubble's stars and text from the current play time, then starts a routine on the
 * scheduler that scales the content up, waits and scales it down. `_animation` holds the routine's
 * handle. StopAnimation runs before each new show and on activation and deactivation, so two
 * animations never drive the same scale.
 */
#include "board/UI_TimerInfoView.h"

#include <string>

#include "engine/scene/NodeTweens.h"
#include "engine/ui/LayoutGroup.h"

namespace cw {

UI_TimerInfoView::UI_TimerInfoView(Services services, Parts parts)
    : _scheduler(services.scheduler),
      _tweens(services.tweens),
      _localizationSystem(services.localizationSystem),
      _starsHandler(services.starsHandler),
      _levelTime(services.levelTime),
      _content(parts.content),
      _starViews(std::move(parts.starViews)),
      _text(parts.text) {}

void UI_TimerInfoView::Activated() {
  UIBehaviour_Component::Activated();
  StopAnimation();
  _content.SetLocalScale(0.0f);
}

void UI_TimerInfoView::Deactivated() {
  StopAnimation();
  UIBehaviour_Component::Deactivated();
}

// Turns false when the routine ends, which is when the shrinking starts, not when it is done.
bool UI_TimerInfoView::IsAnimating() const { return _animation != 0 && _scheduler.IsRunning(_animation); }

void UI_TimerInfoView::StopAnimation() {
  if (_animation != 0) _scheduler.Kill(_animation);
  _animation = 0;
  // The tweens run in the tween manager and can outlast the routine, so they are stopped
  // separately.
  KillTweens(_tweens, _content);
}

void UI_TimerInfoView::ShowInfo() {
  const int stars = _starsHandler.GetTargetStarsCount(_levelTime.PlayTime());
  for (std::size_t i = 0; i < _starViews.size(); ++i)
    if (_starViews[i]) _starViews[i]->SetActive(static_cast<int>(i) < stars);
  if (stars > 1) {
    const std::vector<int>& limits = _starsHandler.ActiveConfig();
    // The limits are indexed from the first star, so three stars read limits[2]; a list too short
    // gives 0 minutes.
    const auto index = static_cast<std::size_t>(stars - 1);
    const int minutes = index < limits.size() ? limits[index] : 0;
    _text.SetText(_localizationSystem.Localize("timer_info_stars", TextCase::AsIs, {std::to_string(minutes)}));
  } else {
    _text.SetText(_localizationSystem.Localize("timer_info_1_star"));
  }
  StopAnimation();
  _animation = _scheduler.Start(BubbleRoutine());
}

void UI_TimerInfoView::RebuildLayout() {
  // The text and the stars shown just changed; lay the bubble out before it is read on screen.
  for (LayoutGroup* group : _content.GetComponentsInChildren<LayoutGroup>()) group->Apply();
}

Routine UI_TimerInfoView::BubbleRoutine() {
  _content.SetLocalScale(0.0f);
  co_await NextFrame{};
  ScaleTo(_tweens, _content, 1.0f, kGrowSeconds).SetEase(Ease::OutBack);
  co_await NextFrame{};
  RebuildLayout();
  // The growth isn't awaited, so this wait covers most of it and leaves about 1.5 s at full size.
  co_await Seconds{kShownSeconds};
  ScaleTo(_tweens, _content, 0.0f, kShrinkSeconds).SetEase(Ease::InBack);
}

}  // namespace cw
