/*
 * Connects the settings variables to the audio player and hands the settings screens one bundle of
 * services. The constructor loads the config, makes the variables and subscribes to them. The
 * core's onMainSystemsInitialized event then sets _ready, and from there a change of either switch
 * reaches the player through ApplyAudio. Device facts flow the other way, through a callback into
 * DeviceDetails.
 */
#include "shell/settings/ShellSettings.h"

#include "app/GameCore.h"
#include "engine/audio/AudioPlayer.h"
#include "platform/device/DeviceDetails.h"

#ifndef CW_APP_VERSION
#define CW_APP_VERSION "0.0.0"
#endif

namespace cw {

ShellSettings::ShellSettings(GameCore& core, Links links)
    : _core(core),
      _links(std::move(links)),
      _config(SettingsConfig::Load(core.Config().AssetsDir())),
      _vars(SettingsVariables{core.Variables()}) {
  // The bundle refers to _vars and _config and its lambda holds this. _services is declared after
  // both members, so it is destroyed before them.
  _services = std::make_unique<SettingsServices>(SettingsServices{
      _vars, _config, core.Web(), core.Connectivity(), core.BoardKit().vars.levelsCompleted, CW_APP_VERSION,
      [this] { return DeviceDetails(); }, _links.quit, _links.isTestDevice, &core.AnalyticsKit().vars.consent});
  _vars.soundEnabled.Subscribe(this, &ShellSettings::ApplyAudio);
  _vars.musicEnabled.Subscribe(this, &ShellSettings::ApplyAudio);
  _core.Events().onMainSystemsInitialized.Subscribe(this, &ShellSettings::OnSystemsReady);
}

ShellSettings::~ShellSettings() {
  _vars.soundEnabled.Unsubscribe(this, &ShellSettings::ApplyAudio);
  _vars.musicEnabled.Unsubscribe(this, &ShellSettings::ApplyAudio);
  _core.Events().onMainSystemsInitialized.Unsubscribe(this, &ShellSettings::OnSystemsReady);
}

void ShellSettings::OnSystemsReady() {
  _ready = true;
  // The mute states are set before PlayMusic, so a stored "off" is in force when the track starts.
  ApplyAudio();
  if (_links.audio) _links.audio->PlayMusic(kMusic);
}

// Until the stored switches are read nothing plays; from then on the player follows them.
void ShellSettings::ApplyAudio() {
  if (!_links.audio || !_ready) return;
  _links.audio->SetSoundsMuted(!_vars.soundEnabled.Value());
  _links.audio->SetMusicMuted(!_vars.musicEnabled.Value());
}

FeedbackPayload ShellSettings::DeviceDetails() const {
  const cw::DeviceDetails device = cw::DeviceDetails::Read();
  FeedbackPayload payload;
  payload.version = CW_APP_VERSION;
  payload.device = device.model;
  payload.os = device.operatingSystem;
  payload.cpu = FeedbackPayload::FormatCpu(device.processorType, device.processorCount);
  payload.ram = FeedbackPayload::FormatRam(device.memoryMegabytes);
  payload.app = _config.applicationId;
  payload.platform = device.platform;
  // Runs last, on the filled payload, so it can also replace a field set above.
  if (_links.describeScreen) _links.describeScreen(payload);
  return payload;
}

}  // namespace cw
