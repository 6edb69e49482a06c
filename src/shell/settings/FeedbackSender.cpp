/*
 * Builds the collector's address and posts one payload at a time to it. The request handle doubles
 * as the busy flag: Send sets it, the completion resets it to zero, and the destructor cancels
 * whatever it still names.
 */
#include "shell/settings/FeedbackSender.h"

#include <utility>

#include "framework/AbstractLogger.h"

namespace cw {

FeedbackSender::FeedbackSender(IWebClient& web, double timeoutSeconds) : _web(web), _timeoutSeconds(timeoutSeconds) {}

FeedbackSender::~FeedbackSender() {
  // The completion captures this, so it must not run once the sender is gone.
  if (_handle != 0) _web.Cancel(_handle);
}

std::string FeedbackSender::Endpoint(std::string_view collector) {
  std::string url(collector);
  while (!url.empty() && (url.back() == ' ' || url.back() == '\n')) url.pop_back();
  // Checked after trimming, so a setting of blanks or newlines counts as no collector.
  if (url.empty()) return {};
  // An address that already ends in the path must not get it twice; otherwise "host/" and "host"
  // both give "host/user-feedback-collector".
  if (url.ends_with(kPath)) return url;
  while (!url.empty() && url.back() == '/') url.pop_back();
  return url + std::string(kPath);
}

bool FeedbackSender::IsLocal(std::string_view collector) {
  std::size_t start = collector.find("://");
  // Without a scheme the text is taken to start with the host.
  std::string_view host = start == std::string_view::npos ? collector : collector.substr(start + 3);
  return host.starts_with("127.") || host.starts_with("localhost") || host.starts_with("[::1]");
}

bool FeedbackSender::Send(std::string_view collector, const FeedbackPayload& payload, Done done) {
  const std::string url = Endpoint(collector);
  if (_handle != 0 || url.empty()) return false;
  WebRequest request;
  request.method = "POST";
  request.url = url;
  request.body = payload.ToJson();
  request.headers = {{"Content-Type", "application/json"}};
  request.timeoutSeconds = _timeoutSeconds;
  _handle = _web.Send(std::move(request), [this, done = std::move(done)](const WebResponse& response) {
    // Cleared before done runs, so that done already sees Sending() as false and may send again.
    _handle = 0;
    FrameworkLogger::Log([&] { return "REQ sent with err: " + response.error; },
                         response.ok ? LogSeverity::Debug : LogSeverity::Warning);
    FrameworkLogger::Log([&] { return "REQ sent with response: " + std::to_string(response.status); },
                         LogSeverity::Info);
    if (done) done(response);
  });
  return true;
}

}  // namespace cw
