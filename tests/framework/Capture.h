/*
 * Collects records through hooks that a constructor installs and the destructor takes out, so a
 * test declares a capture before the code it watches. Both hooks point back at the capture object,
 * which appends what arrives to a public list in order of arrival. Tests query that list
 * afterwards.
 */
#pragma once
// Test helpers that catch what the framework logs and sends to analytics, for as long as they live.

#include <algorithm>
#include <string>
#include <vector>

#include "framework/AbstractLogger.h"
#include "framework/CustomAnalyticsShortcuts.h"

namespace cw::test {

class LogCapture {
 public:
  LogCapture() {
    AbstractLogger::SetStderrEnabled(false);
    _key = AbstractLogger::AddSink([this](const LogRecord& r) { records.push_back(r); });
  }
  ~LogCapture() {
    AbstractLogger::RemoveSink(_key);
    AbstractLogger::SetStderrEnabled(true);
  }
  // The registered sink holds `this`, and a copy would carry the same key and remove the sink a
  // second time.
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  [[nodiscard]] std::vector<std::string> Messages(LogSeverity severity) const {
    std::vector<std::string> out;
    for (const auto& r : records)
      if (r.severity == severity) out.push_back(r.message);
    return out;
  }
  // Looks for `part` anywhere in the message; an empty `part` matches on severity alone.
  [[nodiscard]] bool Has(LogSeverity severity, const std::string& part) const {
    return std::any_of(records.begin(), records.end(),
                       [&](const LogRecord& r) { return r.severity == severity && r.message.find(part) != std::string::npos; });
  }

  std::vector<LogRecord> records;

 private:
  int _key = 0;
};

struct AnalyticsEvent {
  std::string name;
  std::vector<Parameter> parameters;

  // Gives the first readable parameter of that name as text: the integer 3 reads "3". "<missing>"
  // covers both an absent name and a value of another type.
  [[nodiscard]] std::string Text(const std::string& parameter) const {
    for (const auto& p : parameters)
      if (p.name == parameter) {
        if (auto* s = std::get_if<std::string>(&p.value)) return *s;
        if (auto* i = std::get_if<std::int64_t>(&p.value)) return std::to_string(*i);
        if (auto* d = std::get_if<double>(&p.value)) return std::to_string(*d);
      }
    return "<missing>";
  }
};

class AnalyticsCapture {
 public:
  AnalyticsCapture() {
    _previous = CustomAnalyticsShortcuts::SetReceiver(
        [this](const std::string& name, const std::vector<Parameter>& p) { events.push_back({name, p}); });
  }
  // Hands back the receiver found at construction, so nested captures must end in reverse order.
  ~AnalyticsCapture() { CustomAnalyticsShortcuts::SetReceiver(std::move(_previous)); }
  AnalyticsCapture(const AnalyticsCapture&) = delete;
  AnalyticsCapture& operator=(const AnalyticsCapture&) = delete;

  [[nodiscard]] std::vector<AnalyticsEvent> Named(const std::string& name) const {
    std::vector<AnalyticsEvent> out;
    for (const auto& e : events)
      if (e.name == name) out.push_back(e);
    return out;
  }

  std::vector<AnalyticsEvent> events;

 private:
  CustomAnalyticsShortcuts::Receiver _previous;
};

}  // namespace cw::test
