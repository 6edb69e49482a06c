/*
 * Starts a list of systems in dependency order and announces when all of them are up. Begin
 * freezes the list into _order, reports faults in the dependencies, then drives Advance from two
 * sides: the onSystemInitialized event of the listed systems and a per-frame poll. Advance starts
 * whatever is ready and calls Finish once nothing is left to wait for. _order and _handled share
 * their indices and stay the same length.
 */
#include "framework/OrbynSystemsInitializer.h"

#include <algorithm>
#include <map>
#include <set>

#include "framework/AbstractLogger.h"

namespace cw {

OrbynSystemsInitializer::OrbynSystemsInitializer(FrameScheduler& scheduler) : _scheduler(scheduler) {}

OrbynSystemsInitializer::~OrbynSystemsInitializer() {
  if (_poll) _scheduler.Kill(_poll);
  if (_startEvent) _startEvent->Unsubscribe(this);
  for (_OrbynSystem* system : _order) system->onSystemInitialized.Unsubscribe(this);
}

void OrbynSystemsInitializer::BeginOn(SimpleEvent& startEvent) {
  // One start event is held at a time; a later call moves the subscription over.
  if (_startEvent) _startEvent->Unsubscribe(this);
  _startEvent = &startEvent;
  startEvent.Subscribe(this, [this] { Begin(); });
}

void OrbynSystemsInitializer::Begin() {
  if (_started) return;
  _started = true;
  // Nulls are dropped and a repeated system keeps its first place, so [A, null, B, A] becomes [A,
  // B].
  for (_OrbynSystem* system : systems)
    if (system && std::find(_order.begin(), _order.end(), system) == _order.end()) _order.push_back(system);
  _handled.assign(_order.size(), false);

  ReportConfigurationFaults();
  // Subscribed before the first pass, so that systems finishing inside Initialize() are heard.
  for (_OrbynSystem* system : _order) system->onSystemInitialized.Subscribe(this, [this] { Advance(); });
  Advance();
  // An empty list, or one whose systems all came up in that pass, has finished already and needs
  // no poll.
  if (!_finished)
    _poll = _scheduler.EveryFrame([this] {
      Advance();
      return !_finished;
    });
}

bool OrbynSystemsInitializer::IsListed(const _OrbynSystem* system) const {
  return std::find(_order.begin(), _order.end(), system) != _order.end();
}

// Tricky: Initialize() may mark its system initialised at once, which raises onSystemInitialized
// and calls Advance() again from inside this loop. The nested call only asks for another pass;
// the outer loop makes it, so every system is started exactly once and in list order.
void OrbynSystemsInitializer::Advance() {
  if (_finished) return;
  if (_advancing) {
    _advanceAgain = true;
    return;
  }
  _advancing = true;
  // With the order [B, A] and B depending on A, the first pass skips B and starts A. If A finishes
  // at once, the nested call sets _advanceAgain and the second pass starts B.
  do {
    _advanceAgain = false;
    for (std::size_t i = 0; i < _order.size(); ++i) {
      if (_handled[i] || !_order[i]->AllDependenciesInitialized()) continue;
      // Set before Initialize(), so a further pass cannot start the same system again. A system
      // that is already up is ticked off without being started.
      _handled[i] = true;
      if (!_order[i]->Initialized()) {
        FrameworkLogger::Log([&] { return "Start-up: initialising " + _order[i]->Name(); }, LogSeverity::Debug);
        _order[i]->Initialize();
      }
    }
  } while (_advanceAgain);
  _advancing = false;

  // Handled only means started, so completion is asked of the systems themselves; one still
  // working keeps the sequence open.
  const bool allUp = std::all_of(_order.begin(), _order.end(), [](const _OrbynSystem* s) { return s->Initialized(); });
  if (allUp) Finish();
}

void OrbynSystemsInitializer::Finish() {
  _finished = true;
  if (_poll) _scheduler.Kill(_poll);
  _poll = 0;
  for (_OrbynSystem* system : _order) system->onSystemInitialized.Unsubscribe(this);
  FrameworkLogger::Log([&] { return "Start-up: all " + std::to_string(_order.size()) + " systems handled"; },
                       LogSeverity::Info);
  onAllSystemsHandled.Invoke();
}

// Before Begin() this reads the raw list, repeats included. Afterwards a system drops out as soon
// as it is started, even if it is not up yet.
std::vector<std::string> OrbynSystemsInitializer::WaitingSystems() const {
  std::vector<std::string> names;
  if (!_started) {
    for (const _OrbynSystem* system : systems)
      if (system) names.push_back(system->Name());
    return names;
  }
  for (std::size_t i = 0; i < _order.size(); ++i)
    if (!_handled[i]) names.push_back(_order[i]->Name());
  return names;
}

void OrbynSystemsInitializer::ReportConfigurationFaults() const {
  // Only dependencies that are not up yet can hold anything back.
  auto pending = [](const _OrbynSystem* d) { return d && !d->Initialized(); };

  for (const _OrbynSystem* system : _order)
    for (const _OrbynSystem* dependency : system->dependencies)
      if (pending(dependency) && !IsListed(dependency))
        FrameworkLogger::Log(
            [&] {
              return "Start-up: system " + system->Name() + " depends on " + dependency->Name() +
                     ", which is not in the start-up list; " + system->Name() + " starts only once " +
                     dependency->Name() + " is initialised elsewhere";
            },
            LogSeverity::Error);

  // Depth-first search over the listed, pending dependencies; a dependency found on the current
  // path closes a cycle.
  enum class Mark { None, OnPath, Done };
  // Looking up a system not seen before creates its entry as None, the enumerator with value zero.
  std::map<const _OrbynSystem*, Mark> marks;
  std::vector<const _OrbynSystem*> path;
  std::set<const _OrbynSystem*> blocked;  // in a cycle, or waiting on one
  std::vector<std::vector<const _OrbynSystem*>> cycles;

  auto visit = [&](auto&& self, const _OrbynSystem* system) -> void {
    marks[system] = Mark::OnPath;
    path.push_back(system);
    for (const _OrbynSystem* dependency : system->dependencies) {
      if (!pending(dependency) || !IsListed(dependency)) continue;
      Mark mark = marks[dependency];
      if (mark == Mark::OnPath) {
        // If A depends on B, B on C and C on B, the path is A, B, C when B turns up again. The
        // cycle is cut from B onwards, giving B and C; A is blocked on the way back because its
        // dependency is.
        auto from = std::find(path.begin(), path.end(), dependency);
        cycles.emplace_back(from, path.end());
        blocked.insert(from, path.end());
      } else if (mark == Mark::None) {
        self(self, dependency);
      }
      if (blocked.count(dependency)) blocked.insert(system);
    }
    path.pop_back();
    marks[system] = Mark::Done;
  };
  for (const _OrbynSystem* system : _order)
    if (marks[system] == Mark::None) visit(visit, system);

  for (const auto& cycle : cycles)
    FrameworkLogger::Log(
        [&] {
          std::string text = "Start-up: dependency cycle ";
          for (const _OrbynSystem* s : cycle) text += s->Name() + " -> ";
          return text + cycle.front()->Name() + "; these systems are never started";
        },
        LogSeverity::Error);
  if (cycles.empty()) return;
  // A second pass: a system whose dependency was found blocked only after the system itself was
  // done (another branch of the search) is blocked as well.
  for (bool grew = true; grew;) {
    // Each round can reach systems one step further from a cycle. The loop ends because blocked
    // only grows and holds nothing but listed systems.
    grew = false;
    for (const _OrbynSystem* system : _order) {
      if (blocked.count(system)) continue;
      for (const _OrbynSystem* dependency : system->dependencies)
        if (blocked.count(dependency)) {
          blocked.insert(system);
          grew = true;
          break;
        }
    }
  }
  std::string waiting;
  for (const _OrbynSystem* system : _order)
    if (blocked.count(system)) waiting += (waiting.empty() ? "" : ", ") + system->Name();
  FrameworkLogger::Log([&] { return "Start-up: systems that can never start: " + waiting; }, LogSeverity::Error);
}

}  // namespace cw
