#pragma once
// A remotely configured record of the in-level features (letter frenzy, hidden and special
// words, the free booster when stuck), held as JSON.
//
// The one rule on top of the other configurable variables: a remote text that does not read
// (not JSON, a field of the wrong type, a value out of range) leaves the feature on the build's
// default, logged with the parameter and the reason. A half-understood table must never stay in
// force from an earlier fetch, nor be mixed with the default field by field.
//
// The remote-config values and the fetch event outlive the variable.

#include <exception>
#include <optional>
#include <string>

#include "framework/AbstractLogger.h"
#include "framework/variables/ConfigurableVariable.h"
#include "framework/variables/CustomSerializer_JSON.h"

namespace cw {

template <class T>
class ConfigurableRecordVariable
    : public _ConfigurableVariable<_ReactiveVariable_CustomSerialized<T, CustomSerializer_JSON<T>>> {
  using Base = _ConfigurableVariable<_ReactiveVariable_CustomSerialized<T, CustomSerializer_JSON<T>>>;

 public:
  ConfigurableRecordVariable(FrameScheduler& scheduler, typename Base::Config config, RemoteConfigSource source,
                             ConfigurableOptions options = {})
      : Base(scheduler, std::move(config), source, options), _values(source.values) {}

  void Sync(bool activated) override {
    const std::optional<std::string> text = _values.GetString(this->Key());
    if (text && !text->empty()) {
      try {
        this->SetValue(this->_Serializer().Deserialize(*text));
      } catch (const std::exception& e) {
        FrameworkLogger::Log(
            [&] {
              return "remote-config parameter \"" + this->Key() + "\" cannot be read (" + e.what() +
                     "); using the build's default";
            },
            LogSeverity::Error);
        if (!(this->Value() == this->DefaultValue())) this->SetDefaultValue();
      }
      return;
    }
    Base::Sync(activated);
  }

 private:
  const IRemoteConfig& _values;
};

}  // namespace cw
