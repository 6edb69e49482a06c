/*
 * Fetches configuration documents through the real web client, mostly from a local server, and
 * checks what reaches the values and a variable that reads them. A completion is posted to the
 * scheduler, so it takes effect only while the test pumps frames. A good document is applied,
 * onFetch reports true and the price variable follows. A failure reports false and leaves the
 * values in use as they were.
 */
#include "framework/RemoteConfigFetcher.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <fstream>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/FrameScheduler.h"
#include "framework/variables/ConfigurableVariable.h"
#include "platform/files/DataRoot.h"
#include "support/TestServers.h"
#include "support/TestSupport.h"

namespace cw {
namespace {

// A remote-configuration server on 127.0.0.1 whose document the test sets.
class ConfigServer {
 public:
  // The handlers run on the server's threads, so the one that reads the document takes the lock.
  // The other two use no shared state.
  ConfigServer()
      : _http([this](httplib::Server& s, test::HttpTestServer& self) {
          s.Get("/config.json", [this](const httplib::Request&, httplib::Response& res) {
            std::lock_guard lock(_mutex);
            res.set_content(_document, "application/json");
          });
          s.Get("/missing.json", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("not here", "text/plain");
          });
          s.Get("/slow.json", self.Stall("{}"));
        }) {}

  // Can be called while the server runs; the new document is served from the next request on.
  void SetDocument(std::string document) {
    std::lock_guard lock(_mutex);
    _document = std::move(document);
  }
  void Stop() { _http.Stop(); }
  [[nodiscard]] std::string Url(const std::string& path) const { return _http.Url(path); }

 private:
  std::mutex _mutex;
  std::string _document = "{}";
  test::HttpTestServer _http;  // last: it serves from the members above
};

class RemoteConfigFetcherTest : public ::testing::Test {
 protected:
  RemoteConfigFetcherTest()
      : price(scheduler, IntVariable_Configurable::Config{.key = "hint_price", .defaultValue = 50},
              RemoteConfigSource{values, onFetch}) {
    // The default of 30 differs from the variable's own 50, so a test can see which of the two was
    // used.
    EXPECT_TRUE(values.SetDefaults(R"({"hint_price": "30"})", "test defaults"));
    price.Load();
    onFetch.Subscribe(this, [this](bool success) { outcomes.push_back(success); });
  }

  // Steps the frame loop until the fetch has reported; the web client's worker thread is real.
  bool PumpUntilReported(std::size_t count = 1) {
    // The count covers all outcomes since the list was last cleared, so a second fetch in the same
    // test has to wait for 2.
    return test::PumpUntil(scheduler, [&] { return outcomes.size() >= count; });
  }

