/*
 * Keeps a toggle, its two looks and a bool variable in step. A tap travels from the toggle through
 * OnToggled() into the variable, and a change of the variable travels back through ReloadView().
 * The way back sets the toggle without notifying, so it does not call OnToggled() again.
 */
#include "shell/settings/UIToggle_Setting_Bool.h"

#include "engine/audio/AudioPlayer.h"

namespace cw {

UIToggle_Setting_Bool::UIToggle_Setting_Bool(Toggle& toggle, Node& toggleOnView, Node& toggleOffView,
                                             BoolVariable& variable, FrameScheduler& scheduler, AudioPlayer* audio,
                                             std::string audioData)
    : _toggle(toggle),
      _toggleOnView(toggleOnView),
      _toggleOffView(toggleOffView),
      _variable(variable),
      _scheduler(scheduler),
      _audio(audio),
      _audioData(std::move(audioData)) {}

void UIToggle_Setting_Bool::Activated() {
  UIBehaviour_Component::Activated();
  SetInitialState();
  _toggle.onValueChanged.Subscribe(this, &UIToggle_Setting_Bool::OnToggled);
  _variable.Subscribe(this, &UIToggle_Setting_Bool::ReloadView);
  ReloadView();
}

void UIToggle_Setting_Bool::Deactivated() {
  UIBehaviour_Component::Deactivated();
  _toggle.onValueChanged.Unsubscribe(this, &UIToggle_Setting_Bool::OnToggled);
  _variable.Unsubscribe(this, &UIToggle_Setting_Bool::ReloadView);
}

void UIToggle_Setting_Bool::OnDestroy() {
  // The queued routine captures this object, so it must not outlive it.
  if (_pendingSound != 0) _scheduler.Kill(_pendingSound);
  _pendingSound = 0;
  UIBehaviour_Component::OnDestroy();
}

void UIToggle_Setting_Bool::SetInitialState() { _toggle.SetIsOnWithoutNotify(_variable.Value()); }

void UIToggle_Setting_Bool::ReloadView() {
  // The variable may have changed elsewhere: the toggle follows it too.
  if (_toggle.IsOn() != _variable.Value()) _toggle.SetIsOnWithoutNotify(_variable.Value());
  // Both looks are drawn from the stored value, not from the toggle's own state.
  _toggleOnView.SetActive(_variable.Value());
  _toggleOffView.SetActive(!_variable.Value());
}

void UIToggle_Setting_Bool::OnToggled(bool on) {
  _variable.SetValue(on);
  // One sound waits at a time: toggling twice before the next frame stores both values in turn but
  // plays a single click.
  if (_audio && !_audioData.empty() && _pendingSound == 0)
    _pendingSound = _scheduler.NextFrame([this] {
      _pendingSound = 0;
      _audio->PlaySound(_audioData);
    });
  ReloadView();
}

}  // namespace cw
