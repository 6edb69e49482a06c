/*
 * Fetches the remote configuration over the web, applies it to the shared values and reports the
 * outcome through one event. At most one request is tracked in _pending, and a new fetch replaces
 * it. An accepted body is also written to the cache file, from which LoadCache can apply it again.
 */
#include "framework/RemoteConfigFetcher.h"

#include <fstream>
#include <sstream>

#include "framework/AbstractLogger.h"
#include "platform/files/FileStore.h"

namespace cw {

RemoteConfigFetcher::RemoteConfigFetcher(IWebClient& webClient, RemoteConfigValues& values, BoolEvent& onFetchCompleted)
    : _webClient(webClient), _values(values), _onFetchCompleted(onFetchCompleted) {}

RemoteConfigFetcher::~RemoteConfigFetcher() {
  // The response callback captures this object, so an open request must not outlive it.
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
    // With no address the event is raised before Fetch returns, so listeners must be subscribed by
    // then.
    Complete(false);
    return;
  }
  WebRequest request{.method = "GET", .url = url, .timeoutSeconds = timeoutSeconds};
  // The address is captured by value because the caller's string may be gone when the response
  // arrives.
  _pending = _webClient.Send(std::move(request), [this, url](const WebResponse& response) { OnResponse(url, response); });
}

void RemoteConfigFetcher::OnResponse(const std::string& url, const WebResponse& response) {
  // Cleared before the event is raised: a listener may call Fetch again, and clearing later would
  // lose the new request's handle.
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
  if (!_cacheFile.empty()) {
    std::string error;
    // Only a body that was accepted gets this far. A failed write is just logged, as the values
    // are already in use and the fetch still counts as a success.
    if (!FileStore::WriteAtomic(_cacheFile, response.body, &error))
      FrameworkLogger::Log([&] { return "the fetched remote configuration was not kept: " + error; }, LogSeverity::Warning);
  }
  Complete(true);
}

// Reports through its return value alone and does not raise the event. A missing file gives false
// without a log line.
bool RemoteConfigFetcher::LoadCache() {
  if (_cacheFile.empty()) return false;
  std::ifstream in(_cacheFile, std::ios::binary);
  if (!in) return false;
  std::ostringstream text;
  text << in.rdbuf();
  if (Status status = _values.ApplyFetched(text.str()); !status) {
    FrameworkLogger::Log(
        [&] { return "the kept remote configuration " + _cacheFile.string() + " is ignored: " + status.Message(); },
        LogSeverity::Warning);
    return false;
  }
  return true;
}

void RemoteConfigFetcher::Complete(bool success) { _onFetchCompleted.Invoke(success); }

}  // namespace cw
