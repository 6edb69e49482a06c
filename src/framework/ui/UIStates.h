#pragma once
// The UI states of a run, by name: owned here for the whole run, since the UI system's history and
// the screens point at them. Names are unique; scripts and tests find states by them ("Main").

#include <memory>
#include <string_view>
#include <vector>

#include "framework/ui/UIState.h"

namespace cw {

class UIStates {
 public:
  // Adds a state; its name must not be taken yet.
  UIStateBase& Add(std::unique_ptr<UIStateBase> state);
  // The state of that name; none when there is no such state.
  [[nodiscard]] UIStateBase* Find(std::string_view name) const;
  // The state of that name, which must exist.
  [[nodiscard]] UIStateBase& Get(std::string_view name) const;
  [[nodiscard]] const std::vector<std::unique_ptr<UIStateBase>>& All() const { return _states; }

 private:
  std::vector<std::unique_ptr<UIStateBase>> _states;
};

}  // namespace cw
