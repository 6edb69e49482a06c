#pragma once
// Running the built game executable from the end-to-end tests.

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace cw::test {

// Whether a run shows the new player's tutorial. A fresh data directory would show it first thing;
// the runs skip it (--skip-tutorial) unless they are about the tutorial.
enum class Tutorial { Skip, Show };

// The game's command line (for a shell) with `arguments`.
inline std::string GameCommand(const std::string& arguments, Tutorial tutorial = Tutorial::Skip) {
  return std::string("'") + CW_CROSSWISE_EXE + "' " + (tutorial == Tutorial::Skip ? "--skip-tutorial " : "") +
         arguments;
}

// The same as an argument vector, the executable first.
inline std::vector<std::string> GameArgv(const std::vector<std::string>& arguments, Tutorial tutorial = Tutorial::Skip) {
  std::vector<std::string> argv{CW_CROSSWISE_EXE};
  if (tutorial == Tutorial::Skip) argv.emplace_back("--skip-tutorial");
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  return argv;
}

// Runs the game with `arguments`, its output into `log`; the exit code, or -1 when it did not exit
// normally.
inline int RunGame(const std::string& arguments, const std::filesystem::path& log, Tutorial tutorial = Tutorial::Skip) {
  std::string command = GameCommand(arguments, tutorial) + " >'" + log.string() + "' 2>&1";
  int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

inline std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline std::filesystem::path WriteFile(const std::filesystem::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
  return path;
}

// The game started as a child process (stdout and stderr into `log`), for tests that signal it
// or watch it while it runs. A child still running when this goes away is killed.
class GameProcess {
 public:
  GameProcess(const std::vector<std::string>& arguments, const std::filesystem::path& log,
              Tutorial tutorial = Tutorial::Skip) {
    std::vector<std::string> argv = GameArgv(arguments, tutorial);
    std::vector<char*> cargv;
    for (auto& a : argv) cargv.push_back(a.data());
    cargv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const std::string logPath = log.string();
    posix_spawn_file_actions_addopen(&actions, 1, logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    const int failed = posix_spawn(&_pid, CW_CROSSWISE_EXE, &actions, nullptr, cargv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0) throw std::runtime_error("cannot start " + std::string(CW_CROSSWISE_EXE));
  }
  ~GameProcess() {
    if (_pid <= 0) return;
    kill(_pid, SIGKILL);
    waitpid(_pid, nullptr, 0);
  }
  GameProcess(const GameProcess&) = delete;
  GameProcess& operator=(const GameProcess&) = delete;

  // Waits until `path` exists; false when the time runs out or the game ended first.
  bool WaitForFile(const std::filesystem::path& path, std::chrono::seconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!std::filesystem::exists(path)) {
      if (std::chrono::steady_clock::now() > deadline || Wait(std::chrono::seconds(0))) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
  }
  void Signal(int signal) {
    if (_pid > 0) kill(_pid, signal);
  }
  // The wait status once the game has ended, none while it still runs after `limit`.
  std::optional<int> Wait(std::chrono::seconds limit) {
    if (_status) return _status;
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
      int status = 0;
      if (waitpid(_pid, &status, WNOHANG) == _pid) {
        _status = status;
        _pid = 0;
        return _status;
      }
      if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }

 private:
  pid_t _pid = 0;
  std::optional<int> _status;
};

}  // namespace cw::test
