#pragma once
// The analytics service: every event the game logs goes to the device's event table
// (AnalyticsStore, <data-dir>/analytics.sqlite3) and, once the player has agreed in settings
// (AnalyticsConsent, off until then), to the collector at AnalyticsCollectorUrl in batches
// (AnalyticsUploader). No event carries anything that names the player or the device: the
// parameters are the game's own figures and ids. Installed once by the game instance, which
// owns it; a store that cannot be opened is logged and the game runs without it.

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "framework/CustomAnalyticsShortcuts.h"
#include "framework/GameContext.h"
#include "framework/analytics/AnalyticsUploader.h"
#include "framework/variables/ConfigurableVariable.h"
#include "framework/variables/ScalarVariables.h"
#include "platform/analytics/AnalyticsStore.h"

namespace cw {

struct AnalyticsVariables {
  VariableRegistry& made;
  // The player's yes to sending the events; nothing leaves the device while it is false.
  BoolVariable& consent = made.Make<BoolVariable>("AnalyticsConsent");
  // The collector's server ("http://127.0.0.1:8080"); batches go to its "/analytics". Empty: none.
  StringVariable_Configurable& collectorUrl = made.Make<StringVariable_Configurable>("AnalyticsCollectorUrl");
};

class AnalyticsSubsystem {
 public:
  static std::unique_ptr<AnalyticsSubsystem> Install(GameContext& context) {
    return std::make_unique<AnalyticsSubsystem>(context);
  }
  explicit AnalyticsSubsystem(GameContext& context);
  ~AnalyticsSubsystem();
  AnalyticsSubsystem(const AnalyticsSubsystem&) = delete;
  AnalyticsSubsystem& operator=(const AnalyticsSubsystem&) = delete;

  // An event's parameters as a JSON object, in their order.
  [[nodiscard]] static nlohmann::ordered_json ParametersJson(const std::vector<Parameter>& parameters);
  // Stores one event; `parameters` is a JSON object of name -> string or number, kept in the
  // order the event gave them.
  void LogEvent(const std::string& name, const nlohmann::ordered_json& parameters);

  // Null when the table could not be opened.
  [[nodiscard]] AnalyticsStore* Store() { return _store.get(); }
  [[nodiscard]] AnalyticsUploader* Uploader() { return _uploader.get(); }

  AnalyticsVariables vars;

 private:
  const IDeviceClock& _clock;
  std::unique_ptr<AnalyticsStore> _store;
  std::unique_ptr<AnalyticsUploader> _uploader;
};

}  // namespace cw
