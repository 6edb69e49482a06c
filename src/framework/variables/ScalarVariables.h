#pragma once
// The framework's plain variables: one value of a scalar type each.

#include <string>

#include "framework/DateTime.h"
#include "framework/SystemLanguage.h"
#include "framework/variables/CustomSerializer.h"
#include "framework/variables/ReactiveVariable.h"

namespace cw {

// A configuration record without a defaultValue starts this as false, because the record
// value-initialises that field.
class BoolVariable : public _ReactiveVariable_CustomSerialized<bool, CustomSerializer_Bool> {
 public:
  using _ReactiveVariable_CustomSerialized::_ReactiveVariable_CustomSerialized;
};

class IntVariable : public _ReactiveVariable_CustomSerialized<int, CustomSerializer_Int> {
 public:
  using _ReactiveVariable_CustomSerialized::_ReactiveVariable_CustomSerialized;
};

class FloatVariable : public _ReactiveVariable_CustomSerialized<float, CustomSerializer_Float> {
 public:
  using _ReactiveVariable_CustomSerialized::_ReactiveVariable_CustomSerialized;
};

// SetValue does not compare old and new text, so setting an equal string still marks the variable
// dirty and queues a notification.
class StringVariable : public _ReactiveVariable_CustomSerialized<std::string, CustomSerializer_String> {
 public:
  using _ReactiveVariable_CustomSerialized::_ReactiveVariable_CustomSerialized;
};

class DateTimeVariable : public _ReactiveVariable_CustomSerialized<DateTime, CustomSerializer_DateTime> {
 public:
  using _ReactiveVariable_CustomSerialized::_ReactiveVariable_CustomSerialized;
};

// The current game language; progress is kept per language under it. A stored text that names no
// language we know (not a name, or a number outside the table) is logged and replaced by the
// default, which is stored in its place; the games stay, under their own languages.
class LanguageVariable : public _ReactiveVariable_CustomSerialized<SystemLanguage, CustomSerializer_SystemLanguage> {
 public:
  using _ReactiveVariable_CustomSerialized::_ReactiveVariable_CustomSerialized;

 protected:
  void DeserializeValue(std::string_view text) override;
  bool ReplaceUnreadableStoredValue() override;
};

}  // namespace cw
