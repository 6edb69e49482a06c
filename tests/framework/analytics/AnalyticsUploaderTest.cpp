/*
 * Sends stored analytics events to a local collector and checks that none is lost, whatever the
 * collector answers. Events wait in an AnalyticsStore, the uploader posts them in batches through
 * the real web client, and they stop being pending once the collector accepts them. Completions
 * and retry delays both run on the scheduler, so a test has to pump it. Consent and the collector
 * address are passed as functions, which lets a test change the answer while an uploader runs.
 */
#include "framework/analytics/AnalyticsUploader.h"

#include <gtest/gtest.h>

#include <mutex>
#include <nlohmann/json.hpp>

#include "support/TestServers.h"
#include "support/TestSupport.h"

namespace cw {
namespace {

// A collector on 127.0.0.1 that answers as the test says and records the event ids it took.
class Collector {
 public:
  enum class Mode { Ok, Error500, NotJson, Slow };

  Collector()
      : _http([this](httplib::Server& s, test::HttpTestServer& self) {
          s.Post("/analytics", [this, stall = self.Stall("late", 3)](const httplib::Request& req, httplib::Response& res) {
            // Closed after each answer, so stopping the server waits for no kept-alive connection.
            res.set_header("Connection", "close");
            // Current() takes the mutex itself and releases it before returning. Calling it with
            // the lock already held would deadlock, so the lock below comes later.
            Mode mode = Current();
            if (mode == Mode::Slow) return stall(req, res);
            if (mode == Mode::Error500) {
              res.status = 500;
              return;
            }
            if (mode == Mode::NotJson) {
              res.set_content("<html>sign in to the wifi</html>", "text/html");
              return;
            }
            std::lock_guard lock(_mutex);
            ++_posts;
            // Only the Ok mode gets this far, so Ids() and Posts() leave out every request that
            // was answered with a failure.
            for (const auto& event : nlohmann::json::parse(req.body)) _ids.push_back(event.at("id").get<std::int64_t>());
            res.set_content(R"({"status":"ok"})", "application/json");
          });
        }) {}

  // The handler reads the mode when a request arrives, so a change counts from the next request.
  void SetMode(Mode mode) {
    std::lock_guard lock(_mutex);
    _mode = mode;
  }
  [[nodiscard]] Mode Current() {
    std::lock_guard lock(_mutex);
    return _mode;
  }
  [[nodiscard]] std::vector<std::int64_t> Ids() {
    std::lock_guard lock(_mutex);
    return _ids;
  }
  [[nodiscard]] int Posts() {
    std::lock_guard lock(_mutex);
    return _posts;
  }
  [[nodiscard]] std::string Url() const { return _http.Url(""); }

 private:
  std::mutex _mutex;
  Mode _mode = Mode::Ok;
  std::vector<std::int64_t> _ids;
  int _posts = 0;
  test::HttpTestServer _http;  // last: it serves from the members above
};

class AnalyticsUploaderTest : public ::testing::Test {
 protected:
  AnalyticsUploaderTest() {
    // The five events get the ids 1 to 5, which the tests compare with what the collector took.
    for (int i = 1; i <= 5; ++i) store.Append("2026-12-24T09:00:00.000Z", "level_start", R"({"level":)" + std::to_string(i) + "}");
  }

  std::unique_ptr<AnalyticsUploader> MakeUploader(std::string collector) {
    AnalyticsUploader::Settings settings;
    // Reads the fixture's flag at each call, so a test can give consent after the uploader has
    // started.
    settings.consent = [this] { return consent; };
    settings.collector = [url = std::move(collector)] { return url; };
    settings.batchSize = 2;
    settings.timeoutSeconds = 0.5;
    settings.interval = 30.0;
    settings.firstRetry = 2.0;
    auto uploader = std::make_unique<AnalyticsUploader>(store, client, scheduler, std::move(settings));
    uploader->Start();
    return uploader;
  }

