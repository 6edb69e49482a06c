/*
 * Edits one end of the stored countdown at a time by rewriting the whole value, and shifts the
 * clock reading by the offset: clock 1000 with offset 60 gives 1060.
 */
#include "framework/time/TimerWithOffsetVariable.h"

namespace cw {

void TimerWithOffsetVariable::SetStartTimestamp(std::int64_t seconds) {
  TimerWithOffsetData data = Value();
  data.start = seconds;
  SetValue(data);
}

void TimerWithOffsetVariable::SetEndTimestamp(std::int64_t seconds) {
  TimerWithOffsetData data = Value();
  data.end = seconds;
  SetValue(data);
}

std::int64_t TimerWithOffsetVariable::CurrentTimestamp() const {
  const std::int64_t now = _TimerVariable::CurrentTimestamp();
  return _offset ? now + _offset->Value().TotalSeconds() : now;
}

}  // namespace cw
