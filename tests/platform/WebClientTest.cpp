#include "platform/web/WebClient.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <fstream>
#include <mutex>
#include <optional>
#include <set>
#include <thread>

#include "engine/core/FrameScheduler.h"
#include "engine/core/RunUntil.h"
#include "support/TestServers.h"
#include "support/TestSupport.h"

namespace cw {
namespace {

// A real HTTP server on 127.0.0.1 with a few routes; it counts the client ports it sees.
class TestServer {
 public:
  TestServer()
      : _http([this](httplib::Server& s, test::HttpTestServer& self) {
          s.Get("/hello", [this](const httplib::Request& req, httplib::Response& res) {
            {
              std::lock_guard lock(_mutex);
              _ports.insert(req.remote_port);
            }
            res.set_content("hello " + req.get_header_value("X-Who"), "text/plain");
          });
          s.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content("got " + req.body, "text/plain");
          });
          s.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("not here", "text/plain");
          });
          // A chunked body that never ends, and one that announces its two megabytes.
          s.Get("/endless", [](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("text/plain", [](std::size_t, httplib::DataSink& sink) {
              static const std::string chunk(64 * 1024, 'x');
              return sink.write(chunk.data(), chunk.size());
            });
          });
          s.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(2 * 1024 * 1024, 'y'), "text/plain");
          });
          s.Get("/stall", self.Stall("late"));
          s.Get("/hang", self.Stall("much later", 60));
        }) {}
  [[nodiscard]] std::string Url(const std::string& path) const { return _http.Url(path); }
  [[nodiscard]] std::size_t DistinctClientPorts() {
    std::lock_guard lock(_mutex);
    return _ports.size();
  }

 private:
  std::mutex _mutex;
  std::set<int> _ports;
  test::HttpTestServer _http;  // last: it serves from the members above
};

using test::PumpUntil;

class WebClientTest : public ::testing::Test {
 protected:
  // The client goes first, closing its kept-alive connection before the server stops.
  FrameScheduler scheduler;
  TestServer server;
  // Declared after the scheduler, which its callback posts to, so the scheduler outlives it.
  CurlWebClient client{[this](std::function<void()> fn) { scheduler.Post(std::move(fn)); }};
};

TEST_F(WebClientTest, GetPostAndStatusesCompleteOnTheMainThread) {
  std::thread::id mainThread = std::this_thread::get_id();
  std::vector<WebResponse> responses;
  bool onMain = true;
  // onMain stays false after a single callback on another thread, whichever response it was.
  auto collect = [&](const WebResponse& r) {
    onMain = onMain && std::this_thread::get_id() == mainThread;
    responses.push_back(r);
  };
  WebRequest get{.url = server.Url("/hello"), .headers = {{"X-Who", "player"}}};
  client.Send(get, collect);
  client.Send({.method = "POST", .url = server.Url("/echo"), .body = "{\"a\":1}"}, collect);
  client.Send({.url = server.Url("/missing")}, collect);
  client.Send({.url = "http://127.0.0.1:1/refused"}, collect);
  // The checks below go by index, so they also need the responses to come in the order of sending.
  ASSERT_TRUE(PumpUntil(scheduler, [&] { return responses.size() == 4; }));
  EXPECT_TRUE(onMain);
  EXPECT_TRUE(responses[0].ok);
  EXPECT_EQ(responses[0].status, 200);
  EXPECT_EQ(responses[0].body, "hello player");
  EXPECT_EQ(responses[1].body, "got {\"a\":1}");
  EXPECT_FALSE(responses[2].ok);
  EXPECT_EQ(responses[2].status, 404);
  // An HTTP error has a fixed text, but the wording for a refused connection comes from lower
  // down, so there the test asks just for some text.
  EXPECT_EQ(responses[2].error, "HTTP status 404");
  EXPECT_FALSE(responses[3].ok);
  EXPECT_FALSE(responses[3].error.empty());
}

