#pragma once
// The settings area's variables: the player's on/off switches, the feedback collector's address
// (remote-configurable) and the feedback the player has written but not yet sent. Made by the game
// shell in the core's registry before the game starts, so storage loads and saves them with every
// other variable.

#include "framework/variables/ConfigurableVariable.h"
#include "framework/variables/ScalarVariables.h"
#include "framework/variables/VariableRegistry.h"

namespace cw {

struct SettingsVariables {
  VariableRegistry& made;
  BoolVariable& soundEnabled = made.Make<BoolVariable>("SoundEnabled");
  BoolVariable& musicEnabled = made.Make<BoolVariable>("MusicEnabled");
  // The collector's server ("http://127.0.0.1:8080"); the feedback goes to its
  // "/user-feedback-collector". Empty: no collector, nothing can be sent.
  StringVariable_Configurable& feedbackCollectorUrl = made.Make<StringVariable_Configurable>("FeedbackCollectorUrl");
  // Kept until a send succeeds, so nothing the player wrote is lost to a failed request or a quit.
  StringVariable& feedbackDraft = made.Make<StringVariable>("FeedbackDraft");
};

}  // namespace cw
