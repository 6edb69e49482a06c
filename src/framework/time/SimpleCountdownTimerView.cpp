/*
 * Turns the countdown's remaining time into a localised sentence on a text, redrawn through the
 * countdown's update event between enabling and disabling.
 */
#include "framework/time/SimpleCountdownTimerView.h"

#include <algorithm>

#include "engine/scene/Node.h"
#include "framework/AbstractLogger.h"
#include "framework/localization/LocalizationExtensions.h"

namespace cw {

SimpleCountdownTimerView::SimpleCountdownTimerView(const LocalizationSystem& localizationSystem,
                                                   TimerWithOffsetVariable& nextPuzzleTimer,
                                                   std::string localizationKey, Text* txtTimer)
    : _localizationSystem(localizationSystem),
      _nextPuzzleTimer(nextPuzzleTimer),
      _txtTimer(txtTimer),
      _localizationKey(std::move(localizationKey)) {}

void SimpleCountdownTimerView::OnCreate() {
  if (!_txtTimer) _txtTimer = GetNode().GetComponent<Text>();
  // A missing text is only logged: the view still subscribes when enabled, and UpdateText returns
  // early on each call.
  if (!_txtTimer)
    FrameworkLogger::Log([&] { return "Countdown view on " + GetNode().Name() + " has no text"; }, LogSeverity::Warning);
}

void SimpleCountdownTimerView::OnEnable() {
  _nextPuzzleTimer.OnUpdate().Subscribe(this, &SimpleCountdownTimerView::UpdateText);
  UpdateText();
}

void SimpleCountdownTimerView::OnDisable() {
  // Without this a disabled view would go on rewriting its text at every update.
  _nextPuzzleTimer.OnUpdate().Unsubscribe(this, &SimpleCountdownTimerView::UpdateText);
}

void SimpleCountdownTimerView::UpdateText() {
  if (!_txtTimer) return;
  // The parts of a negative span are negative or zero, so 5 seconds past the end would give
  // Seconds() = -5; the clamp makes every part 0.
  const TimeSpan remaining = std::max(_nextPuzzleTimer.GetRemainingTime(), TimeSpan{});
  // For example, 18,725 seconds left is passed as 0 days, 5 hours, 12 minutes and 5 seconds.
  const std::string time = LocalizationExtensions::GetLocalizedTime(
      _localizationSystem, kTimeSize, remaining.Days(), remaining.Hours(), remaining.Minutes(), remaining.Seconds());
  _txtTimer->SetText(_localizationSystem.Localize(_localizationKey, TextCase::AsIs, {time}));
}

}  // namespace cw
