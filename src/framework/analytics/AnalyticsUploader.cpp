/*
 * Moves stored events to the collector by alternating between one timer and one request. The timer
 * calls UploadNow(), which builds a batch from the pending events and posts it; OnAnswered() then
 * marks the batch or lengthens the back-off, and sets the timer again. UploadNow() can also be
 * called directly, which cuts short whatever wait is running, a back-off included.
 */
#include "framework/analytics/AnalyticsUploader.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "framework/AbstractLogger.h"

namespace cw {

namespace {

// The collector took the batch: a 2xx whose body is empty or JSON. A 2xx with a page that is not
// JSON comes from something in the way (a captive portal, a misconfigured proxy), not a collector.
bool Delivered(const WebResponse& response) {
  if (!response.ok || response.status < 200 || response.status > 299) return false;
  return response.body.empty() || !nlohmann::json::parse(response.body, nullptr, false).is_discarded();
}

}  // namespace

AnalyticsUploader::AnalyticsUploader(AnalyticsStore& store, IWebClient& web, FrameScheduler& scheduler,
                                     Settings settings)
    : _store(store), _web(web), _scheduler(scheduler), _settings(std::move(settings)) {}

AnalyticsUploader::~AnalyticsUploader() {
  // Both callbacks capture this, so neither may run once the uploader is gone.
  if (_inFlight) _web.Cancel(*_inFlight);
  if (_next) _scheduler.Kill(_next);
}

void AnalyticsUploader::Start() { ScheduleNext(0.0); }

void AnalyticsUploader::ScheduleNext(double seconds) {
  if (_next) _scheduler.Kill(_next);
  _next = _scheduler.CallAfter(seconds, [this] {
    // The handle belongs to the call now running, so it is cleared before the code below could try
    // to kill it. If a request is out, OnAnswered() sets the next timer; otherwise it has to be
    // set here or the periodic looks would stop.
    _next = 0;
    if (!UploadNow() && !_inFlight) ScheduleNext(_backOff > 0.0 ? _backOff : _settings.interval);
  });
}

bool AnalyticsUploader::UploadNow() {
  if (_inFlight) return false;
  if (!_settings.consent || !_settings.consent()) return false;
  std::string collector = _settings.collector ? _settings.collector() : std::string();
  if (collector.empty()) return false;
  while (!collector.empty() && collector.back() == '/') collector.pop_back();
  const std::vector<StoredEvent> batch = _store.Pending(std::max<std::size_t>(1, _settings.batchSize));
  if (batch.empty()) return false;

  // The array is written by hand so the batch can stop before the collector's size limit.
  std::string body = "[";
  std::int64_t lastId = 0;
  std::size_t count = 0;
  for (const StoredEvent& event : batch) {
    nlohmann::ordered_json parameters = nlohmann::ordered_json::parse(event.parameters, nullptr, false);
    // Stored parameters that do not parse, or are not an object, become an empty object, so the
    // event still goes out.
    if (!parameters.is_object()) parameters = nlohmann::ordered_json::object();
    const nlohmann::ordered_json item{{"id", event.id}, {"time", event.time}, {"name", event.name}, {"parameters", parameters}};
    const std::string text = item.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    // The 2 covers the comma and the closing bracket: with 49,000 bytes written, a 150-byte event
    // gives 49,152, exactly the limit, and still fits. The first event is taken whatever its size,
    // or an oversized one would hold up the queue for good.
    if (count > 0 && body.size() + text.size() + 2 > kMaxBatchBytes) break;
    if (count > 0) body += ",";
    body += text;
    // Only events written into the body count towards the range marked later; those cut off by the
    // limit stay pending.
    lastId = event.id;
    ++count;
  }
  body += "]";
  WebRequest request;
  request.method = "POST";
  request.url = collector + kPath;
  request.body = std::move(body);
  request.headers = {{"Content-Type", "application/json"}};
  request.timeoutSeconds = _settings.timeoutSeconds;
  request.maxBodyBytes = 64 * 1024;
  // A look still waiting is dropped, because the answer to this request sets the next one.
  if (_next) {
    _scheduler.Kill(_next);
    _next = 0;
  }
  const std::int64_t firstId = batch.front().id;
  _inFlight = _web.Send(std::move(request), [this, firstId, lastId, count](const WebResponse& response) {
    OnAnswered(firstId, lastId, count, response);
  });
  return true;
}

void AnalyticsUploader::OnAnswered(std::int64_t firstId, std::int64_t lastId, std::size_t count,
                                   const WebResponse& response) {
  _inFlight.reset();
  // A batch that was delivered but could not be marked takes the failure path too, so its events
  // are sent again under the same ids.
  if (Delivered(response) && _store.MarkUploaded(firstId, lastId)) {
    ++_delivered;
    _backOff = 0.0;
    // Events still waiting go at once, the next ones after the interval.
    ScheduleNext(_store.PendingCount() > 0 && count > 0 ? 0.0 : _settings.interval);
    return;
  }
  ++_failed;
  // With the default settings the waits run 5, 10, 20, 40, 80, 160, 320 and then 600 s, since 640
  // is capped. A delivered batch starts the series afresh.
  _backOff = _backOff <= 0.0 ? _settings.firstRetry : std::min(_backOff * 2.0, _settings.maxRetry);
  FrameworkLogger::Log(
      [&] {
        return "analytics upload of " + std::to_string(count) + " event(s) failed (" +
               (response.ok ? "status " + std::to_string(response.status) + ", the answer is not JSON"
                            : response.error.empty() ? "status " + std::to_string(response.status) : response.error) +
               "); next try in " + std::to_string(static_cast<int>(_backOff)) + " s";
      },
      LogSeverity::Warning);
  ScheduleNext(_backOff);
}

}  // namespace cw
