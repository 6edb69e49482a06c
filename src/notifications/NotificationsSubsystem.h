#pragma once
// Reminders: the notification service over the device's notification centre, and the handler
// that composes the daily-crossword reminders and the hint, and opens the hinted crossword when
// the game is opened from one. Installed by the game instance after the levels, the board and the
// packs; it schedules when the game goes to the background (GameEvents::onApplicationPaused) and
// cancels when it comes back. The shell attaches the UI system once the screens exist.
//
// The centre, the level manager, the hints, the categories and the texts outlive it.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/GameContext.h"
#include "framework/variables/ArrayVariables.h"
#include "framework/variables/ConfigurableVariable.h"
#include "notifications/LocalNotifSystem.h"
#include "notifications/NotificationsHandler.h"

namespace cw {

struct NotificationsVariables {
  VariableRegistry& made;
  IntVariable_Configurable& hintNotificationDelay = made.Make<IntVariable_Configurable>("HintNotificationDelay");
  IntArrayVariable_Configurable& dailyCrosswordNotificationFrequency =
      made.Make<IntArrayVariable_Configurable>("DailyCrosswordNotificationFrequency");
};

// The build's settings of the reminders (assets/config/notifications.json).
struct NotificationsSettings {
  std::vector<std::string> statesToSkipNotificationHint;
  // Throws BuildConfigError for a file that does not read; the defaults when there is none.
  [[nodiscard]] static NotificationsSettings Load(const std::filesystem::path& assetsDir);
};

class NotificationsSubsystem {
 public:
  struct Links {
    LevelManager& levelManager;
    const HintsHandler& hints;
    const CategoriesData& categories;
    const LocalizationSystem& localization;
    ILocalNotificationCenter& center;
    // Whether the onboarding tutorial is over (its persisted flags: the Classic and the Mini part
    // were started); none: there is no tutorial to wait for.
    std::function<bool()> tutorialFinished;
  };

  static std::unique_ptr<NotificationsSubsystem> Install(GameContext& context, Links links);
  NotificationsSubsystem(GameContext& context, Links links);
  ~NotificationsSubsystem();
  NotificationsSubsystem(const NotificationsSubsystem&) = delete;
  NotificationsSubsystem& operator=(const NotificationsSubsystem&) = delete;

  // The UI system of the screens (null: let go), and how the window comes to the front when the
  // player opens a notification while the game runs.
  void AttachUI(const UISystem* uiSystem, std::function<void()> bringToFront);
  [[nodiscard]] bool InBackground() const { return _inBackground; }

  NotificationsVariables vars;
  LocalNotifSystem service;
  NotificationsHandler handler;

 private:
  void OnApplicationPaused(bool paused);
  void OnNotificationOpened();

  GameContext& _context;
  ILocalNotificationCenter& _center;
  std::function<void()> _bringToFront;
  bool _inBackground = false;
};

}  // namespace cw
