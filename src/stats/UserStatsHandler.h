#pragma once
// The player's counters kept on the device: crosswords started for the first time, crosswords
// won, and the current level (1 + crosswords won). They only grow. Each start and win is then
// sent as "level_start" / "level_won" with the counters already counted.
//
// A shared object of the stats subsystem, subscribed while enabled; everything it is built with
// outlives it.

#include "framework/Event.h"
#include "framework/variables/ScalarVariables.h"

namespace cw {

class AnalyticsEventsHandler;

class UserStatsHandler {
 public:
  struct Fields {
    AnalyticsEventsHandler& analyticsEventsHandler;
    IntVariable& levelsStartedVariable;
    IntVariable& levelsWonVariable;
    IntVariable& currentLevel;
    SimpleEvent& onLevelStartedEvent;
    SimpleEvent& onLevelCompletedEvent;
    SimpleEvent& onSystemsInitializedEvent;
  };

  explicit UserStatsHandler(Fields fields);
  ~UserStatsHandler();
  UserStatsHandler(const UserStatsHandler&) = delete;
  UserStatsHandler& operator=(const UserStatsHandler&) = delete;

  void OnEnable();
  void OnDisable();

  void OnSystemsInitialized();
  void OnLevelStarted();
  void OnLevelCompleted();

 private:
  AnalyticsEventsHandler& _analyticsEventsHandler;
  IntVariable& _levelsStartedVariable;
  IntVariable& _levelsWonVariable;
  IntVariable& _currentLevel;
  SimpleEvent& _onLevelStartedEvent;
  SimpleEvent& _onLevelCompletedEvent;
  SimpleEvent& _onSystemsInitializedEvent;
  bool _enabled = false;
};

}  // namespace cw
