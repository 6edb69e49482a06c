#include "framework/ProcessesVariable.h"

#include <algorithm>
#include <limits>

namespace cw {

namespace {
// Counts are summed in 64 bits and clamped, so adding to a large count or removing
// kRemoveAll from a negative one can never wrap around.
int ClampedSum(int count, std::int64_t delta) {
  const std::int64_t sum = static_cast<std::int64_t>(count) + delta;
  return static_cast<int>(std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
}  // namespace

void ProcessesVariable::AddProcess(const std::string& name, int amount) {
  auto it = _processes.find(name);
  const int count = ClampedSum(it == _processes.end() ? 0 : it->second, amount);
  if (count > 0)
    _processes[name] = count;
  else if (it != _processes.end())
    _processes.erase(it);
  _onChanged.Invoke();
}

void ProcessesVariable::RemoveProcess(const std::string& name, int amount) {
  auto it = _processes.find(name);
  if (it == _processes.end()) return;
  const int count = ClampedSum(it->second, -static_cast<std::int64_t>(amount));
  if (count > 0)
    it->second = count;
  else
    _processes.erase(it);
  _onChanged.Invoke();
}

int ProcessesVariable::Count(std::string_view name) const {
  auto it = _processes.find(name);
  return it == _processes.end() ? 0 : it->second;
}

}  // namespace cw