TEST_F(WebClientTest, SequentialRequestsReuseOneConnection) {
  int done = 0;
  // All 20 are queued before the first frame. A failed response adds 0, so a single failure keeps
  // done below 20 and the pump below gives up.
  for (int i = 0; i < 20; ++i) client.Send({.url = server.Url("/hello")}, [&](const WebResponse& r) { done += r.ok; });
  ASSERT_TRUE(PumpUntil(scheduler, [&] { return done == 20; }));
  EXPECT_EQ(server.DistinctClientPorts(), 1u);
}

TEST_F(WebClientTest, TimeoutFailsAndCancelledRequestsNeverCallBack) {
  std::optional<WebResponse> stalled;
  client.Send({.url = server.Url("/stall"), .timeoutSeconds = 0.2}, [&](const WebResponse& r) { stalled = r; });
  bool cancelledCalled = false;
  WebRequestHandle h = client.Send({.url = server.Url("/hello")}, [&](const WebResponse&) { cancelledCalled = true; });
  // Cancelled before any frame has run, so its callback cannot have been called yet.
  client.Cancel(h);
  bool after = false;
  // Sent after the cancelled request to the same address: once this one has answered, the
  // cancelled one has had its chance to call back.
  client.Send({.url = server.Url("/hello")}, [&](const WebResponse&) { after = true; });
  ASSERT_TRUE(PumpUntil(scheduler, [&] { return stalled.has_value() && after; }));
  EXPECT_FALSE(stalled->ok);
  // Leaves out the first letter to match both "Timeout" and "timeout".
  EXPECT_NE(stalled->error.find("imeout"), std::string::npos) << stalled->error;
  EXPECT_FALSE(cancelledCalled);
}

// No body grows past its request's limit, or the client's own without one, whether or not the
// server says how long it is; the transfer is aborted and fails, and the next request is served.
TEST_F(WebClientTest, BodiesPastTheSizeLimitAbortTheTransfer) {
  std::vector<WebResponse> responses;
  auto collect = [&](const WebResponse& r) { responses.push_back(r); };
  client.Send({.url = server.Url("/endless"), .maxBodyBytes = 1024 * 1024}, collect);
  client.Send({.url = server.Url("/big"), .maxBodyBytes = 1024 * 1024}, collect);
  client.Send({.url = server.Url("/hello"), .maxBodyBytes = 3}, collect);
  client.Send({.url = server.Url("/endless")}, collect);
  client.Send({.url = server.Url("/big"), .maxBodyBytes = 2 * 1024 * 1024}, collect);
  ASSERT_TRUE(PumpUntil(scheduler, [&] { return responses.size() == 5; }));
  const std::vector<std::string> limits = {"1048576", "1048576", "3", std::to_string(CurlWebClient::kDefaultMaxBodyBytes)};
  for (std::size_t i = 0; i < limits.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_FALSE(responses[i].ok);
    EXPECT_TRUE(responses[i].body.empty());
    EXPECT_EQ(responses[i].error, "the body is larger than the limit of " + limits[i] + " bytes");
  }
  EXPECT_TRUE(responses[4].ok) << responses[4].error;  // exactly at the limit
  EXPECT_EQ(responses[4].body.size(), 2u * 1024 * 1024);
}

// A server that stalls for a minute holds neither the client's end nor the requests after a
// cancelled one: the transfer on the wire is stopped, not waited for. (The bounds only tell a
// stopped transfer from the stall; how fast it stops is not measured here.)
TEST_F(WebClientTest, AStalledTransferIsStoppedByCancelAndByTheClientGoingAway) {
  using Clock = std::chrono::steady_clock;
  bool hungCalled = false;
  WebRequestHandle hung =
      client.Send({.url = server.Url("/hang"), .timeoutSeconds = 0}, [&](const WebResponse&) { hungCalled = true; });
  std::optional<WebResponse> after;
  client.Send({.url = server.Url("/hello")}, [&](const WebResponse& r) { after = r; });
  std::this_thread::sleep_for(std::chrono::milliseconds(200));  // the stalled request is on the wire
  const auto cancelled = Clock::now();
  client.Cancel(hung);
  ASSERT_TRUE(PumpUntil(scheduler, [&] { return after.has_value(); }));
  EXPECT_LT(Clock::now() - cancelled, std::chrono::seconds(5));
  EXPECT_TRUE(after->ok) << after->error;
  EXPECT_FALSE(hungCalled);

  auto other = std::make_unique<CurlWebClient>([this](std::function<void()> fn) { scheduler.Post(std::move(fn)); });
  bool called = false;
  other->Send({.url = server.Url("/hang"), .timeoutSeconds = 120}, [&](const WebResponse&) { called = true; });
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  const auto gone = Clock::now();
  other.reset();
  EXPECT_LT(Clock::now() - gone, std::chrono::seconds(5));
  scheduler.Step(0.0);
  EXPECT_FALSE(called);
}

