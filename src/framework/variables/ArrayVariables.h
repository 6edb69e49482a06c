#pragma once
// Variables holding a list, stored as a JSON array. The list operations change the value as a
// set does (dirty, notified at the next frame); one that changes nothing does nothing.

#include <string>
#include <string_view>
#include <vector>

#include "framework/variables/CustomSerializer_JSON.h"
#include "framework/variables/ReactiveVariable.h"

namespace cw {

class IntArrayVariable : public _ReactiveVariable_CustomSerialized<std::vector<int>, CustomSerializer_JSON<std::vector<int>>> {
 public:
  using _ReactiveVariable_CustomSerialized::_ReactiveVariable_CustomSerialized;

  void Add(int item);
  [[nodiscard]] bool Contains(int item) const;
};

class StringArrayVariable
    : public _ReactiveVariable_CustomSerialized<std::vector<std::string>, CustomSerializer_JSON<std::vector<std::string>>> {
 public:
  using _ReactiveVariable_CustomSerialized::_ReactiveVariable_CustomSerialized;

  void Add(std::string item);
  // Removes the first occurrence. Returns whether there was one.
  bool Remove(std::string_view item);
  void Clear();
  [[nodiscard]] bool Contains(std::string_view item) const;
};

}  // namespace cw
