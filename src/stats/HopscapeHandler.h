#pragma once
// The milestones reported to the makers' companion rewards app, through the facade's
// HopscapeCommands.FireMilestone: a Mini or a Classic crossword won outside a pack ("mini_win",
// "regular_win") and the weekly and grand streak gifts. (The board fires "10_words_found" as it
// counts the words, the tutorial "tutorial_completed" as it ends.) With no companion service on
// the facade the milestone is only logged.
//
// A shared object of the stats subsystem, subscribed while enabled; the level manager and the
// events outlive it.

#include <string>

#include "framework/GameEvents.h"

namespace cw {

class LevelManager;

class HopscapeHandler {
 public:
  HopscapeHandler(LevelManager& levelManager, GameEvents& events);
  ~HopscapeHandler();
  HopscapeHandler(const HopscapeHandler&) = delete;
  HopscapeHandler& operator=(const HopscapeHandler&) = delete;

  void OnEnable();
  void OnDisable();

  void OnLevelCompleted();
  void SendMiniWinEvent();
  void SendRegularWinEvent();
  void SendStreakGiftEvent();
  void SendGrandStreakGiftEvent();
  static void SendHopscapeMilestone(const std::string& milestoneName);

 private:
  void OnStreakGiftGranted(bool grand);

  LevelManager& _levelManager;
  SimpleEvent& _onLevelCompletedEvent;
  GameEvents& _events;
  bool _enabled = false;
};

}  // namespace cw