TEST(WebClientFileTest, ReadsFileUrlsAndRefusesOtherSchemes) {
  test::TempDir dir;
  auto path = dir.Path() / "Config.json";
  std::ofstream(path) << "{\"levels\":[]}";
  WebResponse r = CurlWebClient::Fetch({.url = "file://" + path.string()});
  EXPECT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.body, "{\"levels\":[]}");
  EXPECT_FALSE(CurlWebClient::Fetch({.url = "file://" + (dir.Path() / "nope").string()}).ok);
  // Folder names that mean something in an address are escaped in it.
  const auto awkward = dir.Path() / "a b#c%d?e" / "Config.json";
  std::filesystem::create_directories(awkward.parent_path());
  std::ofstream(awkward) << "awkward";
  EXPECT_EQ(FileUrl(awkward), "file://" + dir.Path().string() + "/a%20b%23c%25d%3Fe/Config.json");
  WebResponse escaped = CurlWebClient::Fetch({.url = FileUrl(awkward)});
  EXPECT_TRUE(escaped.ok) << escaped.error;
  EXPECT_EQ(escaped.body, "awkward");
  WebResponse capped = CurlWebClient::Fetch({.url = "file://" + path.string(), .maxBodyBytes = 5});
  EXPECT_FALSE(capped.ok);
  EXPECT_EQ(capped.error, "the body is larger than the limit of 5 bytes");
  EXPECT_FALSE(CurlWebClient::Fetch({.url = "ftp://127.0.0.1/x"}).ok);
}

// A local file is read without libcurl (file:///path) and, with a host in the address, by libcurl
// (file://localhost/path): both give the same answer, failures included, on the client's worker too.
TEST(WebClientFileTest, LocalFilesReadTheSameWithAndWithoutLibcurl) {
  test::TempDir dir;
  const auto path = dir.Path() / "a b" / "Config.json";
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path) << "{\"levels\":[]}";
  const std::string direct = FileUrl(path);
  const std::string viaCurl = "file://localhost" + direct.substr(std::string("file://").size());
  const std::string missing = FileUrl(dir.Path() / "nope.json");
  const std::string missingViaCurl = "file://localhost" + missing.substr(std::string("file://").size());
  for (const auto& [a, b] : {std::pair{direct, viaCurl}, std::pair{missing, missingViaCurl}}) {
    const WebResponse here = CurlWebClient::Fetch({.url = a});
    const WebResponse curl = CurlWebClient::Fetch({.url = b});
    EXPECT_EQ(here.ok, curl.ok) << a;
    EXPECT_EQ(here.status, curl.status) << a;
    EXPECT_EQ(here.body, curl.body) << a;
    EXPECT_EQ(here.error, curl.error) << a;
  }
  FrameScheduler scheduler;
  CurlWebClient client([&](std::function<void()> fn) { scheduler.Post(std::move(fn)); });
  std::optional<WebResponse> answer;
  client.Send({.url = direct}, [&](const WebResponse& response) { answer = response; });
  RunUntil(scheduler, [&] { return answer.has_value(); }, 10.0);
  ASSERT_TRUE(answer.has_value());
  EXPECT_TRUE(answer->ok) << answer->error;
  EXPECT_EQ(answer->body, "{\"levels\":[]}");
}

}  // namespace
}  // namespace cw
