#pragma once
// A persisted time offset (whole seconds, stored as the number): how far a debug clock runs ahead
// of the device clock. Only the debug tools set it.

#include "framework/time/TimeSpan.h"
#include "framework/variables/CustomSerializer_JSON.h"
#include "framework/variables/ReactiveVariable.h"

namespace cw {

class TimeOffsetVariable : public _ReactiveVariable_CustomSerialized<TimeSpan, CustomSerializer_JSON<TimeSpan>> {
 public:
  using _ReactiveVariable_CustomSerialized::_ReactiveVariable_CustomSerialized;
};

}  // namespace cw
