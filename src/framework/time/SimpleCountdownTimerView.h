#pragma once
// The countdown text ("Next puzzle in 5h 12m"): the localised format of its key with {0} = the
// countdown's remaining time in the time format of the current language, at most two units.
// While enabled it redraws at every update of the countdown (once a second), and at once when
// it is enabled, so it never shows a stale time. A countdown that has passed its end reads 0.
//
// A scene component; its node owns it. The text is the first Text on the same node unless one
// is given. The localisation system, the countdown and the text outlive it.

#include <string>

#include "engine/scene/Component.h"
#include "engine/ui/Text.h"
#include "framework/localization/LocalizationSystem.h"
#include "framework/time/TimerWithOffsetVariable.h"

namespace cw {

class SimpleCountdownTimerView : public Component {
 public:
  static constexpr int kTimeSize = 2;

  SimpleCountdownTimerView(const LocalizationSystem& localizationSystem, TimerWithOffsetVariable& nextPuzzleTimer,
                           std::string localizationKey, Text* txtTimer = nullptr);

  // Writes the text for the countdown's remaining time now.
  void UpdateText();

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  const LocalizationSystem& _localizationSystem;
  TimerWithOffsetVariable& _nextPuzzleTimer;
  Text* _txtTimer;
  std::string _localizationKey;
};

}  // namespace cw
