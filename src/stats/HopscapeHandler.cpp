/*
 * Translates two game events into milestone names and passes them to the facade. A completed level
 * is looked up in the level manager when its event fires, while a streak gift brings a flag that
 * tells grand from weekly. Both paths end in SendHopscapeMilestone(), the one place here that
 * talks to the facade.
 */
#include "stats/HopscapeHandler.h"

#include "framework/AbstractLogger.h"
#include "framework/Facade.h"
#include "levels/LevelManager.h"

namespace cw {

HopscapeHandler::HopscapeHandler(LevelManager& levelManager, GameEvents& events)
    : _levelManager(levelManager), _onLevelCompletedEvent(events.onLevelCompleted), _events(events) {}

// Covers destruction while still enabled, since both subscriptions refer to this object.
HopscapeHandler::~HopscapeHandler() { OnDisable(); }

void HopscapeHandler::OnEnable() {
  if (_enabled) return;
  _enabled = true;
  _onLevelCompletedEvent.Subscribe(this, &HopscapeHandler::OnLevelCompleted);
  _events.onStreakGiftGranted.Subscribe(this, &HopscapeHandler::OnStreakGiftGranted);
}

void HopscapeHandler::OnDisable() {
  if (!_enabled) return;
  _enabled = false;
  _onLevelCompletedEvent.Unsubscribe(this, &HopscapeHandler::OnLevelCompleted);
  _events.onStreakGiftGranted.Unsubscribe(this, &HopscapeHandler::OnStreakGiftGranted);
}

void HopscapeHandler::OnLevelCompleted() {
  const std::shared_ptr<GameLevelData>& game = _levelManager.ActiveLevelData();
  // With no active level, an empty Id or P set, nothing is reported; of the rest, whatever is not
  // Mini counts as a regular win.
  if (!game || game->Id.empty() || game->P) return;
  if (game->GetCrosswordType() == CrosswordType::Mini)
    SendMiniWinEvent();
  else
    SendRegularWinEvent();
}

void HopscapeHandler::OnStreakGiftGranted(bool grand) {
  if (grand)
    SendGrandStreakGiftEvent();
  else
    SendStreakGiftEvent();
}

void HopscapeHandler::SendMiniWinEvent() { SendHopscapeMilestone("mini_win"); }
void HopscapeHandler::SendRegularWinEvent() { SendHopscapeMilestone("regular_win"); }
void HopscapeHandler::SendStreakGiftEvent() { SendHopscapeMilestone("streak_gift"); }
void HopscapeHandler::SendGrandStreakGiftEvent() { SendHopscapeMilestone("grand_streak_gift"); }

void HopscapeHandler::SendHopscapeMilestone(const std::string& milestoneName) {
  Facade& facade = Facade::Instance();
  // Without a receiver the milestone is logged and dropped; it is not kept for a later try.
  if (!facade.HasReceiver(HopscapeCommands::FireMilestone)) {
    FrameworkLogger::Log([&] { return "companion milestone " + milestoneName + " (no companion app to tell)"; },
                         LogSeverity::Info);
    return;
  }
  facade.Execute(HopscapeCommands::FireMilestone, {milestoneName});
}

}  // namespace cw
