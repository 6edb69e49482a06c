#pragma once
// Helpers for the authoring tool tests: the content tree helpers, and a run of the built
// crosswise-author.

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "levels/ContentTreeTestSupport.h"

namespace cw::test {

// What a run of the built crosswise-author printed and how it ended.
struct ToolRun {
  int exitCode = -1;  // -1: it did not exit normally
  std::string out;
  std::string err;
};

// Runs the built tool (CW_AUTHOR_EXE) with `args` and waits for it; stdout and stderr are collected
// through files in `dir`.
inline ToolRun RunAuthor(const std::filesystem::path& dir, std::vector<std::string> args) {
  const std::filesystem::path outFile = dir / "stdout.txt";
  const std::filesystem::path errFile = dir / "stderr.txt";
  // Everything the child needs is made before fork: other threads may hold the allocator.
  std::string exe = CW_AUTHOR_EXE;
  std::vector<char*> argv{exe.data()};
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = fork();
  if (pid == 0) {
    int out = ::open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int err = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(out, 1);
    dup2(err, 2);
    execv(exe.c_str(), argv.data());
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadText(outFile), ReadText(errFile)};
}

}  // namespace cw::test
