#pragma once
// Debug actions: named operations of the game's debug tools, such as setting off a letter burst
// or showing the free-booster offer now. Each subsystem registers its own for as long as the
// objects they work on live; a play script run with --debug reaches them with "debug NAME ARGS".
//
// One registry for the process (Instance()); main thread only. An action reports what it did, or
// why it could not, in its message.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace cw {

class DebugActions {
 public:
  // Returns whether the action ran; `message` says what it did or why it did not.
  using Action = std::function<bool(const std::vector<std::string>& args, std::string& message)>;

  static DebugActions& Instance();

  // A name registered again replaces the earlier action.
  void Register(const void* owner, std::string name, std::string help, Action action);
  void UnregisterAll(const void* owner);

  // False for an unknown name (the message lists the known ones) or an action that refused.
  bool Run(std::string_view name, const std::vector<std::string>& args, std::string& message) const;
  [[nodiscard]] bool Has(std::string_view name) const;
  // "name: help" for every action, sorted by name.
  [[nodiscard]] std::vector<std::string> List() const;

 private:
  struct Entry {
    const void* owner;
    std::string name;
    std::string help;
    Action action;
  };
  std::vector<Entry> _entries;
};

}  // namespace cw
