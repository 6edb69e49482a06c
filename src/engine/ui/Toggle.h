#pragma once
// A toggle: a selectable that flips between on and off when tapped and reports it through
// onValueChanged. Its checkmark node (if any) is shown exactly while it is on. Toggles in a
// ToggleGroup are exclusive: turning one on turns the others off, and unless the group allows
// switching off, tapping the one that is on leaves it on. Owned by its node.

#include <vector>

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace cw {

class ToggleGroup;

class Toggle : public Selectable {
 public:
  explicit Toggle(bool isOn = false) : _isOn(isOn) {}

  BoolEvent onValueChanged;

  [[nodiscard]] bool IsOn() const { return _isOn; }
  // Raises onValueChanged when the value changes.
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);

  // The node shown while on (a check mark, a highlight); may be null.
  [[nodiscard]] Node* Checkmark() const { return _checkmark; }
  void SetCheckmark(Node* checkmark);

  [[nodiscard]] ToggleGroup* Group() const { return _group; }
  // Joins a group (leaving the one before); null leaves the group. The group must outlive the
  // membership: it clears it when destroyed.
  void SetGroup(ToggleGroup* group);

 protected:
  void OnTapped() override;
  void OnDestroy() override;

 private:
  friend class ToggleGroup;
  void Set(bool on, bool notify);

  bool _isOn;
  Node* _checkmark = nullptr;
  ToggleGroup* _group = nullptr;
};

class ToggleGroup : public Component {
 public:
  explicit ToggleGroup(bool allowSwitchOff = false) : _allowSwitchOff(allowSwitchOff) {}

  [[nodiscard]] bool AllowSwitchOff() const { return _allowSwitchOff; }
  void SetAllowSwitchOff(bool allow) { _allowSwitchOff = allow; }

  [[nodiscard]] const std::vector<Toggle*>& Toggles() const { return _toggles; }
  [[nodiscard]] bool AnyTogglesOn() const;
  // The toggle that is on, or null.
  [[nodiscard]] Toggle* ActiveToggle() const;
  void SetAllTogglesOff();

 protected:
  void OnDestroy() override;

 private:
  friend class Toggle;
  void Add(Toggle& toggle);
  void Remove(Toggle& toggle);
  // `toggle` went on: the others go off.
  void TurnedOn(Toggle& toggle);

  bool _allowSwitchOff;
  std::vector<Toggle*> _toggles;
};

}  // namespace cw
