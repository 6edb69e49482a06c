// The road analytics events take on this machine: the game's uploader posts its batches to the
// author tool's server, which keeps them one a line; the author tool prints what a data directory
// holds.
#include <gtest/gtest.h>

#include "framework/analytics/AnalyticsUploader.h"
#include "levels/LevelsTestSupport.h"
#include "support/TestServers.h"
#include "support/TestSupport.h"
#include "tools/authoring/AuthoringTestSupport.h"
#include "tools/server/ContentTreeServer.h"

namespace cw {
namespace {

// Takes events from an AnalyticsStore through an AnalyticsUploader to a loopback server in the
// same process, then compares both ends: the server's JSON-lines file and the author tool's
// listing of the store directory. Three events are appended before the uploader empties the store
// and one after, so the listing has to tell uploaded events from waiting ones. The store and
// uploader are gone by the time the tool opens their directory, while the server stays up for the
// requests that must be refused.
TEST(AnalyticsCollectorTest, UploadedBatchesLandOneEventALineAndTheToolPrintsTheStore) {
  test::TempDir dir;
  test::WriteText(dir.Path() / "tree/served/Config.json", "{}");
  ContentTreeServer server(dir.Path() / "tree" / "served");
  EXPECT_EQ(server.AnalyticsFile(), std::filesystem::absolute(dir.Path() / "tree" / "analytics.jsonl").lexically_normal());
  const std::string base = "http://127.0.0.1:" + std::to_string(server.Start());

  const std::filesystem::path data = dir.Path() / "data";
  {
    AnalyticsStore store(data);
    store.Append("2026-12-24T09:00:00.000Z", "level_start", R"({"level":3,"type":"classic"})");
    store.Append("2026-12-24T09:01:35.000Z", "level_won", R"({"level":3,"time":95})");
    store.Append("2026-12-24T09:02:00.000Z", "level_start", R"({"level":4,"type":"classic"})");
    FrameScheduler scheduler;
    // The callback holds `scheduler` by reference, so the scheduler is declared first and
    // destroyed after the client and the uploader.
    CurlWebClient client{[&](std::function<void()> fn) { scheduler.Post(std::move(fn)); }};
    AnalyticsUploader::Settings settings{[] { return true; }, [&] { return base; }};
    // Three events wait, so a batch of two cannot carry them all and the store empties over more
    // than one post.
    settings.batchSize = 2;
    AnalyticsUploader uploader(store, client, scheduler, settings);
    uploader.Start();
    ASSERT_TRUE(test::PumpUntil(scheduler, [&] { return store.PendingCount() == 0; }));
    // Nothing pumps the scheduler after this append, so event 4 stays pending: the server counts 3
    // and the tool reports 1 not yet uploaded.
    store.Append("2026-12-24T09:03:00.000Z", "level_won", R"({"level":4,"time":70})");
  }
  EXPECT_EQ(server.AnalyticsEventsReceived(), 3u);
  const std::string lines = test::ReadText(server.AnalyticsFile());
  EXPECT_EQ(lines,
            "{\"id\":1,\"name\":\"level_start\",\"parameters\":{\"level\":3,\"type\":\"classic\"},\"time\":\"2026-12-24T09:00:00.000Z\"}\n"
            "{\"id\":2,\"name\":\"level_won\",\"parameters\":{\"level\":3,\"time\":95},\"time\":\"2026-12-24T09:01:35.000Z\"}\n"
            "{\"id\":3,\"name\":\"level_start\",\"parameters\":{\"level\":4,\"type\":\"classic\"},\"time\":\"2026-12-24T09:02:00.000Z\"}\n");

  // What is not an array of event objects is refused whole.
  for (const char* body : {"not json", R"({"id":1})", R"([{"id":9},"loose"])"}) {
    WebResponse refused = CurlWebClient::Fetch({.method = "POST", .url = base + "/analytics", .body = body});
    EXPECT_EQ(refused.status, 400) << body;
  }
  // The last refused body also held a well-formed object, id 9; the unchanged file shows that it
  // was not kept.
  EXPECT_EQ(test::ReadText(server.AnalyticsFile()), lines);

  test::ToolRun listing = test::RunAuthor(dir.Path(), {"analytics", data.string()});
  EXPECT_EQ(listing.exitCode, 0) << listing.err;
  EXPECT_EQ(listing.out,
            "#1  2026-12-24T09:00:00.000Z  level_start  level=3, type=classic  (uploaded)\n"
            "#2  2026-12-24T09:01:35.000Z  level_won  level=3, time=95  (uploaded)\n"
            "#3  2026-12-24T09:02:00.000Z  level_start  level=4, type=classic  (uploaded)\n"
            "#4  2026-12-24T09:03:00.000Z  level_won  level=4, time=70\n"
            "4 event(s), 1 not yet uploaded\n");

  test::ToolRun missing = test::RunAuthor(dir.Path(), {"analytics", (dir.Path() / "nowhere").string()});
  EXPECT_NE(missing.exitCode, 0);
  EXPECT_NE(missing.err.find("no analytics events in"), std::string::npos) << missing.err;
}

}  // namespace
}  // namespace cw
