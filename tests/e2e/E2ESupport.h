#pragma once
// Running the built game executable from the end-to-end tests.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>

namespace cw::test {

// Runs the game with `arguments`, its output into `log`; the exit code, or -1 when it did not exit
// normally.
inline int RunGame(const std::string& arguments, const std::filesystem::path& log) {
  std::string command = std::string("'") + CW_CROSSWISE_EXE + "' " + arguments + " >'" + log.string() + "' 2>&1";
  int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

inline std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace cw::test
