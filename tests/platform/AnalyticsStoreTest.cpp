#include "platform/analytics/AnalyticsStore.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/TestSupport.h"

namespace cw {
namespace {

std::vector<std::int64_t> Ids(const std::vector<StoredEvent>& events) {
  std::vector<std::int64_t> ids;
  for (const auto& e : events) ids.push_back(e.id);
  return ids;
}

TEST(AnalyticsStoreTest, AppendsKeepsAcrossReopenAndMarksUploadedRanges) {
  test::TempDir dir;
  {
    AnalyticsStore store(dir.Path());
    EXPECT_EQ(store.Append("2026-12-24T09:00:00.000Z", "level_start", R"({"level":1})"), 1);
    EXPECT_EQ(store.Append("2026-12-24T09:01:00.000Z", "level_won", R"({"level":1,"time":60})"), 2);
    store.Append("2026-12-24T09:02:00.000Z", "level_start", R"({"level":2})");
    EXPECT_TRUE(store.MarkUploaded(1, 2));
  }
  AnalyticsStore store(dir.Path());
  ASSERT_EQ(store.Count(), 3u);
  const auto all = store.All();
  EXPECT_EQ(all[1].name, "level_won");
  EXPECT_EQ(all[1].time, "2026-12-24T09:01:00.000Z");
  EXPECT_EQ(all[1].parameters, R"({"level":1,"time":60})");
  EXPECT_TRUE(all[0].uploaded && all[1].uploaded && !all[2].uploaded);
  EXPECT_EQ(Ids(store.Pending(10)), (std::vector<std::int64_t>{3}));
  EXPECT_EQ(store.PendingCount(), 1u);
  // Ids are never reused, so a range marked later cannot take in an event logged after the batch.
  EXPECT_EQ(store.Append("t", "after", "{}"), 4);
}

// Past the bound the oldest uploaded events go first; only when none is left do unsent ones go.
TEST(AnalyticsStoreTest, StaysBoundedPruningOldestUploadedFirst) {
  test::TempDir dir;
  AnalyticsStore store(dir.Path(), 4);
  for (int i = 0; i < 4; ++i) store.Append("t", "e" + std::to_string(i + 1), "{}");
  store.MarkUploaded(2, 3);
  store.Append("t", "e5", "{}");
  EXPECT_EQ(Ids(store.All()), (std::vector<std::int64_t>{1, 3, 4, 5}));
  store.Append("t", "e6", "{}");
  EXPECT_EQ(Ids(store.All()), (std::vector<std::int64_t>{1, 4, 5, 6}));
  store.Append("t", "e7", "{}");  // nothing uploaded is left: the oldest goes
  EXPECT_EQ(Ids(store.All()), (std::vector<std::int64_t>{4, 5, 6, 7}));
  EXPECT_EQ(store.Count(), 4u);
}

TEST(AnalyticsStoreTest, HundredThousandEventsStayBounded) {
  test::TempDir dir;
  AnalyticsStore store(dir.Path(), 100000);
  for (int i = 0; i < 100000; ++i) store.Append("2026-12-24T09:00:00.000Z", "level_start", R"({"level":7})");
  store.MarkUploaded(1, 500);
  for (int i = 0; i < 600; ++i) store.Append("2026-12-24T09:00:00.000Z", "level_won", "{}");
  EXPECT_EQ(store.Count(), 100000u);
  // The 500 uploaded went first, then the 100 oldest unsent ones.
  EXPECT_EQ(store.Pending(1).front().id, 601);
  EXPECT_EQ(store.PendingCount(), 100000u);
}

TEST(AnalyticsStoreTest, AFileThatIsNotADatabaseIsRefusedByName) {
  test::TempDir dir;
  std::ofstream(dir.Path() / AnalyticsStore::kFileName) << std::string(4096, 'x');
  try {
    AnalyticsStore store(dir.Path());
    FAIL() << "opened";
  } catch (const AnalyticsStoreError& e) {
    EXPECT_NE(std::string(e.what()).find("analytics.sqlite3"), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace cw
