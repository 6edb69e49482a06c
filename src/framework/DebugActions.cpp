/*
 * Keeps a list of named actions, each tagged with the owner that registered it. Names stay unique,
 * so Run can stop at the first match, and owners remove all their actions in one call.
 */
#include "framework/DebugActions.h"

#include <algorithm>

namespace cw {

DebugActions& DebugActions::Instance() {
  static DebugActions instance;
  return instance;
}

void DebugActions::Register(const void* owner, std::string name, std::string help, Action action) {
  // The replacement belongs to the new owner, so UnregisterAll for the earlier one leaves it in
  // place.
  std::erase_if(_entries, [&](const Entry& e) { return e.name == name; });
  _entries.push_back({owner, std::move(name), std::move(help), std::move(action)});
}

void DebugActions::UnregisterAll(const void* owner) {
  std::erase_if(_entries, [&](const Entry& e) { return e.owner == owner; });
}

bool DebugActions::Has(std::string_view name) const {
  return std::any_of(_entries.begin(), _entries.end(), [&](const Entry& e) { return e.name == name; });
}

bool DebugActions::Run(std::string_view name, const std::vector<std::string>& args, std::string& message) const {
  for (const Entry& e : _entries) {
    if (e.name != name) continue;
    // A copy: the action may register or unregister actions.
    Action action = e.action;
    return action(args, message);
  }
  // An unknown name overwrites the message with the sorted list of actions, one per line.
  message = "no debug action \"" + std::string(name) + "\"; there are:";
  for (const std::string& line : List()) message += "\n  " + line;
  return false;
}

std::vector<std::string> DebugActions::List() const {
  std::vector<std::string> lines;
  for (const Entry& e : _entries) lines.push_back(e.name + ": " + e.help);
  std::sort(lines.begin(), lines.end());
  return lines;
}

}  // namespace cw
