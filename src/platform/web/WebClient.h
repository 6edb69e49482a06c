#pragma once
// The web client: GET and POST over http, https (certificates checked) and file://, with time-outs.
// Requests run one after another on one worker thread through one reused libcurl handle, so a
// server that keeps connections alive serves a whole batch of downloads over one connection.
// Completions are handed to the `post` function given at construction (the frame scheduler's
// Post), so game code receives them on the main thread and never sees a thread.
// Owned by the game instance; destroying it cancels what has not finished (no callback runs) and
// stops the transfer under way at once, whatever the server does, so quitting never waits for
// the network. Cancelling the request on the wire stops its transfer too. No body is taken past
// its request's size limit (kDefaultMaxBodyBytes when it sets none).

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace cw {

struct WebRequest {
  std::string method = "GET";  // "GET" or "POST"
  std::string url;
  std::string body;  // POST only
  std::vector<std::pair<std::string, std::string>> headers;
  double timeoutSeconds = 10.0;
  // The largest body taken (after any content decoding); 0 is the client's own limit. A body that
  // grows past it, announced or not (a chunked body that never ends), aborts the transfer, which
  // then fails with an error that says so.
  std::size_t maxBodyBytes = 0;
};

struct WebResponse {
  bool ok = false;        // transfer succeeded and, for http(s), the status is 2xx
  long status = 0;        // HTTP status; 0 for file:// and for transfers that failed
  std::string body;
  std::string error;      // why it failed, for logs ("" when ok)
};

using WebRequestHandle = std::uint64_t;

// The file:// address of an absolute path, every byte but letters, digits, "-._~" and "/"
// percent-encoded: a folder named "my games", "#1" or "100%" is still that folder to the client.
[[nodiscard]] std::string FileUrl(const std::filesystem::path& path);

class IWebClient {
 public:
  virtual ~IWebClient() = default;
  using Completion = std::function<void(const WebResponse&)>;
  virtual WebRequestHandle Send(WebRequest request, Completion onDone) = 0;
  // The completion of a cancelled request never runs.
  virtual void Cancel(WebRequestHandle handle) = 0;
};

class CurlWebClient final : public IWebClient {
 public:
  static constexpr std::size_t kDefaultMaxBodyBytes = 64u * 1024 * 1024;
  using Poster = std::function<void(std::function<void()>)>;
  explicit CurlWebClient(Poster post);
  ~CurlWebClient() override;
  CurlWebClient(const CurlWebClient&) = delete;
  CurlWebClient& operator=(const CurlWebClient&) = delete;

  WebRequestHandle Send(WebRequest request, Completion onDone) override;
  void Cancel(WebRequestHandle handle) override;

  // Blocking transfer on the calling thread with its own handle (command-line tools).
  static WebResponse Fetch(const WebRequest& request);

 private:
  struct Impl;
  std::unique_ptr<Impl> _impl;
};

}  // namespace cw
