/*
 * Keeps the counters of started and won levels and the current level in step with the game's
 * events, then passes each start or win on to the analytics handler. Subscriptions last from
 * OnEnable to OnDisable, and _enabled makes a repeated call of either do nothing.
 */
#include "stats/UserStatsHandler.h"

#include "stats/AnalyticsEventsHandler.h"

namespace cw {

UserStatsHandler::UserStatsHandler(Fields fields)
    : _analyticsEventsHandler(fields.analyticsEventsHandler),
      _levelsStartedVariable(fields.levelsStartedVariable),
      _levelsWonVariable(fields.levelsWonVariable),
      _currentLevel(fields.currentLevel),
      _onLevelStartedEvent(fields.onLevelStartedEvent),
      _onLevelCompletedEvent(fields.onLevelCompletedEvent),
      _onSystemsInitializedEvent(fields.onSystemsInitializedEvent) {}

// The events outlive this object, so its subscriptions must not stay behind in them.
UserStatsHandler::~UserStatsHandler() { OnDisable(); }

void UserStatsHandler::OnEnable() {
  if (_enabled) return;
  _enabled = true;
  _onSystemsInitializedEvent.Subscribe(this, &UserStatsHandler::OnSystemsInitialized);
  _onLevelStartedEvent.Subscribe(this, &UserStatsHandler::OnLevelStarted);
  _onLevelCompletedEvent.Subscribe(this, &UserStatsHandler::OnLevelCompleted);
}

void UserStatsHandler::OnDisable() {
  if (!_enabled) return;
  _enabled = false;
  _onSystemsInitializedEvent.Unsubscribe(this, &UserStatsHandler::OnSystemsInitialized);
  _onLevelStartedEvent.Unsubscribe(this, &UserStatsHandler::OnLevelStarted);
  _onLevelCompletedEvent.Unsubscribe(this, &UserStatsHandler::OnLevelCompleted);
}

// A store from before the current level was kept has the crosswords won all the same: the level
// starts from them rather than from 1 (a new player's is 1 either way).
void UserStatsHandler::OnSystemsInitialized() {
  // With 12 crosswords won and no stored level this sets 13; a negative win count is taken as 0. A
  // level above 0 is left alone, so repeating the call changes nothing.
  if (_currentLevel.Value() <= 0) _currentLevel.SetValue(1 + std::max(0, _levelsWonVariable.Value()));
}

void UserStatsHandler::OnLevelStarted() {
  _levelsStartedVariable.SetValue(_levelsStartedVariable.Value() + 1);
  _analyticsEventsHandler.SendLevelStartEvent();
}

void UserStatsHandler::OnLevelCompleted() {
  // Level and wins rise together, which keeps the distance between them, and both are written
  // before the event is sent.
  _currentLevel.SetValue(_currentLevel.Value() + 1);
  _levelsWonVariable.SetValue(_levelsWonVariable.Value() + 1);
  _analyticsEventsHandler.SendLevelWonEvent();
}

}  // namespace cw
