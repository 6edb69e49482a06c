#pragma once
// An on/off switch of the settings: a toggle bound to a persisted bool setting, with its on and
// off looks and an optional click. While activated it shows the variable's value (also when the
// value changes elsewhere); toggling stores the new value, plays the click on the next frame and
// redraws. Derived switches may replace how the toggle starts (SetInitialState).
//
// A part of its screen; its node owns it. The toggle, the looks, the variable, the scheduler and
// the audio player outlive it.

#include <string>

#include "engine/core/FrameScheduler.h"
#include "engine/scene/Node.h"
#include "engine/ui/Toggle.h"
#include "framework/ui/UIBehaviour_Component.h"
#include "framework/variables/ScalarVariables.h"

namespace cw {

class AudioPlayer;

class UIToggle_Setting_Bool : public UIBehaviour_Component {
 public:
  UIToggle_Setting_Bool(Toggle& toggle, Node& toggleOnView, Node& toggleOffView, BoolVariable& variable,
                        FrameScheduler& scheduler, AudioPlayer* audio = nullptr, std::string audioData = {});

  void Activated() override;
  void Deactivated() override;
  void ReloadView();
  void OnToggled(bool on);

 protected:
  virtual void SetInitialState();
  void OnDestroy() override;

  Toggle& _toggle;
  Node& _toggleOnView;
  Node& _toggleOffView;
  BoolVariable& _variable;

 private:
  FrameScheduler& _scheduler;
  AudioPlayer* _audio;
  std::string _audioData;
  RoutineHandle _pendingSound = 0;
};

}  // namespace cw
