/*
 * Shows the version behind a "v " prefix and counts quick presses on its button. Creation queues a
 * routine that subscribes the button only if the test-device callback says yes, and OnDestroy()
 * undoes whichever of the two stages was reached.
 */
#include "shell/settings/UIText_ApplicationVersion.h"

namespace cw {

UIText_ApplicationVersion::UIText_ApplicationVersion(Text& textView, Button& button, FrameScheduler& scheduler,
                                                     std::string version, std::function<bool()> isTestDevice,
                                                     std::function<void()> openDebug)
    : _textView(textView),
      _button(button),
      _scheduler(scheduler),
      _version(std::move(version)),
      _isTestDevice(std::move(isTestDevice)),
      _openDebug(std::move(openDebug)),
      _lastClickTime(scheduler.Time()) {}

void UIText_ApplicationVersion::OnCreate() {
  _textView.SetText("v " + _version);
  _start = _scheduler.NextFrame([this] {
    // Zero means no routine is waiting, so OnDestroy() does not kill one that has already run.
    _start = 0;
    if (!_isTestDevice || !_isTestDevice()) return;
    _listening = true;
    _button.onClick.Subscribe(this, &UIText_ApplicationVersion::OnDebugButtonClick);
  });
}

void UIText_ApplicationVersion::OnDestroy() {
  if (_start != 0) _scheduler.Kill(_start);
  if (_listening) _button.onClick.Unsubscribe(this, &UIText_ApplicationVersion::OnDebugButtonClick);
  UIBehaviour_Component::OnDestroy();
}

void UIText_ApplicationVersion::Activated() {
  UIBehaviour_Component::Activated();
  _textView.SetText("v " + _version);
}

void UIText_ApplicationVersion::OnDebugButtonClick() {
  const double now = _scheduler.Time();
  // Each gap is measured from the previous press: presses at 10.0, 10.9, 11.8, 12.7 and 13.6 count
  // 1 to 5 and open, while a gap of 1.2 starts again at 1.
  if (now - _lastClickTime <= kQuickPressSeconds) {
    if (++_amountOfClicks >= kPressesToOpen) {
      _amountOfClicks = 0;
      if (_openDebug) _openDebug();
    }
  } else {
    _amountOfClicks = 1;
  }
  _lastClickTime = now;
}

}  // namespace cw
