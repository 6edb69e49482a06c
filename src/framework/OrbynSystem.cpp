/*
 * Tracks the start-up of one system. Initialize notes the start and may arm a failsafe timer;
 * MarkInitialized, called when the system is ready or by the expired timer, records how long it
 * took and raises onSystemInitialized. Reset allows another run.
 */
#include "framework/OrbynSystem.h"

#include "framework/AbstractLogger.h"
#include "framework/CustomAnalyticsShortcuts.h"

namespace cw {

_OrbynSystem::_OrbynSystem(std::string name, FrameScheduler& scheduler)
    : _scheduler(scheduler), _name(std::move(name)) {}

_OrbynSystem::~_OrbynSystem() {
  if (_failsafe) _scheduler.Kill(_failsafe);
}

void _OrbynSystem::Initialize() {
  _startTime = _scheduler.Time();
  _startFrame = _scheduler.Frame();
  if (_failsafe) _scheduler.Kill(_failsafe);
  _failsafe = 0;
  if (_useFailsafe) _failsafe = _scheduler.CallAfter(_forceInitTime, [this] { ForceInitialize(); });
}

void _OrbynSystem::Reset() {
  if (_failsafe) _scheduler.Kill(_failsafe);
  _failsafe = 0;
  _initialized = false;
  _wasForceInit = false;
}

bool _OrbynSystem::AllDependenciesInitialized() const {
  for (const _OrbynSystem* dependency : dependencies)
    if (dependency && !dependency->Initialized()) return false;
  return true;
}

void _OrbynSystem::ForceInitialize() {
  // The timer has fired, so its handle is dropped before MarkInitialized could try to kill it.
  _failsafe = 0;
  if (_initialized) return;
  _wasForceInit = true;
  FrameworkLogger::Log(
      [&] { return "System " + _name + " did not initialise in " + std::to_string(_forceInitTime) + " s; forced"; },
      LogSeverity::Warning);
  CustomAnalyticsShortcuts::LogEvent("system_force_init", {Parameter("system", _name), Parameter("time", _forceInitTime)});
  MarkInitialized();
}

void _OrbynSystem::MarkInitialized() {
  if (_failsafe) _scheduler.Kill(_failsafe);
  _failsafe = 0;
  if (_initialized) return;
  // Set before the event, so the base Initialized() already returns true for listeners. A start at
  // 2.0 s marked at 3.5 s records 1.5 s.
  _initialized = true;
  _initializationTime = _scheduler.Time() - _startTime;
  _initializationFrames = _scheduler.Frame() - _startFrame;
  onSystemInitialized.Invoke();
}

}  // namespace cw
