#pragma once
// The game's side of the device's notification centre: the notifications are registered as
// factories, and every time the game goes to the background each factory is asked for its
// notification, measured from that moment, and what it gives is scheduled; coming back cancels
// everything scheduled. A factory that gives nothing, or a delay below 1 s, schedules nothing.
// Owned by the notifications subsystem; the centre outlives it. Main thread only.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/notifications/LocalNotificationCenter.h"

namespace cw {

struct ManagedLocalNotification {
  std::string title;
  std::string message;
  int delay = 0;  // seconds from the moment it is scheduled
  std::string data;
};

class LocalNotifSystem {
 public:
  using Factory = std::function<std::optional<ManagedLocalNotification>()>;

  explicit LocalNotifSystem(ILocalNotificationCenter& center) : _center(center) {}

  void AddManagedNotification(Factory factory) { _factories.push_back(std::move(factory)); }
  // true: the game went to the background (schedule); false: it came back (cancel).
  void OnAppPaused(bool paused);
  // What the factories give now, as they would be scheduled.
  [[nodiscard]] std::vector<LocalNotificationRequest> Evaluate() const;
  // The data of the notification the game was last opened from, until it is cleared.
  [[nodiscard]] std::optional<std::string> GetLastOpenedNotificationData() const { return _center.OpenedNotificationData(); }
  void ClearLastOpenedNotificationData() { _center.ClearOpenedNotificationData(); }

  [[nodiscard]] std::size_t FactoryCount() const { return _factories.size(); }
  [[nodiscard]] ILocalNotificationCenter& Center() { return _center; }

 private:
  ILocalNotificationCenter& _center;
  std::vector<Factory> _factories;
};

}  // namespace cw
