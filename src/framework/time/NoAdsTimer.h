#pragma once
// The temporary advertisement-free period bought with a pack: a persisted timer holding its end
// in whole seconds since 1970-01-01 UTC, stored as JSON {"noAdsEndDateTime": n}.
//
// Start() (the no-ads handler calls it once the ads service is up) runs the timer, clears the
// expired flag and ticks once, so a period that ended while the game was closed expires at once.
// Each tick raises OnUpdate and then checks the end (CheckExpire): a period whose end has come
// stops and raises OnExpired. A period never started reads as expired. A shared object of src/app.

#include <cstdint>
#include <nlohmann/json.hpp>

#include "framework/time/_TimerVariable.h"

namespace cw {

struct NoAdsTimerData {
  std::int64_t noAdsEndDateTime = 0;
  bool operator==(const NoAdsTimerData&) const = default;
};

inline void to_json(nlohmann::json& j, const NoAdsTimerData& d) {
  j = nlohmann::json{{"noAdsEndDateTime", d.noAdsEndDateTime}};
}
inline void from_json(const nlohmann::json& j, NoAdsTimerData& d) {
  d.noAdsEndDateTime = j.at("noAdsEndDateTime").get<std::int64_t>();
}

class NoAdsTimer : public _TimerVariable<NoAdsTimerData> {
 public:
  NoAdsTimer(FrameScheduler& scheduler, TimeService& timeService, Config config)
      : _TimerVariable(scheduler, timeService, std::move(config)) {}

  // A new period: the end becomes UTC now plus `days` days, written at once, and the timer starts.
  void StartTimer(int days);
  // Moves the end `days` days later, written at once.
  void AddDays(int days);
  // Runs the timer, clears the expired flag and ticks once.
  void Start();

  [[nodiscard]] std::int64_t EndTimestamp() const override { return Value().noAdsEndDateTime; }

 private:
  void WriteEnd(std::int64_t end);
};

}  // namespace cw
