#pragma once
// The onboarding tutorial's tunables, remotely configured.
//
// TutorialSettingsVariable_Configurable holds TutorialSettings as JSON:
//   {"boosterStepWords":5,"dimmingOpacity":0.8,"demoPressWait":0.8,"demoPressSeconds":0.2}
// A field left out takes the value shown. A text that does not read (not JSON, a field of the
// wrong type, fewer than one word, an opacity outside 0..1, a wait that is not positive) leaves
// the build's default in force and is logged (ConfigurableRecordVariable).

#include <nlohmann/json_fwd.hpp>

#include "board/ConfigurableRecordVariable.h"

namespace cw {

struct TutorialSettings {
  // Distinct words a player selects before the booster bar is introduced.
  int boosterStepWords = 5;
  // How dark every highlight dims the rest of the screen.
  double dimmingOpacity = 0.8;
  // The demonstrations: the wait before each simulated press, and how long the press shows.
  double demoPressWait = 0.8;
  double demoPressSeconds = 0.2;
  bool operator==(const TutorialSettings&) const = default;
};

void to_json(nlohmann::json& json, const TutorialSettings& value);
void from_json(const nlohmann::json& json, TutorialSettings& value);

class TutorialSettingsVariable_Configurable : public ConfigurableRecordVariable<TutorialSettings> {
 public:
  using ConfigurableRecordVariable::ConfigurableRecordVariable;
};

}  // namespace cw
