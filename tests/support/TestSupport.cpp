/*
 * Creates a randomly named temporary directory, trying up to 100 names, and deletes it on
 * destruction.
 */
#include "support/TestSupport.h"

#include <random>
#include <system_error>

namespace cw::test {

TempDir::TempDir() {
  std::random_device rd;
  for (int attempt = 0; attempt < 100; ++attempt) {
    auto candidate = std::filesystem::temp_directory_path() / ("crosswise-test-" + std::to_string(rd()));
    std::error_code ec;
    // False both for a name already taken and for an error; either way another name is tried.
    if (std::filesystem::create_directory(candidate, ec)) {
      _path = candidate;
      return;
    }
  }
  throw std::runtime_error("cannot create a temporary directory");
}

TempDir::~TempDir() {
  std::error_code ec;
  // The error code overload reports failure without throwing, which a destructor must not do.
  std::filesystem::remove_all(_path, ec);
}

}  // namespace cw::test
