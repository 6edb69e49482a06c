#pragma once
// A real HTTP server on 127.0.0.1 for tests of code that talks to servers, and the helper that
// steps a frame scheduler until work done on a real worker thread has come back.
//
//   test::HttpTestServer server([](httplib::Server& s, test::HttpTestServer& self) {
//     s.Get("/hello", [](const httplib::Request&, httplib::Response& res) { res.set_content("hi", "text/plain"); });
//     s.Get("/stall", self.Stall("late"));
//   });
// Routes are added before the server starts listening. Stall() answers only when the server
// stops (or after 5 s, or the seconds given), for time-out tests.

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "engine/core/FrameScheduler.h"

namespace cw::test {

class HttpTestServer {
 public:
  using Routes = std::function<void(httplib::Server&, HttpTestServer&)>;

  explicit HttpTestServer(const Routes& routes) {
    _server.set_keep_alive_max_count(1000);
    _server.set_tcp_nodelay(true);
    routes(_server, *this);
    _port = _server.bind_to_any_port("127.0.0.1");
    _thread = std::thread([this] { _server.listen_after_bind(); });
    while (!_server.is_running()) std::this_thread::yield();
  }
  ~HttpTestServer() { Stop(); }
  HttpTestServer(const HttpTestServer&) = delete;
  HttpTestServer& operator=(const HttpTestServer&) = delete;

  // Stops answering; requests still stalled are released first.
  void Stop() {
    if (!_thread.joinable()) return;
    {
      std::lock_guard lock(_mutex);
      _released = true;
    }
    _release.notify_all();
    _server.stop();
    _thread.join();
  }

  [[nodiscard]] std::string Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(_port) + path;
  }
  [[nodiscard]] int Port() const { return _port; }

  // A handler that waits until the server stops (at most `seconds`) before answering `body`.
  httplib::Server::Handler Stall(std::string body, int seconds = 5) {
    return [this, body = std::move(body), seconds](const httplib::Request&, httplib::Response& res) {
      std::unique_lock lock(_mutex);
      _release.wait_for(lock, std::chrono::seconds(seconds), [this] { return _released; });
      res.set_content(body, "text/plain");
    };
  }

 private:
  httplib::Server _server;
  int _port = 0;
  std::thread _thread;
  std::mutex _mutex;
  std::condition_variable _release;
  bool _released = false;
};

// Steps the scheduler until `done` holds, for at most ten seconds of real time.
template <class Pred>
bool PumpUntil(FrameScheduler& scheduler, Pred done) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    scheduler.Step(0.016);
    std::this_thread::yield();
  }
  return true;
}

}  // namespace cw::test
