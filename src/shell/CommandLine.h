#pragma once
// The game's command line: long options with a value ("--name VALUE" or "--name=VALUE"), flags
// ("--name"), and -h / --help. The game's executable parses its flags with this rather than with
// a command-line library, so it links nothing the content tools bring in.
//
// Parse() reports what the run should do: go on, or end at once with an exit status after the
// help (0) or a usage error (non-zero; the message names the argument, as the tools' command
// lines do: 109 for an argument nobody expects, 114 for a missing value, 105 for a value the option
// refuses).

#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace cw {

// Thrown by an option's setter to refuse its value; the message says what was expected.
class CommandLineError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class CommandLine {
 public:
  static constexpr int kUnexpectedArgument = 109;
  static constexpr int kMissingValue = 114;
  static constexpr int kRefusedValue = 105;

  explicit CommandLine(std::string description) : _description(std::move(description)) {}

  // `set` is called with the value; it may throw CommandLineError.
  void AddOption(std::string name, std::string help, std::function<void(const std::string&)> set,
                 std::string valueName = "TEXT");
  void AddOption(std::string name, std::string& target, std::string help);
  // A whole number of at least 0.
  void AddOption(std::string name, std::uint64_t& target, std::string help);
  // Sets `target` when given ("--name", or "--name=true" / "--name=false").
  void AddFlag(std::string name, bool& target, std::string help);
  // One optional argument without a name (it does not start with "-"), such as a file to open; a
  // second one is an argument nobody expects.
  void AddPositional(std::string name, std::string& target, std::string help);

  // None: the run goes on. Else the exit status, after the help went to `out` or the error to `err`.
  [[nodiscard]] std::optional<int> Parse(int argc, const char* const* argv, std::ostream& out, std::ostream& err);
  [[nodiscard]] std::string Help(const std::string& program) const;

 private:
  struct Option {
    std::string name;
    std::string help;
    std::string valueName;  // empty for a flag
    std::function<void(const std::string&)> set;
  };
  [[nodiscard]] const Option* Find(const std::string& name) const;

  std::string _description;
  std::vector<Option> _options;
  std::optional<Option> _positional;
};

}  // namespace cw
