#pragma once
// Systems: shared objects that need a start-up step before the game may use them
// (the storage, the game clock, the level sources). The start-up sequencer calls Initialize()
// once every dependency reports Initialized; the system calls MarkInitialized() when it is ready,
// which may be frames later. With the failsafe on, a system that does not finish in
// _forceInitTime seconds is marked initialised anyway so the game never hangs at the loading bar.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/FrameScheduler.h"
#include "framework/Event.h"

namespace cw {

class _OrbynSystem {
 public:
  _OrbynSystem(std::string name, FrameScheduler& scheduler);
  virtual ~_OrbynSystem();
  _OrbynSystem(const _OrbynSystem&) = delete;
  _OrbynSystem& operator=(const _OrbynSystem&) = delete;

  [[nodiscard]] const std::string& Name() const { return _name; }

  // Systems that must be initialised before this one starts.
  std::vector<_OrbynSystem*> dependencies;
  // Raised once, when the system is marked initialised.
  SimpleEvent onSystemInitialized;

  [[nodiscard]] virtual bool Initialized() const { return _initialized; }
  // Overrides call the base first: it records the start time and frame and arms the failsafe.
  virtual void Initialize();
  // Back to the state before Initialize().
  virtual void Reset();
  virtual bool HasLateInitialization() const { return false; }

  void MarkInitialized();

  void SetFailsafe(bool useFailsafe, double forceInitTime) {
    _useFailsafe = useFailsafe;
    _forceInitTime = forceInitTime;
  }
  [[nodiscard]] bool WasForceInit() const { return _wasForceInit; }
  [[nodiscard]] double InitializationTime() const { return _initializationTime; }
  [[nodiscard]] std::uint64_t InitializationFrames() const { return _initializationFrames; }
  [[nodiscard]] bool AllDependenciesInitialized() const;

 protected:
  FrameScheduler& _scheduler;

 private:
  void ForceInitialize();

  std::string _name;
  bool _useFailsafe = false;
  double _forceInitTime = 10.0;
  bool _wasForceInit = false;
  double _initializationTime = 0.0;
  std::uint64_t _initializationFrames = 0;
  bool _initialized = false;
  double _startTime = 0.0;
  std::uint64_t _startFrame = 0;
  RoutineHandle _failsafe = 0;
};

// A system with a configuration record of its own (tunables from build configuration).
template <class T>
class _OrbynSystem_Configurable : public _OrbynSystem {
 public:
  _OrbynSystem_Configurable(std::string name, FrameScheduler& scheduler, T configuration, std::string configurationName)
      : _OrbynSystem(std::move(name), scheduler), config(std::move(configuration)), configName(std::move(configurationName)) {}

  T config;
  std::string configName;
};

}  // namespace cw
