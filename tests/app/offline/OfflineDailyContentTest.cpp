// The game's own content tree: seeded from the bundled tree, kept filled with daily crosswords
// built on the device, and switched off by a content server.
#include "app/offline/OfflineDailyContent.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <thread>

#include "app/GameCore.h"
#include "framework/AbstractLogger.h"
#include "levels/LevelsTestSupport.h"
#include "platform/files/DataRoot.h"
#include "support/TestSupport.h"

namespace cw {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// HasDay asks for all of these, so one complete day counts as three crosswords in the totals
// below.
constexpr DailyChallengeType kKinds[] = {DailyChallengeType::Mini, DailyChallengeType::Classic,
                                         DailyChallengeType::Mastery};

// Reads in binary so that comparisons are byte for byte. A file that cannot be opened gives an
// empty string, which is why some tests check for emptiness before they compare two files.
std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), {});
}

// The worker and the file:// reads run on other threads, so this pumps frames in real time,
// bounded.
bool PumpUntil(GameCore& game, const std::function<bool()>& done, std::chrono::seconds limit) {
  // The deadline uses the steady clock, which changes to the system time cannot move.
  const auto deadline = Clock::now() + limit;
  while (!done() && Clock::now() < deadline) {
    game.Step(1.0 / 60.0);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // Asks once more, so a condition met by the very last frame still counts as success.
  return done();
}

// A day counts only when each kind is in the remote levels cache; a file that is merely in the
// content tree is not enough.
bool HasDay(GameCore& game, const DateTime& day) {
  for (DailyChallengeType kind : kKinds)
    if (!game.RemoteLevels().HasCachedLevel(RemoteLevelType::Daily, day, kind)) return false;
  return true;
}

// Looks the level up in the tree's Config.json on disk, not in a running game. Returns 0 when the
// pack, the category or the id is not listed, so 0 stands for "absent" in the checks below.
int CatalogueVersion(const fs::path& tree, const std::string& category, const std::string& id) {
  auto config = RemoteLevelsConfig::FromJsonText(ReadAll(tree / "Config.json"), [](const std::string&) {});
  const RemoteLevelPack* daily = config.Container.Find("Daily");
  const RemoteLevelCategory* listed = daily ? daily->Category.Find(category) : nullptr;
  if (listed)
    for (const RemoteLevel& level : listed->Level)
      if (level.Id == id) return level.Version;
  return 0;
}

// A year after anything the bundled tree holds: only crosswords built on the device can be there.
constexpr const char* kNow = "2027-12-24T09:00";
// Must name the same day as kNow: the tests compute their windows from it while the game takes its
// date from kNow.
const DateTime kToday = DateTime::FromCivil(2027, 12, 24);

// The first run fills an empty data directory and the second starts on what it left. The second
// must find the whole window there and build nothing.
TEST(OfflineDailyContentTest, OffersTheWholeDailyWindowOfflineAndReusesItOnTheNextStart) {
  test::TempDir dir;
  test::LogCapture quiet;
  std::string configAfterFirstRun;
  {
    // Taken before the game is constructed, so the printed times include construction and
    // start-up.
    const auto started = Clock::now();
    GameCore game({.dataDir = dir.Path(), .fixedNow = kNow});
    game.Start();
    ASSERT_NE(game.OfflineDaily(), nullptr);
    EXPECT_EQ(game.RemoteLevels().GetURL("Config"), "file://" + (dir.Path() / "content/Config.json").string());
    // The bundled packs are in the seeded tree.
    EXPECT_TRUE(fs::is_directory(dir.Path() / "content/ThemedPack"));

    ASSERT_TRUE(PumpUntil(game, [&] { return game.SystemsReady(); }, std::chrono::seconds(10)));
    // Waits for today on its own, before the whole window, because today's crosswords are expected
    // first and their time is reported separately.
    ASSERT_TRUE(PumpUntil(game, [&] { return HasDay(game, kToday); }, std::chrono::seconds(60)));
    const auto todayCached = Clock::now() - started;

    // Level ids are the date with underscores followed by the kind.
    auto level = game.RemoteLevels().GetLevelData(RemoteLevelType::Daily, "2027_12_24_Classic");
    ASSERT_TRUE(level.has_value());
    EXPECT_FALSE(level->Words.empty());
    EXPECT_FALSE(level->Words[0]->word.empty());
    // 24 December 2027 is a Friday, and the category of a daily follows the weekday.
    EXPECT_EQ(level->C, "category_friday");

    const auto window = OfflineDailyContent::WindowOrder(kToday, 15);
    // 15 days on either side plus today: 2 * 15 + 1 = 31.
    ASSERT_EQ(window.size(), 31u);
    ASSERT_TRUE(PumpUntil(
        game,
        [&] {
          // Finished speaks for the builder and HasDay for the cache of the remote levels system,
          // which can lag behind it, so both have to hold.
          if (!game.OfflineDaily()->Finished()) return false;
          for (const DateTime& day : window)
            if (!HasDay(game, day)) return false;
          return true;
        },
        std::chrono::seconds(120)));
    const auto windowCached = Clock::now() - started;

    const OfflineDailyReport report = game.OfflineDaily()->Report();
    // 31 days times three kinds is 93, so no day of the window came from the bundled tree.
    EXPECT_EQ(report.generated, 93);
    EXPECT_EQ(report.failed, 0) << report.error;
    ASSERT_GE(report.storedIds.size(), 3u);
    // Today's three go first.
    std::vector<std::string> first(report.storedIds.begin(), report.storedIds.begin() + 3);
    // Sorted because only the set of the first three matters here, not the order of the kinds
    // within a day.
    std::sort(first.begin(), first.end());
    EXPECT_EQ(first, (std::vector<std::string>{"2027_12_24_Classic", "2027_12_24_Mastery", "2027_12_24_Mini"}));
    ASSERT_TRUE(report.todayStoredAfter.has_value());
    // These are the two edges of the window: 24 December + 15 days is 8 January 2028 and - 15 days
    // is 9 December 2027. They also show that each day is listed under the category of its own
    // month.
    EXPECT_EQ(CatalogueVersion(dir.Path() / "content", "2028_01", "2028_01_08_Mastery"), 1);
    EXPECT_EQ(CatalogueVersion(dir.Path() / "content", "2027_12", "2027_12_09_Mini"), 1);
    EXPECT_FALSE(fs::exists(dir.Path() / "offline_daily"));

    std::cout << "[ timing ] today's three in the tree after " << report.todayStoredAfter->count()
              << " ms, cached after "
              << std::chrono::duration_cast<std::chrono::milliseconds>(todayCached).count()
              << " ms; the whole window cached after "
              << std::chrono::duration_cast<std::chrono::milliseconds>(windowCached).count() << " ms\n";
    // Kept as text so the second run can show that the catalogue did not change by a single byte.
    configAfterFirstRun = ReadAll(dir.Path() / "content/Config.json");
  }
  {
    GameCore game({.dataDir = dir.Path(), .fixedNow = kNow});
    game.Start();
    ASSERT_NE(game.OfflineDaily(), nullptr);
    ASSERT_TRUE(PumpUntil(
        game, [&] { return game.OfflineDaily()->Finished() && HasDay(game, kToday); }, std::chrono::seconds(30)));
    // The report belongs to this run only: the 93 crosswords of the first run are not counted
    // again.
    EXPECT_EQ(game.OfflineDaily()->Report().generated, 0);
    EXPECT_EQ(ReadAll(dir.Path() / "content/Config.json"), configAfterFirstRun);
  }
}

// A home folder with a space (and worse) holds the data directory: its tree's address is escaped,
// so the game still reads its own content.
TEST(OfflineDailyContentTest, ADataDirectoryWithSpacesHashesAndPercentSignsStillServesTheTree) {
  test::TempDir dir;
  test::LogCapture quiet;
  // The space, the hash and the percent sign all have a meaning in an address, so they must appear
  // as %20, %23 and %25. An unescaped # would start a fragment and cut the path short.
  const fs::path data = dir.Path() / "my games #1 100%";
  GameCore game({.dataDir = data, .fixedNow = "2026-12-24T09:00"});
  game.Start();
  EXPECT_EQ(game.RemoteLevels().GetURL("Config"), FileUrl(data / "content") + "/Config.json");
  EXPECT_NE(game.RemoteLevels().GetURL("Config").find("my%20games%20%231%20100%25/content"), std::string::npos);
  ASSERT_TRUE(PumpUntil(game, [&] { return game.SystemsReady(); }, std::chrono::seconds(10)));
  EXPECT_TRUE(PumpUntil(game, [&] { return HasDay(game, DateTime::FromCivil(2026, 12, 24)); }, std::chrono::seconds(30)));
}

TEST(OfflineDailyContentTest, AfterMidnightTheWindowMovesWithTheDay) {
  test::TempDir dir;
  test::LogCapture quiet;
  // Two minutes before midnight, so the date can change within the test.
  GameCore game({.dataDir = dir.Path(), .fixedNow = "2027-12-24T23:58"});
  game.Start();
  ASSERT_NE(game.OfflineDaily(), nullptr);
  // Waiting for the far edge, 8 January, as well as for Finished makes sure the first window is
  // complete before the clock is pushed on.
  ASSERT_TRUE(PumpUntil(
      game, [&] { return game.OfflineDaily()->Finished() && HasDay(game, kToday.AddDays(15)); },
      std::chrono::seconds(120)));
  // 9 January 2028, one day past the first window; it can appear only after the window has moved.
  const DateTime newEdge = kToday.AddDays(16);
  EXPECT_FALSE(HasDay(game, newEdge));

  // A second of game time a frame: past midnight and the next look at the date.
  const auto deadline = Clock::now() + std::chrono::seconds(60);
  while (!HasDay(game, newEdge) && Clock::now() < deadline) {
    // Midnight is at most 120 of these frames away, where PumpUntil's sixtieths of a second would
    // need 7200.
    game.Step(1.0);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_EQ(GameTimeSystem::Today(), kToday.AddDays(1));
  EXPECT_TRUE(HasDay(game, newEdge));
  // The new day can reach the cache before the builder reports that it is done, and the total is
  // read only after that.
  ASSERT_TRUE(PumpUntil(game, [&] { return game.OfflineDaily()->Finished(); }, std::chrono::seconds(30)));
  // 93 for the first window plus the three of the new edge day; the other 30 days of the moved
  // window are already there and are not built again.
  EXPECT_EQ(game.OfflineDaily()->Report().generated, 96);
}

// The calendar's earlier days: the device builds them on request, after the window, and they are
// played like any other; an earlier day asked for again is not built twice.
TEST(OfflineDailyContentTest, EarlierDaysAreBuiltOnRequestForTheCalendar) {
  test::TempDir dir;
  test::LogCapture quiet;
  GameCore game({.dataDir = dir.Path(), .fixedNow = kNow});
  game.Start();
  ASSERT_NE(game.OfflineDaily(), nullptr);
  // 14 November 2027, well before the window's first day, 9 December, so only a request can bring
  // it in.
  const DateTime earlier = kToday.AddDays(-40);
  EXPECT_FALSE(HasDay(game, earlier));
  // The same day twice in one request, on top of the repeated request further down.
  game.OfflineDaily()->RequestDays({earlier, earlier});
  ASSERT_TRUE(PumpUntil(
      game, [&] { return game.OfflineDaily()->Finished() && HasDay(game, earlier); }, std::chrono::seconds(120)));
  // The count is taken from the report after the first request, so the check below depends only on
  // what the second request adds.
  const int generated = game.OfflineDaily()->Report().generated;
  game.OfflineDaily()->RequestDays({earlier});
  ASSERT_TRUE(PumpUntil(game, [&] { return game.OfflineDaily()->Finished(); }, std::chrono::seconds(30)));
  EXPECT_EQ(game.OfflineDaily()->Report().generated, generated);
  // Goes through the levels system, which shows that the day can be loaded for play and is not
  // just present in the cache.
  EXPECT_TRUE(game.Levels().GetGameDataForDate(earlier, DailyChallengeType::Classic) != nullptr);
}

TEST(OfflineDailyContentTest, AContentRootSwitchesItOff) {
  test::TempDir dir;
  test::LogCapture quiet;
  // Stands in for a content server: a directory with an empty catalogue, kept apart from the
  // game's data directory.
  const fs::path tree = dir.Path() / "server";
  fs::create_directories(tree);
  std::ofstream(tree / "Config.json") << R"({"Container":{}})";
  GameCore game({.dataDir = dir.Path() / "data", .fixedNow = kNow, .contentRoot = "file://" + tree.string()});
  game.Start();
  // With a content root there is no offline object at all, so code that uses OfflineDaily() has to
  // check for null.
  EXPECT_EQ(game.OfflineDaily(), nullptr);
  // The absence checks below mean something only once the downloads are over; earlier, a level
  // could be missing simply because it had not arrived.
  ASSERT_TRUE(PumpUntil(game, [&] { return game.RemoteLevels().BackgroundDownloadsDone(); }, std::chrono::seconds(10)));
  EXPECT_FALSE(game.RemoteLevels().HasCachedLevel(RemoteLevelType::Daily, kToday, DailyChallengeType::Mini));
  EXPECT_FALSE(fs::exists(dir.Path() / "data/content"));
  // The tree behind the content root is only read: its catalogue keeps exactly the text written
  // above.
  EXPECT_EQ(ReadAll(tree / "Config.json"), R"({"Container":{}})");
}

// The fill on its own, for today only: no game around it, so the remote levels system is never
// started and its resync is ignored.
class OfflineFill {
 public:
  // Sets windowDays to 0, so a run covers today alone and builds three crosswords on a fresh
  // directory. The ids in inUse are handed over through a callback and play the part of levels the
  // player still has open.
  explicit OfflineFill(const fs::path& dataDir, const fs::path& bundled = {}, std::vector<std::string> inUse = {},
                       const fs::path& lexiconFile = {})
      : _store(_scheduler, _web, _cipher, nullptr, _urlHash, _record, RemoteLevelsSettings{}),
        _content(_scheduler, _store,
                 {.dataDir = dataDir, .bundledTree = bundled, .assetsDir = DataRoot::Assets(),
                  .lexiconFile = lexiconFile, .windowDays = 0,
                  .dayCheckSeconds = 0, .idsInUse = [inUse] { return inUse; }}) {
    // The poster is global to the process, so only one OfflineFill may live at a time. The tests
    // keep to this by using temporaries that end with their statement.
    AbstractLogger::SetMainThreadPoster([this](std::function<void()> fn) { _scheduler.Post(std::move(fn)); });
  }
  // The poster holds a pointer to this object, so it has to be cleared before the members, the
  // scheduler above all, are destroyed.
  ~OfflineFill() { AbstractLogger::SetMainThreadPoster(nullptr); }
  OfflineFill(const OfflineFill&) = delete;
  OfflineFill& operator=(const OfflineFill&) = delete;

  // Prepare must succeed before Start. Running out of the 30 seconds raises nothing here: the
  // report comes back as it stands, so callers judge it by its finished flag and its counts.
  OfflineDailyReport Run(const DateTime& today) {
    EXPECT_TRUE(_content.Prepare().has_value());
    _content.Start(today);
    const auto deadline = Clock::now() + std::chrono::seconds(30);
    while (!_content.Finished() && Clock::now() < deadline) {
      // A step of zero seconds runs posted work without moving game time.
      _scheduler.Step(0.0);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // One more step lets work that was posted just before Finished turned true run before the
    // report is read.
    _scheduler.Step(0.0);
    return _content.Report();
  }

 private:
  // The order of the members matters: they are initialised from top to bottom and destroyed in
  // reverse. The scheduler comes first because the others use it, and _content last because it
  // works on _store.
  FrameScheduler _scheduler;
  CurlWebClient _web{[this](std::function<void()> fn) { _scheduler.Post(std::move(fn)); }};
  OrbynUtility_Encryption _cipher{CipherKeys::Load(DataRoot::Assets().string())};
  StringVariable _urlHash{_scheduler, StringVariable::Config{.key = "hash"}};
  CachedRemoteLevelsVariable _record{_scheduler, CachedRemoteLevelsVariable::Config{.key = "record"}};
  RemoteLevelsSystem _store;
  OfflineDailyContent _content;
};

TEST(OfflineDailyContentTest, TheSameDateGivesTheSameCrosswordsOnEveryDevice) {
  test::TempDir dir;
  test::LogCapture quiet;
  const DateTime day = DateTime::FromCivil(2031, 2, 28);
  for (const char* device : {"a", "b"}) {
    // Each name is a data directory of its own, so the second fill cannot reuse files of the first
    // and has to build the same crosswords from the date alone.
    const OfflineDailyReport report = OfflineFill(dir.Path() / device).Run(day);
    EXPECT_TRUE(report.finished);
    EXPECT_EQ(report.generated, 3) << report.error;
  }
  for (const char* kind : {"Mini", "Classic", "Mastery"}) {
    const std::string file = std::string("content/Daily/2031_02/2031_02_28_") + kind + ".json";
    const std::string a = ReadAll(dir.Path() / "a" / file);
    // Without this check two missing files would both read as empty and pass as equal.
    EXPECT_FALSE(a.empty()) << file;
    EXPECT_EQ(a, ReadAll(dir.Path() / "b" / file)) << file;
  }
  // A day later is another crossword.
  OfflineFill(dir.Path() / "c").Run(day.AddDays(1));
  // 2031 is not a leap year, so the day after 28 February is 1 March and the file lies in the next
  // month's folder.
  EXPECT_NE(ReadAll(dir.Path() / "c/content/Daily/2031_03/2031_03_01_Mini.json"),
            ReadAll(dir.Path() / "a/content/Daily/2031_02/2031_02_28_Mini.json"));
}

TEST(OfflineDailyContentTest, ALostFileIsBuiltAgainWithARaisedVersionAndTheRestIsKept) {
  test::TempDir dir;
  test::LogCapture quiet;
  const DateTime day = DateTime::FromCivil(2030, 6, 1);
  const fs::path tree = dir.Path() / "content";
  // The tree the game made keeps what is in it: an extra pack file stays.
  ASSERT_EQ(OfflineFill(dir.Path()).Run(day).generated, 3);
  // The catalogue does not list this file, so it also shows that unlisted files are left alone.
  std::ofstream(tree / "ThemedPack/keep.json") << "mine";
  const std::string classic = ReadAll(tree / "Daily/2030_06/2030_06_01_Classic.json");
  // Only the file goes; the catalogue still lists the Mini at version 1, so the fill has to
  // compare the catalogue with the files on disk.
  fs::remove(tree / "Daily/2030_06/2030_06_01_Mini.json");

  const OfflineDailyReport report = OfflineFill(dir.Path()).Run(day);
  EXPECT_EQ(report.generated, 1);
  ASSERT_EQ(report.storedIds, std::vector<std::string>{"2030_06_01_Mini"});
  // The rebuilt Mini goes from version 1 to 2, while the untouched Classic stays at 1 with the
  // same bytes.
  EXPECT_EQ(CatalogueVersion(tree, "2030_06", "2030_06_01_Mini"), 2);
  EXPECT_EQ(CatalogueVersion(tree, "2030_06", "2030_06_01_Classic"), 1);
  EXPECT_EQ(ReadAll(tree / "Daily/2030_06/2030_06_01_Classic.json"), classic);
  EXPECT_EQ(ReadAll(tree / "ThemedPack/keep.json"), "mine");
}

// The constructor's lexicon is read only when a crossword has to be built: with the day on the
// device a lexicon that cannot be read goes unnoticed, and it is the reason given once a file is lost.
TEST(OfflineDailyContentTest, TheLexiconIsReadOnlyWhenACrosswordIsMissing) {
  test::TempDir dir;
  test::LogCapture quiet;
  const DateTime day = DateTime::FromCivil(2030, 6, 1);
  const fs::path unreadable = dir.Path() / "no-such.lexicon";
  // The first fill uses the default lexicon, so the day is complete before the unreadable one
  // comes into play.
  ASSERT_EQ(OfflineFill(dir.Path()).Run(day).generated, 3);

  // The path does not exist, yet the run ends without an error because there is nothing to build.
  OfflineDailyReport complete = OfflineFill(dir.Path(), {}, {}, unreadable).Run(day);
  EXPECT_TRUE(complete.finished);
  EXPECT_EQ(complete.generated, 0);
  EXPECT_EQ(complete.failed, 0);
  EXPECT_EQ(complete.error, "");

  fs::remove(dir.Path() / "content/Daily/2030_06/2030_06_01_Mini.json");
  OfflineDailyReport lost = OfflineFill(dir.Path(), {}, {}, unreadable).Run(day);
  // A lexicon that fails to load still ends the run: finished is true, nothing is generated and
  // the error names the file, so a caller does not wait for ever.
  EXPECT_TRUE(lost.finished);
  EXPECT_EQ(lost.generated, 0);
  EXPECT_NE(lost.error.find("no-such.lexicon"), std::string::npos) << lost.error;
}

TEST(OfflineDailyContentTest, PastDaysTheDeviceBuiltArePrunedButShippedAndInUseOnesStay) {
  test::TempDir dir;
  test::LogCapture quiet;
  const fs::path tree = dir.Path() / "content";
  const DateTime first = DateTime::FromCivil(2030, 6, 30);
  // 1 July first, then 30 June: a day after the window (a clock set back) is kept.
  ASSERT_EQ(OfflineFill(dir.Path()).Run(first.AddDays(1)).generated, 3);
  const OfflineDailyReport back = OfflineFill(dir.Path()).Run(first);
  // 30 June is built anew. 1 July lies ahead of this run's date, so it is not a past day and
  // nothing is pruned.
  ASSERT_EQ(back.generated, 3);
  EXPECT_TRUE(back.prunedIds.empty());
  // Taken before the pruning run, so that the shipped crossword can be compared byte for byte
  // afterwards.
  const std::string shippedBefore = ReadAll(tree / "Daily/2026_12/2026_12_24_Classic.json");
  ASSERT_FALSE(shippedBefore.empty());

  // Two days on (the window is today alone here): 30 June and 1 July have left it; the Classic of
  // 30 June is still being played.
  const OfflineDailyReport report =
      OfflineFill(dir.Path(), {}, {"2030_06_30_Classic"}).Run(first.AddDays(2));
  // The window is 2 July alone, and its three crosswords are built in the same run that prunes.
  EXPECT_EQ(report.generated, 3);
  std::vector<std::string> pruned = report.prunedIds;
  std::sort(pruned.begin(), pruned.end());
  // Two past days of three crosswords make six; without the Classic in use, five are left to
  // prune.
  EXPECT_EQ(pruned, (std::vector<std::string>{"2030_06_30_Mastery", "2030_06_30_Mini", "2030_07_01_Classic",
                                              "2030_07_01_Mastery", "2030_07_01_Mini"}));
  EXPECT_FALSE(fs::exists(tree / "Daily/2030_06/2030_06_30_Mini.json"));
  EXPECT_FALSE(fs::exists(tree / "Daily/2030_07/2030_07_01_Mini.json"));
  // Version 0 means not listed: the entry has to go together with the file, or the catalogue would
  // offer a level that cannot be loaded.
  EXPECT_EQ(CatalogueVersion(tree, "2030_06", "2030_06_30_Mini"), 0);
  EXPECT_EQ(CatalogueVersion(tree, "2030_07", "2030_07_01_Mini"), 0);
  EXPECT_EQ(CatalogueVersion(tree, "2030_06", "2030_06_30_Classic"), 1);
  EXPECT_TRUE(fs::exists(tree / "Daily/2030_06/2030_06_30_Classic.json"));
  EXPECT_EQ(CatalogueVersion(tree, "2030_07", "2030_07_02_Mini"), 1);
  // The bundled days are years old but came with the build.
  EXPECT_EQ(ReadAll(tree / "Daily/2026_12/2026_12_24_Classic.json"), shippedBefore);
  // Only a lower bound, because the version of a shipped crossword is set by the bundled tree and
  // not by the fill.
  EXPECT_GE(CatalogueVersion(tree, "2026_12", "2026_12_24_Classic"), 1);
  // Every crossword the catalogue lists has its file.
  auto config = RemoteLevelsConfig::FromJsonText(ReadAll(tree / "Config.json"), [](const std::string&) {});
  for (const auto& [category, levels] : config.Container.Find("Daily")->Category.entries)
    for (const RemoteLevel& level : levels.Level)
      EXPECT_TRUE(fs::exists(tree / "Daily" / category / (level.Id + ".json"))) << level.Id;
}

TEST(OfflineDailyContentTest, ATreeWithoutACatalogueIsSetAsideAndSeededAgain) {
  test::TempDir dir;
  test::LogCapture quiet;
  fs::create_directories(dir.Path() / "content");
  // The directory exists and is not empty, but without a Config.json it does not count as a
  // content tree.
  std::ofstream(dir.Path() / "content/notes.txt") << "not a tree";
  ASSERT_EQ(OfflineFill(dir.Path()).Run(DateTime::FromCivil(2030, 6, 1)).generated, 3);
  EXPECT_TRUE(fs::exists(dir.Path() / "content/Config.json"));
  EXPECT_TRUE(fs::is_directory(dir.Path() / "content/ThemedPack"));
  // The old directory is moved aside whole as content.old, so files found in it are not lost when
  // the new tree is seeded.
  EXPECT_EQ(ReadAll(dir.Path() / "content.old/notes.txt"), "not a tree");
}

// The tree's catalogue is damaged on the device (cut off, overwritten): it is kept aside and a
// new one lists the shipped crosswords at their versions and the dailies built on the device.
TEST(OfflineDailyContentTest, ADamagedCatalogueIsRepairedFromTheBundledOneAndTheTree) {
  // Three kinds of damage: JSON cut off in the middle, three zero bytes and an empty file. The
  // zero bytes need the explicit length 3, since a string made from a plain literal would end at
  // the first zero.
  for (const std::string& damage : {std::string("{\"Container\":{\"Daily\""), std::string("\0\0\0", 3), std::string()}) {
    // The traces show the sizes 21, 3 and 0, which tell the three cases apart when a check fails.
    SCOPED_TRACE(damage.size());
    test::TempDir dir;
    test::LogCapture logs;
    const fs::path tree = dir.Path() / "content";
    const DateTime day = DateTime::FromCivil(2030, 6, 1);
    ASSERT_EQ(OfflineFill(dir.Path()).Run(day).generated, 3);
    const std::string good = ReadAll(tree / "Config.json");
    std::ofstream(tree / "Config.json", std::ios::binary | std::ios::trunc) << damage;

    // Nothing is built again: the crossword files survived, so the repair only has to list them.
    EXPECT_EQ(OfflineFill(dir.Path()).Run(day).generated, 0);
    EXPECT_EQ(ReadAll(tree / "Config.json.damaged"), damage);
    EXPECT_TRUE(logs.Has(LogSeverity::Error, "kept as"));
    auto before = RemoteLevelsConfig::FromJsonText(good, [](const std::string&) {});
    auto after = RemoteLevelsConfig::FromJsonText(ReadAll(tree / "Config.json"), [](const std::string&) {});
    // Equal counts, together with the loop below finding each earlier entry, show that the repair
    // neither loses levels nor adds others.
    EXPECT_EQ(after.LevelCount(), before.LevelCount());
    for (const auto& [type, pack] : before.Container.entries)
      for (const auto& [category, levels] : pack.Category.entries)
        for (const RemoteLevel& level : levels.Level) {
          // A lost pack leaves listed null, so the test fails with the type and category in the
          // message instead of dereferencing a null pointer.
          const RemoteLevelPack* repairedPack = after.Container.Find(type);
          const RemoteLevelCategory* listed = repairedPack ? repairedPack->Category.Find(category) : nullptr;
          ASSERT_NE(listed, nullptr) << type << "/" << category;
          EXPECT_NE(std::find(listed->Level.begin(), listed->Level.end(), level), listed->Level.end()) << level.Id;
        }
  }
}

TEST(OfflineDailyContentTest, ANewerBuildsBundledCrosswordsJoinTheTreeAndTheRestStays) {
  test::TempDir dir;
  test::LogCapture quiet;
  // Loaded from the same assets as the cipher inside OfflineFill, so the level files written here
  // match its keys.
  OrbynUtility_Encryption cipher{CipherKeys::Load(DataRoot::Assets().string())};
  const fs::path bundled = dir.Path() / "bundled";
  const fs::path tree = dir.Path() / "data/content";
  // Writes a bundled tree: the catalogue, then one level file for each row. A second call
  // overwrites files of the same name, which is how a newer build is imitated.
  auto ship = [&](const std::vector<test::CatalogueRow>& rows, const std::string& answer) {
    std::ofstream(bundled / "Config.json") << test::CatalogueText(rows);
    for (const auto& [type, category, id, version] : rows) {
      fs::create_directories(bundled / type / category);
      std::ofstream(bundled / type / category / (id + ".json")) << test::LevelFileText(cipher, id, category, answer);
    }
  };
  // Has to come before the first ship call, which writes Config.json before it creates any
  // directory.
  fs::create_directories(bundled);
  ship({{"ThemedPack", "category_a", "a_1", 1}}, "OLD");
  const DateTime day = DateTime::FromCivil(2030, 6, 1);
  ASSERT_EQ(OfflineFill(dir.Path() / "data", bundled).Run(day).generated, 3);
  const std::string mini = ReadAll(tree / "Daily/2030_06/2030_06_01_Mini.json");

  // The newer build raises a_1 from version 1 to 2 with another answer and brings a category the
  // tree has never seen.
  ship({{"ThemedPack", "category_a", "a_1", 2}, {"ThemedPack", "category_b", "b_1", 1}}, "NEW");
  // The dailies of the day are already in the tree, so taking over the new bundled levels builds
  // nothing.
  EXPECT_EQ(OfflineFill(dir.Path() / "data", bundled).Run(day).generated, 0);
  auto config = RemoteLevelsConfig::FromJsonText(ReadAll(tree / "Config.json"), [](const std::string&) {});
  const RemoteLevelPack* packs = config.Container.Find("ThemedPack");
  ASSERT_NE(packs, nullptr);
  ASSERT_NE(packs->Category.Find("category_a"), nullptr);
  ASSERT_NE(packs->Category.Find("category_b"), nullptr);
  // Exactly one entry: version 2 replaces version 1 and is not listed beside it.
  EXPECT_EQ(packs->Category.Find("category_a")->Level, (std::vector<RemoteLevel>{{"a_1", 2}}));
  // The raised version must bring the new file with it; the tree's copy now equals the one with
  // the answer NEW.
  EXPECT_EQ(ReadAll(tree / "ThemedPack/category_a/a_1.json"), ReadAll(bundled / "ThemedPack/category_a/a_1.json"));
  EXPECT_TRUE(fs::exists(tree / "ThemedPack/category_b/b_1.json"));
  // The daily built on the device is not in the bundled catalogue, yet it keeps its entry, its
  // version and its bytes.
  EXPECT_EQ(CatalogueVersion(tree, "2030_06", "2030_06_01_Mini"), 1);
  EXPECT_EQ(ReadAll(tree / "Daily/2030_06/2030_06_01_Mini.json"), mini);
}

TEST(OfflineDailyContentTest, WindowOrderGoesOutwardsFromToday) {
  const DateTime today = DateTime::FromCivil(2027, 1, 1);
  const auto order = OfflineDailyContent::WindowOrder(today, 2);
  // On equal distance the later day comes first: today, +1, -1, +2, -2, which makes 2 * 2 + 1 = 5
  // days. The range here also crosses from one year into the other.
  const std::vector<DateTime> expected{today, today.AddDays(1), today.AddDays(-1), today.AddDays(2),
                                       today.AddDays(-2)};
  EXPECT_EQ(order, expected);
  EXPECT_EQ(OfflineDailyContent::DailyFileName(DateTime::FromCivil(2027, 12, 24), DailyChallengeType::Mastery),
            "gen-2027-12-24-1-x.txt");
}

}  // namespace
}  // namespace cw
