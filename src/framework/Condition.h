#pragma once
// Conditions: small shared assets that answer one yes/no question about the game ("the player
// has finished the tutorial", "it is a test device"), so that configuration can gate features
// without code. `Conditions` is a list of them, held by whatever is gated; it does not own them.

#include <initializer_list>
#include <vector>

namespace cw {

class Condition {
 public:
  virtual ~Condition() = default;
  [[nodiscard]] virtual bool IsValid() const = 0;
};

class Conditions {
 public:
  Conditions() = default;
  Conditions(std::initializer_list<const Condition*> list) : conditions(list) {}

  // Null entries (an unset slot in configuration) are skipped everywhere.
  std::vector<const Condition*> conditions;

  [[nodiscard]] bool HasConditions() const;
  // Every condition is valid; true for an empty list, which gates nothing.
  [[nodiscard]] bool ConditionsMet() const;
  // At least one condition is valid; false for an empty list.
  [[nodiscard]] bool AnyConditionMet() const;
  // Some condition is not valid: the opposite of ConditionsMet().
  [[nodiscard]] bool ConditionsViolated() const { return !ConditionsMet(); }
};

}  // namespace cw
