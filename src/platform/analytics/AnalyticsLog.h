#pragma once
// Where analytics events and crash-report lines go on this machine: JSON lines and plain lines in
// files of the data directory. A real analytics SDK later replaces AnalyticsLog, nothing else.

#include <cstdio>
#include <filesystem>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/device/DeviceClock.h"

namespace cw {

class IAnalyticsService {
 public:
  virtual ~IAnalyticsService() = default;
  // `parameters` is a JSON object of name -> string or number, in the event's order.
  virtual void LogEvent(const std::string& name, const nlohmann::ordered_json& parameters) = 0;
};

// One JSON object per line: {"time": <UTC ISO text>, "event": name, "params": {...}}.
class AnalyticsLog final : public IAnalyticsService {
 public:
  AnalyticsLog(std::filesystem::path file, const IDeviceClock& clock);
  ~AnalyticsLog() override;
  AnalyticsLog(const AnalyticsLog&) = delete;
  AnalyticsLog& operator=(const AnalyticsLog&) = delete;
  void LogEvent(const std::string& name, const nlohmann::ordered_json& parameters) override;
  [[nodiscard]] const std::filesystem::path& File() const { return _path; }

 private:
  std::filesystem::path _path;
  const IDeviceClock& _clock;
  std::mutex _mutex;
  std::FILE* _file = nullptr;
};

// Appends timestamped lines to the crash-report log file.
class CrashReportFile {
 public:
  CrashReportFile(std::filesystem::path file, const IDeviceClock& clock) : _path(std::move(file)), _clock(clock) {}
  void Append(const std::string& text);
  [[nodiscard]] const std::filesystem::path& File() const { return _path; }

 private:
  std::filesystem::path _path;
  const IDeviceClock& _clock;
  std::mutex _mutex;
};

// UTC ISO text of a microsecond timestamp: 2026-12-24T09:00:00.123Z
std::string UtcIsoText(std::int64_t utcMicros);

}  // namespace cw
