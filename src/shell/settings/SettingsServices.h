#pragma once
// What the settings screen and its popups reach: the switches and the collector's address, the
// build's settings, the web client the feedback goes through, the connection check, the player's
// level, the version, the device's details and the way out of the game. One for the run, owned
// by the shell's settings (ShellSettings); everything it refers to outlives the screens.

#include <functional>
#include <string>

#include "shell/settings/FeedbackPayload.h"
#include "shell/settings/SettingsConfig.h"
#include "shell/settings/SettingsVariables.h"

namespace cw {

class IConnectivity;
class IWebClient;
class BoolVariable;
class IntVariable;

struct SettingsServices {
  SettingsVariables& vars;
  const SettingsConfig& config;
  IWebClient& web;
  const IConnectivity& connectivity;
  // The player's level counter: the crosswords completed.
  const IntVariable& playerLevel;
  // "0.1.0".
  std::string version;
  // The payload with everything but the player's text (and the language and level, which the
  // form fills when it sends).
  std::function<FeedbackPayload()> deviceDetails;
  // Ends the game the way closing the window does: nothing is asked, everything is saved.
  std::function<void()> quit;
  // A test device reaches the debug tools from the version label.
  std::function<bool()> isTestDevice;
  // The player's yes to sending analytics events (SettingsAnalytics); null: no such switch.
  BoolVariable* analyticsConsent = nullptr;
};

}  // namespace cw
