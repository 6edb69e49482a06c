#pragma once
// The settings area's shared part in the game shell: it makes the settings variables, reads the
// build's settings, keeps the audio player in step with the sound and music switches (the music
// starts once the stored switches are read, so a player who turned it off never hears it), and
// holds the services the settings screens reach. Owned by the game shell; the core and the audio
// player outlive it.

#include <functional>
#include <memory>

#include "shell/settings/SettingsServices.h"

namespace cw {

class AudioPlayer;
class GameCore;

class ShellSettings {
 public:
  struct Links {
    // Null: no sound on this run (headless).
    AudioPlayer* audio = nullptr;
    std::function<void()> quit;
    // The screen and graphics part of the feedback's device details.
    std::function<void(FeedbackPayload&)> describeScreen;
    std::function<bool()> isTestDevice;
  };

  ShellSettings(GameCore& core, Links links);
  ~ShellSettings();
  ShellSettings(const ShellSettings&) = delete;
  ShellSettings& operator=(const ShellSettings&) = delete;

  [[nodiscard]] SettingsServices& Services() { return *_services; }
  [[nodiscard]] SettingsVariables& Variables() { return _vars; }
  [[nodiscard]] const SettingsConfig& Config() const { return _config; }

  // The music track that loops while music is on.
  static constexpr const char* kMusic = "music";

 private:
  void ApplyAudio();
  void OnSystemsReady();
  [[nodiscard]] FeedbackPayload DeviceDetails() const;

  GameCore& _core;
  Links _links;
  SettingsConfig _config;
  SettingsVariables _vars;
  std::unique_ptr<SettingsServices> _services;
  bool _ready = false;
};

}  // namespace cw
