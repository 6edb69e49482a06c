#pragma once
// Helpers for the remote level tests: a content server on 127.0.0.1 whose files and failures the
// test sets, a web client wrapper that records what was asked and when (in game time), and small
// builders for crossword files and catalogues.

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "engine/core/FrameScheduler.h"
#include "framework/OrbynUtility_Encryption.h"
#include "model/LevelData.h"
#include "platform/web/WebClient.h"

namespace cw::test {

class ContentServer {
 public:
  struct Route {
    int status = 200;
    std::string body;
  };

  ContentServer() {
    _server.set_keep_alive_max_count(100000);
    _server.set_tcp_nodelay(true);
    _server.Get(".*", [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard lock(_mutex);
      _paths.push_back(req.path);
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
  ~ContentServer() {
    _server.stop();
    _thread.join();
  }
  ContentServer(const ContentServer&) = delete;
  ContentServer& operator=(const ContentServer&) = delete;

  [[nodiscard]] std::string Url(const std::string& path = "") const {
    return "http://127.0.0.1:" + std::to_string(_port) + path;
  }
  void Set(const std::string& path, std::string body, int status = 200) {
    std::lock_guard lock(_mutex);
    _routes[path] = {status, std::move(body)};
  }
  void Remove(const std::string& path) {
    std::lock_guard lock(_mutex);
    _routes.erase(path);
  }
  void SetDown(bool down) {
    std::lock_guard lock(_mutex);
    _down = down;
  }
  [[nodiscard]] std::vector<std::string> Paths() {
    std::lock_guard lock(_mutex);
    return _paths;
  }
  void ClearPaths() {
    std::lock_guard lock(_mutex);
    _paths.clear();
    _ports.clear();
  }
  [[nodiscard]] std::size_t DistinctClientPorts() {
    std::lock_guard lock(_mutex);
    return _ports.size();
  }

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

  WebRequestHandle Send(WebRequest request, Completion onDone) override {
    std::size_t index = sent.size();
    sent.push_back({request.url, request.timeoutSeconds, _scheduler.Time()});
    ++inFlight;
    return _inner.Send(std::move(request), [this, index, onDone = std::move(onDone)](const WebResponse& response) {
      sent[index].answeredAt = _scheduler.Time();
      sent[index].ok = response.ok;
      --inFlight;
      if (onDone) onDone(response);
    });
  }
  void Cancel(WebRequestHandle handle) override { _inner.Cancel(handle); }

  std::vector<Sent> sent;
  int inFlight = 0;

 private:
  IWebClient& _inner;
  FrameScheduler& _scheduler;
};

// Steps the scheduler by dt until `done` holds; the web and file workers are real threads, so this
// waits for them too (bounded by real time).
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

// A small crossword in its dictionary form, as the content server publishes it.
inline LevelData MakeLevel(OrbynUtility_Encryption& cipher, const std::string& id, const std::string& category,
                           const std::string& answer = "CAT") {
  LevelData level;
  level.Id = id;
  level.C = category;
  level.W = static_cast<int>(answer.size());
  level.H = 1;
  auto word = std::make_shared<Word>();
  word->direction = WordDirection::Across;
  word->word = answer;
  word->clue = "Clue for " + answer;
  word->number = 1;
  level.Words = {word};
  level.Encrypt(cipher);
  return level;
}

inline std::string LevelFileText(OrbynUtility_Encryption& cipher, const std::string& id, const std::string& category,
                                 const std::string& answer = "CAT") {
  return LevelDictionaryToJson(MakeLevel(cipher, id, category, answer).ToDictionary()).dump();
}

// (type, category, id, version) rows -> catalogue JSON, in row order.
using CatalogueRow = std::tuple<std::string, std::string, std::string, int>;
inline std::string CatalogueText(const std::vector<CatalogueRow>& rows) {
  nlohmann::ordered_json container = nlohmann::ordered_json::object();
  for (const auto& [type, category, id, version] : rows) {
    auto& levels = container[type]["Category"][category]["Level"];
    if (levels.is_null()) levels = nlohmann::ordered_json::array();
    levels.push_back({{"Id", id}, {"Version", version}});
  }
  return nlohmann::ordered_json{{"Container", container}}.dump();
}

}  // namespace cw::test
