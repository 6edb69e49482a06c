#include "tools/server/ContentTreeServer.h"

#include <httplib.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <algorithm>
#include <stdexcept>

#include "platform/files/FileStore.h"

namespace cw {

namespace fs = std::filesystem;

namespace {

bool HasControlCharacter(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](char c) {
    auto u = static_cast<unsigned char>(c);
    return u < 0x20 || u == 0x7F;
  });
}

// `path` is `root` or lies below it, compared component by component (both resolved).
bool IsInside(const fs::path& root, const fs::path& path) {
  auto p = path.begin();
  for (auto r = root.begin(); r != root.end(); ++r, ++p)
    if (p == path.end() || *p != *r) return false;
  return true;
}

std::string MimeType(const fs::path& file) {
  // Served as is: "application/json" alone would make the server brotli- or gzip-compress every
  // file for a client that accepts it (ours does), which on 127.0.0.1 costs several times the
  // transfer. The charset is what the files hold.
  const std::string extension = file.extension().string();
  if (extension == ".json") return "application/json; charset=utf-8";
  if (extension == ".txt") return "text/plain; charset=utf-8";
  return "application/octet-stream";
}

}  // namespace

ContentTreeServer::ContentTreeServer(std::filesystem::path root)
    : _root(std::move(root)), _feedbackFile(DefaultFeedbackFile(_root)),
      _analyticsFile(DefaultAnalyticsFile(_root)), _server(std::make_unique<httplib::Server>()) {}

std::filesystem::path ContentTreeServer::DefaultFeedbackFile(const std::filesystem::path& root) {
  std::error_code ec;
  std::filesystem::path absolute = std::filesystem::absolute(root, ec);
  if (ec) absolute = root;
  absolute = absolute.lexically_normal();
  if (!absolute.has_filename()) absolute = absolute.parent_path();  // "content/server/"
  return absolute.parent_path() / "user-feedback.jsonl";
}

std::filesystem::path ContentTreeServer::DefaultAnalyticsFile(const std::filesystem::path& root) {
  return DefaultFeedbackFile(root).parent_path() / "analytics.jsonl";
}

ContentTreeServer::~ContentTreeServer() { Stop(); }

