/*
 * Leaving the game turns the registered factories' answers into requests for the centre, and
 * returning cancels them.
 */
#include "notifications/LocalNotifSystem.h"

namespace cw {

std::vector<LocalNotificationRequest> LocalNotifSystem::Evaluate() const {
  std::vector<LocalNotificationRequest> requests;
  for (const Factory& factory : _factories) {
    // Calling an empty std::function would throw, so one counts as giving nothing.
    std::optional<ManagedLocalNotification> n = factory ? factory() : std::nullopt;
    if (!n || n->delay < 1) continue;
    requests.push_back({n->title, n->message, n->data, n->delay});
  }
  return requests;
}

void LocalNotifSystem::OnAppPaused(bool paused) {
  if (paused)
    _center.Schedule(Evaluate());
  else
    _center.CancelAll();
}

}  // namespace cw
