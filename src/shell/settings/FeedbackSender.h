#pragma once
// Posts one feedback payload to the collector: an HTTP POST of its JSON, as UTF-8 with the header
// "Content-Type: application/json", to the collector's "/user-feedback-collector", with a
// time-out. Unlike a fire-and-forget send, the caller hears how it went, so a failed message can
// be kept and sent again. One request at a time. Owned by the feedback form; the web client
// outlives it. Going away cancels the request in flight (its completion never runs).

#include <functional>
#include <string>
#include <string_view>

#include "platform/web/WebClient.h"
#include "shell/settings/FeedbackPayload.h"

namespace cw {

class FeedbackSender {
 public:
  static constexpr std::string_view kPath = "/user-feedback-collector";
  using Done = std::function<void(const WebResponse&)>;

  FeedbackSender(IWebClient& web, double timeoutSeconds);
  ~FeedbackSender();
  FeedbackSender(const FeedbackSender&) = delete;
  FeedbackSender& operator=(const FeedbackSender&) = delete;

  // The address the payload goes to: the collector's server with the path (a trailing "/" of the
  // server and a path already given are taken as they are); empty when no collector is set.
  [[nodiscard]] static std::string Endpoint(std::string_view collector);
  // Whether the collector runs on this machine (127.x, localhost, [::1]): it needs no internet.
  [[nodiscard]] static bool IsLocal(std::string_view collector);

  // Sends unless a request is in flight or there is no collector (false: nothing sent, `done`
  // not called). `done` runs on the main thread with the answer, after it is logged.
  bool Send(std::string_view collector, const FeedbackPayload& payload, Done done);
  [[nodiscard]] bool Sending() const { return _handle != 0; }

 private:
  IWebClient& _web;
  double _timeoutSeconds;
  WebRequestHandle _handle = 0;
};

}  // namespace cw
