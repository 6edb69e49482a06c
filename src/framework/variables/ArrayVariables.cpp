/*
 * Edits the stored list in place through MutableValue(), then calls MarkChanged() by hand, because
 * writing through that reference does not announce a change. Add() keeps duplicates.
 */
#include "framework/variables/ArrayVariables.h"

#include <algorithm>

namespace cw {

void IntArrayVariable::Add(int item) {
  MutableValue().push_back(item);
  MarkChanged();
}

bool IntArrayVariable::Contains(int item) const {
  return std::find(Value().begin(), Value().end(), item) != Value().end();
}

void StringArrayVariable::Add(std::string item) {
  MutableValue().push_back(std::move(item));
  MarkChanged();
}

bool StringArrayVariable::Remove(std::string_view item) {
  // Taking the mutable list marks nothing by itself, so a miss can return without recording a
  // change.
  auto& list = MutableValue();
  auto it = std::find(list.begin(), list.end(), item);
  if (it == list.end()) return false;
  list.erase(it);
  MarkChanged();
  return true;
}

void StringArrayVariable::Clear() {
  if (Value().empty()) return;
  MutableValue().clear();
  MarkChanged();
}

bool StringArrayVariable::Contains(std::string_view item) const {
  return std::find(Value().begin(), Value().end(), item) != Value().end();
}

}  // namespace cw
