#pragma once
// The version label of the settings ("v 0.1.0"). On a test device it is also the way to the debug
// tools: five presses, each within a second of the one before, open them. Whether this is a test
// device is asked one frame after the label starts; until then presses do nothing.
//
// A part of its screen; its node owns it. The scheduler outlives it; `openDebug` may be empty
// (a build without debug tools).

#include <functional>
#include <string>

#include "engine/core/FrameScheduler.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIBehaviour_Component.h"

namespace cw {

class UIText_ApplicationVersion : public UIBehaviour_Component {
 public:
  static constexpr double kQuickPressSeconds = 1.0;
  static constexpr int kPressesToOpen = 5;

  UIText_ApplicationVersion(Text& textView, Button& button, FrameScheduler& scheduler, std::string version,
                            std::function<bool()> isTestDevice, std::function<void()> openDebug);

  void Activated() override;
  void OnDebugButtonClick();
  [[nodiscard]] int AmountOfClicks() const { return _amountOfClicks; }

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  Text& _textView;
  Button& _button;
  FrameScheduler& _scheduler;
  std::string _version;
  std::function<bool()> _isTestDevice;
  std::function<void()> _openDebug;
  double _lastClickTime = 0.0;
  int _amountOfClicks = 0;
  bool _listening = false;
  RoutineHandle _start = 0;
};

}  // namespace cw
