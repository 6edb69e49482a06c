#include "tools/server/ContentTreeServer.h"

#include <httplib.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace cw {

ContentTreeServer::ContentTreeServer(std::filesystem::path root)
    : _root(std::move(root)), _feedbackFile(DefaultFeedbackFile(_root)), _server(std::make_unique<httplib::Server>()) {}

std::filesystem::path ContentTreeServer::DefaultFeedbackFile(const std::filesystem::path& root) {
  std::error_code ec;
  std::filesystem::path absolute = std::filesystem::absolute(root, ec);
  if (ec) absolute = root;
  absolute = absolute.lexically_normal();
  if (!absolute.has_filename()) absolute = absolute.parent_path();  // "content/server/"
  return absolute.parent_path() / "user-feedback.jsonl";
}

ContentTreeServer::~ContentTreeServer() { Stop(); }

int ContentTreeServer::Start(int port) {
  std::error_code ec;
  if (!std::filesystem::is_directory(_root, ec)) throw std::runtime_error("not a folder: " + _root.string());
  _server->set_tcp_nodelay(true);
  _server->set_keep_alive_max_count(100000);
  _server->set_logger([this](const httplib::Request& request, const httplib::Response&) {
    ++_requests;
    std::lock_guard lock(_mutex);
    _clientPorts.insert(request.remote_port);
  });
  // Served as is: "application/json" alone would make the server brotli- or gzip-compress every
  // file for a client that accepts it (ours does), which on 127.0.0.1 costs several times the
  // transfer. The charset is what the files hold.
  _server->set_file_extension_and_mimetype_mapping("json", "application/json; charset=utf-8");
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
  // The mount point refuses paths that leave the folder.
  if (!_server->set_mount_point("/", _root.string())) throw std::runtime_error("cannot serve " + _root.string());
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
