/*
 * Runs one download at a time and turns its outcome into a single true or false event. Fetch sends
 * the request, OnResponse passes the body to the values, and Complete raises the event. The handle
 * in _pending ties the steps together: it is set by Send and cleared when the answer comes, so a
 * newer fetch or the destructor can cancel what is under way.
 */
#include "framework/RemoteConfigFetcher.h"

#include "framework/AbstractLogger.h"

namespace cw {

RemoteConfigFetcher::RemoteConfigFetcher(IWebClient& webClient, RemoteConfigValues& values, BoolEvent& onFetchCompleted)
    : _webClient(webClient), _values(values), _onFetchCompleted(onFetchCompleted) {}

RemoteConfigFetcher::~RemoteConfigFetcher() {
  // The response callback captures this, so a request left running could call into a destroyed
  // object.
  if (_pending) _webClient.Cancel(_pending);
}

void RemoteConfigFetcher::Fetch(const std::string& url, double timeoutSeconds) {
  if (_pending) {
    _webClient.Cancel(_pending);
    _pending = 0;
  }
  if (url.empty()) {
    FrameworkLogger::Log([] { return "no remote-configuration address; the build's defaults stay in use"; },
                         LogSeverity::Info);
    Complete(false);
    return;
  }
  WebRequest request{.method = "GET", .url = url, .timeoutSeconds = timeoutSeconds};
  _pending = _webClient.Send(std::move(request), [this, url](const WebResponse& response) { OnResponse(url, response); });
}

void RemoteConfigFetcher::OnResponse(const std::string& url, const WebResponse& response) {
  // Cleared before the event is raised, so a handler that calls Fetch again does not cancel the
  // request that just finished.
  _pending = 0;
  if (!response.ok) {
    FrameworkLogger::Log(
        [&] { return "remote configuration from " + url + " not fetched (" + response.error + "); the values in use stay"; },
        LogSeverity::Warning);
    Complete(false);
    return;
  }
  if (Status status = _values.ApplyFetched(response.body); !status) {
    FrameworkLogger::Log(
        [&] { return "remote configuration from " + url + " rejected: " + status.Message() + "; the values in use stay"; },
        LogSeverity::Error);
    Complete(false);
    return;
  }
  FrameworkLogger::Log([&] { return "remote configuration fetched from " + url; }, LogSeverity::Info);
  Complete(true);
}

void RemoteConfigFetcher::Complete(bool success) { _onFetchCompleted.Invoke(success); }

}  // namespace cw
