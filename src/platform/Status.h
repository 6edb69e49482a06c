#pragma once
// The outcome of a platform operation that can fail for reasons outside the program (a full disk,
// a locked file, bad downloaded text). Failures carry a message that names the input and what was
// wrong, ready to be logged as it stands.

#include <string>
#include <utility>

namespace cw {

class [[nodiscard]] Status {
 public:
  static Status Success() { return Status(); }
  static Status Failure(std::string message) { return Status(std::move(message)); }

  [[nodiscard]] bool Ok() const { return _ok; }
  explicit operator bool() const { return _ok; }
  // Empty on success.
  [[nodiscard]] const std::string& Message() const { return _message; }

 private:
  Status() = default;
  explicit Status(std::string message) : _ok(false), _message(std::move(message)) {}

  bool _ok = true;
  std::string _message;
};

}  // namespace cw
