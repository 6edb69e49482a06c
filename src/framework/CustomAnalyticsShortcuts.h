#pragma once
// The analytics shortcuts: how game code sends an analytics event. The app installs the service
// that receives them (the analytics service of the platform, plus attribution where it applies);
// without one, events are only written to the debug log.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace cw {

struct Parameter {
  std::string name;
  std::variant<std::string, std::int64_t, double> value;

  Parameter(std::string n, std::string v) : name(std::move(n)), value(std::move(v)) {}
  Parameter(std::string n, const char* v) : name(std::move(n)), value(std::string(v)) {}
  // Integer values are sent as long.
  Parameter(std::string n, std::int64_t v) : name(std::move(n)), value(v) {}
  Parameter(std::string n, int v) : name(std::move(n)), value(std::int64_t{v}) {}
  Parameter(std::string n, double v) : name(std::move(n)), value(v) {}
};

class CustomAnalyticsShortcuts {
 public:
  using Receiver = std::function<void(const std::string& name, const std::vector<Parameter>& parameters)>;

  static void LogEvent(std::string_view name);
  template <class V>
  static void LogEvent(std::string_view name, std::string parameterName, V value) {
    LogEvent(name, std::vector<Parameter>{Parameter(std::move(parameterName), value)});
  }
  static void LogEvent(std::string_view name, const std::vector<Parameter>& parameters);

  // Installs the receiver; returns the previous one (tests restore it).
  static Receiver SetReceiver(Receiver receiver);
};

}  // namespace cw
