#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>

#include "engine/core/FrameScheduler.h"
#include "platform/analytics/AnalyticsLog.h"
#include "platform/device/DeviceClock.h"
#include "support/ClockFixture.h"
#include "platform/device/DeviceServices.h"
#include "platform/files/FileStore.h"
#include "support/TestSupport.h"

namespace cw {
namespace {

TEST(FileStoreTest, AsyncWritesAreAtomicOrderedAndCompleteOnTheMainThread) {
  test::TempDir dir;
  FrameScheduler scheduler;
  std::vector<std::string> done;
  {
    FileStore files(dir.Path(), [&](std::function<void()> fn) { scheduler.Post(std::move(fn)); });
    // Both writes go to one path, so the final text shows their order: if they were swapped,
    // "first" would be left.
    files.WriteAsync("levels/a.json", "first", [&](bool ok, const std::string&) { done.push_back(ok ? "a1" : "x"); });
    files.WriteAsync("levels/a.json", "second", [&](bool ok, const std::string&) { done.push_back(ok ? "a2" : "x"); });
    // Blocks until the writes are done, but their callbacks are still queued in the scheduler; the
    // frame below runs them in the order asked.
    files.WaitForWrites();
    EXPECT_TRUE(done.empty());  // not before the main thread runs a frame
    scheduler.Step(0.016);
    EXPECT_EQ(done, (std::vector<std::string>{"a1", "a2"}));
    EXPECT_EQ(files.ReadText("levels/a.json"), "second");
    EXPECT_EQ(files.List("levels"), (std::vector<std::string>{"a.json"}));  // no temporary left behind
    files.WriteAsync("b.json", "pending at shutdown");
  }
  std::ifstream in(dir.Path() / "b.json");
  std::string text((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(text, "pending at shutdown");  // a write asked for is never dropped
}

TEST(FileStoreTest, RefusesPathsThatLeaveTheRoot) {
  test::TempDir dir;
  FrameScheduler scheduler;
  FileStore files(dir.Path(), [&](std::function<void()> fn) { scheduler.Post(std::move(fn)); });
  // The explicit length 3 keeps the zero byte in the string; without it the literal would end at
  // "a", an ordinary file name.
  for (const std::string& bad : std::vector<std::string>{"../x", "/etc/passwd", "a/../../x", "a\\b", std::string("a\0b", 3), "", "./x"}) {
    EXPECT_FALSE(FileStore::IsSafeRelativePath(bad)) << bad;
    EXPECT_FALSE(files.ReadText(bad).has_value());
  }
  std::string error;
  files.WriteAsync("../escape.txt", "no", [&](bool ok, const std::string& e) { error = ok ? "written" : e; });
  // A refusal arrives through the same callback as a result, so it needs a frame too.
  scheduler.Step(0.016);
  EXPECT_NE(error.find("outside the data directory"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(dir.Path().parent_path() / "escape.txt"));
  EXPECT_TRUE(FileStore::IsSafeRelativePath("cache/2026_12_24_Mini.json"));
}

// Many files written without a sync each, then synced at once: each holds its text (a second
// write replaces the first), no temporary file is left behind, and a path that is not there
// fails the sync with its name.
TEST(FileStoreTest, UnsyncedWritesReplaceWholeFilesAndAreSyncedTogether) {
  test::TempDir dir;
  std::vector<std::filesystem::path> written;
  for (const char* name : {"a/one.json", "a/two.json", "b/c/three.json"}) {
    written.push_back(dir.Path() / name);
    ASSERT_TRUE(FileStore::WriteAtomicUnsynced(written.back(), "first"));
  }
  ASSERT_TRUE(FileStore::WriteAtomicUnsynced(written[1], "second, longer"));
  std::string error;
  EXPECT_TRUE(FileStore::SyncWritten(written, &error)) << error;
  EXPECT_EQ(FileStore::ReadFile(written[0]), "first");
  EXPECT_EQ(FileStore::ReadFile(written[1]), "second, longer");
  EXPECT_EQ(FileStore::ReadFile(written[2]), "first");
  std::size_t files = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.Path())) files += entry.is_regular_file();
  EXPECT_EQ(files, 3u);

  EXPECT_FALSE(FileStore::SyncWritten({dir.Path() / "missing.json"}, &error));
  EXPECT_NE(error.find("missing.json"), std::string::npos) << error;
}

// A new file appears whole under its name (no temporary file beside it), in folders made for it;
// an existing one is left alone for the caller to replace; a folder that cannot be made fails
// with the path named.
TEST(FileStoreTest, NewFilesAreLinkedInWholeAndNeverReplaceOne) {
  test::TempDir dir;
  const std::filesystem::path file = dir.Path() / "Daily" / "2026_06" / "a.json";
  std::string error;
  ASSERT_EQ(FileStore::WriteNewUnsynced(file, "first", &error), FileStore::NewFile::Written) << error;
  EXPECT_EQ(FileStore::WriteNewUnsynced(file, "second", &error), FileStore::NewFile::Exists);
  EXPECT_EQ(FileStore::ReadFile(file), "first");
  EXPECT_TRUE(FileStore::SyncWritten({file}, &error)) << error;
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(file.parent_path()), {}), 1);
  ASSERT_TRUE(FileStore::WriteAtomic(dir.Path() / "plain", "a file where a folder should be"));
  EXPECT_EQ(std::filesystem::status(file).permissions(), std::filesystem::status(dir.Path() / "plain").permissions());
  EXPECT_EQ(FileStore::WriteNewUnsynced(dir.Path() / "plain" / "b.json", "x", &error), FileStore::NewFile::Failed);
  EXPECT_NE(error.find("plain/b.json"), std::string::npos) << error;
}

TEST(DeviceClockTest, FixedClockParsesAndAdvances) {
  auto clock = FixedClock::Parse("2026-12-24T09:00", 3600);
  ASSERT_TRUE(clock);
  // Local 09:00 is counted in seconds since 1970 as if it were UTC; taking off the offset of 3600
  // s gives 08:00 UTC.
  EXPECT_EQ(clock->LocalMicros(), 1798102800LL * 1'000'000);
  EXPECT_EQ(clock->UtcMicros(), (1798102800LL - 3600) * 1'000'000);
  clock->Advance(1.5);
  EXPECT_EQ(clock->LocalMicros(), 1798102801500000LL);
  for (const char* bad : {"2026-12-24", "2026-13-01T00:00", "24.12.2026 09:00", "2026-12-24T09:00x"})
    EXPECT_FALSE(FixedClock::Parse(bad)) << bad;
  EXPECT_TRUE(FixedClock::Parse("2026-12-24T09:00:30"));
}

// Local readings near a change of the clocks, by the zone's rules: an ordinary one, one passed
// twice, one skipped, and a midnight that a zone skips.
TEST(DeviceClockTest, LocalReadingsMapToTheirInstantAcrossChangesOfTheClocks) {
  struct Case {
    const char* zone;
    DateTime local;
    DateTime utc;
  };
  const Case cases[] = {
      {"Europe/Berlin", DateTime::FromCivil(2026, 3, 29, 0, 0), DateTime::FromCivil(2026, 3, 28, 23, 0)},
      {"Europe/Berlin", DateTime::FromCivil(2026, 3, 30, 0, 0), DateTime::FromCivil(2026, 3, 29, 22, 0)},
      // 02:30 comes twice on 25 October: the first time counts.
      {"Europe/Berlin", DateTime::FromCivil(2026, 10, 25, 2, 30), DateTime::FromCivil(2026, 10, 25, 0, 30)},
      // 02:30 never comes on 29 March: read with the old offset it lands at 03:30 summer time.
      {"Europe/Berlin", DateTime::FromCivil(2026, 3, 29, 2, 30), DateTime::FromCivil(2026, 3, 29, 1, 30)},
      // Santiago moves from 24:00 to 01:00 on 6 September 2026: that day starts at the jump.
      {"America/Santiago", DateTime::FromCivil(2026, 9, 6, 0, 0), DateTime::FromCivil(2026, 9, 6, 4, 0)},
  };
  for (const Case& c : cases) {
    test::ScopedTimeZone zone(c.zone);
    SCOPED_TRACE(std::string(c.zone) + " " + c.local.Format("yyyy-MM-dd HH:mm"));
    const FixedClock clock = FixedClock::InDeviceZone(0);
    EXPECT_EQ(UtcMicrosOfLocalReading(clock, c.local.UnixMicros()), c.utc.UnixMicros());
  }
  // A clock with one fixed offset has no rules to follow.
  const FixedClock fixed(0, 5 * 3600);
  EXPECT_EQ(UtcMicrosOfLocalReading(fixed, DateTime::FromCivil(2026, 3, 29).UnixMicros()),
            DateTime::FromCivil(2026, 3, 28, 19, 0).UnixMicros());
}

TEST(DeviceServicesTest, RandomIsUniformAndRepeatable) {
  StdRandom a(7), b(7);
  for (int i = 0; i < 100; ++i) {
    int v = a.Range(3, 6);
    EXPECT_EQ(v, b.Range(3, 6));
    EXPECT_GE(v, 3);
    EXPECT_LT(v, 6);
    // Both generators must make the same calls in the same order, so b draws a value below just to
    // stay level with a for the next round.
    double d = a.Value();
    (void)b.Value();
    EXPECT_GE(d, 0.0);
    EXPECT_LT(d, 1.0);
  }
  // An empty range gives its lower bound; elsewhere the upper bound is excluded, so Range(3, 6)
  // gives 3, 4 or 5.
  EXPECT_EQ(a.Range(5, 5), 5);
}

TEST(DeviceServicesTest, ConnectivityReadsTheDefaultRoute) {
  test::TempDir dir;
  auto table = dir.Path() / "route";
  std::ofstream(table) << "Iface\tDestination\tGateway\tFlags\n"
                          "lo\t00000000\t00000000\t0001\n"
                          "eth0\t0000A8C0\t00000000\t0001\n";
  // The lo row has an all-zero destination and still does not count; the eth0 row has a non-zero
  // one. The row appended next gives eth0 a zero destination and a gateway.
  EXPECT_FALSE(SystemConnectivity(table.string()).HasInternet());
  std::ofstream(table, std::ios::app) << "eth0\t00000000\t0100A8C0\t0003\n";
  EXPECT_TRUE(SystemConnectivity(table.string()).HasInternet());
  EXPECT_FALSE(SystemConnectivity((dir.Path() / "none").string()).HasInternet());
}

TEST(AnalyticsLogTest, WritesOneJsonObjectPerLine) {
  test::TempDir dir;
  FixedClock clock = *FixedClock::Parse("2026-12-24T09:00");
  {
    AnalyticsLog log(dir.Path() / "analytics.jsonl", clock);
    log.LogEvent("screen_change", {{"from", ""}, {"to", "main"}});
    log.LogEvent("level_won", {{"time", 95}});
  }
  std::ifstream in(dir.Path() / "analytics.jsonl");
  std::string line;
  std::vector<nlohmann::json> lines;
  while (std::getline(in, line)) lines.push_back(nlohmann::json::parse(line));
  // Stops the test here on a wrong count, since the checks below index both lines.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["event"], "screen_change");
  EXPECT_EQ(lines[0]["params"]["to"], "main");
  EXPECT_EQ(lines[0]["time"], "2026-12-24T09:00:00.000Z");
  EXPECT_EQ(lines[1]["params"]["time"], 95);
}

}  // namespace
}  // namespace cw
