#pragma once
// Small helpers shared by the test binaries.

#include <algorithm>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "framework/AbstractLogger.h"
#include "framework/CustomAnalyticsShortcuts.h"
#include "framework/OrbynUtility_Encryption.h"
#include "platform/files/DataRoot.h"

namespace cw::test {

// Collects log records while it lives and keeps stderr quiet.
class LogCapture {
 public:
  LogCapture() {
    AbstractLogger::SetStderrEnabled(false);
    // Worker threads log too (downloads, offline content); their records are appended in turn.
    _key = AbstractLogger::AddSink([this](const LogRecord& r) {
      std::lock_guard lock(_mutex);
      records.push_back(r);
    });
  }
  ~LogCapture() {
    AbstractLogger::RemoveSink(_key);
    AbstractLogger::SetStderrEnabled(true);
  }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  [[nodiscard]] bool Contains(const std::string& text) const {
    for (const auto& r : records)
      if (r.message.find(text) != std::string::npos) return true;
    return false;
  }
  [[nodiscard]] std::vector<std::string> Messages(LogSeverity severity) const {
    std::vector<std::string> out;
    for (const auto& r : records)
      if (r.severity == severity) out.push_back(r.message);
    return out;
  }
  [[nodiscard]] bool Has(LogSeverity severity, const std::string& part) const {
    return std::any_of(records.begin(), records.end(), [&](const LogRecord& r) {
      return r.severity == severity && r.message.find(part) != std::string::npos;
    });
  }
  [[nodiscard]] std::size_t Count(LogSeverity atLeast) const {
    std::size_t n = 0;
    for (const auto& r : records)
      if (static_cast<int>(r.severity) >= static_cast<int>(atLeast)) ++n;
    return n;
  }

  std::vector<LogRecord> records;

 private:
  int _key = 0;
  std::mutex _mutex;
};

// Collects analytics events sent through the shortcuts while it lives.
struct AnalyticsEvent {
  std::string name;
  std::vector<Parameter> parameters;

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

// A fresh directory under the system temp dir, removed with everything in it at the end.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  [[nodiscard]] const std::filesystem::path& Path() const { return _path; }

 private:
  std::filesystem::path _path;
};

// The build's cipher keys (assets/config/cipher.json).
inline CipherKeys BuildKeys() { return CipherKeys::Load(DataRoot::Assets().string()); }

// Keys whose primary pair is the build's fallback pair: what an older tool wrote with.
inline CipherKeys OlderToolKeys() {
  CipherKeys keys = BuildKeys();
  std::swap(keys.key, keys.fallbackKey);
  std::swap(keys.iv, keys.fallbackIv);
  return keys;
}

// Keys that are neither the build's primary nor its fallback.
inline CipherKeys ForeignKeys() {
  CipherKeys keys;
  keys.key.assign(32, 0x11);
  keys.iv.assign(16, 0x22);
  keys.fallbackKey.assign(32, 0x33);
  keys.fallbackIv.assign(16, 0x44);
  return keys;
}

}  // namespace cw::test
