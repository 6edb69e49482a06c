#include "framework/time/GameTimeSystem.h"

#include <chrono>
#include <ctime>

namespace cw {

std::function<DateTime()> GameTimeSystem::GetDateTimeNow;

namespace {
DateTime DeviceLocalNow() {
  auto now = std::chrono::system_clock::now();
  std::time_t t = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&t, &local);
  return DateTime::FromCivil(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                             local.tm_sec, DateTimeKind::Local);
}
}  // namespace

DateTime GameTimeSystem::Now() { return GetDateTimeNow ? GetDateTimeNow() : DeviceLocalNow(); }

}  // namespace cw
