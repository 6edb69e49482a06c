/*
 * Tries out and applies key and text pairs on registered variables. The check sets each text for
 * real and then puts the old value back; applying goes in list order, so with coins=5 followed by
 * coins=9 the variable ends at 9.
 */
#include "framework/variables/VariablePresets.h"

#include <stdexcept>

#include "framework/AbstractLogger.h"

namespace cw {

namespace {

_ReactiveVariable& Preset(const VariableRegistry& variables, const std::string& key) {
  if (_ReactiveVariable* v = variables.Find(key)) return *v;
  throw std::invalid_argument("--set: no persisted variable has the key \"" + key + "\"");
}

}  // namespace

void CheckVariablePresets(const VariableRegistry& variables, const VariablePresets& presets) {
  for (const auto& [key, text] : presets) {
    _ReactiveVariable& variable = Preset(variables, key);
    const std::string before = variable.Serialized_Save();
    std::string why;
    if (!variable.SetFromText(text, &why))
      throw std::invalid_argument("--set " + key + ": \"" + text + "\" does not read (" + why + ")");
    // Only a successful trial needs undoing, since a text that does not read leaves the value as
    // it was.
    variable.Serialized_Load(before);
  }
}

void ApplyVariablePresets(const VariableRegistry& variables, const VariablePresets& presets) {
  for (const auto& [key, text] : presets) {
    std::string why;
    if (Preset(variables, key).SetFromText(text, &why))
      FrameworkLogger::Log([&key = key, &text = text] { return "--set " + key + "=" + text; }, LogSeverity::Notice);
  }
}

}  // namespace cw
