/*
 * Serves HTTP on a free local port from a background thread, and records what a wrapped web client
 * sends. Each server's constructor returns only once it is listening, so a test can send at once.
 * State shared between the handlers and the test is guarded by a mutex.
 */
#include "support/TestServers.h"

namespace cw::test {

HttpTestServer::HttpTestServer(const Routes& routes) {
  _server.set_keep_alive_max_count(1000);
  _server.set_tcp_nodelay(true);
  routes(_server, *this);
  // Binding before the thread starts means the port is known and connections are accepted on it.
  _port = _server.bind_to_any_port("127.0.0.1");
  _thread = std::thread([this] { _server.listen_after_bind(); });
  while (!_server.is_running()) std::this_thread::yield();
}

void HttpTestServer::Stop() {
  // A second call does nothing, which lets the destructor follow an explicit Stop().
  if (!_thread.joinable()) return;
  {
    // Changing the flag under the lock keeps a handler about to wait from missing the
    // notification.
    std::lock_guard lock(_mutex);
    _released = true;
  }
  _release.notify_all();
  _server.stop();
  _thread.join();
}

httplib::Server::Handler HttpTestServer::Stall(std::string body, int seconds) {
  return [this, body = std::move(body), seconds](const httplib::Request&, httplib::Response& res) {
    std::unique_lock lock(_mutex);
    // Waiting releases the lock, so several requests can stall together; one arriving after the
    // release answers at once.
    _release.wait_for(lock, std::chrono::seconds(seconds), [this] { return _released; });
    res.set_content(body, "text/plain");
  };
}

ContentServer::ContentServer() {
  _server.set_keep_alive_max_count(100000);
  _server.set_tcp_nodelay(true);
  _server.Get(".*", [this](const httplib::Request& req, httplib::Response& res) {
    std::lock_guard lock(_mutex);
    // Recorded before anything is decided, so requests answered 503 or 404 are listed too.
    _paths.push_back(req.path);
    // A kept-alive connection keeps its client port: two requests over one connection add a single
    // entry.
    _ports.insert(req.remote_port);
    if (_down) {
      res.status = 503;
      res.set_content("down for maintenance", "text/plain");
      return;
    }
    auto it = _routes.find(req.path);
    if (it == _routes.end()) {
      res.status = 404;
      res.set_content("no such file: " + req.path, "text/plain");
      return;
    }
    res.status = it->second.status;
    res.set_content(it->second.body, "application/json");
  });
  _port = _server.bind_to_any_port("127.0.0.1");
  _thread = std::thread([this] { _server.listen_after_bind(); });
  while (!_server.is_running()) std::this_thread::yield();
}

ContentServer::~ContentServer() {
  _server.stop();
  _thread.join();
}

void ContentServer::Set(const std::string& path, std::string body, int status) {
  std::lock_guard lock(_mutex);
  _routes[path] = {status, std::move(body)};
}

void ContentServer::Remove(const std::string& path) {
  std::lock_guard lock(_mutex);
  _routes.erase(path);
}

void ContentServer::SetDown(bool down) {
  std::lock_guard lock(_mutex);
  _down = down;
}

std::vector<std::string> ContentServer::Paths() {
  std::lock_guard lock(_mutex);
  return _paths;
}

void ContentServer::ClearPaths() {
  std::lock_guard lock(_mutex);
  _paths.clear();
  _ports.clear();
}

std::size_t ContentServer::DistinctClientPorts() {
  std::lock_guard lock(_mutex);
  return _ports.size();
}

WebRequestHandle RecordingWebClient::Send(WebRequest request, Completion onDone) {
  // The completion keeps an index because later sends may reallocate `sent`; entries must
  // therefore not be removed while requests are out.
  std::size_t index = sent.size();
  sent.push_back({request.url, request.timeoutSeconds, _scheduler.Time()});
  ++inFlight;
  return _inner.Send(std::move(request), [this, index, onDone = std::move(onDone)](const WebResponse& response) {
    sent[index].answeredAt = _scheduler.Time();
    sent[index].ok = response.ok;
    // Lowered before onDone runs, so a completion that sends the next request no longer counts its
    // own.
    --inFlight;
    if (onDone) onDone(response);
  });
}

}  // namespace cw::test