  test::TempDir dir;
  AnalyticsStore store{dir.Path()};
  FrameScheduler scheduler;
  CurlWebClient client{[this](std::function<void()> fn) { scheduler.Post(std::move(fn)); }};
  bool consent = true;
};

TEST_F(AnalyticsUploaderTest, SendsEverythingInBatchesOnlyOnceThePlayerAgreed) {
  Collector collector;
  consent = false;
  auto uploader = MakeUploader(collector.Url());
  // Twenty steps of 0.05 s give the started uploader one second in which it must send nothing.
  for (int i = 0; i < 20; ++i) scheduler.Step(0.05);
  EXPECT_FALSE(uploader->UploadNow());
  EXPECT_EQ(collector.Posts(), 0);

  consent = true;
  // Nothing calls UploadNow here; the running uploader picks up the consent by itself.
  ASSERT_TRUE(test::PumpUntil(scheduler, [&] { return store.PendingCount() == 0; }));
  EXPECT_EQ(collector.Ids(), (std::vector<std::int64_t>{1, 2, 3, 4, 5}));
  // Five events in batches of 2 make posts of 2, 2 and 1.
  EXPECT_EQ(collector.Posts(), 3);
  EXPECT_EQ(store.Count(), 5u);  // kept, marked uploaded, until the bound prunes them
}

TEST_F(AnalyticsUploaderTest, NoCollectorAddressSendsNothing) {
  auto uploader = MakeUploader("");
  // Consent is given in this test, so the missing address alone stops the upload.
  EXPECT_FALSE(uploader->UploadNow());
  EXPECT_EQ(store.PendingCount(), 5u);
}

// Whatever goes wrong, every event stays and is sent once the collector is back.
TEST_F(AnalyticsUploaderTest, AFailedBatchKeepsItsEventsAndIsRetriedAfterABackOff) {
  for (Collector::Mode mode : {Collector::Mode::Error500, Collector::Mode::NotJson, Collector::Mode::Slow}) {
    SCOPED_TRACE(static_cast<int>(mode));
    test::TempDir own;
    // Each mode gets its own store and collector, so the event id is 1 every time and no earlier
    // failure counts.
    AnalyticsStore fresh(own.Path());
    fresh.Append("t", "level_won", R"({"level":1})");
    Collector collector;
    collector.SetMode(mode);
    // The collector is captured by reference; it is declared before the uploader and so outlives
    // it.
    AnalyticsUploader::Settings settings{[] { return true; }, [&] { return collector.Url(); }};
    // In Slow mode this limit is what turns the late answer into a failure.
    settings.timeoutSeconds = 0.5;
    settings.firstRetry = 2.0;
    AnalyticsUploader uploader(fresh, client, scheduler, settings);
    uploader.Start();
    ASSERT_TRUE(test::PumpUntil(scheduler, [&] { return uploader.FailedAttempts() == 1; }));
    EXPECT_EQ(fresh.PendingCount(), 1u);
    EXPECT_EQ(uploader.CurrentBackOff(), 2.0);
    collector.SetMode(Collector::Mode::Ok);
    const double failedAt = scheduler.Time();
    ASSERT_TRUE(test::PumpUntil(scheduler, [&] { return fresh.PendingCount() == 0; }));
    // The collector has been well again since before the clock was read, so the wait shows that
    // recovery does not cut the back-off short.
    EXPECT_GE(scheduler.Time() - failedAt, 2.0);
    EXPECT_EQ(collector.Ids(), (std::vector<std::int64_t>{1}));
    // One success resets the delay, so a later failure does not start from a long wait.
    EXPECT_EQ(uploader.CurrentBackOff(), 0.0);
  }
}

TEST_F(AnalyticsUploaderTest, ACollectorThatIsDownBacksOffLongerEachTime) {
  int port = 0;
  {
    // Lives only long enough to lend its port; after this block nothing of the test listens there.
    Collector gone;
    // The last colon is the one before the port; the first belongs to "http:".
    port = std::stoi(gone.Url().substr(gone.Url().rfind(':') + 1));
  }
  auto uploader = MakeUploader("http://127.0.0.1:" + std::to_string(port));
  ASSERT_TRUE(test::PumpUntil(scheduler, [&] { return uploader->FailedAttempts() == 2; }));
  // The first failure waits 2 s and the second 4 s.
  EXPECT_EQ(uploader->CurrentBackOff(), 4.0);
  EXPECT_EQ(store.PendingCount(), 5u);
}

}  // namespace
}  // namespace cw
