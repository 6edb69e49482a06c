/*
 * Runs a dbus-daemon and a notification recorder as child processes and reads back what the
 * recorder wrote. The constructor takes the bus address from the daemon's output, hands it to the
 * recorder through the environment and returns once the record file says ready. Reading and
 * waiting both go through that file, which is parsed afresh each time, while Click talks to the
 * recorder over the bus on a connection of its own.
 */
#include "support/PrivateSessionBus.h"

#include <dbus/dbus.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace cw::test {

namespace {

// Starts argv[0], looked up on PATH, and returns its pid, which the caller must pass to Stop. A
// negative stdoutFd leaves the child's stdout as inherited.
pid_t Spawn(const std::vector<std::string>& argv, const std::vector<std::string>& extraEnvironment, int stdoutFd) {
  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  // The extra entries go in front: an inherited variable of the same name stays in the list, and
  // getenv commonly returns the first match.
  std::vector<std::string> environment(extraEnvironment);
  for (char** e = environ; *e; ++e) environment.emplace_back(*e);
  // Pointers are taken only once `environment` is complete, as growing it could move the strings.
  std::vector<char*> envp;
  for (auto& e : environment) envp.push_back(e.data());
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  if (stdoutFd >= 0) posix_spawn_file_actions_adddup2(&actions, stdoutFd, 1);
  // dbus-daemon complains of the fd limit it may not raise; nothing a test reads.
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  // posix_spawnp returns the error number itself, with 0 for success.
  const int failed = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (failed != 0) throw std::runtime_error("cannot start " + argv[0]);
  return pid;
}

// The guard matters because kill() treats 0 and -1 as groups of processes, and -1 is the value of
// a pid not yet started. waitpid blocks until the child is gone and reaps it.
void Stop(pid_t pid) {
  if (pid <= 0) return;
  kill(pid, SIGTERM);
  waitpid(pid, nullptr, 0);
}

}  // namespace

PrivateSessionBus::PrivateSessionBus(const std::filesystem::path& recorder, const std::filesystem::path& record,
                                     bool refuse)
    : _record(record) {
  int fds[2];
  if (pipe(fds) != 0) throw std::runtime_error("no pipe for dbus-daemon");
  // --nofork keeps the returned pid that of the daemon itself, so Stop reaches it; the address is
  // printed to descriptor 1, which is the pipe.
  _bus = Spawn({"dbus-daemon", "--session", "--nofork", "--nopidfile", "--print-address=1"}, {}, fds[1]);
  // With this end left open here, the read below would never see the end of the pipe if the daemon
  // died.
  close(fds[1]);
  std::string line;
  char c = 0;
  while (read(fds[0], &c, 1) == 1 && c != '\n') line += c;
  close(fds[0]);
  if (line.empty()) {
    // The destructor does not run when a constructor throws, so the children are stopped by hand
    // here and at the deadline below.
    Stop(_bus);
    throw std::runtime_error("dbus-daemon printed no address");
  }
  _address = line;
  std::vector<std::string> argv{recorder.string(), record.string()};
  if (refuse) argv.emplace_back("--refuse");
  _recorder = Spawn(argv, {"DBUS_SESSION_BUS_ADDRESS=" + _address}, -1);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  for (;;) {
    std::ifstream in(record);
    std::string first;
    // A file not there yet, or a first line without "ready", just means another try in 10 ms.
    if (std::getline(in, first) && first.find("ready") != std::string::npos) break;
    if (std::chrono::steady_clock::now() > deadline) {
      Stop(_recorder);
      Stop(_bus);
      throw std::runtime_error("the notification recorder did not come up");
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

PrivateSessionBus::~PrivateSessionBus() {
  // The recorder goes first, while the bus it is connected to is still up.
  Stop(_recorder);
  Stop(_bus);
}

std::vector<nlohmann::json> PrivateSessionBus::Calls() const {
  std::vector<nlohmann::json> calls;
  std::ifstream in(_record);
  std::string line;
  while (std::getline(in, line)) {
    // Parsing without exceptions turns a half-written last line into a discarded value, which is
    // skipped now and read whole by a later call.
    nlohmann::json call = nlohmann::json::parse(line, nullptr, false);
    if (call.is_object() && call.value("call", "") != "ready") calls.push_back(std::move(call));
  }
  return calls;
}

std::vector<nlohmann::json> PrivateSessionBus::Calls(const std::string& name) const {
  std::vector<nlohmann::json> calls;
  for (auto& call : Calls())
    if (call.value("call", "") == name) calls.push_back(call);
  return calls;
}

// The record is checked before the time, so calls already there succeed even with a limit of zero.
bool PrivateSessionBus::WaitForCalls(const std::string& call, std::size_t count, std::chrono::milliseconds limit) const {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (Calls(call).size() < count) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

void PrivateSessionBus::Click(unsigned id, const std::string& action) const {
  DBusError error;
  dbus_error_init(&error);
  // A private connection belongs to this call alone and must be closed before its last reference
  // is dropped.
  DBusConnection* connection = dbus_connection_open_private(_address.c_str(), &error);
  if (!connection || !dbus_bus_register(connection, &error)) {
    dbus_error_free(&error);
    throw std::runtime_error("cannot reach the test's session bus");
  }
  DBusMessage* call = dbus_message_new_method_call("org.freedesktop.Notifications", "/org/freedesktop/Notifications",
                                                   "org.crosswise.Test", "Invoke");
  dbus_uint32_t notification = id;
  // libdbus takes a string argument as the address of a char pointer, hence the local.
  const char* key = action.c_str();
  dbus_message_append_args(call, DBUS_TYPE_UINT32, &notification, DBUS_TYPE_STRING, &key, DBUS_TYPE_INVALID);
  // Waits up to 5000 ms for the recorder's answer; the reply is null on an error or time-out.
  DBusMessage* reply = dbus_connection_send_with_reply_and_block(connection, call, 5000, &error);
  dbus_message_unref(call);
  if (reply) dbus_message_unref(reply);
  dbus_error_free(&error);
  dbus_connection_close(connection);
  dbus_connection_unref(connection);
}

}  // namespace cw::test
