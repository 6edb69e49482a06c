#pragma once
// Running the built game executable from the end-to-end tests.

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <regex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/NoDesktopServices.h"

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

// Starts `exe` with `argv` (argv[0] included), its stdout and stderr into `log`; its pid.
inline pid_t SpawnLogged(const char* exe, std::vector<std::string> argv, const std::filesystem::path& log) {
  std::vector<char*> cargv;
  for (auto& a : argv) cargv.push_back(a.data());
  cargv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  const std::string logPath = log.string();
  posix_spawn_file_actions_addopen(&actions, 1, logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  pid_t pid = 0;
  const int failed = posix_spawn(&pid, exe, &actions, nullptr, cargv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (failed != 0) throw std::runtime_error("cannot start " + std::string(exe));
  return pid;
}

// The game started as a child process (stdout and stderr into `log`), for tests that signal it
// or watch it while it runs. A child still running when this goes away is killed.
class GameProcess {
 public:
  GameProcess(const std::vector<std::string>& arguments, const std::filesystem::path& log,
              Tutorial tutorial = Tutorial::Skip) {
    _pid = SpawnLogged(CW_CROSSWISE_EXE, GameArgv(arguments, tutorial), log);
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

#ifdef CW_AUTHOR_EXE  // binaries that know where the author tool is
// `crosswise-author serve` on a free port, stopped (SIGTERM) when this goes away.
class CollectorProcess {
 public:
  // `flag` names the file the posts of one kind go to: "--analytics-file" or "--feedback-file".
  CollectorProcess(const std::filesystem::path& folder, const std::filesystem::path& file,
                   const std::filesystem::path& log, const std::string& flag = "--analytics-file")
      : _log(log) {
    _pid = SpawnLogged(CW_AUTHOR_EXE, {CW_AUTHOR_EXE, "serve", folder.string(), "--port", "0", flag, file.string()}, log);
  }
  ~CollectorProcess() { Stop(); }
  CollectorProcess(const CollectorProcess&) = delete;
  CollectorProcess& operator=(const CollectorProcess&) = delete;

  // The address it serves at, once it says so; empty when it does not within ten seconds.
  std::string Url() {
    const std::regex serving(R"(at (http://127\.0\.0\.1:[0-9]+) )");
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
      std::smatch match;
      const std::string text = ReadAll(_log);
      if (std::regex_search(text, match, serving)) return match[1];
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return {};
  }
  void Stop() {
    if (_pid <= 0) return;
    kill(_pid, SIGTERM);
    waitpid(_pid, nullptr, 0);
    _pid = 0;
  }

 private:
  std::filesystem::path _log;
  pid_t _pid = 0;
};
#endif

}  // namespace cw::test
