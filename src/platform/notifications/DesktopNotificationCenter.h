#pragma once
// The desktop's notification centre: notifications go to the freedesktop notification server on
// the session bus, each with a default action that opens the game on it. What is scheduled while
// the game goes to the background is handed to the user's systemd timers when a user session has
// them (each timer runs the game's executable with --post-notification, which posts it and waits
// for the click); where none answers the game logs so and posts what falls due while it runs.
// Coming back cancels both: the timers are stopped and the notifications shown are withdrawn.
// A click while the game runs (on its own notification, or handed over by a timer's poster on the
// game's bus name) is taken in the game itself.
//
// Bus calls and commands run on threads of their own; results come back through `post`, which
// runs a function on the main thread. Everything else is main-thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/notifications/LocalNotificationCenter.h"
#include "platform/notifications/SessionBusNotifier.h"
#include "platform/notifications/UserTimers.h"

namespace cw {

struct DesktopNotificationSettings {
  // The session bus; empty: none (nothing is shown, which is logged).
  std::string busAddress;
  UserTimerSettings timers;
  // The label of the notification's action.
  std::string actionLabel = "Open";
  // The game was started from a notification with this data (--open-notification).
  std::optional<std::string> launchData;
};

class DesktopNotificationCenter : public ILocalNotificationCenter {
 public:
  using Log = SessionBusNotifier::Log;
  using Post = std::function<void(std::function<void()>)>;
  // The device clock, in whole seconds: what "due" is measured in while the game runs.
  using Clock = std::function<std::int64_t()>;

  // The settings of this machine: the environment's session bus, the systemd commands
  // (CROSSWISE_SYSTEMD_RUN and CROSSWISE_SYSTEMCTL replace them; set empty, there are no user
  // timers), this executable and `dataDirectory`.
  [[nodiscard]] static DesktopNotificationSettings SettingsFromEnvironment(const std::filesystem::path& dataDirectory);
  // The bus name of the game that keeps its data in `dataDirectory`.
  [[nodiscard]] static std::string GameBusName(const std::filesystem::path& dataDirectory);

  DesktopNotificationCenter(DesktopNotificationSettings settings, Clock clock, Post post, Log log);
  ~DesktopNotificationCenter() override;

  // Connects to the bus, finds out whether there are user timers, and stops those an earlier run
  // of this game left (the game is in front now).
  void Start();
  // Posts what fell due.
  void Update();

  void Schedule(const std::vector<LocalNotificationRequest>& notifications) override;
  void CancelAll() override;
  [[nodiscard]] std::optional<std::string> OpenedNotificationData() const override { return _opened; }
  void ClearOpenedNotificationData() override { _opened.reset(); }

  // Called when the game itself has notifications to post: Update() is due every second or so
  // until PendingCount() is 0.
  std::function<void()> onPending;

  // Whether what is scheduled goes to systemd timers; none until the probe answered.
  [[nodiscard]] std::optional<bool> TimersAvailable() const { return _timersAvailable; }
  // The notifications the game itself still has to post.
  [[nodiscard]] std::size_t PendingCount() const { return _pending.size(); }

 private:
  struct Pending {
    std::uint64_t key;
    std::int64_t due;
    LocalNotificationRequest notification;
  };
  class Worker;

  void KeepInGame(std::vector<LocalNotificationRequest> notifications, std::int64_t scheduledAt);
  void Opened(std::string data);

  DesktopNotificationSettings _settings;
  Clock _clock;
  Post _post;
  Log _log;
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
  UserTimers _timers;
  std::optional<bool> _timersAvailable;
  bool _timersUsable = false;  // the commands' thread's copy
  std::vector<Pending> _pending;
  // What was posted by this game, by key: its data, for a click.
  std::map<std::uint64_t, std::string> _posted;
  std::uint64_t _nextKey = 1;
  std::uint64_t _generation = 0;  // raised by every CancelAll
  std::optional<std::string> _opened;
  std::unique_ptr<Worker> _worker;  // before the notifier goes: it may still post through it
  std::unique_ptr<SessionBusNotifier> _notifier;
};

}  // namespace cw
