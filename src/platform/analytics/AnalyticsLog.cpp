/*
 * Formats UTC timestamps and appends text lines to two kinds of log file. AnalyticsLog keeps its
 * file open from construction to destruction, while CrashReportFile opens and closes its file for
 * each line; both write under a mutex.
 */
#include "platform/analytics/AnalyticsLog.h"

#include <ctime>

namespace cw {

std::string UtcIsoText(std::int64_t utcMicros) {
  std::time_t seconds = static_cast<std::time_t>(utcMicros / 1'000'000);
  std::tm tm{};
  gmtime_r(&seconds, &tm);
  char buf[64];
  // Integer division drops what is below a millisecond: 1'234'567 microseconds gives second 1 and
  // ".234".
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                tm.tm_hour, tm.tm_min, tm.tm_sec, static_cast<int>((utcMicros / 1000) % 1000));
  return buf;
}

AnalyticsLog::AnalyticsLog(std::filesystem::path file, const IDeviceClock& clock) : _path(std::move(file)), _clock(clock) {
  std::error_code ec;
  if (_path.has_parent_path()) std::filesystem::create_directories(_path.parent_path(), ec);
  _file = std::fopen(_path.c_str(), "a");
}

AnalyticsLog::~AnalyticsLog() {
  if (_file) std::fclose(_file);
}

void AnalyticsLog::LogEvent(const std::string& name, const nlohmann::ordered_json& parameters) {
  nlohmann::ordered_json line{{"time", UtcIsoText(_clock.UtcMicros())}, {"event", name},
                              {"params", parameters.is_object() ? parameters : nlohmann::ordered_json::object()}};
  // Invalid UTF-8 is replaced rather than making dump throw.
  std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
  std::lock_guard lock(_mutex);
  // When the file could not be opened, events are dropped silently.
  if (!_file) return;
  std::fputs(text.c_str(), _file);
  std::fflush(_file);
}

void CrashReportFile::Append(const std::string& text) {
  std::lock_guard lock(_mutex);
  std::FILE* f = std::fopen(_path.c_str(), "a");
  if (!f) return;
  std::string line = UtcIsoText(_clock.UtcMicros()) + " " + text;
  // Text that already ends in a newline does not get a second one.
  if (line.empty() || line.back() != '\n') line += "\n";
  std::fputs(line.c_str(), f);
  std::fclose(f);
}

}  // namespace cw
