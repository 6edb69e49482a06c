/*
 * Reduces a list of condition pointers to one answer, stopping at the first entry that decides it;
 * a list holding only nulls behaves like an empty one.
 */
#include "framework/Condition.h"

#include <algorithm>

namespace cw {

bool Conditions::HasConditions() const {
  return std::any_of(conditions.begin(), conditions.end(), [](const Condition* c) { return c != nullptr; });
}

bool Conditions::ConditionsMet() const {
  return std::all_of(conditions.begin(), conditions.end(), [](const Condition* c) { return !c || c->IsValid(); });
}

bool Conditions::AnyConditionMet() const {
  return std::any_of(conditions.begin(), conditions.end(), [](const Condition* c) { return c && c->IsValid(); });
}

}  // namespace cw
