#pragma once
// A persisted countdown between a start and an end timestamp (whole seconds since 1970-01-01),
// stored as JSON {"start": s, "end": e}; the game's midnight countdown is one. Its remaining time
// is the end minus the current UTC timestamp, plus the debug clock offset when one is set, so the
// countdown follows a shifted debug clock too.
//
// Initialize() starts it running; the owner then sets the start and the end (the first update
// comes with the next clock second, so setting them right after is never seen half-done). It
// raises OnUpdate once a second while running and OnExpired when the end has come (see
// _TimerVariable); re-arming is Initialize() with a new end. A shared object of src/app.

#include <cstdint>
#include <nlohmann/json.hpp>

#include "framework/time/TimeOffsetVariable.h"
#include "framework/time/_TimerVariable.h"

namespace cw {

struct TimerWithOffsetData {
  std::int64_t start = 0;
  std::int64_t end = 0;
  bool operator==(const TimerWithOffsetData&) const = default;
};

inline void to_json(nlohmann::json& j, const TimerWithOffsetData& d) {
  j = nlohmann::json{{"start", d.start}, {"end", d.end}};
}
inline void from_json(const nlohmann::json& j, TimerWithOffsetData& d) {
  d.start = j.at("start").get<std::int64_t>();
  d.end = j.at("end").get<std::int64_t>();
}

class TimerWithOffsetVariable : public _TimerVariable<TimerWithOffsetData> {
 public:
  TimerWithOffsetVariable(FrameScheduler& scheduler, TimeService& timeService, Config config)
      : _TimerVariable(scheduler, timeService, std::move(config)) {}

  void Initialize() { Run(); }
  void SetStartTimestamp(std::int64_t seconds);
  void SetEndTimestamp(std::int64_t seconds);
  [[nodiscard]] std::int64_t StartTimestamp() const { return Value().start; }
  [[nodiscard]] std::int64_t EndTimestamp() const override { return Value().end; }

  // The offset this timer's now follows; none (the default) for the device clock as it is.
  // The variable must outlive the timer.
  void SetOffsetVariable(const TimeOffsetVariable* offset) { _offset = offset; }
  [[nodiscard]] std::int64_t CurrentTimestamp() const override;

 private:
  const TimeOffsetVariable* _offset = nullptr;
};

}  // namespace cw