int ContentTreeServer::Start(int port) {
  std::error_code ec;
  if (!std::filesystem::is_directory(_root, ec)) throw std::runtime_error("not a folder: " + _root.string());
  _resolvedRoot = fs::canonical(_root, ec);
  if (ec) throw std::runtime_error("cannot serve " + _root.string() + ": " + ec.message());
  _server->set_tcp_nodelay(true);
  _server->set_keep_alive_max_count(100000);
  const auto idle = std::max<std::chrono::seconds::rep>(1, _idleTimeout.count());
  _server->set_keep_alive_timeout(static_cast<time_t>(idle));
  _server->set_read_timeout(static_cast<time_t>(idle), 0);
  _server->set_write_timeout(static_cast<time_t>(idle), 0);
  _server->new_task_queue = [] { return new httplib::ThreadPool(kThreads); };
  _server->set_logger([this](const httplib::Request& request, const httplib::Response&) {
    ++_requests;
    std::lock_guard lock(_mutex);
    _clientPorts.insert(request.remote_port);
  });
  // Nothing the server takes in is large: a feedback message is a few kilobytes.
  _server->set_payload_max_length(kMaxBodyBytes);
  _server->Post(kFeedbackPath, [this](const httplib::Request& request, httplib::Response& response) {
    nlohmann::json payload = nlohmann::json::parse(request.body, nullptr, false);
    if (payload.is_discarded() || !payload.is_object()) {
      response.status = 400;
      response.set_content("expected a JSON object\n", "text/plain");
      return;
    }
    // Written again in one line: a newline inside the player's text stays escaped.
    const std::string line = payload.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    std::lock_guard lock(_feedbackMutex);
    std::ofstream out(_feedbackFile, std::ios::binary | std::ios::app);
    out << line;
    out.flush();
    if (!out) {
      response.status = 500;
      response.set_content("cannot write the feedback file\n", "text/plain");
      return;
    }
    ++_feedback;
    response.status = 200;
    response.set_content("{\"status\":\"ok\"}", "application/json");
  });
  _server->Post(kAnalyticsPath, [this](const httplib::Request& request, httplib::Response& response) {
    nlohmann::json batch = nlohmann::json::parse(request.body, nullptr, false);
    const bool allObjects = !batch.is_discarded() && batch.is_array() &&
                            std::all_of(batch.begin(), batch.end(), [](const nlohmann::json& e) { return e.is_object(); });
    if (!allObjects) {
      response.status = 400;
      response.set_content("expected a JSON array of event objects\n", "text/plain");
      return;
    }
    std::string lines;
    for (const nlohmann::json& event : batch)
      lines += event.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    std::lock_guard lock(_feedbackMutex);
    std::ofstream out(_analyticsFile, std::ios::binary | std::ios::app);
    out << lines;
    out.flush();
    if (!out) {
      response.status = 500;
      response.set_content("cannot write the analytics file\n", "text/plain");
      return;
    }
    _analyticsEvents += batch.size();
    response.status = 200;
    response.set_content("{\"status\":\"ok\"}", "application/json");
  });
  // Before routing: a pattern's "." does not match a newline, so a path holding one would miss the
  // route below and never reach the check.
  _server->set_pre_routing_handler([](const httplib::Request& request, httplib::Response& response) {
    if (!HasControlCharacter(request.path)) return httplib::Server::HandlerResponse::Unhandled;
    response.status = 400;
    response.set_content("bad path", "text/plain; charset=utf-8");
    return httplib::Server::HandlerResponse::Handled;
  });
  _server->Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
    std::string body, type = "text/plain; charset=utf-8";
    int status = 200;
    Serve(request.path, body, status, type);
    response.status = status;
    response.set_content(body, type.c_str());
  });
  if (port == 0) {
    _port = _server->bind_to_any_port("127.0.0.1");
    if (_port <= 0) throw std::runtime_error("cannot bind a port on 127.0.0.1");
  } else {
    if (!_server->bind_to_port("127.0.0.1", port))
      throw std::runtime_error("cannot bind 127.0.0.1:" + std::to_string(port));
    _port = port;
  }
  _thread = std::thread([this] { _server->listen_after_bind(); });
  while (!_server->is_running() && _thread.joinable()) std::this_thread::yield();
  return _port;
}

// The request's path is decoded already (%00 is a NUL here). Tricky: the check is on the resolved
// path, after every symbolic link, so a link inside the tree that points out of it serves nothing.
void ContentTreeServer::Serve(const std::string& path, std::string& body, int& status, std::string& type) const {
  if (path.empty() || path.front() != '/' || HasControlCharacter(path)) {
    status = 400;
    body = "bad path";
    return;
  }
  status = 404;
  body = "no such file";
  const fs::path relative = fs::path(path.substr(1)).lexically_normal();
  if (relative.empty() || *relative.begin() == "..") return;
  std::error_code ec;
  const fs::path resolved = fs::canonical(_resolvedRoot / relative, ec);
  if (ec || !IsInside(_resolvedRoot, resolved) || !fs::is_regular_file(resolved, ec)) return;
  std::optional<std::string> text = FileStore::ReadFile(resolved);
  if (!text) return;
  status = 200;
  body = std::move(*text);
  type = MimeType(resolved);
}

void ContentTreeServer::Stop() {
  if (_server) _server->stop();
  if (_thread.joinable()) _thread.join();
}

void ContentTreeServer::Wait() {
  if (_thread.joinable()) _thread.join();
}

std::size_t ContentTreeServer::ConnectionsSeen() const {
  std::lock_guard lock(_mutex);
  return _clientPorts.size();
}

}  // namespace cw
