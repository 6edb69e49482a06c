#pragma once
// Reminders handed to the user's systemd: each becomes a transient timer (systemd-run --user
// --on-calendar=...) whose service runs the game's own executable with --post-notification, so it
// is posted while the game is closed; coming back stops them all. The game's timers carry a tag
// made from its data directory ("crosswise-reminder-<tag>-..."), so a game only stops its own.
//
// Commands are run with their argument vectors as they stand, never through a shell, and only
// with values checked here: the executable and the data directory must be absolute paths of
// plain characters (no spaces, "%", "$", "\", quotes), the calendar time is formatted here and
// the notification travels hex-encoded. Blocking: run it off the main thread.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/Status.h"
#include "platform/notifications/LocalNotificationCenter.h"

namespace cw {

struct UserTimerSettings {
  // The commands; empty: there are no systemd user timers here.
  std::string systemdRun = "/usr/bin/systemd-run";
  std::string systemctl = "/usr/bin/systemctl";
  // The game's executable and data directory, for the command the timer runs.
  std::filesystem::path gameExecutable;
  std::filesystem::path dataDirectory;
  // Why no user service manager can answer here, known without asking one (the environment
  // names no place to reach it); empty: ask.
  std::string unreachable;
  // How long one command may take before it is killed.
  std::chrono::milliseconds commandTimeout{10000};
};

class UserTimers {
 public:
  explicit UserTimers(UserTimerSettings settings);

  // Whether a user service manager answers (systemctl --user show-environment); with `why` when not.
  [[nodiscard]] bool Probe(std::string* why) const;
  // Hands one reminder over, due at local wall-clock time `due` (seconds since 1970, the system's
  // clock). `index` keeps the unit names of one hand-over apart.
  Status Hand(const LocalNotificationRequest& notification, std::int64_t due, int index) const;
  // Stops every timer of this game, and the posters they started (which withdraw their notifications).
  Status CancelAll() const;

  // "crosswise-reminder-<tag>": the prefix of this game's unit names.
  [[nodiscard]] const std::string& UnitPrefix() const { return _prefix; }
  // The arguments of the systemd-run call for one reminder (for the record and the tests).
  [[nodiscard]] std::optional<std::vector<std::string>> HandArguments(const LocalNotificationRequest& notification,
                                                                      std::int64_t due, int index,
                                                                      std::string* why) const;

  // A path that can stand in a unit's command line as it is.
  [[nodiscard]] static bool IsPlainPath(const std::filesystem::path& path);
  // The tag of a data directory: 16 hex digits of a hash of its path.
  [[nodiscard]] static std::string Tag(const std::filesystem::path& dataDirectory);

 private:
  UserTimerSettings _settings;
  std::string _prefix;
};

// The notification as the poster's argument: hex of a small JSON object.
[[nodiscard]] std::string EncodePostedNotification(const LocalNotificationRequest& notification);
[[nodiscard]] std::optional<LocalNotificationRequest> DecodePostedNotification(std::string_view text);

// Runs `argv` (argv[0] an absolute path), waits at most `timeout`; the exit status, or none when
// it could not start or was killed; `output` gets what it wrote on stderr and stdout (a little of it).
std::optional<int> RunCommand(const std::vector<std::string>& argv, std::chrono::milliseconds timeout,
                              std::string* output = nullptr);
// Starts `argv` in a session of its own and does not wait for it.
bool StartDetached(const std::vector<std::string>& argv);

}  // namespace cw
