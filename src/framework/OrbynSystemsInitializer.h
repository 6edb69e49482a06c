#pragma once
// The start-up sequencer: brings the game's systems up in their configured order, starting each
// one only once every system it depends on reports Initialized, and raises onAllSystemsHandled
// once every listed system is initialised (a force-initialised one counts: the failsafe exists so
// that start-up always ends). Owned by the app next to the systems; the systems outlive it.
//
// A system is looked at again whenever one of the listed systems finishes, and once a frame
// while start-up runs (a dependency outside the list may finish without telling us).
// Configuration faults are reported when start-up begins: a dependency cycle and a dependency
// that is not in the list are logged as errors naming the systems, because the systems waiting
// on them would otherwise never start without a word.

#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/FrameScheduler.h"
#include "framework/Event.h"
#include "framework/OrbynSystem.h"

namespace cw {

class OrbynSystemsInitializer {
 public:
  explicit OrbynSystemsInitializer(FrameScheduler& scheduler);
  ~OrbynSystemsInitializer();
  OrbynSystemsInitializer(const OrbynSystemsInitializer&) = delete;
  OrbynSystemsInitializer& operator=(const OrbynSystemsInitializer&) = delete;

  // The systems to start, in the order they are started when nothing holds them back.
  // Read when the sequence begins; later changes to the list are not seen.
  std::vector<_OrbynSystem*> systems;
  // Raised once, when every listed system is initialised.
  SimpleEvent onAllSystemsHandled;

  // Starts the sequence when `startEvent` is raised (the loading screen's main-systems-start).
  // The event is a shared asset and must outlive the sequencer.
  void BeginOn(SimpleEvent& startEvent);
  // Starts the sequence now. A second call while it runs or after it ended does nothing.
  void Begin();

  [[nodiscard]] bool Started() const { return _started; }
  [[nodiscard]] bool AllSystemsHandled() const { return _finished; }
  // Names of the listed systems that have not been started yet (waiting for dependencies).
  [[nodiscard]] std::vector<std::string> WaitingSystems() const;

 private:
  // Starts every system whose dependencies are up; repeats until nothing more can start.
  void Advance();
  void ReportConfigurationFaults() const;
  void Finish();
  [[nodiscard]] bool IsListed(const _OrbynSystem* system) const;

  FrameScheduler& _scheduler;
  SimpleEvent* _startEvent = nullptr;
  std::vector<_OrbynSystem*> _order;  // `systems` as read at Begin(), without nulls and repeats
  std::vector<bool> _handled;         // per entry of _order: Initialize() called (or already up)
  RoutineHandle _poll = 0;
  bool _started = false;
  bool _finished = false;
  bool _advancing = false;
  bool _advanceAgain = false;
};

}  // namespace cw
