/*
 * Turns logged events into rows of the local store and lets an uploader pass them on while the
 * player consents. The constructor opens the store first, builds the uploader on it, then
 * subscribes to the two variables that decide whether and where events go. LogEvent() only writes
 * to the store; sending is started by the uploader's own timer or by a change of either variable.
 */
#include "framework/analytics/AnalyticsSubsystem.h"

#include "framework/AbstractLogger.h"
#include "platform/analytics/AnalyticsLog.h"

namespace cw {

AnalyticsSubsystem::AnalyticsSubsystem(GameContext& context) : vars{context.variables}, _clock(context.clock) {
  try {
    _store = std::make_unique<AnalyticsStore>(context.dataDir);
  } catch (const AnalyticsStoreError& e) {
    // Both pointers stay null after this return, so LogEvent() does nothing and Store() and
    // Uploader() return null.
    FrameworkLogger::Exception(e, LogSeverity::Error, "analytics events are not stored on this run");
    return;
  }
  AnalyticsUploader::Settings settings;
  // Until the stored values are read, the player has not agreed.
  settings.consent = [this] { return vars.consent.IsLoaded() && vars.consent.Value(); };
  settings.collector = [this] { return vars.collectorUrl.IsLoaded() ? vars.collectorUrl.Value() : std::string(); };
  _uploader = std::make_unique<AnalyticsUploader>(*_store, context.web, context.scheduler, std::move(settings));
  _uploader->Start();
  // A yes, or a new collector, sends what waits at once rather than at the next periodic look.
  auto lookNow = [this] {
    if (vars.consent.IsLoaded() && vars.consent.Value()) _uploader->UploadNow();
  };
  vars.consent.Subscribe(this, lookNow);
  vars.collectorUrl.Subscribe(this, lookNow);
}

AnalyticsSubsystem::~AnalyticsSubsystem() {
  vars.consent.Unsubscribe(this);
  vars.collectorUrl.Unsubscribe(this);
}

nlohmann::ordered_json AnalyticsSubsystem::ParametersJson(const std::vector<Parameter>& parameters) {
  nlohmann::ordered_json json = nlohmann::ordered_json::object();
  // A name given twice keeps its first place in the object and takes the last value.
  for (const auto& p : parameters) std::visit([&](const auto& v) { json[p.name] = v; }, p.value);
  return json;
}

void AnalyticsSubsystem::LogEvent(const std::string& name, const nlohmann::ordered_json& parameters) {
  if (!_store) return;
  const nlohmann::ordered_json& object = parameters.is_object() ? parameters : nlohmann::ordered_json::object();
  // Invalid UTF-8 in a string is replaced instead of making dump() throw. A return of 0 is taken
  // as the event not being stored.
  if (_store->Append(UtcIsoText(_clock.UtcMicros()), name,
                     object.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace)) == 0)
    FrameworkLogger::Log([&] { return "cannot store the analytics event \"" + name + "\""; }, LogSeverity::Error);
}

}  // namespace cw
