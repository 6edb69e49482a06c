#pragma once
// Remote-configurable variables: any persisted variable plus IConfigurable.
//
// Sync reads the parameter named by the variable's key from the remote-config values. An empty or
// missing text restores the default; any other text becomes the value through the variable's own
// serializer (the dictionary text form for dictionary variables). A text that cannot be read is
// logged and the variable keeps its value. The load step runs the base load step, Sync(false),
// and subscribes Sync to the fetch-completed event; Unload undoes the subscription.
//
// Some of the game's variables keep what they have: they skip the Sync of the load step and keep
// their value on an empty text (ConfigurableOptions::KeepValue()).
//
// The remote-config values and the fetch event are shared objects that outlive the variable.

#include <exception>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "framework/AbstractLogger.h"
#include "framework/Event.h"
#include "framework/variables/ArrayVariables.h"
#include "framework/variables/CustomSerializer.h"
#include "framework/variables/IConfigurable.h"
#include "framework/variables/RewardVariables.h"
#include "framework/variables/ScalarVariables.h"
#include "platform/remote_config/IRemoteConfig.h"

namespace cw {

// Where configurable variables read their remote values and hear that a fetch completed.
struct RemoteConfigSource {
  const IRemoteConfig& values;
  BoolEvent& onFetch;
};

struct ConfigurableOptions {
  // Run Sync(false) in the load step.
  bool syncOnLoad = true;
  // An empty or missing remote text restores the default; otherwise it leaves the value alone.
  bool resetOnEmpty = true;

  [[nodiscard]] static constexpr ConfigurableOptions KeepValue() { return {false, false}; }
};

template <class Variable>
class _ConfigurableVariable : public Variable, public IConfigurable {
 public:
  _ConfigurableVariable(FrameScheduler& scheduler, typename Variable::Config config, RemoteConfigSource source,
                        ConfigurableOptions options = {})
      : Variable(scheduler, std::move(config)), _source(source), _options(options) {}

  ~_ConfigurableVariable() override { _source.onFetch.Unsubscribe(this, &_ConfigurableVariable::Sync); }

  [[nodiscard]] BoolEvent& OnFetch() override { return _source.onFetch; }
  [[nodiscard]] const std::string& ConfigName() const override { return this->Key(); }
  void SetDefaultValue() override { Variable::SetDefaultValue(); }
  [[nodiscard]] const ConfigurableOptions& Options() const { return _options; }

  void Sync(bool activated) override {
    (void)activated;  // a failed fetch leaves the values as they were; reading them again is harmless
    std::optional<std::string> text = _source.values.GetString(this->Key());
    if (!text || text->empty()) {
      if (_options.resetOnEmpty) SetDefaultValue();
      return;
    }
    try {
      this->SetValue(this->_Serializer().Deserialize(*text));
    } catch (const std::exception& e) {
      FrameworkLogger::Log(
          [&] {
            return "remote-config parameter \"" + this->Key() + "\" cannot be read (" + e.what() +
                   "); keeping the current value";
          },
          LogSeverity::Error);
    }
  }

  void SyncOverStoredValue() override {
    if (_options.syncOnLoad) Sync(false);
  }

  void Load() override {
    Variable::Load();
    if (_options.syncOnLoad) Sync(false);
    _source.onFetch.Subscribe(this, &_ConfigurableVariable::Sync);
  }
  void Unload() override {
    _source.onFetch.Unsubscribe(this, &_ConfigurableVariable::Sync);
    Variable::Unload();
  }

 private:
  RemoteConfigSource _source;
  ConfigurableOptions _options;
};

class BoolVariable_Configurable : public _ConfigurableVariable<BoolVariable> {
 public:
  using _ConfigurableVariable::_ConfigurableVariable;
};

class StringVariable_Configurable : public _ConfigurableVariable<StringVariable> {
 public:
  using _ConfigurableVariable::_ConfigurableVariable;
};

class IntVariable_Configurable : public _ConfigurableVariable<IntVariable> {
 public:
  using _ConfigurableVariable::_ConfigurableVariable;
};

class IntArrayVariable_Configurable : public _ConfigurableVariable<IntArrayVariable> {
 public:
  using _ConfigurableVariable::_ConfigurableVariable;
};

class StringArrayVariable_Configurable : public _ConfigurableVariable<StringArrayVariable> {
 public:
  using _ConfigurableVariable::_ConfigurableVariable;
};

class MultipleRewardsVariable_Configurable : public _ConfigurableVariable<MultipleRewardsVariable> {
 public:
  using _ConfigurableVariable::_ConfigurableVariable;
};

}  // namespace cw
