#pragma once
// Fetches the remote configuration: a JSON object of key -> string value at an address (http,
// https or file), read through the web client with a time-out and applied to the remote-config
// values. When the fetch completes the fetch-completed event is raised, true when the fetched
// values are now in use, false otherwise, and every configurable variable re-syncs on it.
//
// A fetch that fails (no answer in time, an error status, a server that is gone, a document that
// is not such an object) is logged and changes nothing: the values in use (the build's defaults,
// or an earlier fetch) stay. A new Fetch() while one is under way drops the earlier one, whose
// event is never raised. The event arrives on the main thread, from the frame after the answer
// (the web client posts it there); without an address it is raised with false at once.
//
// With a cache file, the last document fetched is kept there and read back by LoadCache() at the
// next start, so a launch whose fetch fails plays with the last fetched values, not the build's
// defaults; a cache that does not read is ignored (logged), and a fetch that fails leaves it alone.
//
// Owned by src/app; the web client, the values and the event outlive it. Destroying it drops a
// fetch under way.

#include <filesystem>
#include <string>

#include "framework/Event.h"
#include "platform/remote_config/RemoteConfigValues.h"
#include "platform/web/WebClient.h"

namespace cw {

class RemoteConfigFetcher {
 public:
  static constexpr double kDefaultTimeoutSeconds = 10.0;

  RemoteConfigFetcher(IWebClient& webClient, RemoteConfigValues& values, BoolEvent& onFetchCompleted);
  ~RemoteConfigFetcher();
  RemoteConfigFetcher(const RemoteConfigFetcher&) = delete;
  RemoteConfigFetcher& operator=(const RemoteConfigFetcher&) = delete;

  void Fetch(const std::string& url, double timeoutSeconds = kDefaultTimeoutSeconds);
  void SetCacheFile(std::filesystem::path path) { _cacheFile = std::move(path); }
  // Applies the cached document as the fetched values; false when there is none that reads.
  bool LoadCache();
  [[nodiscard]] bool IsFetching() const { return _pending != 0; }

 private:
  void OnResponse(const std::string& url, const WebResponse& response);
  void Complete(bool success);

  IWebClient& _webClient;
  RemoteConfigValues& _values;
  BoolEvent& _onFetchCompleted;
  WebRequestHandle _pending = 0;
  std::filesystem::path _cacheFile;
};

}  // namespace cw
