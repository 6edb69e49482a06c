/*
 * Routes named commands to the handler registered for them and named events to their subscribers,
 * using three maps keyed by name. A command sits in _commands with the receiver that owns it.
 * Calls given to QueueLazy before a receiver exists wait in _lazy until RegisterCommand runs them.
 * Events keep their last arguments in _events, which lets late subscribers catch up.
 */
#include "framework/Facade.h"

#include <memory>

namespace cw {

Facade& Facade::Instance() {
  static Facade instance;
  return instance;
}

// A second registration of the same name replaces both the handler and the receiver.
void Facade::RegisterCommand(std::string_view command, const void* receiver, Handler handler) {
  _commands[std::string(command)] = {receiver, std::move(handler)};
  auto it = _lazy.find(command);
  if (it == _lazy.end()) return;
  // The waiting calls leave the map before the first one runs, because a run may itself register
  // or queue commands and change _lazy.
  std::vector<Lazy> waiting = std::move(it->second);
  _lazy.erase(it);
  for (auto& lazy : waiting) lazy.run(lazy.parameters);
}

void Facade::UnregisterCommands(const void* receiver) {
  // Compares the current owner, so a receiver whose command was taken over by another leaves the
  // new handler in place.
  std::erase_if(_commands, [receiver](const auto& entry) { return entry.second.first == receiver; });
}

bool Facade::HasReceiver(std::string_view command) const { return _commands.find(command) != _commands.end(); }

std::any Facade::Run(std::string_view command, const FacadeParams& parameters, bool warnIfMissing) {
  auto it = _commands.find(command);
  if (it == _commands.end()) {
    if (warnIfMissing) Warn(command, "has no receiver");
    return {};
  }
  Handler handler = it->second.second;  // a copy: the handler may register or drop commands
  return handler(parameters);
}

void Facade::Execute(std::string_view command, FacadeParams parameters, bool requireReceiver) {
  if (!HasReceiver(command)) {
    if (requireReceiver)
      FrameworkLogger::Log([&] { return "Facade: command " + std::string(command) + " has no receiver"; },
                           LogSeverity::Error);
    return;
  }
  Run(command, parameters, false);
}

void Facade::QueueLazy(std::string_view command, Lazy lazy) {
  if (HasReceiver(command)) {
    lazy.run(lazy.parameters);
    return;
  }
  _lazy[std::string(command)].push_back(std::move(lazy));
}

void Facade::Warn(std::string_view command, std::string_view what) {
  FrameworkLogger::Log([&] { return "Facade: command " + std::string(command) + " " + std::string(what); },
                       LogSeverity::Warning);
}

void Facade::AddSubscriber(std::string_view event, EventCallback callback, const void* holder, bool singleUse,
                           bool history) {
  auto& state = _events[std::string(event)];
  if (history && state.raised) {
    callback(state.last);
    // The replay was its one call, so it is not stored.
    if (singleUse) return;
  }
  state.subscribers.push_back(std::make_shared<Subscriber>(Subscriber{std::move(callback), holder, singleUse}));
}

void Facade::RemoveSubscribers(std::string_view event, const void* holder) {
  auto it = _events.find(event);
  if (it == _events.end()) return;
  // Raise may be walking a snapshot that shares these objects; the flag makes it skip them, which
  // erasing alone would not.
  for (auto& s : it->second.subscribers)
    if (s->holder == holder) s->alive = false;
  std::erase_if(it->second.subscribers, [](const auto& s) { return !s->alive; });
}

void Facade::Raise(std::string_view event, FacadeParams parameters) {
  auto& state = _events[std::string(event)];
  state.raised = true;
  state.last = parameters;
  auto snapshot = state.subscribers;
  for (auto& s : snapshot) {
    if (!s->alive) continue;
    // Marked before the call, so a nested Raise of the same event does not call it again.
    if (s->singleUse) s->alive = false;
    s->callback(parameters);
  }
  // Looked up afresh, since a callback may have called Reset and dropped the entry.
  auto& again = _events[std::string(event)];
  std::erase_if(again.subscribers, [](const auto& s) { return !s->alive; });
}

void Facade::Reset() {
  _commands.clear();
  _lazy.clear();
  _events.clear();
}

}  // namespace cw
