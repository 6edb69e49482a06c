/*
 * Turns reminders into systemd-run calls and runs them as child processes. Hand lets HandArguments
 * check the paths and the time and build the argument vector, then passes it to RunCommand, whose
 * exit status and output become the Status. The notification crosses to the poster process as one
 * hex argument, which EncodePostedNotification writes and DecodePostedNotification checks and
 * reads back. The unit prefix, made once in the constructor from the data directory's Tag, ties
 * Hand to CancelAll, which finds the timers by that prefix and keeps no list of them.
 */
#include "platform/notifications/UserTimers.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <ctime>
#include <nlohmann/json.hpp>
#include <thread>

extern char** environ;

namespace cw {

namespace {

// Limit in bytes for one decoded field. The whole argument may have 6 * 4000 = 24000 hex digits,
// which is 12000 bytes of JSON.
constexpr std::size_t kMaxText = 4000;

// An allow list of ASCII ranges, so the locale has no say. The bytes of a letter such as "é" in
// UTF-8 fall outside it, and a path with one is refused.
bool IsPlainCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/' || c == '.' ||
         c == '_' || c == '-' || c == '+' || c == '@' || c == ',' || c == ':';
}

// "2026-12-25 09:00:00" in the machine's local time, as systemd.time reads it.
std::string CalendarTime(std::int64_t unixSeconds) {
  const std::time_t t = static_cast<std::time_t>(unixSeconds);
  std::tm local{};
  // systemd reads a calendar time without a zone as local time, hence localtime_r and not
  // gmtime_r. On a machine set to UTC, 1800000000 gives "2027-01-15 08:00:00".
  localtime_r(&t, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
  return text;
}

}  // namespace

UserTimers::UserTimers(UserTimerSettings settings)
    : _settings(std::move(settings)), _prefix("crosswise-reminder-" + Tag(_settings.dataDirectory)) {}

// The path is normalized first, so "/home/u/x/../game" and "/home/u/game" share a tag. The result
// must stay the same from run to run: with another hash, CancelAll would no longer match the
// timers handed over before.
std::string UserTimers::Tag(const std::filesystem::path& dataDirectory) {
  std::uint64_t hash = 1469598103934665603ull;  // FNV-1a
  for (unsigned char c : dataDirectory.lexically_normal().string()) {
    hash ^= c;
    hash *= 1099511628211ull;
  }
  static const char* digits = "0123456789abcdef";
  std::string tag(16, '0');
  // Fills from the right, four bits at a time, so leading zeros stay: 0x2f becomes fourteen zeros
  // and "2f". The fixed length keeps one tag from being the start of another, which the patterns
  // in CancelAll rely on.
  for (int i = 15; i >= 0; --i, hash >>= 4) tag[static_cast<std::size_t>(i)] = digits[hash & 0xF];
  return tag;
}

bool UserTimers::IsPlainPath(const std::filesystem::path& path) {
  const std::string text = path.string();
  if (text.empty() || !path.is_absolute()) return false;
  return std::all_of(text.begin(), text.end(), IsPlainCharacter);
}

bool UserTimers::Probe(std::string* why) const {
  if (_settings.systemdRun.empty() || _settings.systemctl.empty()) {
    *why = "no systemd commands are configured";
    return false;
  }
  // The files are checked before the call, so a machine without these commands gets its answer
  // without a process being started.
  for (const std::string& command : {_settings.systemdRun, _settings.systemctl}) {
    if (!IsPlainPath(command) || ::access(command.c_str(), X_OK) != 0) {
      *why = command + " is not an executable";
      return false;
    }
  }
  std::string output;
  auto status = RunCommand({_settings.systemctl, "--user", "--quiet", "show-environment"}, _settings.commandTimeout, &output);
  if (status && *status == 0) return true;
  *why = "no systemd user session answers" + (output.empty() ? std::string() : " (" + output + ")");
  return false;
}

std::optional<std::vector<std::string>> UserTimers::HandArguments(const LocalNotificationRequest& notification,
                                                                  std::int64_t due, int index,
                                                                  std::string* why) const {
  if (!IsPlainPath(_settings.gameExecutable) || !IsPlainPath(_settings.dataDirectory)) {
    *why = "the game's path " + _settings.gameExecutable.string() + " or data directory " +
           _settings.dataDirectory.string() + " has characters a timer's command cannot carry";
    return std::nullopt;
  }
  if (index < 0 || due <= 0) {
    *why = "a reminder without a time";
    return std::nullopt;
  }
  // For due 1800000000 and index 2 the unit name ends in "-1800000000-2"; reminders due in the
  // same second need different indexes, as systemd refuses a name in use. --collect unloads the
  // unit even after a failed run, AccuracySec=1s replaces the default slack of a minute, and "--"
  // ends systemd-run's own options, so that --data-dir reaches the game.
  return std::vector<std::string>{_settings.systemdRun,
                                  "--user",
                                  "--quiet",
                                  "--collect",
                                  "--unit=" + _prefix + "-" + std::to_string(due) + "-" + std::to_string(index),
                                  "--on-calendar=" + CalendarTime(due),
                                  "--timer-property=AccuracySec=1s",
                                  "--",
                                  _settings.gameExecutable.string(),
                                  "--data-dir",
                                  _settings.dataDirectory.string(),
                                  "--post-notification",
                                  EncodePostedNotification(notification)};
}

Status UserTimers::Hand(const LocalNotificationRequest& notification, std::int64_t due, int index) const {
  std::string why;
  auto argv = HandArguments(notification, due, index, &why);
  if (!argv) return Status::Failure("cannot hand the reminder \"" + notification.title + "\" to systemd: " + why);
  std::string output;
  auto status = RunCommand(*argv, _settings.commandTimeout, &output);
  if (!status || *status != 0)
    return Status::Failure("systemd-run did not take the reminder \"" + notification.title + "\"" +
                           (status ? " (exit " + std::to_string(*status) + ")" : std::string(" (it did not run)")) +
                           (output.empty() ? std::string() : ": " + output));
  return Status::Success();
}

Status UserTimers::CancelAll() const {
  std::string output;
  // systemctl expands the "*" itself, as no shell is involved. A timer that has gone off may have
  // left its service running, so stopping the timers alone would not be enough.
  auto status = RunCommand({_settings.systemctl, "--user", "--quiet", "stop", _prefix + "-*.timer", _prefix + "-*.service"},
                           _settings.commandTimeout, &output);
  if (!status || *status != 0)
    return Status::Failure("systemctl could not stop the reminders' timers" +
                           (output.empty() ? std::string() : ": " + output));
  return Status::Success();
}

std::string EncodePostedNotification(const LocalNotificationRequest& notification) {
  const std::string json =
      nlohmann::json{{"title", notification.title}, {"message", notification.message}, {"data", notification.data}}.dump();
  static const char* digits = "0123456789abcdef";
  std::string hex;
  hex.reserve(json.size() * 2);
  // The bytes must be unsigned: a signed one from 0x80 up would shift to a negative index. "{" is
  // 0x7b and becomes "7b".
  for (unsigned char c : json) {
    hex += digits[c >> 4];
    hex += digits[c & 0xF];
  }
  return hex;
}

std::optional<LocalNotificationRequest> DecodePostedNotification(std::string_view text) {
  if (text.empty() || text.size() % 2 != 0 || text.size() > 6 * kMaxText) return std::nullopt;
  // Takes the lower-case digits the encoder writes; "7B" is refused.
  auto nibble = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
  };
  std::string json;
  for (std::size_t i = 0; i < text.size(); i += 2) {
    const int hi = nibble(text[i]);
    const int lo = nibble(text[i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    // "7b" gives 7 * 16 + 11 = 123, which is "{" again.
    json += static_cast<char>(hi * 16 + lo);
  }
  // With exceptions turned off, bad JSON yields a discarded value, which is not an object and so
  // fails the next check.
  const nlohmann::json parsed = nlohmann::json::parse(json, nullptr, false);
  if (!parsed.is_object()) return std::nullopt;
  LocalNotificationRequest notification;
  for (auto [field, name] : {std::pair{&notification.title, "title"}, std::pair{&notification.message, "message"},
                             std::pair{&notification.data, "data"}}) {
    // Each of the three fields must be there as a string, though it may be empty. Other fields in
    // the JSON are ignored.
    auto it = parsed.find(name);
    if (it == parsed.end() || !it->is_string() || it->get_ref<const std::string&>().size() > kMaxText)
      return std::nullopt;
    *field = it->get<std::string>();
  }
  return notification;
}

namespace {

// A child starts with every signal unblocked and at its default, whatever this process (the
// poster waits for SIGTERM with it blocked) has.
struct CleanSignals {
  posix_spawnattr_t attributes;
  explicit CleanSignals(short extraFlags = 0) {
    posix_spawnattr_init(&attributes);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes, &none);
    // Handlers do not survive an exec, but an ignored signal stays ignored in the new program.
    // Listing SIGTERM and SIGINT here makes sure these two can stop the child.
    sigset_t stops;
    sigemptyset(&stops);
    sigaddset(&stops, SIGTERM);
    sigaddset(&stops, SIGINT);
    posix_spawnattr_setsigdefault(&attributes, &stops);
    // Without their flags the mask and the default set would have no effect.
    posix_spawnattr_setflags(&attributes, static_cast<short>(POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | extraFlags));
  }
  ~CleanSignals() { posix_spawnattr_destroy(&attributes); }
  // A copy would destroy the same attributes twice.
  CleanSignals(const CleanSignals&) = delete;
  CleanSignals& operator=(const CleanSignals&) = delete;
};

}  // namespace

std::optional<int> RunCommand(const std::vector<std::string>& argv, std::chrono::milliseconds timeout,
                              std::string* output) {
  if (argv.empty()) return std::nullopt;
  int pipeFds[2];
  // Close-on-exec keeps both ends from leaking into other children; dup2 leaves the flag off the
  // copies at 1 and 2, so the child still has its output.
  if (::pipe2(pipeFds, O_CLOEXEC) != 0) return std::nullopt;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 2);
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  CleanSignals signals;
  // args[0] is taken as a path, with no search through PATH. The environment goes along because
  // the --user commands find the user's manager through it.
  const int spawned = posix_spawn(&pid, args[0], &actions, &signals.attributes, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipeFds[1]);
  if (spawned != 0) {
    ::close(pipeFds[0]);
    return std::nullopt;
  }
  ::fcntl(pipeFds[0], F_SETFL, O_NONBLOCK);
  std::string text;
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  int status = 0;
  bool exited = false;
  for (;;) {
    char buffer[512];
    ssize_t n = 0;
    // Keeps reading past the limit and drops the rest, since a full pipe would block the child
    // until the timeout. The limit is checked before appending, so the text can reach 1999 + 512 =
    // 2511 bytes.
    while ((n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0)
      if (text.size() < 2000) text.append(buffer, static_cast<std::size_t>(n));
    const pid_t done = ::waitpid(pid, &status, WNOHANG);
    if (done == pid) {
      exited = true;
      break;
    }
    // After the kill a blocking waitpid reaps the child, so no zombie is left. `exited` stays
    // false, and the caller gets no status whatever waitpid reports.
    if (std::chrono::steady_clock::now() >= deadline) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ::close(pipeFds[0]);
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  if (output) *output = text;
  // A child that died of a signal has no exit status and counts as not run.
  if (!exited || !WIFEXITED(status)) return std::nullopt;
  return WEXITSTATUS(status);
}

bool StartDetached(const std::vector<std::string>& argv) {
  if (argv.empty()) return false;
  // The new session takes the child out of this process's group and terminal, so a Ctrl-C there
  // does not reach it.
  CleanSignals signals(POSIX_SPAWN_SETSID);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, args[0], &actions, &signals.attributes, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // True means the process was started; how it ends is not reported.
  return spawned == 0;
}

}  // namespace cw
