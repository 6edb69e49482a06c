#pragma once
// A client of the freedesktop notification server (org.freedesktop.Notifications) on the user's
// session bus, through libdbus on a thread of its own: nothing it does waits on the frame, and a
// server that is missing, slow or refusing is only logged. It can also own a bus name of the game
// ("org.crosswise.Game.<tag>") on which a poster process started by a systemd timer hands a tap
// over to the game that is running (OpenNotification(s data) -> b).
//
// The callbacks run on the notifier's thread; set them before Start(). The owner keeps it until
// it is destroyed, which waits for the thread (each bus call is bounded by a few seconds).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace cw {

class SessionBusNotifier {
 public:
  struct Settings {
    // The session bus address (DBUS_SESSION_BUS_ADDRESS); empty: there is no session bus.
    std::string address;
    // A bus name to own, for hand-overs of taps; empty: none.
    std::string ownName;
    std::string appName = "Crosswise";
    // How long one call to the server may take.
    int callTimeoutMs = 3000;
  };
  // `warning`: something failed; otherwise a notice of what this machine lacks (no bus).
  using Log = std::function<void(const std::string& message, bool warning)>;

  // The session bus of this process's environment: DBUS_SESSION_BUS_ADDRESS, else the user's bus
  // socket in XDG_RUNTIME_DIR; empty when there is none. Never starts a bus.
  [[nodiscard]] static std::string SessionBusAddress();
  static constexpr const char* kGameInterface = "org.crosswise.Game";
  static constexpr const char* kGamePath = "/org/crosswise/Game";

  SessionBusNotifier(Settings settings, Log log);
  ~SessionBusNotifier();
  SessionBusNotifier(const SessionBusNotifier&) = delete;
  SessionBusNotifier& operator=(const SessionBusNotifier&) = delete;

  // Connects on the notifier's thread.
  void Start();
  // Posts a notification under the caller's `key`; with `actionLabel` it carries the default
  // action (a click on it), reported by onAction.
  void Notify(std::uint64_t key, std::string title, std::string body, std::string actionLabel);
  // Withdraws what was posted under `key` (nothing when it is gone already).
  void Close(std::uint64_t key);
  void CloseAll();

  // The player clicked the notification posted under `key`.
  std::function<void(std::uint64_t key)> onAction;
  // The notification posted under `key` is gone (dismissed, expired, closed).
  std::function<void(std::uint64_t key)> onClosed;
  // The server gave the notification posted under `key` its id; false: it was not posted.
  std::function<void(std::uint64_t key, bool posted)> onPosted;
  // A poster process hands over a tap with this notification data; true: taken.
  std::function<bool(const std::string& data)> onOpenRequest;

 private:
  struct Worker;
  std::unique_ptr<Worker> _worker;
};

// Asks the game that owns `gameName` on the bus at `address` to open a notification's data;
// false when no game answers yes within `timeoutMs`. Blocks.
bool HandTapToRunningGame(const std::string& address, const std::string& gameName, const std::string& data,
                          int timeoutMs = 2000);

}  // namespace cw
