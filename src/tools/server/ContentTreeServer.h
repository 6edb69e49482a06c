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
// It is the analytics collector too: a POST to /analytics of a JSON array of event objects (the
// game's upload batches) appends each event as one line to analytics.jsonl beside the folder;
// a body that is not an array of objects is refused (400) and nothing of it is written.
// Whatever a client asks, only regular files inside the root are served: the path is resolved
// (symbolic links followed) and must still lie inside the resolved root; a path holding NUL or
// another control character is refused (400), anything else not served is a 404. A connection
// that sends nothing for the idle time-out is closed, and the threads outnumber what a burst of
// idle connections holds, so half-open connections cannot stop the server.

#include <atomic>
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

namespace cw {

class ContentTreeServer {
 public:
  static constexpr std::size_t kMaxBodyBytes = 64 * 1024;
  static constexpr const char* kFeedbackPath = "/user-feedback-collector";
  static constexpr const char* kAnalyticsPath = "/analytics";
  static constexpr std::chrono::seconds kDefaultIdleTimeout{5};
  static constexpr std::size_t kThreads = 128;

  explicit ContentTreeServer(std::filesystem::path root);
  // <root>/../user-feedback.jsonl.
  [[nodiscard]] static std::filesystem::path DefaultFeedbackFile(const std::filesystem::path& root);
  // Where the feedback goes; call before Start.
  void SetFeedbackFile(std::filesystem::path file) { _feedbackFile = std::move(file); }
  [[nodiscard]] const std::filesystem::path& FeedbackFile() const { return _feedbackFile; }
  // <root>/../analytics.jsonl.
  [[nodiscard]] static std::filesystem::path DefaultAnalyticsFile(const std::filesystem::path& root);
  // Where the analytics events go; call before Start.
  void SetAnalyticsFile(std::filesystem::path file) { _analyticsFile = std::move(file); }
  [[nodiscard]] const std::filesystem::path& AnalyticsFile() const { return _analyticsFile; }
  ~ContentTreeServer();
  ContentTreeServer(const ContentTreeServer&) = delete;
  ContentTreeServer& operator=(const ContentTreeServer&) = delete;

  // Binds 127.0.0.1:port (0: any free port) and serves on a background thread. Returns the port.
  // Throws std::runtime_error when the folder is missing or the port cannot be bound.
  int Start(int port = 0);
  // How long a connection may send nothing before it is closed (whole seconds, at least one);
  // before Start.
  void SetIdleTimeout(std::chrono::seconds timeout) { _idleTimeout = timeout; }
  // Stops serving; safe to call twice and from another thread than Start's.
  void Stop();
  // Blocks until the server stops.
  void Wait();

  [[nodiscard]] int Port() const { return _port; }
  [[nodiscard]] std::size_t RequestsServed() const { return _requests.load(); }
  [[nodiscard]] std::size_t FeedbackReceived() const { return _feedback.load(); }
  [[nodiscard]] std::size_t AnalyticsEventsReceived() const { return _analyticsEvents.load(); }
  // Distinct client connections seen (by client port).
  [[nodiscard]] std::size_t ConnectionsSeen() const;

 private:
  void Serve(const std::string& path, std::string& body, int& status, std::string& type) const;

  std::filesystem::path _root;
  std::filesystem::path _feedbackFile;
  std::filesystem::path _analyticsFile;
  std::filesystem::path _resolvedRoot;
  std::chrono::seconds _idleTimeout = kDefaultIdleTimeout;
  std::unique_ptr<httplib::Server> _server;
  std::thread _thread;
  int _port = 0;
  std::atomic<std::size_t> _requests{0};
  std::atomic<std::size_t> _feedback{0};
  std::atomic<std::size_t> _analyticsEvents{0};
  std::mutex _feedbackMutex;
  mutable std::mutex _mutex;
  std::set<int> _clientPorts;
};

}  // namespace cw
