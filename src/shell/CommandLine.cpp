/*
 * Turns the program's arguments into assignments on variables the caller registered. Each
 * registration stores a name, help text and a setter, and Parse looks arguments up by name and
 * hands the text to the setter, which converts it or throws CommandLineError. The setters keep
 * references to their targets, so those variables must outlive the parser's use. Register
 * everything before calling Parse, since an unknown name is reported as unexpected.
 */
#include "shell/CommandLine.h"

#include <algorithm>
#include <charconv>
#include <sstream>

namespace cw {

void CommandLine::AddOption(std::string name, std::string help, std::function<void(const std::string&)> set,
                            std::string valueName) {
  _options.push_back({std::move(name), std::move(help), std::move(valueName), std::move(set)});
}

void CommandLine::AddOption(std::string name, std::string& target, std::string help) {
  AddOption(std::move(name), std::move(help), [&target](const std::string& value) { target = value; });
}

void CommandLine::AddOption(std::string name, std::uint64_t& target, std::string help) {
  AddOption(
      std::move(name), std::move(help),
      [&target](const std::string& value) {
        // Parsed into a local so that a refused value leaves the target as it was. "12x" stops
        // before the end of the text, "-1" does not parse as unsigned, and a number too large sets
        // ec; all three are refused.
        std::uint64_t number = 0;
        auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), number);
        if (value.empty() || ec != std::errc() || end != value.data() + value.size())
          throw CommandLineError("Value " + value + " is not a whole number of 0 or more");
        target = number;
      },
      "UINT");
}

// The empty value name marks a flag: Parse then supplies "true" when no "=value" is given.
void CommandLine::AddFlag(std::string name, bool& target, std::string help) {
  AddOption(
      std::move(name), std::move(help),
      [&target](const std::string& value) {
        if (value == "true" || value == "1")
          target = true;
        else if (value == "false" || value == "0")
          target = false;
        else
          throw CommandLineError("a flag takes no value but true or false, not " + value);
      },
      "");
}

void CommandLine::AddPositional(std::string name, std::string& target, std::string help) {
  // There is one positional slot; a second call replaces the first.
  _positional = Option{std::move(name), std::move(help), "", [&target](const std::string& value) { target = value; }};
}

// Names must match in full, and with duplicates the first registered wins. The pointer goes into
// _options, so adding an option may invalidate it.
const CommandLine::Option* CommandLine::Find(const std::string& name) const {
  auto it = std::find_if(_options.begin(), _options.end(), [&](const Option& o) { return o.name == name; });
  return it == _options.end() ? nullptr : &*it;
}

std::string CommandLine::Help(const std::string& program) const {
  std::ostringstream text;
  text << _description << "\nUsage: " << program << " [OPTIONS]"
       << (_positional ? " [" + _positional->name + "]" : std::string()) << "\n\n";
  if (_positional) text << "Positionals:\n  " << _positional->name << std::string(_positional->name.size() < 28 ? 28 - _positional->name.size() : 1, ' ') << _positional->help << "\n\n";
  text << "Options:\n";
  // Help text starts at column 30: "-h,--help" has 9 characters and gets 19 spaces, while a left
  // part of 28 or more pushes its help to the next line.
  auto line = [&](const std::string& left, const std::string& help) {
    text << "  " << left;
    if (left.size() < 28) text << std::string(28 - left.size(), ' ');
    else text << "\n" << std::string(30, ' ');
    text << help << "\n";
  };
  line("-h,--help", "Print this help message and exit");
  for (const Option& option : _options)
    line(option.valueName.empty() ? option.name : option.name + " " + option.valueName, option.help);
  return text.str();
}

// Nothing returned means the program should go on; a number is its exit status, 0 after help.
// Setters run as arguments are met, so those before a failure have already taken effect.
std::optional<int> CommandLine::Parse(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
  const std::string program = argc > 0 && argv[0] ? argv[0] : "crosswise";
  auto fail = [&](const std::string& message, int status) {
    err << message << "\nRun with --help for more information.\n";
    return std::optional<int>(status);
  };
  std::vector<std::string> unexpected;
  bool positionalTaken = false;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument == "-h" || argument == "--help") {
      out << Help(program);
      return 0;
    }
    // Splits at the first "=", so "--a=b=c" gives the value "b=c"; without one, substr takes the
    // whole argument.
    const std::size_t equals = argument.find('=');
    const std::string name = argument.substr(0, equals);
    const Option* option = argument.starts_with("--") ? Find(name) : nullptr;
    if (!option && _positional && !positionalTaken && !argument.empty() && !argument.starts_with("-")) {
      positionalTaken = true;
      _positional->set(argument);
      continue;
    }
    if (!option) {
      // Collected so one message can list them all, and so a later --help still wins.
      unexpected.push_back(argument);
      continue;
    }
    std::string value;
    if (equals != std::string::npos) {
      value = argument.substr(equals + 1);
    } else if (option->valueName.empty()) {
      // A flag never takes the next argument: in "--x false", "false" is handled on its own.
      value = "true";
    } else {
      // The next argument is the value, unless it is an option itself.
      if (i + 1 >= argc || std::string_view(argv[i + 1]).starts_with("--"))
        return fail(name + ": 1 required " + option->valueName + " missing", kMissingValue);
      // A single dash is accepted here, so "-5" can be a value; one starting with "--" needs the
      // "=" form.
      value = argv[++i];
    }
    try {
      option->set(value);
    } catch (const CommandLineError& e) {
      return fail(name + ": " + e.what(), kRefusedValue);
    }
  }
  if (!unexpected.empty()) {
    std::string list;
    for (const std::string& argument : unexpected) list += (list.empty() ? "" : " ") + argument;
    return fail("The following arguments were not expected: " + list, kUnexpectedArgument);
  }
  return std::nullopt;
}

}  // namespace cw
