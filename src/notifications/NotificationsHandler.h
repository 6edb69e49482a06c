#pragma once
// The game's reminders: a daily-crossword reminder at 09:00 on the configured day offsets (today's
// too, when the game is left before 09:00 with today's crosswords untouched), naming that day's
// Classic theme, and a hint from a crossword the player left unfinished. They are registered with
// the notification service once every system has started, and composed when the game goes to the
// background. Opening the game from a hint notification (its data: level id, "||", clue) opens
// that crossword with the hinted word selected, while it is still in play, once the tutorial is
// over and unless the current UI state is one to skip.
//
// Owned by the notifications subsystem; everything it refers to outlives it. Main thread only.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "framework/DateTime.h"
#include "framework/variables/ConfigurableVariable.h"
#include "notifications/LocalNotifSystem.h"

namespace cw {

class CategoriesData;
class HintsHandler;
class LevelManager;
class LocalizationSystem;
class UISystem;

class NotificationsHandler {
 public:
  struct Links {
    IntVariable_Configurable& hintNotificationDelayConfig;
    IntArrayVariable_Configurable& dailyCrosswordNotificationFrequencyConfig;
    const CategoriesData& categoriesData;
    const HintsHandler& hintsHandler;
    LevelManager& levelManager;
    const LocalizationSystem& localizationSystem;
    LocalNotifSystem& localNotificationsSystem;
    // UI states in which an opened hint is ignored, by name.
    std::vector<std::string> statesToSkipNotificationHint;
    // Whether the onboarding tutorial is over (none: it is).
    std::function<bool()> tutorialFinished;
  };

  explicit NotificationsHandler(Links links);

  // The current UI state is read from here once the screens exist (null: there is no state).
  void AttachUI(const UISystem* uiSystem) { _uiSystem = uiSystem; }

  void ScheduleNotifications();
  [[nodiscard]] std::optional<ManagedLocalNotification> DailyCrosswordNotification(int day) const;
  [[nodiscard]] std::optional<ManagedLocalNotification> HintNotification() const;
  void OnAppPaused(bool paused);
  // Opens the crossword of the hint the game was opened from; true when it opened it.
  bool TryLoadCrosswordFromNotification();
  bool TryParseNotificationData();
  [[nodiscard]] std::string GetOpenedNotificationData() const;
  // For the debug tools: a hint notification 10 s after the game goes to the background, logged.
  void RegisterDebugHintNotification();

  // The device's local time and date (the game clock's by default).
  std::function<DateTime()> Now;
  std::function<DateTime()> Today;

  // "Monday Classic" as a category key ("monday_classic"), for `date`'s weekday; none when the
  // calendar has no theme for it.
  [[nodiscard]] std::optional<std::string> ClassicThemeKey(const DateTime& date) const;

 private:
  // Today's Classic or Mini was started or completed.
  [[nodiscard]] bool TodayTouched() const;

  Links _links;
  const UISystem* _uiSystem = nullptr;
  std::vector<std::string> _openedNotificationData;
  bool _registered = false;
};

}  // namespace cw
