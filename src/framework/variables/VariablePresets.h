#pragma once
// Stored text forms written into variables by key before the systems start (the debug command
// line's --set KEY=VALUE), so a run can begin in any state a player reaches.

#include <string>
#include <utility>
#include <vector>

#include "framework/variables/VariableRegistry.h"

namespace cw {

using VariablePresets = std::vector<std::pair<std::string, std::string>>;

// Throws std::invalid_argument naming the first key no variable has or the first text that does
// not read; the variables keep their values.
void CheckVariablePresets(const VariableRegistry& variables, const VariablePresets& presets);
// Sets each (checked) preset and logs it.
void ApplyVariablePresets(const VariableRegistry& variables, const VariablePresets& presets);

}  // namespace cw
