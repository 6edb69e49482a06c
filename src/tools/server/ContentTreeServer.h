#pragma once
// Serves a content tree (Config.json and the type/category/id.json files) over HTTP on
// 127.0.0.1, so the game can be tried against a real server: `crosswise-author serve DIR`.
//
// cpp-httplib's defaults suit none of this: with Nagle's algorithm on and a kept-alive connection
// closed after 5 requests, a download burst over one connection costs about 44 ms a request.
// TCP_NODELAY and a high keep-alive count bring 1,000 small files to a fraction of a second, as
// long as the files are not compressed on the fly (see Start).
//
// It is also a feedback collector, so the game's feedback form can be tried end to end: a POST of
// a JSON object to /user-feedback-collector is appended, as one line, to a JSON-lines file (by
// default user-feedback.jsonl beside the served folder, that is in the folder's parent). A body
// that is not a JSON object is refused (400), one above kMaxBodyBytes too (413); nothing else
// can be posted, and the files are served read-only from inside the folder.

#include <atomic>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <mutex>
#include <set>
#include <thread>

namespace httplib {
class Server;
}

namespace cw {

class ContentTreeServer {
 public:
  static constexpr std::size_t kMaxBodyBytes = 64 * 1024;
  static constexpr const char* kFeedbackPath = "/user-feedback-collector";

  explicit ContentTreeServer(std::filesystem::path root);
  // <root>/../user-feedback.jsonl.
  [[nodiscard]] static std::filesystem::path DefaultFeedbackFile(const std::filesystem::path& root);
  // Where the feedback goes; call before Start.
  void SetFeedbackFile(std::filesystem::path file) { _feedbackFile = std::move(file); }
  [[nodiscard]] const std::filesystem::path& FeedbackFile() const { return _feedbackFile; }
  ~ContentTreeServer();
  ContentTreeServer(const ContentTreeServer&) = delete;
  ContentTreeServer& operator=(const ContentTreeServer&) = delete;

  // Binds 127.0.0.1:port (0: any free port) and serves on a background thread. Returns the port.
  // Throws std::runtime_error when the folder is missing or the port cannot be bound.
  int Start(int port = 0);
  // Stops serving; safe to call twice and from another thread than Start's.
  void Stop();
  // Blocks until the server stops.
  void Wait();

  [[nodiscard]] int Port() const { return _port; }
  [[nodiscard]] std::size_t RequestsServed() const { return _requests.load(); }
  [[nodiscard]] std::size_t FeedbackReceived() const { return _feedback.load(); }
  // Distinct client connections seen (by client port).
  [[nodiscard]] std::size_t ConnectionsSeen() const;

 private:
  std::filesystem::path _root;
  std::filesystem::path _feedbackFile;
  std::unique_ptr<httplib::Server> _server;
  std::thread _thread;
  int _port = 0;
  std::atomic<std::size_t> _requests{0};
  std::atomic<std::size_t> _feedback{0};
  std::mutex _feedbackMutex;
  mutable std::mutex _mutex;
  std::set<int> _clientPorts;
};

}  // namespace cw
