#include "framework/time/NoAdsTimer.h"

namespace cw {

void NoAdsTimer::StartTimer(int days) {
  WriteEnd(CurrentTimestamp() + TimeSpan::FromDays(days).TotalSeconds());
  Start();
}

void NoAdsTimer::AddDays(int days) { WriteEnd(EndTimestamp() + TimeSpan::FromDays(days).TotalSeconds()); }

void NoAdsTimer::Start() {
  Run();
  Tick();
}

void NoAdsTimer::WriteEnd(std::int64_t end) {
  SetValue(NoAdsTimerData{end});
  // Bought time must reach storage now, not with some later save.
  ForceSerialize();
}

}  // namespace cw
