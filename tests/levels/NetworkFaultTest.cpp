// The content sync against a content server that misbehaves in every way one has been seen to: a
// table of faults, each run after a good sync filled the cache. In every case the game starts,
// the crosswords it holds stay offered and play, and nothing is written outside its data
// directory.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <functional>
#include <iostream>
#include <mutex>
#include <thread>

#include "framework/Facade.h"
#include "framework/time/GameTimeSystem.h"
#include "levels/LevelsTestSupport.h"
#include "levels/RemoteLevelsSystem.h"
#include "support/TestSupport.h"

namespace cw {
namespace {

namespace fs = std::filesystem;
using test::CatalogueRow;

// What the server does with one request.
struct Reply {
  std::string raw;          // the bytes written back, status line and headers included
  double delaySeconds = 0;  // before the first byte
  bool silent = false;      // never answers; holds the connection until the server stops
  bool endless = false;     // after `raw`, chunks of a body that never ends
};

// Builds a whole response. contentLength replaces the true size in the header, so that header and
// body can disagree. Each extra header must bring its own line end, because the blank line that
// closes the headers follows directly.
std::string Http(int status, const std::string& body, const std::string& extraHeaders = "",
                 std::optional<std::size_t> contentLength = std::nullopt) {
  return "HTTP/1.1 " + std::to_string(status) + " Whatever\r\nConnection: close\r\nContent-Type: application/json\r\n" +
         "Content-Length: " + std::to_string(contentLength.value_or(body.size())) + "\r\n" + extraHeaders + "\r\n" +
         body;
}

// A server on raw sockets, so it can break HTTP in ways a server library will not: a body cut
// short of its Content-Length, a wrong length, silence, a body without end. One connection per
// request (Connection: close).
class MisbehavingServer {
 public:
  using Handler = std::function<Reply(const std::string& path)>;

