/*
 * Keeps the states in a list and finds one by comparing names in the order of adding.
 */
#include "framework/ui/UIStates.h"

#include <cassert>

namespace cw {

UIStateBase& UIStates::Add(std::unique_ptr<UIStateBase> state) {
  assert(state && !Find(state->Name()));
  // The list holds pointers, so the returned reference stays valid when the list grows.
  return *_states.emplace_back(std::move(state));
}

UIStateBase* UIStates::Find(std::string_view name) const {
  for (const auto& state : _states)
    if (state->Name() == name) return state.get();
  return nullptr;
}

UIStateBase& UIStates::Get(std::string_view name) const {
  UIStateBase* state = Find(name);
  assert(state);
  return *state;
}

}  // namespace cw
