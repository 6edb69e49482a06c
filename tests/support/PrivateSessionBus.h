#pragma once
// A session bus of the test's own (dbus-daemon --session) with the stand-in notification server
// (notification-recorder) on it, for tests of what the game posts. The bus and the recorder are
// killed when this goes away. Needs dbus-daemon on PATH and the recorder's path.

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace cw::test {

class PrivateSessionBus {
 public:
  // Starts the bus; with `recorder`, the stand-in server recording into `record` (--refuse: it
  // refuses every notification). Throws std::runtime_error when either does not come up.
  PrivateSessionBus(const std::filesystem::path& recorder, const std::filesystem::path& record, bool refuse = false);
  ~PrivateSessionBus();
  PrivateSessionBus(const PrivateSessionBus&) = delete;
  PrivateSessionBus& operator=(const PrivateSessionBus&) = delete;

  [[nodiscard]] const std::string& Address() const { return _address; }
  // The recorded calls, one JSON object each ("ready" left out).
  [[nodiscard]] std::vector<nlohmann::json> Calls() const;
  [[nodiscard]] std::vector<nlohmann::json> Calls(const std::string& call) const;
  // Waits until at least `count` calls named `call` are recorded; false when the time runs out.
  bool WaitForCalls(const std::string& call, std::size_t count, std::chrono::milliseconds limit) const;
  // The server raises ActionInvoked for notification `id`, as a click does.
  void Click(unsigned id, const std::string& action = "default") const;

 private:
  std::string _address;
  std::filesystem::path _record;
  pid_t _bus = -1;
  pid_t _recorder = -1;
};

}  // namespace cw::test
