#pragma once
// The device's notification centre as the game sees it: notifications scheduled with a delay when
// the game goes to the background, all of them cancelled when it comes back, and the data of the
// notification the player opened the game from. The desktop build's centre is
// DesktopNotificationCenter (the freedesktop notification server over D-Bus, with systemd user
// timers for what falls due while the game is closed); an Android port puts the platform's own in
// its place and changes nothing above it.
//
// Main thread only. The centre is owned by the game instance and outlives the notifications
// subsystem that uses it.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace cw {

struct LocalNotificationRequest {
  std::string title;
  std::string message;
  // Handed back when the player opens the game from the notification (may be empty).
  std::string data;
  std::int64_t delaySeconds = 0;  // from the moment it is scheduled; at least 1
};

class ILocalNotificationCenter {
 public:
  virtual ~ILocalNotificationCenter() = default;

  // Schedules each notification after its delay (those below 1 s are dropped).
  virtual void Schedule(const std::vector<LocalNotificationRequest>& notifications) = 0;
  // Cancels what was scheduled and withdraws what was posted and is still shown.
  virtual void CancelAll() = 0;
  // The data of the notification the player last opened the game from; none once cleared (the
  // game acted on it) until another one is opened.
  [[nodiscard]] virtual std::optional<std::string> OpenedNotificationData() const = 0;
  virtual void ClearOpenedNotificationData() = 0;
  // Called when the player opens a notification while the game runs (its data is then the one
  // OpenedNotificationData gives).
  std::function<void()> onNotificationOpened;
};

}  // namespace cw