  MisbehavingServer() {
    _listener = socket(AF_INET, SOCK_STREAM, 0);
    int yes = 1;
    setsockopt(_listener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The port is still 0 here, which lets the system pick a free one; getsockname then reads back
    // which it was. Servers of different cases or parallel runs therefore do not compete for a
    // fixed port.
    bind(_listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
    listen(_listener, 64);
    socklen_t size = sizeof address;
    getsockname(_listener, reinterpret_cast<sockaddr*>(&address), &size);
    _port = ntohs(address.sin_port);
    // Started last, once the socket listens and the port is known.
    _accepting = std::thread([this] { Accept(); });
  }
  ~MisbehavingServer() { Stop(); }

  void Set(Handler handler) {
    // Connection threads read the handler, so it is swapped under the lock; requests already
    // answered keep the reply they got.
    std::lock_guard lock(_mutex);
    _handler = std::move(handler);
  }
  // Closes the port: from now on nothing listens there.
  void Stop() {
    // The exchange lets the destructor call Stop again after a test already has. Setting the flag
    // first also ends the waits and the endless bodies in Answer, without which the joins below
    // could take long.
    if (_stopped.exchange(true)) return;
    // Wakes the thread blocked in accept; closing the descriptor alone need not do that.
    shutdown(_listener, SHUT_RDWR);
    close(_listener);
    // Joined before the connections are collected, so none can be added after the swap.
    _accepting.join();
    std::vector<std::thread> connections;
    {
      std::lock_guard lock(_mutex);
      // The threads are moved out under the lock but joined without it: Answer takes the same lock
      // to get its reply, and joining while holding it would deadlock.
      connections.swap(_connections);
    }
    for (auto& connection : connections) connection.join();
  }
  [[nodiscard]] std::string Url() const { return "http://127.0.0.1:" + std::to_string(_port); }

 private:
  void Accept() {
    for (;;) {
      int fd = accept(_listener, nullptr, nullptr);
      // Stop makes accept fail, and that is how this loop ends.
      if (fd < 0) return;
      std::lock_guard lock(_mutex);
      _connections.emplace_back([this, fd] { Answer(fd); });
    }
  }

  void Answer(int fd) {
    std::string request;
    char buffer[2048];
    // Reads up to the blank line that ends the headers, since a request may arrive in pieces. A
    // body is not read; the requests here are told apart by their path alone.
    while (request.find("\r\n\r\n") == std::string::npos) {
      ssize_t n = read(fd, buffer, sizeof buffer);
      if (n <= 0) break;
      request.append(buffer, static_cast<std::size_t>(n));
    }
    // The path lies between the first two spaces: "GET /Config.json HTTP/1.1" gives a start of 4
    // and "/Config.json". If the client left without sending anything, npos + 1 wraps to 0 and the
    // path is empty.
    const std::size_t start = request.find(' ') + 1;
    const std::string path = request.substr(start, request.find(' ', start) - start);
    Reply reply;
    {
      std::lock_guard lock(_mutex);
      // The handler runs under the lock, so one request is handled at a time. It must not call Set
      // or Stop itself, as the mutex is not recursive. Waiting and sending happen later, outside
      // the lock.
      reply = _handler ? _handler(path) : Reply{Http(404, "no handler")};
    }
    // Sleeps in slices of 5 ms and checks the flag between them, so Stop need not sit out the full
    // time.
    auto waitOrStop = [&](double seconds) {
      const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
      while (!_stopped && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    };
    if (reply.silent) {
      // Far longer than the one-second timeouts the tests set, so it is the client that gives up.
      waitOrStop(30);
    } else {
      waitOrStop(reply.delaySeconds);
      // A client that hangs up early is expected here. MSG_NOSIGNAL turns that into a failed send
      // instead of a SIGPIPE that would end the test process.
      bool open = send(fd, reply.raw.data(), reply.raw.size(), MSG_NOSIGNAL) >= 0;
      // Chunk sizes are hexadecimal: 10000 is 65536 bytes. One chunk just fills the 64 KiB
      // crossword limit of the tests and four fill the 256 KiB catalogue limit, so the next chunk
      // goes over. No closing chunk of size 0 is sent.
      static const std::string chunk = "10000\r\n" + std::string(0x10000, ' ') + "\r\n";
      while (open && reply.endless && !_stopped) open = send(fd, chunk.data(), chunk.size(), MSG_NOSIGNAL) >= 0;
    }
    close(fd);
  }

  int _listener = -1;
  int _port = 0;
  // Atomic because the connection threads poll it without taking the lock.
  std::atomic<bool> _stopped{false};
  // Guards the handler and the list of connection threads.
  std::mutex _mutex;
  Handler _handler;
  std::thread _accepting;
  std::vector<std::thread> _connections;
};

// Lists files and directories below root, relative to it, leaving out skip and all beneath it.
// Sorted because directory iteration has no fixed order and two listings are compared with each
// other.
std::vector<std::string> FilesUnder(const fs::path& root, const fs::path& skip) {
  std::vector<std::string> files;
  for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
    if (it->path() == skip) {
      // Without this the iterator would still descend into the skipped directory; continue only
      // leaves out its own entry.
      it.disable_recursion_pending();
      continue;
    }
    files.push_back(fs::relative(it->path(), root).string());
  }
  std::sort(files.begin(), files.end());
  return files;
}

// Serves both as the type key in the catalogue and as the first part of a crossword's path on the
// server.
constexpr const char* kDaily = "Daily";
constexpr const char* kPack = "ThemedPack";

class NetworkFaultTest : public ::testing::Test {
 protected:
  NetworkFaultTest() {
    // Holds the clock on the day of the 2026_12_24 ids, so those crosswords are today's whenever
    // the test runs.
    GameTimeSystem::GetDateTimeNow = [] { return DateTime::FromCivil(2026, 12, 24, 9, 0, 0, DateTimeKind::Local); };
    // Connectivity is reported as present even when the server is down, so the sync does try and
    // meets the fault.
    Facade::Instance().RegisterCommand(ConnectivityCommands::HasInternet, this,
                                       [](const FacadeParams&) { return std::any(true); });
    fs::create_directories(dir.Path() / "outside");
    // A complete crossword outside the data directory, so a redirect followed to it would find
    // real content with an answer no server publishes.
    std::ofstream(dir.Path() / "outside/secret.json") << test::LevelFileText(cipher, "animals_1", "category_animals", "STOLEN");
  }
  ~NetworkFaultTest() override {
    // The system goes first, while the clock and the connectivity command are still in place.
    system.reset();
    GameTimeSystem::GetDateTimeNow = nullptr;
    Facade::Instance().UnregisterCommands(this);
  }

  // The catalogue and crossword files of `rows`, every answer "V" + version.
  Reply Published(const std::vector<CatalogueRow>& rows, const std::string& path) {
    // Runs on the server's connection threads. A row's file is at type, category and id, as in
    // /Daily/2026_12/2026_12_24_Mini.json; any other path gets a 404.
    if (path == "/Config.json") return {Http(200, test::CatalogueText(rows))};
    for (const auto& [type, category, id, version] : rows)
      if (path == "/" + type + "/" + category + "/" + id + ".json")
        return {Http(200, test::LevelFileText(cipher, id, category, "V" + std::to_string(version)))};
    return {Http(404, "no such file")};
  }

  void Start(const std::string& root) {
    // The old system is gone before the new one is made, as both use the same data directory,
    // variables and web client. A second Start thus acts like restarting the game with its cache
    // kept.
    system.reset();
    rootVariable.SetValue(root);
    RemoteLevelsSettings settings;
    settings.persistentDataPath = dir.Path() / "data";
    settings.resourcesPath = dir.Path() / "resources";
    // Short, so that a silent server costs a case about a second, yet well above the 0.3 seconds
    // of the slow one.
    settings.configTimeoutSeconds = 1.0;
    settings.stallTimeoutSeconds = 1.0;
    // An hour, so no retry falls within a case and the outcome is that of a single attempt.
    settings.retryIntervals = {3600};
    settings.maxCatalogueBytes = [] { return std::size_t{256} * 1024; };
    settings.maxCrosswordBytes = [] { return std::size_t{64} * 1024; };
    system = std::make_unique<RemoteLevelsSystem>(scheduler, curl, cipher, &rootVariable, hash, record, settings);
    system->Initialize();
  }

  // Both failure texts begin with '<', which the published answers do not, so a check of the first
  // character tells whether a crossword plays.
  [[nodiscard]] std::string AnswerOf(RemoteLevelType type, const std::string& category, const std::string& id) {
    if (!system->HasCachedLevel(type, category, id)) return "<not offered>";
    auto level = system->GetLevelData(type, category, id);
    if (!level || level->Words.empty()) return "<does not play>";
    return level->Words[0]->word;
  }

  test::TempDir dir;
  test::LogCapture logs;
  OrbynUtility_Encryption cipher{test::BuildKeys()};
  FrameScheduler scheduler;
  // Callbacks are posted to the scheduler and so run when the test pumps it. The scheduler is
  // declared before the client and therefore outlives it.
  CurlWebClient curl{[this](std::function<void()> fn) { scheduler.Post(std::move(fn)); }};
  StringVariable rootVariable{scheduler, StringVariable::Config{.key = "remote_levels_root"}};
  StringVariable hash{scheduler, StringVariable::Config{.key = "remote_levels_url_hash"}};
  CachedRemoteLevelsVariable record{scheduler, CachedRemoteLevelsVariable::Config{.key = "cached_remote_levels"}};
  std::unique_ptr<RemoteLevelsSystem> system;
};

TEST_F(NetworkFaultTest, PlayContinuesFromTheCacheWhateverTheServerDoes) {
  const std::vector<CatalogueRow> v1 = {{kDaily, "2026_12", "2026_12_24_Mini", 1},
                                        {kDaily, "2026_12", "2026_12_24_Classic", 1},
                                        {kPack, "category_animals", "animals_1", 1}};
  std::vector<CatalogueRow> v2 = v1;
  // Same ids, higher version: the cached files become outdated and the sync has to fetch each
  // again. "V2" then means the new file was taken, "V1" that the cached one still plays.
  for (auto& row : v2) std::get<3>(row) = 2;
  const std::string secretUrl = FileUrl(dir.Path() / "outside/secret.json");
  const std::string v2Mini = test::LevelFileText(cipher, "2026_12_24_Mini", "2026_12", "V2");
  // One proper row stands among ids and categories that would lead out of their directory. That
  // row must still be updated, hence the "V2" of this case.
  const std::string dangerous = test::CatalogueText(
      {{kDaily, "2026_12", "2026_12_24_Mini", 2}, {kPack, "category_animals", "../../outside/escape", 1},
       {kPack, "..", "animals_9", 1}, {kPack, "category_animals", "a/b", 1}, {kPack, "category_animals", "..", 1}});

  struct Case {
    const char* name;
    std::function<Reply(const std::string&)> reply;  // empty: nothing listens
    const char* playedAnswer;                         // what today's Mini plays afterwards
  };
  const std::vector<Case> cases = {
      {"down", {}, "V1"},
      {"silent", [](const std::string&) { return Reply{.silent = true}; }, "V1"},
      {"404", [](const std::string&) { return Reply{Http(404, "<html>not found</html>")}; }, "V1"},
      {"500", [](const std::string&) { return Reply{Http(500, "internal error")}; }, "V1"},
      {"slow",
       [&](const std::string& path) {
         Reply reply = Published(v2, path);
         reply.delaySeconds = 0.3;
         return reply;
       },
       "V2"},
      {"truncated",
       [&](const std::string& path) {
         Reply reply = Published(v2, path);
         // Cuts the last third of the response, so 900 bytes become 600, while the header still
         // states the full length. The catalogue stays whole, so the client knows of version 2 and
         // fails on its files.
         if (path != "/Config.json") reply.raw.resize(reply.raw.size() - reply.raw.size() / 3);
         return reply;
       },
       "V1"},
      {"wrong Content-Length",
       [&](const std::string& path) {
         if (path == "/Config.json") return Published(v2, path);
         // The header promises half the body, so the client sees a transfer that ended properly
         // but holds half a JSON text. Only reading the content can reveal it.
         return Reply{Http(200, v2Mini, "", v2Mini.size() / 2)};
       },
       "V1"},
      {"HTML with 200",
       [&](const std::string& path) {
         if (path == "/Config.json") return Published(v2, path);
         // Status and length are in order here; only the content shows that this is no crossword.
         return Reply{Http(200, "<!DOCTYPE html><html><body>Please sign in to the hotel network</body></html>")};
       },
       "V1"},
      {"endless catalogue",
       [](const std::string&) {
         return Reply{"HTTP/1.1 200 OK\r\nConnection: close\r\nTransfer-Encoding: chunked\r\n\r\n", 0, false, true};
       },
       "V1"},
      {"endless crossword",
       [&](const std::string& path) {
         if (path == "/Config.json") return Published(v2, path);
         return Reply{"HTTP/1.1 200 OK\r\nConnection: close\r\nTransfer-Encoding: chunked\r\n\r\n", 0, false, true};
       },
       "V1"},
      {"version bump without files",
       [&](const std::string& path) {
         if (path == "/Config.json") return Published(v2, path);
         return Reply{Http(404, "not yet")};
       },
       "V1"},
      {"redirect to file://",
       [&](const std::string& path) {
         if (path == "/Config.json") return Published(v2, path);
         return Reply{Http(302, "", "Location: " + secretUrl + "\r\n")};
       },
       "V1"},
      {"redirect of the catalogue to file://",
       [&](const std::string&) { return Reply{Http(301, "", "Location: " + FileUrl("/etc/passwd") + "\r\n")}; }, "V1"},
      {"path-escaping ids",
       [&](const std::string& path) {
         if (path == "/Config.json") return Reply{Http(200, dangerous)};
         if (path.find("Mini") != std::string::npos) return Reply{Http(200, v2Mini)};
         // Each other path gets a readable crossword, so a file fetched for one of the bad ids
         // would have content to store, and the directory listing below would show it.
         return Reply{Http(200, test::LevelFileText(cipher, "escape", "x", "EVIL"))};
       },
       "V2"},
  };

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Files, record and hash are cleared together, so each case begins like a first install and
    // inherits nothing from the one before.
    fs::remove_all(dir.Path() / "data");
    record.MutableValue().clear();
    hash.SetValue("");
    MisbehavingServer faulty;
    faulty.Set([&](const std::string& path) { return Published(v1, path); });
    Start(faulty.Url());
    ASSERT_TRUE(test::PumpUntil(scheduler, [&] { return system->BackgroundDownloadsDone(); }));
    ASSERT_EQ(AnswerOf(RemoteLevelType::Daily, "2026_12", "2026_12_24_Mini"), "V1");
    // Taken after the good sync, so a difference later on comes from the faulty run.
    const std::vector<std::string> outsideBefore = FilesUnder(dir.Path(), dir.Path() / "data");

    if (c.reply)
      faulty.Set(c.reply);
    else
      faulty.Stop();
    // The wait below looks for a log line, which must come from this run.
    logs.records.clear();
    Start(faulty.Url());
    // The game starts either way: with the catalogue once today's crosswords were handled, without
    // it once it gave up on the catalogue (it asks again later, in the background).
    ASSERT_TRUE(test::PumpUntil(scheduler, [&] { return system->Initialized(); }));
    ASSERT_TRUE(test::PumpUntil(
        scheduler, [&] { return system->BackgroundDownloadsDone() || logs.Has(LogSeverity::Error, "Config not received"); }));

    EXPECT_EQ(AnswerOf(RemoteLevelType::Daily, "2026_12", "2026_12_24_Mini"), c.playedAnswer);
    // Either version passes, since the slow case moves these on to "V2". The catalogue with the
    // bad ids lists neither of the two, and they must stay offered all the same.
    EXPECT_NE(AnswerOf(RemoteLevelType::Daily, "2026_12", "2026_12_24_Classic").front(), '<');
    EXPECT_NE(AnswerOf(RemoteLevelType::ThemedPack, "category_animals", "animals_1").front(), '<');
    EXPECT_EQ(FilesUnder(dir.Path(), dir.Path() / "data"), outsideBefore);
    // The listing includes directories, so remote_levels itself is allowed next to what lies in
    // it.
    for (const std::string& file : FilesUnder(dir.Path() / "data", {}))
      EXPECT_TRUE(file == "remote_levels" || file.starts_with("remote_levels/")) << file;
    // Asked in every case, also where the catalogue did publish this id: the lookup must not
    // resolve it.
    EXPECT_FALSE(system->GetLevelData(RemoteLevelType::ThemedPack, "category_animals", "../../outside/escape"));
    std::string answers;
    for (const auto& [type, category, id, version] : v1)
      answers += AnswerOf(type == kDaily ? RemoteLevelType::Daily : RemoteLevelType::ThemedPack, category, id) + " ";
    std::cout << "[ fault ] " << c.name << ": the game plays " << answers << "\n";
    // Ends the client's side while the server of this case still exists; faulty is destroyed right
    // after.
    system.reset();
  }
}

}  // namespace
}  // namespace cw
