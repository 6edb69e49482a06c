#pragma once
// Assembles the game's level and streak analytics events and sends them through the analytics
// shortcuts: "level_start", "level_won" and "level_quit" with the crossword in play and the
// player's counters, the level milestones "level_<n>" (also to attribution) and the weekly streak
// events. The parameters are the game's own figures and ids; nothing in
// them names the player or the device.
//
// A shared object of the stats subsystem; the level manager and the variables outlive it.

#include <string>
#include <vector>

#include "board/frenzy/FrenzyData.h"
#include "framework/CustomAnalyticsShortcuts.h"
#include "framework/variables/ArrayVariables.h"
#include "framework/variables/ScalarVariables.h"

namespace cw {

class LevelManager;
class GameLevelData;

class AnalyticsEventsHandler {
 public:
  struct Fields {
    LevelManager& levelManager;
    IntVariable& totalStreaksCompletedVariable;
    IntVariable& totalGrandStreaksCompletedVariable;
    IntVariable& levelsStartedVariable;
    IntVariable& levelsWonVariable;
    IntVariable& currentLevelVariable;
    FrenzySettingsVariable& frenzySettingsVariable;
    // The level numbers that get a milestone event.
    IntArrayVariable& levelEvents;
  };

  explicit AnalyticsEventsHandler(Fields fields);
  ~AnalyticsEventsHandler();
  AnalyticsEventsHandler(const AnalyticsEventsHandler&) = delete;
  AnalyticsEventsHandler& operator=(const AnalyticsEventsHandler&) = delete;

  // Follows the current level from now on; the level it shows now is not a change.
  void OnEnable();
  void OnDisable();
  void OnLevelChanged();

  void SendLevelStartEvent();
  void SendLevelWonEvent();
  // Nothing is sent for a complete crossword or with none in play.
  void SendLevelQuitEvent();
  void SendStreakCompletedEvent();
  void SendGrandStreakCompletedEvent();

  // The parameters the level events start with, for `game`.
  [[nodiscard]] std::vector<Parameter> CommonLevelParameters(const GameLevelData& game) const;
  // Parameters 8 to 13 of "level_won" and "level_quit".
  [[nodiscard]] static std::vector<Parameter> PlayParameters(const GameLevelData& game);

 private:
  [[nodiscard]] const GameLevelData* LevelInPlay() const;

  LevelManager& _levelManager;
  IntVariable& _totalStreaksCompletedVariable;
  IntVariable& _totalGrandStreaksCompletedVariable;
  IntVariable& _levelsStartedVariable;
  IntVariable& _levelsWonVariable;
  IntVariable& _currentLevelVariable;
  FrenzySettingsVariable& _frenzySettingsVariable;
  IntArrayVariable& _levelEvents;
  int _lastLevel = 0;
  bool _enabled = false;
};

}  // namespace cw