  FrameScheduler scheduler;
  ConfigServer server;
  // Post carries each completion from the client's worker thread to the thread that steps the
  // scheduler. That is why outcomes needs no lock.
  CurlWebClient client{[this](std::function<void()> fn) { scheduler.Post(std::move(fn)); }};
  RemoteConfigValues values;
  BoolEvent onFetch;
  IntVariable_Configurable price;
  RemoteConfigFetcher fetcher{client, values, onFetch};
  std::vector<bool> outcomes;
};

TEST_F(RemoteConfigFetcherTest, AFetchedDocumentIsAppliedAndConfigurableVariablesResync) {
  EXPECT_EQ(price.Value(), 30);  // the build default
  server.SetDocument(R"({"hint_price": "45", "other": "x"})");
  fetcher.Fetch(server.Url("/config.json"));
  EXPECT_TRUE(fetcher.IsFetching());
  ASSERT_TRUE(PumpUntilReported());
  EXPECT_EQ(outcomes, (std::vector<bool>{true}));
  EXPECT_FALSE(fetcher.IsFetching());
  EXPECT_EQ(values.GetString("other"), "x");
  EXPECT_EQ(price.Value(), 45);

  // A later document without the key: the build default again.
  server.SetDocument(R"({"other": "y"})");
  fetcher.Fetch(server.Url("/config.json"));
  ASSERT_TRUE(PumpUntilReported(2));
  EXPECT_EQ(outcomes.back(), true);
  // The new document replaces the earlier one instead of merging with it, so the fetched 45 does
  // not linger.
  EXPECT_EQ(price.Value(), 30);
}

TEST_F(RemoteConfigFetcherTest, FailuresAreLoggedReportedAsFailuresAndKeepTheValuesInUse) {
  server.SetDocument(R"({"hint_price": "45"})");
  fetcher.Fetch(server.Url("/config.json"));
  ASSERT_TRUE(PumpUntilReported());
  // Failures are measured from 45, which is neither the build default 30 nor the 60 in the bad
  // documents. A fallback or a partly applied document would therefore show.
  ASSERT_EQ(price.Value(), 45);

  struct Case {
    const char* name;
    std::string document;
    std::string path;
    double timeout;
    const char* logged;
  };
  const std::vector<Case> cases = {
      {"not found", "", "/missing.json", 5.0, "HTTP status 404"},
      {"not JSON", "{\"hint_price\": \"60\"", "/config.json", 5.0, "not JSON"},
      {"not an object", "[\"hint_price\", \"60\"]", "/config.json", 5.0, "expected a JSON object"},
      {"a value that is no text", "{\"hint_price\": 60}", "/config.json", 5.0, "expected a string"},
      {"no answer in time", R"({"hint_price": "60"})", "/slow.json", 0.2, "imeout"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::LogCapture log;
    // An empty document leaves the server's as it is; that case asks for a path that does not
    // serve it.
    if (!c.document.empty()) server.SetDocument(c.document);
    // Without this, the outcome of the previous case would end the wait at once.
    outcomes.clear();
    fetcher.Fetch(server.Url(c.path), c.timeout);
    ASSERT_TRUE(PumpUntilReported());
    EXPECT_EQ(outcomes, (std::vector<bool>{false}));
    EXPECT_EQ(price.Value(), 45);
    EXPECT_EQ(values.GetString("hint_price"), "45");
    // The timeout case looks for "imeout" so that a capital or small first letter both match.
    EXPECT_TRUE(log.Contains(c.logged)) << (log.records.empty() ? "" : log.records.back().message);
  }

  // The server is gone.
  const std::string url = server.Url("/config.json");
  // The address was taken beforehand, so the fetch goes to a port where the server no longer
  // answers.
  server.Stop();
  test::LogCapture log;
  outcomes.clear();
  fetcher.Fetch(url, 2.0);
  ASSERT_TRUE(PumpUntilReported());
  EXPECT_EQ(outcomes, (std::vector<bool>{false}));
  EXPECT_EQ(price.Value(), 45);
  EXPECT_TRUE(log.Has(LogSeverity::Warning, "not fetched"));
}

TEST_F(RemoteConfigFetcherTest, ANewFetchReplacesOneUnderWayAndNoAddressReportsAFailureAtOnce) {
  server.SetDocument(R"({"hint_price": "45"})");
  fetcher.Fetch(server.Url("/slow.json"), 5.0);
  // No frame is stepped between the two calls, so the first fetch is still under way when this one
  // replaces it.
  fetcher.Fetch(server.Url("/config.json"));
  ASSERT_TRUE(PumpUntilReported());
  // Give a stray completion of the first a chance to show up; it must not.
  for (int i = 0; i < 5; ++i) scheduler.Step(0.016);
  EXPECT_EQ(outcomes, (std::vector<bool>{true}));
  EXPECT_EQ(price.Value(), 45);

  test::LogCapture log;
  fetcher.Fetch("");
  // Checked without pumping: the failure is reported before Fetch returns.
  EXPECT_EQ(outcomes, (std::vector<bool>{true, false}));
  EXPECT_EQ(price.Value(), 45);
}

TEST_F(RemoteConfigFetcherTest, ReadsFileAddressesToo) {
  test::TempDir dir;
  const auto path = dir.Path() / "remote.json";
  // The temporary stream closes at the end of this statement, so the file is complete before it is
  // fetched.
  std::ofstream(path) << R"({"hint_price": "12"})";
  fetcher.Fetch("file://" + path.string());
  ASSERT_TRUE(PumpUntilReported());
  EXPECT_EQ(outcomes, (std::vector<bool>{true}));
  EXPECT_EQ(price.Value(), 12);
}

TEST(RemoteConfigDefaultsTest, TheBuildDefaultsFileIsAValidDocument) {
  RemoteConfigValues values;
  // Reads the real asset file, so a mistake in it fails here.
  Status status = values.LoadDefaultsFile(DataRoot::Assets() / "config" / "remote_defaults.json");
  EXPECT_TRUE(status) << status.Message();
}

}  // namespace
}  // namespace cw
