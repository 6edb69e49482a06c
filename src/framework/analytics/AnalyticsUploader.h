#pragma once
// Sends the stored analytics events to the collector in batches: a POST of a JSON array of
// {"id", "time", "name", "parameters"} objects to <collector>/analytics, one batch in flight at a
// time, with a time-out. A batch is marked uploaded only once the collector answered 2xx with an
// empty or JSON body (a captive portal's 200 page is not a collector); anything else keeps every
// event and tries again after a back-off that doubles up to its ceiling. Nothing is sent while
// the player has not agreed or no collector is set. The work on the main thread is reading and
// marking one batch; the transfer runs on the web client's worker, so no frame waits for it.
// Owned by the analytics subsystem; the store, the web client and the scheduler outlive it.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/FrameScheduler.h"
#include "platform/analytics/AnalyticsStore.h"
#include "platform/web/WebClient.h"

namespace cw {

class AnalyticsUploader {
 public:
  static constexpr const char* kPath = "/analytics";
  // A batch's body stays under this, below what the author tool's collector takes (64 KiB).
  static constexpr std::size_t kMaxBatchBytes = 48 * 1024;

  struct Settings {
    std::function<bool()> consent;
    // The collector's server ("http://127.0.0.1:8080"); empty: no collector.
    std::function<std::string()> collector;
    std::size_t batchSize = 100;
    double timeoutSeconds = 10.0;
    // Seconds between looks for new events while all went well.
    double interval = 30.0;
    double firstRetry = 5.0;
    double maxRetry = 600.0;
  };

  AnalyticsUploader(AnalyticsStore& store, IWebClient& web, FrameScheduler& scheduler, Settings settings);
  ~AnalyticsUploader();
  AnalyticsUploader(const AnalyticsUploader&) = delete;
  AnalyticsUploader& operator=(const AnalyticsUploader&) = delete;

  // Starts the periodic uploads (the first look is at once).
  void Start();
  // Sends the next batch now, unless one is in flight or nothing may be sent. Returns whether
  // a request went out.
  bool UploadNow();

  [[nodiscard]] bool InFlight() const { return _inFlight.has_value(); }
  // Seconds until the next try after a failure; 0 while all goes well.
  [[nodiscard]] double CurrentBackOff() const { return _backOff; }
  [[nodiscard]] std::size_t BatchesDelivered() const { return _delivered; }
  [[nodiscard]] std::size_t FailedAttempts() const { return _failed; }

 private:
  void ScheduleNext(double seconds);
  void OnAnswered(std::int64_t firstId, std::int64_t lastId, std::size_t count, const WebResponse& response);

  AnalyticsStore& _store;
  IWebClient& _web;
  FrameScheduler& _scheduler;
  Settings _settings;
  std::optional<WebRequestHandle> _inFlight;
  RoutineHandle _next{};
  double _backOff = 0.0;
  std::size_t _delivered = 0;
  std::size_t _failed = 0;
};

}  // namespace cw
