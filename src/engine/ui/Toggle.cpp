/*
 * Both public setters go through Set, which stores the new value first and then updates the
 * checkmark, the group and the listeners, in that order. Toggle and ToggleGroup hold raw pointers
 * to each other, so each one's OnDestroy unlinks the pair.
 */
#include "engine/ui/Toggle.h"

#include <algorithm>

namespace cw {

void Toggle::SetIsOn(bool on) { Set(on, true); }

void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

void Toggle::Set(bool on, bool notify) {
  // Setting the current value again does nothing: no checkmark update, no group call, no event.
  if (on == _isOn) return;
  _isOn = on;
  if (_checkmark) _checkmark->SetActive(on);
  // The others go off here, raising their own events, before this toggle raises its own.
  if (on && _group) _group->TurnedOn(*this);
  if (notify) onValueChanged.Invoke(on);
}

void Toggle::SetCheckmark(Node* checkmark) {
  _checkmark = checkmark;
  if (_checkmark) _checkmark->SetActive(_isOn);
}

void Toggle::SetGroup(ToggleGroup* group) {
  if (group == _group) return;
  if (_group) _group->Remove(*this);
  _group = group;
  if (_group) {
    _group->Add(*this);
    if (_isOn) _group->TurnedOn(*this);
  }
}

void Toggle::OnTapped() {
  if (_isOn && _group && !_group->AllowSwitchOff()) return;
  SetIsOn(!_isOn);
}

void Toggle::OnDestroy() {
  Selectable::OnDestroy();
  SetGroup(nullptr);
}

bool ToggleGroup::AnyTogglesOn() const {
  return std::any_of(_toggles.begin(), _toggles.end(), [](const Toggle* t) { return t->IsOn(); });
}

Toggle* ToggleGroup::ActiveToggle() const {
  for (Toggle* toggle : _toggles)
    if (toggle->IsOn()) return toggle;
  return nullptr;
}

void ToggleGroup::SetAllTogglesOff() {
  // Iterates over a copy, because a listener run by SetIsOn may join or leave the group and change
  // _toggles.
  const std::vector<Toggle*> toggles = _toggles;
  for (Toggle* toggle : toggles) toggle->SetIsOn(false);
}

void ToggleGroup::Add(Toggle& toggle) {
  if (std::find(_toggles.begin(), _toggles.end(), &toggle) == _toggles.end()) _toggles.push_back(&toggle);
}

void ToggleGroup::Remove(Toggle& toggle) { std::erase(_toggles, &toggle); }

void ToggleGroup::TurnedOn(Toggle& toggle) {
  const std::vector<Toggle*> toggles = _toggles;
  for (Toggle* other : toggles)
    if (other != &toggle && other->IsOn()) other->SetIsOn(false);
}

void ToggleGroup::OnDestroy() {
  // Clears the pointer directly; SetGroup(nullptr) would call Remove and erase from _toggles
  // during this loop.
  for (Toggle* toggle : _toggles) toggle->_group = nullptr;
  _toggles.clear();
}

}  // namespace cw
