#include "platform/files/DataRoot.h"

#include <cstdlib>
#include <string>
#include <system_error>

namespace cw {

namespace fs = std::filesystem;

fs::path DataRoot::ForExecutable(const fs::path& executable) {
  return executable.parent_path().parent_path() / "share" / "crosswise";
}

fs::path DataRoot::RunningExecutable() {
  std::error_code ec;
  fs::path self = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::path() : self;
}

fs::path DataRoot::Path() {
  std::error_code ec;
  if (const char* root = std::getenv(std::string(kEnvironmentVariable).c_str()); root && *root) {
    fs::path absolute = fs::absolute(root, ec);
    return ec ? fs::path(root) : absolute.lexically_normal();
  }
  fs::path executable = RunningExecutable();
  // Without /proc the working folder stands in for the executable's: a relative root that the
  // messages of whatever fails to load from it still name.
  if (executable.empty()) executable = fs::current_path(ec) / "crosswise";
  return ForExecutable(executable);
}

}  // namespace cw
