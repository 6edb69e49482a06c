#pragma once
// Real HTTP servers on 127.0.0.1 for tests of code that talks to servers, a web client wrapper that
// records what was asked, and the helper that steps a frame scheduler until work done on real
// worker threads has come back. Compiled once, in the test support library.
//
//   test::HttpTestServer server([](httplib::Server& s, test::HttpTestServer& self) {
//     s.Get("/hello", [](const httplib::Request&, httplib::Response& res) { res.set_content("hi", "text/plain"); });
//     s.Get("/stall", self.Stall("late"));
//   });
// Routes are added before the server starts listening. Stall() answers only when the server
// stops (or after 5 s, or the seconds given), for time-out tests.
//
//   test::ContentServer content;          // a static content tree the test fills
//   content.Set("/Config.json", text);    // 200 with that body; anything else is a 404

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/FrameScheduler.h"
#include "platform/web/WebClient.h"

namespace cw::test {

class HttpTestServer {
 public:
  using Routes = std::function<void(httplib::Server&, HttpTestServer&)>;

  explicit HttpTestServer(const Routes& routes);
  ~HttpTestServer() { Stop(); }
  HttpTestServer(const HttpTestServer&) = delete;
  HttpTestServer& operator=(const HttpTestServer&) = delete;

  // Stops answering; requests still stalled are released first.
  void Stop();

  [[nodiscard]] std::string Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(_port) + path;
  }
  [[nodiscard]] int Port() const { return _port; }

  // A handler that waits until the server stops before answering `body`.
  httplib::Server::Handler Stall(std::string body, int seconds = 5);

 private:
  httplib::Server _server;
  int _port = 0;
  std::thread _thread;
  std::mutex _mutex;
  std::condition_variable _release;
  bool _released = false;
};

// A content server whose files and failures the test sets: every GET is recorded, a path that was
// not set answers 404, and the whole server can be "down" (503).
class ContentServer {
 public:
  struct Route {
    int status = 200;
    std::string body;
  };

  ContentServer();
  ~ContentServer();
  ContentServer(const ContentServer&) = delete;
  ContentServer& operator=(const ContentServer&) = delete;

  [[nodiscard]] std::string Url(const std::string& path = "") const {
    return "http://127.0.0.1:" + std::to_string(_port) + path;
  }
  void Set(const std::string& path, std::string body, int status = 200);
  void Remove(const std::string& path);
  void SetDown(bool down);
  [[nodiscard]] std::vector<std::string> Paths();
  void ClearPaths();
  [[nodiscard]] std::size_t DistinctClientPorts();

 private:
  httplib::Server _server;
  int _port = 0;
  std::thread _thread;
  std::mutex _mutex;
  std::map<std::string, Route> _routes;
  std::vector<std::string> _paths;
  std::set<int> _ports;
  bool _down = false;
};

// Passes requests to the real client and records them, with the game time they were sent and
// answered. Send and the completions both run on the main thread.
class RecordingWebClient final : public IWebClient {
 public:
  struct Sent {
    std::string url;
    double timeoutSeconds = 0.0;
    double sentAt = 0.0;
    double answeredAt = -1.0;
    bool ok = false;
  };

  RecordingWebClient(IWebClient& inner, FrameScheduler& scheduler) : _inner(inner), _scheduler(scheduler) {}

  WebRequestHandle Send(WebRequest request, Completion onDone) override;
  void Cancel(WebRequestHandle handle) override { _inner.Cancel(handle); }

  std::vector<Sent> sent;
  int inFlight = 0;

 private:
  IWebClient& _inner;
  FrameScheduler& _scheduler;
};

// Steps the scheduler by `dt` of game time until `done` holds; the web and file workers are real
// threads, so this waits for them too, for at most twenty seconds of real time.
template <class Pred>
bool PumpUntil(FrameScheduler& scheduler, Pred done, double dt = 0.05) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    scheduler.Step(dt);
    std::this_thread::yield();
  }
  return true;
}

}  // namespace cw::test
