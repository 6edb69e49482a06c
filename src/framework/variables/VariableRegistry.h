#pragma once
// The owner of the game's persisted variables. A subsystem makes each of its variables here, by
// its name in the build configuration (assets/config/variables.json), in one line:
//
//   IntVariable& playedDays = variables.Make<IntVariable>("PlayedDays");
//   IntVariable_Configurable& cost = variables.Make<IntVariable_Configurable>("SingleGameCost");
//
// Remote-configurable variables are handed the remote-config source; other constructor arguments
// follow the configuration (`Make<LatestGameDataVariable>("LatestGameData", language)`). The
// registry lists every variable it made, so storage loads and saves each of them: none can be
// forgotten. Variables are made before the storage sets are built from the list (Seal()); making
// one afterwards is a programming error and throws.

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/FrameScheduler.h"
#include "framework/BuildConfig.h"
#include "framework/variables/ConfigurableVariable.h"
#include "framework/variables/ReactiveVariable.h"

namespace cw {

class VariableRegistry {
 public:
  VariableRegistry(FrameScheduler& scheduler, const BuildConfig& config, RemoteConfigSource remote)
      : _scheduler(scheduler), _config(config), _remote(remote) {}
  // Last made, first gone: a variable may refer to one made before it.
  ~VariableRegistry() {
    while (!_owned.empty()) _owned.pop_back();
  }
  VariableRegistry(const VariableRegistry&) = delete;
  VariableRegistry& operator=(const VariableRegistry&) = delete;

  // Makes variable `name` of the build configuration.
  template <class V, class... Extra>
  V& Make(std::string_view name, Extra&&... extra) {
    return MakeWith<V>(_config.ConfigFor<V>(name), std::forward<Extra>(extra)...);
  }

  // Makes a variable from a configuration record the caller adjusted (a default known only at run time).
  template <class V, class... Extra>
  V& MakeWith(typename V::Config config, Extra&&... extra) {
    if (_sealed) throw std::logic_error("variable \"" + config.key + "\" made after the storage sets were built");
    std::unique_ptr<V> variable;
    if constexpr (std::is_base_of_v<IConfigurable, V>)
      variable = std::make_unique<V>(_scheduler, std::move(config), _remote, std::forward<Extra>(extra)...);
    else
      variable = std::make_unique<V>(_scheduler, std::move(config), std::forward<Extra>(extra)...);
    V& made = *variable;
    _all.push_back(&made);
    _owned.push_back(std::move(variable));
    return made;
  }

  // Takes a variable whose constructor wants more than the scheduler and its configuration first.
  template <class V>
  V& Adopt(std::unique_ptr<V> variable) {
    if (_sealed) throw std::logic_error("variable \"" + variable->Key() + "\" made after the storage sets were built");
    V& made = *variable;
    _all.push_back(&made);
    _owned.push_back(std::move(variable));
    return made;
  }

  [[nodiscard]] const std::vector<_ReactiveVariable*>& All() const { return _all; }
  // The variable stored under `key`, or none.
  [[nodiscard]] _ReactiveVariable* Find(std::string_view key) const {
    for (_ReactiveVariable* v : _all)
      if (v->Key() == key) return v;
    return nullptr;
  }

  void Seal() { _sealed = true; }
  [[nodiscard]] FrameScheduler& Scheduler() const { return _scheduler; }
  [[nodiscard]] RemoteConfigSource Remote() const { return _remote; }

 private:
  FrameScheduler& _scheduler;
  const BuildConfig& _config;
  RemoteConfigSource _remote;
  std::vector<std::unique_ptr<_ReactiveVariable>> _owned;
  std::vector<_ReactiveVariable*> _all;
  bool _sealed = false;
};

}  // namespace cw
