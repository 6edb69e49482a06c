/*
 * Runs the remote crossword system from start-up to playable levels against a local content
 * server, with a real HTTP client wrapped in one that records each request. A test publishes a
 * catalogue and its encrypted files, starts the system, pumps the frame scheduler until the
 * downloads settle, then compares the request order, the cache folder, the persisted record, the
 * log and the analytics. The record, root and hash variables and the temporary folder outlive a
 * single system, so starting again within a test acts as the next launch of the game. Export and
 * the static helpers are covered as well.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "framework/Facade.h"
#include "framework/time/GameTimeSystem.h"
#include "levels/LevelsTestSupport.h"
#include "levels/RemoteLevelsSystem.h"
#include "support/TestSupport.h"

namespace cw {
namespace {

namespace fs = std::filesystem;
using test::CatalogueRow;

constexpr const char* kDaily = "Daily";
constexpr const char* kPack = "ThemedPack";

// Binary mode keeps line endings as stored, so exported text can be compared byte for byte. A file
// that cannot be opened reads as an empty string.
std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stream is a temporary and closes at the end of its statement, so the whole text is on disk
// before the caller lets the system read it.
void WriteText(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

// Directory iteration has no set order, hence the sort. The iterator throws when the root does not
// exist, so an empty result means that the folder is there and holds no regular file.
std::vector<std::string> FilesUnder(const fs::path& root) {
  std::vector<std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(root))
    if (entry.is_regular_file()) files.push_back(fs::relative(entry.path(), root).string());
  std::sort(files.begin(), files.end());
  return files;
}

// Members hold the state that persists between launches, while Make replaces only the system.
// Settings such as the caps and the save interval are plain members that a test sets before it
// calls Make or one of the start helpers.
class RemoteLevelsSystemTest : public ::testing::Test {
 protected:
  RemoteLevelsSystemTest() {
    // The clock is frozen at 24 December 2026, the day that each "today" in these tests refers to.
    // It is a global hook, as is the facade command below, so both have to be undone in the
    // destructor.
    GameTimeSystem::GetDateTimeNow = [] { return DateTime::FromCivil(2026, 12, 24, 9, 0, 0, DateTimeKind::Local); };
    // The handler reads the member on each call, so a test can go offline midway by setting online
    // to false.
    Facade::Instance().RegisterCommand(ConnectivityCommands::HasInternet, this,
                                       [this](const FacadeParams&) { return std::any(online); });
  }
  ~RemoteLevelsSystemTest() override {
    // Members are destroyed after this body has run. Dropping the system here first means that its
    // shutdown still finds the clock and the connectivity command in place.
    system.reset();
    GameTimeSystem::GetDateTimeNow = nullptr;
    Facade::Instance().UnregisterCommands(this);
  }

  // Adds or overwrites files but removes none: a crossword left out of a later call stays on the
  // server until a test removes it. The answer carries the version, so version 2 is served as "V2"
  // and a test can tell which copy it reads back.
  void Publish(const std::vector<CatalogueRow>& rows, const std::string& prefix = "") {
    server.Set(prefix + "/Config.json", test::CatalogueText(rows));
    for (const auto& [type, category, id, version] : rows)
      server.Set(prefix + "/" + type + "/" + category + "/" + id + ".json",
                 test::LevelFileText(cipher, id, category, "V" + std::to_string(version)));
  }

  // The record's build default (crosswords shipped in the build); before the first start.
  void UseRecordDefault(CachedRemoteLevels shipped) {
    // Make passes *recordVariable to the system it builds, so the replacement has to happen before
    // Make; a running system would not pick up the new object.
    recordVariable = std::make_unique<CachedRemoteLevelsVariable>(
        scheduler,
        CachedRemoteLevelsVariable::Config{.key = "cached_remote_levels", .defaultValue = std::move(shipped)});
  }

  // A fresh system over the same persisted variables, as at the next start of the game.
  RemoteLevelsSystem& Make() {
    // The old system goes first because its destructor can still write a put-off record save.
    // After that the request lists are emptied, so counts and paths refer to this launch alone.
    // The downloaded counter is left as it is; tests that need a fresh count set it to 0
    // themselves.
    system.reset();
    client.sent.clear();
    server.ClearPaths();
    RemoteLevelsSettings settings;
    settings.persistentDataPath = dir.Path() / "data";
    settings.resourcesPath = dir.Path() / "resources";
    settings.recordSaveIntervalSeconds = recordSaveInterval;
    // A cap is installed only if it is nonzero at this point. Once installed, it is read from the
    // member at each call; a cap that was 0 here leaves the settings' default in force until the
    // next Make.
    if (catalogueCap) settings.maxCatalogueBytes = [this] { return catalogueCap; };
    if (crosswordCap) settings.maxCrosswordBytes = [this] { return crosswordCap; };
    system = std::make_unique<RemoteLevelsSystem>(scheduler, client, cipher, &root, hash, *recordVariable, settings);
    // -1 stands for "not initialised yet". The event replaces it with the number of requests sent
    // so far, which shows what start-up waited for: 1 means the catalogue alone, 4 the catalogue
    // and three crosswords.
    initializedAtRequest = -1;
    system->onSystemInitialized.Subscribe(this,
                                          [this] { initializedAtRequest = static_cast<int>(client.sent.size()); });
    system->OnLevelDownloaded.Subscribe(this, [this] { ++downloaded; });
    return *system;
  }
  // Make has subscribed to the events before Initialize runs, so an event raised inside Initialize
  // itself is seen too.
  RemoteLevelsSystem& Start() {
    Make().Initialize();
    return *system;
  }

  void StartAndFinish() {
    Start();
    // A failed ASSERT leaves only this helper, not the test that called it, so later checks in the
    // test still run and may report follow-on failures.
    ASSERT_TRUE(test::PumpUntil(scheduler, [&] { return system->BackgroundDownloadsDone(); }));
  }

  // Keeps the order in which the server was asked, which is what the priority tests compare. The
  // prefix is needed when the content lives below a subfolder, so that the right catalogue path is
  // left out.
  [[nodiscard]] std::vector<std::string> LevelPaths(const std::string& prefix = "") {
    std::vector<std::string> out;
    for (const std::string& p : server.Paths())
      if (p != prefix + "/Config.json") out.push_back(p);
    return out;
  }

  // Answers from the record, not from the disk. It can therefore disagree with HasCachedLevel and
  // GetLevelData, and the tests on failed version bumps rely on seeing that difference.
  [[nodiscard]] const CachedRemoteLevel* Recorded(const std::string& type, const std::string& category,
                                                  const std::string& id) const {
    const CachedRemoteLevelCategory* c = recordVariable->FindCategory(type, category);
    return c ? c->FindLevel(id) : nullptr;
  }

  [[nodiscard]] std::string AnswerOf(RemoteLevelType type, const std::string& category, const std::string& id) {
    auto level = system->GetLevelData(type, category, id);
    if (!level || level->Words.empty()) return "<none>";
    return level->Words[0]->word;
  }

  test::TempDir dir;
  test::LogCapture logs;
  test::AnalyticsCapture analytics;
  bool online = true;
  OrbynUtility_Encryption cipher{test::BuildKeys()};
  // The client closes its kept-alive connection before the server stops.
  test::ContentServer server;
  // From here on, declaration order matters. The web client's callbacks post to the scheduler, the
  // recording client wraps curl, and root takes its default from the server's address, so each
  // must be built after what it uses. Destruction runs in reverse and takes the system first.
  FrameScheduler scheduler;
  CurlWebClient curl{[this](std::function<void()> fn) { scheduler.Post(std::move(fn)); }};
  test::RecordingWebClient client{curl, scheduler};
  StringVariable root{scheduler, StringVariable::Config{.key = "remote_levels_root", .defaultValue = server.Url()}};
  StringVariable hash{scheduler, StringVariable::Config{.key = "remote_levels_url_hash"}};
  // Held by pointer so that a test can swap in a record with another default value or start again
  // from an empty one.
  std::unique_ptr<CachedRemoteLevelsVariable> recordVariable = std::make_unique<CachedRemoteLevelsVariable>(
      scheduler, CachedRemoteLevelsVariable::Config{.key = "cached_remote_levels"});
  std::unique_ptr<RemoteLevelsSystem> system;
  int initializedAtRequest = -1;
  int downloaded = 0;
  // Starts from the interval the settings ship with, so tests that do not mention saving run with
  // the normal behaviour.
  double recordSaveInterval = RemoteLevelsSettings{}.recordSaveIntervalSeconds;
  std::size_t catalogueCap = 0;  // 0: the settings' defaults
  std::size_t crosswordCap = 0;
};

TEST_F(RemoteLevelsSystemTest, FirstLaunchDownloadsTodayFirstThenTheWindowThenTheRest) {
  // A shipped crossword: listed as cached and local by the record's build default.
  CachedRemoteLevels shipped;
  // The shipped entry has version 1, the same as the catalogue below. The merge therefore keeps it
  // local and no request is made for it.
  shipped[kPack] = {CachedRemoteLevelCategory{"category_animals", {{"animals_3", 1, true, true}}}};
  UseRecordDefault(shipped);
  WriteText(dir.Path() / "resources/remote_levels/animals_3.json",
            test::LevelFileText(cipher, "animals_3", "category_animals", "DOG"));

  // The rows are shuffled so that catalogue order cannot pass for priority order. With today at
  // the 24th, the window reaches 15 days each way: 9 December and 8 January are inside, 8 December
  // and 9 January outside.
  Publish({{kDaily, "2026_12", "2026_12_24_Classic", 1},
           {kDaily, "2026_12", "2026_12_08_Classic", 1},  // 16 days back: outside the window
           {kDaily, "2026_12", "2026_12_23_Classic", 1},
           {kDaily, "2026_12", "2026_12_24_Mastery", 1},
           {kDaily, "2026_12", "2026_12_09_Mini", 1},
           {kDaily, "2026_12", "2026_12_24_Mini", 1},
           {kDaily, "2026_12", "2026_12_25_Mini", 1},
           {kDaily, "2027_01", "2027_01_09_Mini", 1},  // 16 days ahead
           {kDaily, "2027_01", "2027_01_08_Mini", 1},
           {kPack, "category_animals", "animals_1", 1},
           {kPack, "category_animals", "animals_3", 1},
           {kPack, "category_animals", "animals_2", 1},
           {kPack, "category_space", "space_1", 1}});

  StartAndFinish();

  // Today comes as Mini, Classic, Mastery, although the catalogue lists Classic first. Then come
  // tomorrow, yesterday and the edges of the window, with the day ahead before the day back at
  // equal distance. What remains keeps its recorded order, days before packs.
  EXPECT_EQ(LevelPaths(),
            (std::vector<std::string>{
                "/Daily/2026_12/2026_12_24_Mini.json", "/Daily/2026_12/2026_12_24_Classic.json",
                "/Daily/2026_12/2026_12_24_Mastery.json", "/Daily/2026_12/2026_12_25_Mini.json",
                "/Daily/2026_12/2026_12_23_Classic.json", "/Daily/2027_01/2027_01_08_Mini.json",
                "/Daily/2026_12/2026_12_09_Mini.json", "/Daily/2026_12/2026_12_08_Classic.json",
                "/Daily/2027_01/2027_01_09_Mini.json", "/ThemedPack/category_animals/animals_1.json",
                "/ThemedPack/category_animals/animals_2.json", "/ThemedPack/category_space/space_1.json"}));
  // Initialised once today's three were handled: the catalogue and three crossword requests.
  EXPECT_EQ(initializedAtRequest, 4);
  // Thirteen rows are published and the shipped animals_3 needs no download, which leaves twelve.
  EXPECT_EQ(downloaded, 12);
  // One kept-alive connection carried every request.
  EXPECT_EQ(server.DistinctClientPorts(), 1u);
  EXPECT_EQ(client.sent[0].timeoutSeconds, 10.0);

  // The stored hash is made from the catalogue's address, not from its contents. That is how a
  // later start notices a changed root even when all versions are the same.
  EXPECT_EQ(hash.Value(), RemoteLevelsSystem::GetHash(server.Url() + "/Config.json"));
  EXPECT_TRUE(logs.Has(LogSeverity::Info, "Config received!"));
  EXPECT_TRUE(logs.Has(LogSeverity::Info, "RemoteLevelsSystem - level 2026_12_24_Mini cached"));

  const CachedRemoteLevel* local = Recorded(kPack, "category_animals", "animals_3");
  ASSERT_NE(local, nullptr);
  EXPECT_TRUE(local->IsLocal);
  EXPECT_TRUE(local->IsCached);
  EXPECT_EQ(AnswerOf(RemoteLevelType::ThemedPack, "category_animals", "animals_3"), "DOG");  // from the resources
  EXPECT_EQ(AnswerOf(RemoteLevelType::ThemedPack, "category_animals", "animals_1"), "V1");
  // This overload takes no category; it is worked out from the id, so 2026_12_24_Mini is looked up
  // in 2026_12.
  auto daily = system->GetLevelData(RemoteLevelType::Daily, "2026_12_24_Mini");
  ASSERT_TRUE(daily.has_value());
  EXPECT_EQ(daily->Id, "2026_12_24_Mini");
  EXPECT_EQ(daily->C, "2026_12");
  ASSERT_EQ(daily->Words.size(), 1u);
  EXPECT_EQ(daily->Words[0]->tiles.size(), 2u);

  EXPECT_EQ(system->GetDebugLevelData("animals_3")->Words[0]->word, "DOG");  // no cache file: the resources
  EXPECT_EQ(system->GetDebugLevelData("animals_1")->Words[0]->word, "V1");
  // An unknown id yields nothing here and sends no event either, as the empty level_error list at
  // the end of the test confirms.
  EXPECT_FALSE(system->GetDebugLevelData("animals_99").has_value());
  EXPECT_TRUE(
      system->HasCachedLevel(RemoteLevelType::Daily, DateTime::FromCivil(2026, 12, 9), DailyChallengeType::Mini));
  EXPECT_FALSE(
      system->HasCachedLevel(RemoteLevelType::Daily, DateTime::FromCivil(2026, 12, 9), DailyChallengeType::Classic));
  EXPECT_TRUE(system->HasCachedLevel(RemoteLevelType::ThemedPack, "category_animals", "animals_3"));
  // animals_3 leads because the record held it before the merge; the other two were appended in
  // catalogue order.
  EXPECT_EQ(system->GetLevelIdsForCategory(RemoteLevelType::ThemedPack, "category_animals"),
            (std::vector<std::string>{"animals_3", "animals_1", "animals_2"}));
  EXPECT_TRUE(system->GetLevelIdsForCategory(RemoteLevelType::ThemedPack, "category_none").empty());
  EXPECT_EQ(system->GetCategoriesForLevelType(RemoteLevelType::ThemedPack),
            (std::vector<std::string>{"category_animals", "category_space"}));
  EXPECT_EQ(system->GetCategoriesForLevelType(RemoteLevelType::Daily),
            (std::vector<std::string>{"2026_12", "2027_01"}));
  EXPECT_TRUE(analytics.Named("level_error").empty());
}

// A pack the player holds is fetched right after yesterday and tomorrow, before the days further
// off, so a new player's welcome pack opens with its crosswords; packs not held wait for the end.
TEST_F(RemoteLevelsSystemTest, PacksThePlayerHoldsComeBeforeTheDaysFurtherOff) {
  Publish({{kDaily, "2026_12", "2026_12_24_Mini", 1},
           {kDaily, "2026_12", "2026_12_25_Mini", 1},
           {kDaily, "2026_12", "2026_12_23_Mini", 1},
           {kDaily, "2026_12", "2026_12_22_Mini", 1},
           {kPack, "category_animals", "animals_1", 1},
           {kPack, "category_space", "space_1", 1},
           {kPack, "category_space", "space_2", 1}});
  // The list has to be in place before Initialize. category_unknown matches nothing in the
  // catalogue and must be passed over without a request or an endless wait.
  Make().SetPacksFirst([] { return std::vector<std::string>{"category_space", "category_unknown"}; });
  system->Initialize();
  ASSERT_TRUE(test::PumpUntil(scheduler, [&] { return system->BackgroundDownloadsDone(); }));
  // 22 December lies inside the window but still waits for both crosswords of the held pack.
  // category_animals is not held and comes last, although the catalogue lists it before
  // category_space.
  EXPECT_EQ(LevelPaths(), (std::vector<std::string>{
                              "/Daily/2026_12/2026_12_24_Mini.json", "/Daily/2026_12/2026_12_25_Mini.json",
                              "/Daily/2026_12/2026_12_23_Mini.json", "/ThemedPack/category_space/space_1.json",
                              "/ThemedPack/category_space/space_2.json", "/Daily/2026_12/2026_12_22_Mini.json",
                              "/ThemedPack/category_animals/animals_1.json"}));
  EXPECT_EQ(downloaded, 7) << "each crossword once";
}

TEST_F(RemoteLevelsSystemTest, VersionBumpRedownloadsOnlyChangedLevelsAndKeepsRemovedOnes) {
  CachedRemoteLevels shipped;
  shipped[kPack] = {CachedRemoteLevelCategory{"category_animals", {{"animals_3", 1, true, true}}}};
  UseRecordDefault(shipped);
  Publish({{kDaily, "2026_12", "2026_12_24_Mini", 1},
           {kPack, "category_animals", "animals_1", 1},
           {kPack, "category_animals", "animals_2", 1},
           {kPack, "category_animals", "animals_3", 1}});
  StartAndFinish();
  // Four crosswords are published, but the shipped one at version 1 is already held.
  ASSERT_EQ(LevelPaths().size(), 3u);

  // The next release raises two versions (one of them the shipped crossword) and drops animals_2.
  Publish({{kDaily, "2026_12", "2026_12_24_Mini", 1},
           {kPack, "category_animals", "animals_1", 2},
           {kPack, "category_animals", "animals_3", 2}});
  // Publish does not delete, so the dropped file has to be taken off the server by hand. From now
  // on the device's own copy is the only animals_2 there is.
  server.Remove("/ThemedPack/category_animals/animals_2.json");
  downloaded = 0;
  StartAndFinish();

  // The catalogue lists animals_1 before animals_3, yet the requests come the other way round:
  // downloads follow the record, where the shipped animals_3 has stood first since before the
  // first merge.
  EXPECT_EQ(LevelPaths(), (std::vector<std::string>{"/ThemedPack/category_animals/animals_3.json",
                                                    "/ThemedPack/category_animals/animals_1.json"}));
  EXPECT_EQ(initializedAtRequest, 1);  // nothing of today left to fetch
  EXPECT_EQ(downloaded, 2);
  const CachedRemoteLevel* shippedLevel = Recorded(kPack, "category_animals", "animals_3");
  ASSERT_NE(shippedLevel, nullptr);
  // The raised version clears the local flag. If it stayed set, the older file in the resources
  // would go on being played instead of the downloaded one.
  EXPECT_FALSE(shippedLevel->IsLocal);
  EXPECT_TRUE(shippedLevel->IsCached);
  EXPECT_EQ(shippedLevel->Version, 2);
  EXPECT_EQ(AnswerOf(RemoteLevelType::ThemedPack, "category_animals", "animals_3"), "V2");  // from the cache now
  EXPECT_EQ(AnswerOf(RemoteLevelType::ThemedPack, "category_animals", "animals_1"), "V2");
  // No longer published, still recorded and playable.
  EXPECT_EQ(AnswerOf(RemoteLevelType::ThemedPack, "category_animals", "animals_2"), "V1");
}

// The catalogue raises versions but the new files do not come, in every way a server fails: each
// crossword the device holds stays offered and plays at its older version until the new one is
// on disk and verified. The record keeps asking for the new version.
TEST_F(RemoteLevelsSystemTest, AVersionBumpWhoseFileFailsKeepsTheOlderVersionPlayable) {
  CachedRemoteLevels shipped;
  shipped[kPack] = {CachedRemoteLevelCategory{"category_animals", {{"animals_3", 1, true, true}}}};
  UseRecordDefault(shipped);
  WriteText(dir.Path() / "resources/remote_levels/animals_3.json",
            test::LevelFileText(cipher, "animals_3", "category_animals", "V1"));
  // Five crosswords cover both sources of an older copy: four are downloaded into the cache on the
  // first start and animals_3 exists only in the resources.
  const std::vector<CatalogueRow> v1 = {{kDaily, "2026_12", "2026_12_24_Mini", 1},
                                        {kDaily, "2026_12", "2026_12_24_Classic", 1},
                                        {kDaily, "2026_12", "2026_12_24_Mastery", 1},
                                        {kPack, "category_animals", "animals_1", 1},
                                        {kPack, "category_animals", "animals_3", 1}};
  Publish(v1);
  StartAndFinish();

  std::vector<CatalogueRow> v2 = v1;
  for (auto& row : v2) std::get<3>(row) = 2;
  Publish(v2);
  const std::string full = test::LevelFileText(cipher, "2026_12_24_Mastery", "2026_12", "V2");
  server.Remove("/Daily/2026_12/2026_12_24_Mini.json");                                  // 404
  server.Set("/Daily/2026_12/2026_12_24_Classic.json", "internal error", 500);           // 500
  server.Set("/Daily/2026_12/2026_12_24_Mastery.json", full.substr(0, full.size() / 2));  // cut off
  // The status is 200 here, so success of the request proves nothing; the body itself must be
  // checked before it may replace the stored copy.
  server.Set("/ThemedPack/category_animals/animals_1.json", "<html><body>Sign in</body></html>");  // HTML, 200
  server.Remove("/ThemedPack/category_animals/animals_3.json");
  StartAndFinish();

  // Four from the first start and none from the second. A failed file must not raise the download
  // event, or listeners would act on a version that never arrived.
  EXPECT_EQ(downloaded, 4);  // the first start's only (the shipped one is not downloaded)
  for (const auto& [type, category, id, version] : v2) {
    SCOPED_TRACE(id);
    const RemoteLevelType kind = type == kDaily ? RemoteLevelType::Daily : RemoteLevelType::ThemedPack;
    EXPECT_TRUE(system->HasCachedLevel(kind, category, id));
    EXPECT_EQ(AnswerOf(kind, category, id), "V1");
    ASSERT_NE(Recorded(type, category, id), nullptr);
    // The record's version is the one wanted, not the one on disk: it says 2 and not cached while
    // the playable copy is still V1. HasCachedLevel therefore has to look further than the
    // IsCached flag.
    EXPECT_EQ(Recorded(type, category, id)->Version, 2);
    EXPECT_FALSE(Recorded(type, category, id)->IsCached);
  }
  EXPECT_TRUE(system->HasCachedLevel(RemoteLevelType::Daily, DateTime::FromCivil(2026, 12, 24), DailyChallengeType::Mini));

  // The server mends: the next start brings every new version.
  Publish(v2);
  // The catalogue's version is 2 as on the failed start, so comparing versions alone would find
  // nothing to do. The cleared IsCached flag is what makes all five be fetched now.
  StartAndFinish();
  for (const auto& [type, category, id, version] : v2) {
    const RemoteLevelType kind = type == kDaily ? RemoteLevelType::Daily : RemoteLevelType::ThemedPack;
    EXPECT_EQ(AnswerOf(kind, category, id), "V2") << id;
    EXPECT_TRUE(Recorded(type, category, id)->IsCached) << id;
  }
}

// Writing the whole record after every stored crossword made a long sync quadratic, so saves
// within the interval are put off; the first of a burst and the end of the downloads are not.
TEST_F(RemoteLevelsSystemTest, RecordSavesAfterDownloadsAreCoalescedButNeverLost) {
  const std::vector<CatalogueRow> rows = {{kPack, "category_animals", "animals_1", 1},
                                          {kPack, "category_animals", "animals_2", 1},
                                          {kPack, "category_animals", "animals_3", 1},
                                          {kPack, "category_animals", "animals_4", 1}};
  struct Case {
    double interval;
    // Saves seen by each download's event, counting the one of the first download as 1.
    std::vector<int> savesSeenAtEachDownload;
    int savesAtEnd;
  };
  // The test's frames are far shorter than a day, so "a day" means: no interval ends in the run.
  for (const Case& c : {Case{0.0, {1, 2, 3, 4}, 4}, Case{24 * 3600.0, {1, 1, 1, 1}, 2}}) {
    SCOPED_TRACE(c.interval);
    system.reset();
    // Files and record are both discarded between the cases. A leftover record would mark the
    // crosswords as cached and the second case would have nothing to download.
    fs::remove_all(dir.Path() / "data");
    recordVariable = std::make_unique<CachedRemoteLevelsVariable>(
        scheduler, CachedRemoteLevelsVariable::Config{.key = "cached_remote_levels"});
    recordSaveInterval = c.interval;
    Publish(rows);
    int saves = 0;
    std::vector<int> seen;
    recordVariable->Subscribe(&saves, [&] { ++saves; });
    Make().OnLevelDownloaded.Subscribe(&seen, [&] { seen.push_back(saves); });
    system->Initialize();
    ASSERT_TRUE(test::PumpUntil(scheduler, [&] { return system->BackgroundDownloadsDone(); }));
    ASSERT_EQ(seen.size(), rows.size());
    // Saves made before the first download are not under test. Taking off seen[0] - 1 makes the
    // first download's save number 1 whatever came before it: a raw 3, 3, 3, 3 becomes 1, 1, 1, 1.
    const int base = seen[0] - 1;
    for (int& count : seen) count -= base;
    EXPECT_EQ(seen, c.savesSeenAtEachDownload);
    EXPECT_EQ(saves - base, c.savesAtEnd);
  }
}

TEST_F(RemoteLevelsSystemTest, PutOffRecordSaveIsWrittenBySaveAllOnQuitAndWhenTheSystemGoesAway) {
  // A day never passes during the test, so after the first download's save nothing is written
  // because of elapsed time; each later save has to come from a flush or from destruction.
  recordSaveInterval = 24 * 3600.0;
  Publish({{kPack, "category_animals", "animals_1", 1}, {kPack, "category_animals", "animals_2", 1},
           {kPack, "category_animals", "animals_3", 1}, {kPack, "category_animals", "animals_4", 1}});
  int saves = 0;
  recordVariable->Subscribe(&saves, [&] { ++saves; });
  Start();
  ASSERT_TRUE(test::PumpUntil(scheduler, [&] { return downloaded == 1; }));
  // The storage writes the record (which leaves it clean); the next download is put off but
  // leaves the record dirty, which is what a save of everything on pause or exit looks at.
  (void)recordVariable->Serialized_Save();
  ASSERT_FALSE(recordVariable->IsDirty());
  // The baseline is taken after the first download, whose save is not put off. The counts below
  // are relative to it.
  const int savesBefore = saves;
  ASSERT_TRUE(test::PumpUntil(scheduler, [&] { return downloaded == 2; }));
  // No save was announced for the second download, yet the variable is dirty. Both are needed: the
  // first keeps the writing rare, the second lets a general save on pause pick up the change.
  EXPECT_EQ(saves, savesBefore);
  EXPECT_TRUE(recordVariable->IsDirty());
  // Another save of the record's set while the save is put off cleans it again; the download
  // after it must leave it dirty all the same.
  (void)recordVariable->Serialized_Save();
  ASSERT_TRUE(test::PumpUntil(scheduler, [&] { return downloaded == 3; }));
  EXPECT_TRUE(recordVariable->IsDirty());
  // Quitting writes the put-off save at once, and only once.
  system->FlushRecordSave();
  EXPECT_EQ(saves, savesBefore + 1);
  // Nothing is pending any more, so a second flush must do nothing; quitting may pass through here
  // more than once.
  system->FlushRecordSave();
  EXPECT_EQ(saves, savesBefore + 1);
  ASSERT_TRUE(test::PumpUntil(scheduler, [&] { return downloaded == 4; }));
  system.reset();
  // One save for the explicit flush and one for the fourth download, which no later code could
  // have written had the system gone away without it.
  EXPECT_EQ(saves, savesBefore + 2);
  for (const char* id : {"animals_2", "animals_3", "animals_4"}) {
    const CachedRemoteLevel* level = Recorded(kPack, "category_animals", id);
    ASSERT_NE(level, nullptr) << id;
    EXPECT_TRUE(level->IsCached) << id;
  }
}

TEST_F(RemoteLevelsSystemTest, ChangedRootWipesTheCacheAndMarksEverythingStale) {
  CachedRemoteLevels shipped;
  shipped[kPack] = {CachedRemoteLevelCategory{"category_animals", {{"animals_3", 1, true, true}}}};
  UseRecordDefault(shipped);
  const std::vector<CatalogueRow> rows = {{kDaily, "2026_12", "2026_12_24_Mini", 1},
                                          {kPack, "category_animals", "animals_1", 1},
                                          {kPack, "category_animals", "animals_3", 1}};
  Publish(rows);
  StartAndFinish();
  // Two rather than three, because the shipped animals_3 is local at the published version.
  ASSERT_EQ(LevelPaths().size(), 2u);
  const std::string firstHash = hash.Value();
  // This file is in no record. Its absence at the end shows that the whole cache folder is
  // emptied, not just the files the record knows.
  WriteText(dir.Path() / "data/remote_levels/leftover.json", "{}");

  // Same versions on another server: nothing on the device can be trusted to match it.
  Publish(rows, "/mirror");
  // The versions are the same as before, so only the hash of the new address can reveal that the
  // stored files belong to another tree.
  root.SetValue(server.Url("/mirror"));
  StartAndFinish();

  EXPECT_NE(hash.Value(), firstHash);
  EXPECT_EQ(hash.Value(), RemoteLevelsSystem::GetHash(server.Url("/mirror") + "/Config.json"));
  EXPECT_TRUE(logs.Has(LogSeverity::Info, "differentUrls: True"));
  // animals_3 is requested as well: a shipped copy loses its local mark under a new root, just
  // like a downloaded one.
  EXPECT_EQ(LevelPaths("/mirror"), (std::vector<std::string>{"/mirror/Daily/2026_12/2026_12_24_Mini.json",
                                                             "/mirror/ThemedPack/category_animals/animals_3.json",
                                                             "/mirror/ThemedPack/category_animals/animals_1.json"}));
  EXPECT_EQ(FilesUnder(dir.Path() / "data"),
            (std::vector<std::string>{"remote_levels/2026_12_24_Mini.json", "remote_levels/animals_1.json",
                                      "remote_levels/animals_3.json"}));
  EXPECT_FALSE(Recorded(kPack, "category_animals", "animals_3")->IsLocal);
}

TEST_F(RemoteLevelsSystemTest, ServerDownThenBackRetriesAfter1_3_5_10_10Seconds) {
  Publish({{kDaily, "2026_12", "2026_12_24_Mini", 1}});
  server.SetDown(true);
  Start();
  // The first failure lets the game start at once, offline.
  ASSERT_TRUE(test::PumpUntil(scheduler, [&] { return system->Initialized(); }));
  // The game is let in after a single failed attempt. The retries go on in the background and do
  // not hold up start-up.
  EXPECT_EQ(client.sent.size(), 1u);
  EXPECT_TRUE(logs.Has(LogSeverity::Error, "Config not received! Try start in offline mode!"));
  EXPECT_TRUE(logs.Has(LogSeverity::Error, "Exception downloading the config file: HTTP status 503"));

  // Waiting for the seventh answer, and not just the seventh request, matters: bringing the server
  // back while that request is in flight could let it succeed and spoil the count of attempts.
  ASSERT_TRUE(test::PumpUntil(scheduler, [&] { return client.sent.size() == 7 && client.inFlight == 0; }));
  server.SetDown(false);
  ASSERT_TRUE(test::PumpUntil(scheduler, [&] { return system->BackgroundDownloadsDone(); }));

  ASSERT_EQ(client.sent.size(), 9u);  // 8 catalogue attempts, then today's Mini
  // Seven waits lie between eight attempts. The delay grows through 1, 3 and 5 seconds and then
  // stays at 10.
  const double expected[] = {1, 3, 5, 10, 10, 10, 10};
  for (std::size_t n = 0; n < 7; ++n) {
    // Each wait is measured from the previous answer to the next request, so the time a request
    // itself takes does not count. The lower bound allows for floating point rounding only.
    double waited = client.sent[n + 1].sentAt - client.sent[n].answeredAt;
    EXPECT_GE(waited, expected[n] - 1e-9) << "attempt " << n;
    EXPECT_LE(waited, expected[n] + 0.2) << "attempt " << n;  // a few frames of hand-over
    EXPECT_EQ(client.sent[n + 1].timeoutSeconds, 120.0);      // only the first attempt has the 10 s limit
  }
  EXPECT_EQ(client.sent[0].timeoutSeconds, 10.0);
  EXPECT_TRUE(client.sent[7].ok);
  const CachedRemoteLevel* level = Recorded(kDaily, "2026_12", "2026_12_24_Mini");
  ASSERT_NE(level, nullptr);
  EXPECT_TRUE(level->IsCached);
}

TEST_F(RemoteLevelsSystemTest, UnreachableServerFailsOverToOfflineAtOnce) {
  root.SetValue("http://127.0.0.1:1");
  Start();
  ASSERT_TRUE(test::PumpUntil(scheduler, [&] { return system->Initialized(); }));
  // No catalogue has arrived, and the optional says so; callers must not expect one just because
  // the system reports itself initialised.
  EXPECT_FALSE(system->GetRemoteLevelsConfig().has_value());
  EXPECT_TRUE(system->GetCategoriesForLevelType(RemoteLevelType::ThemedPack).empty());
  // Only the start of the message is compared, since what follows is the transport's own
  // description of the failure.
  EXPECT_TRUE(logs.Has(LogSeverity::Error, "Exception downloading the config file: "));
}

TEST_F(RemoteLevelsSystemTest, MissingAndDamagedCrosswordsAreNotCachedAndAreTriedAgainNextStart) {
  OrbynUtility_Encryption foreign{test::ForeignKeys()};
  Publish({{kDaily, "2026_12", "2026_12_24_Mini", 1},
           {kDaily, "2026_12", "2026_12_24_Classic", 1},
           {kDaily, "2026_12", "2026_12_24_Mastery", 1},
           {kPack, "category_animals", "animals_1", 1},
           {kPack, "category_animals", "animals_2", 1},
           {kPack, "category_animals", "animals_3", 1}});
  server.Remove("/Daily/2026_12/2026_12_24_Mini.json");                                          // 404
  server.Set("/Daily/2026_12/2026_12_24_Classic.json", "<html>gateway error</html>");            // not JSON
  server.Set("/Daily/2026_12/2026_12_24_Mastery.json", test::LevelFileText(foreign, "x", "y"));  // wrong key
  // These two bodies are valid JSON with the expected id, so parsing alone would let them through.
  // They have to fail when the crossword itself is read, before anything is written to the cache.
  server.Set("/ThemedPack/category_animals/animals_1.json", R"({"Id":"animals_1","C":"c","W":3,"H":1})");
  server.Set("/ThemedPack/category_animals/animals_2.json", R"({"Id":"animals_2","C":"c","W":3,"H":1,"G":"@@"})");

  StartAndFinish();

  // The catalogue and three requests for today, all of which failed. A failed crossword counts as
  // handled, otherwise one missing file would keep the player from getting into the game.
  EXPECT_EQ(initializedAtRequest, 4);
  EXPECT_EQ(downloaded, 1);
  // Only the one good crossword is on disk; none of the refused bodies may leave a file behind,
  // not even a partial one.
  EXPECT_EQ(FilesUnder(dir.Path() / "data"), (std::vector<std::string>{"remote_levels/animals_3.json"}));
  EXPECT_TRUE(logs.Has(LogSeverity::Error, "level 2026_12_24_Mini not downloaded"));
  EXPECT_TRUE(logs.Has(LogSeverity::Error, "no such file: /Daily/2026_12/2026_12_24_Mini.json"));  // the body
  for (const char* id : {"2026_12_24_Classic", "2026_12_24_Mastery", "animals_1", "animals_2"})
    EXPECT_TRUE(logs.Has(LogSeverity::Error, std::string("level ") + id)) << id;
  for (const char* id : {"2026_12_24_Mini", "2026_12_24_Classic", "2026_12_24_Mastery"}) {
    ASSERT_NE(Recorded(kDaily, "2026_12", id), nullptr);
    EXPECT_FALSE(Recorded(kDaily, "2026_12", id)->IsCached) << id;
  }
  // In the record without a file: no crossword, and no "level_error" (the caller falls back).
  EXPECT_FALSE(system->GetLevelData(RemoteLevelType::Daily, "2026_12_24_Mini").has_value());
  EXPECT_FALSE(system->HasCachedLevel(RemoteLevelType::Daily, "2026_12", "2026_12_24_Mini"));
  EXPECT_TRUE(analytics.Named("level_error").empty());

  // Fixed on the server: the next start fetches exactly the five that failed.
  Publish({{kDaily, "2026_12", "2026_12_24_Mini", 1},
           {kDaily, "2026_12", "2026_12_24_Classic", 1},
           {kDaily, "2026_12", "2026_12_24_Mastery", 1},
           {kPack, "category_animals", "animals_1", 1},
           {kPack, "category_animals", "animals_2", 1},
           {kPack, "category_animals", "animals_3", 1}});
  downloaded = 0;
  StartAndFinish();
  // animals_3 was stored on the first start and its version has not changed, so five of the six
  // rows are requested.
  EXPECT_EQ(LevelPaths().size(), 5u);
  EXPECT_EQ(downloaded, 5);
  EXPECT_EQ(AnswerOf(RemoteLevelType::Daily, "2026_12", "2026_12_24_Mastery"), "V1");
}

// One validity rule for what is downloaded and what is read back from the cache: a crossword the
// board cannot build (or whose answers leave it) is neither stored nor offered.
TEST_F(RemoteLevelsSystemTest, CrosswordsTheGameCannotPlayAreNeverCachedOrOffered) {
  // W and H are overwritten after the level has been built, so the encrypted words stay readable
  // and the file is refused for its dimensions alone.
  auto unplayable = [&](const std::string& id, int w, int h) {
    LevelData level = test::MakeLevel(cipher, id, "2026_12", "CAT");
    level.W = w;
    level.H = h;
    return LevelDictionaryToJson(level.ToDictionary()).dump();
  };
  Publish({{kDaily, "2026_12", "2026_12_24_Mini", 1},
           {kDaily, "2026_12", "2026_12_24_Classic", 1},
           {kDaily, "2026_12", "2026_12_24_Mastery", 1}});
  server.Set("/Daily/2026_12/2026_12_24_Mini.json", unplayable("2026_12_24_Mini", 100000, 100000));
  // CAT needs three cells in a row and the grid is two wide. The size itself is within the limits,
  // so this case reaches the check on the words and not the one on the grid.
  server.Set("/Daily/2026_12/2026_12_24_Classic.json", unplayable("2026_12_24_Classic", 2, 1));  // CAT runs off

  StartAndFinish();

  EXPECT_EQ(FilesUnder(dir.Path() / "data"), (std::vector<std::string>{"remote_levels/2026_12_24_Mastery.json"}));
  EXPECT_TRUE(logs.Has(LogSeverity::Error, "the grid is 100000 x 100000; a crossword has 1 to 21 cells a side"));
  EXPECT_TRUE(logs.Has(LogSeverity::Error, "runs off the 2 x 1 grid"));
  for (const char* id : {"2026_12_24_Mini", "2026_12_24_Classic"}) {
    EXPECT_FALSE(system->HasCachedLevel(RemoteLevelType::Daily, "2026_12", id)) << id;
    EXPECT_FALSE(system->GetLevelData(RemoteLevelType::Daily, id).has_value()) << id;
  }

  // Put in the cache by something else (an older build): read back, it is refused all the same.
  WriteText(dir.Path() / "data/remote_levels/2026_12_24_Mastery.json", unplayable("2026_12_24_Mastery", 3, 100000));
  // At 3 x 100000 the width holds CAT, so the height is what is wrong. The good copy of this
  // crossword was stored above and has just been overwritten, which shows that the file is checked
  // when it is read, whatever the record says.
  EXPECT_FALSE(system->GetLevelData(RemoteLevelType::Daily, "2026_12_24_Mastery").has_value());
}

// The caps are read at each request: a crossword past its cap fails like a missing one and is
// fetched once the cap allows it; a catalogue past its cap is not received.
TEST_F(RemoteLevelsSystemTest, DownloadsPastTheirSizeCapFail) {
  Publish({{kPack, "category_animals", "animals_1", 1}});
  // Far below the size of an encrypted crossword file, while the catalogue keeps its own default
  // limit and still arrives.
  crosswordCap = 100;
  StartAndFinish();
  EXPECT_TRUE(FilesUnder(dir.Path() / "data").empty());
  EXPECT_TRUE(logs.Has(LogSeverity::Error, "the body is larger than the limit of 100 bytes"));
  EXPECT_FALSE(Recorded(kPack, "category_animals", "animals_1")->IsCached);

  crosswordCap = 64 * 1024;
  StartAndFinish();
  EXPECT_EQ(AnswerOf(RemoteLevelType::ThemedPack, "category_animals", "animals_1"), "V1");

  catalogueCap = 10;
  // The running system is dropped before the log is emptied, so nothing it writes on the way out
  // can end up among the messages of the next start.
  system.reset();
  logs.records.clear();
  // StartAndFinish is of no use here: the catalogue goes on failing and is retried, so the
  // background downloads would not finish. Being initialised is the state to wait for.
  Start();
  ASSERT_TRUE(test::PumpUntil(scheduler, [&] { return system->Initialized(); }));
  EXPECT_TRUE(logs.Has(LogSeverity::Error, "Config not received!"));
  EXPECT_TRUE(logs.Has(LogSeverity::Error, "the body is larger than the limit of 10 bytes"));
  EXPECT_EQ(AnswerOf(RemoteLevelType::ThemedPack, "category_animals", "animals_1"), "V1");  // still playable
}

TEST_F(RemoteLevelsSystemTest, DamagedCacheFileYieldsNoCrossword) {
  Publish({{kPack, "category_animals", "animals_1", 1}});
  StartAndFinish();
  // The file is replaced behind the system's back, without a restart. The lookup must read the
  // file anew and refuse it, although the record still marks the crossword as cached.
  WriteText(dir.Path() / "data/remote_levels/animals_1.json", R"({"Id":"animals_1","C":"c","W":3,"H":1,"G":"AAAA"})");
  EXPECT_FALSE(system->GetLevelData(RemoteLevelType::ThemedPack, "category_animals", "animals_1").has_value());
  // The second damage is of another kind: the text breaks off and is not JSON at all. The parser's
  // exception must end as a missing crossword, not reach the caller.
  WriteText(dir.Path() / "data/remote_levels/animals_1.json", "{\"Id\":");
  EXPECT_FALSE(system->GetLevelData(RemoteLevelType::ThemedPack, "category_animals", "animals_1").has_value());
  EXPECT_TRUE(logs.Has(LogSeverity::Error, "animals_1"));
}

TEST_F(RemoteLevelsSystemTest, CatalogueWithPathEscapingNamesWritesNothingOutsideTheCache) {
  // Longer than the name limit allows, so this row is refused for its length while its characters
  // are all ordinary.
  const std::string longId(300, 'x');
  Publish({{kPack, "category_animals", "../../escaped", 1},
           {kPack, "category_animals", "/tmp/absolute", 1},
           {kPack, "category_animals", "back\\slash", 1},
           {kPack, "category_animals", std::string("nul\0byte", 8), 1},
           {kPack, "category_animals", longId, 1},
           {kPack, "category_animals", "..", 1},
           {kPack, "../up", "up_1", 1},
           {"..", "category_animals", "animals_9", 1},
           {kPack, "category_animals", "animals_1", 1}});
  // A server that answers any path with a valid crossword, so only our checks stand in the way.
  server.Set("/ThemedPack/category_animals/../../escaped.json", test::LevelFileText(cipher, "e", "c"));

  StartAndFinish();

  // Eight of the nine rows are refused with one message each. The exact count also shows that no
  // refused entry went on to fail as a download, which would have logged an error of its own.
  EXPECT_EQ(logs.Messages(LogSeverity::Error).size(), 8u);
  EXPECT_TRUE(logs.Has(LogSeverity::Error, "Catalogue entry rejected: level \"../../escaped\""));
  EXPECT_TRUE(logs.Has(LogSeverity::Error, "Catalogue entry rejected: category \"../up\""));
  // The NUL is written out as \x00, so the log line shows the whole name instead of ending in the
  // middle of it.
  EXPECT_TRUE(logs.Has(LogSeverity::Error, "Catalogue entry rejected: level \"nul\\x00byte\""));
  // The scan covers the whole temporary folder, not just the cache: from data/remote_levels,
  // "../../escaped" would land directly in that folder and show up here.
  EXPECT_EQ(FilesUnder(dir.Path()), (std::vector<std::string>{"data/remote_levels/animals_1.json"}));
  EXPECT_EQ(LevelPaths(), (std::vector<std::string>{"/ThemedPack/category_animals/animals_1.json"}));
  EXPECT_EQ(system->GetLevelIdsForCategory(RemoteLevelType::ThemedPack, "category_animals"),
            (std::vector<std::string>{"animals_1"}));
  EXPECT_EQ(system->GetCategoriesForLevelType(RemoteLevelType::ThemedPack),
            (std::vector<std::string>{"category_animals"}));
  // These calls bypass the catalogue, so they show that the path functions check names themselves
  // and do not rely on the parser having done so.
  EXPECT_FALSE(system->GetCachePath("../x").has_value());
  EXPECT_FALSE(system->GetResourcesPath("a/b").has_value());
  EXPECT_FALSE(system->GetDebugLevelData("../../escaped").has_value());
}

TEST_F(RemoteLevelsSystemTest, UnknownCrosswordSendsLevelErrorWithTheConnectivityReason) {
  Publish({{kPack, "category_animals", "animals_1", 1}});
  StartAndFinish();
  // The crossword is unknown while the device is online, which is reported as not_loaded. The
  // category in the event, 2026_12, was derived from the id.
  EXPECT_FALSE(system->GetLevelData(RemoteLevelType::Daily, "2026_12_31_Classic").has_value());
  online = false;
  EXPECT_FALSE(system->GetLevelData(RemoteLevelType::ThemedPack, "category_animals", "animals_7").has_value());
  // animals_1 does exist, but under another category. The lookup goes by the category given and
  // does not search the others.
  EXPECT_FALSE(system->GetLevelData(RemoteLevelType::ThemedPack, "category_birds", "animals_1").has_value());

  auto events = analytics.Named("level_error");
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].Text("reason"), "not_loaded");
  EXPECT_EQ(events[0].Text("level_id"), "2026_12_31_Classic");
  EXPECT_EQ(events[0].Text("level_category"), "2026_12");
  EXPECT_EQ(events[0].Text("level_type"), "Daily");
  EXPECT_EQ(events[1].Text("reason"), "not_downloaded");
  EXPECT_EQ(events[1].Text("level_type"), "ThemedPack");
  EXPECT_EQ(events[2].Text("level_category"), "category_birds");
}

TEST_F(RemoteLevelsSystemTest, NoRootMeansNoRemoteCrosswords) {
  // Two ways of having no root are covered: no variable at all, and further down a variable
  // holding an empty string. Each must finish start-up at once instead of leaving the game
  // waiting.
  system = std::make_unique<RemoteLevelsSystem>(scheduler, client, cipher, nullptr, hash, *recordVariable,
                                                RemoteLevelsSettings{});
  system->Initialize();
  EXPECT_TRUE(system->Initialized());
  root.SetValue("");
  Start();
  EXPECT_TRUE(system->Initialized());
  // One frame gives a posted request the chance to go out; without it the empty list would prove
  // little.
  scheduler.Step(0.1);
  EXPECT_TRUE(client.sent.empty());
  // Exactly one error for each of the two starts, and no others.
  EXPECT_EQ(logs.Messages(LogSeverity::Error),
            (std::vector<std::string>{"ConfigPath variable not assigned or empty!",
                                      "ConfigPath variable not assigned or empty!"}));
}

TEST_F(RemoteLevelsSystemTest, BundledTreeThroughFileUrlNeedsNoServer) {
  const fs::path tree = dir.Path() / "content";
  WriteText(tree / "Config.json", test::CatalogueText({{kDaily, "2026_12", "2026_12_24_Classic", 3},
                                                       {kPack, "category_sea life", "sea life_1", 1}}));
  WriteText(tree / "Daily/2026_12/2026_12_24_Classic.json",
            test::LevelFileText(cipher, "2026_12_24_Classic", "2026_12", "SUN"));
  WriteText(tree / "ThemedPack/category_sea life/sea life_1.json",
            test::LevelFileText(cipher, "sea life_1", "c", "EEL"));
  // The temporary folder's path is absolute, so its leading slash completes the three slashes of a
  // local file address. The names contain a space, which must survive the way from catalogue to
  // file.
  root.SetValue("file://" + tree.string());
  StartAndFinish();
  // The catalogue and today's one crossword. The pack is fetched afterwards and does not delay
  // start-up.
  EXPECT_EQ(initializedAtRequest, 2);
  EXPECT_EQ(AnswerOf(RemoteLevelType::Daily, "2026_12", "2026_12_24_Classic"), "SUN");
  EXPECT_EQ(AnswerOf(RemoteLevelType::ThemedPack, "category_sea life", "sea life_1"), "EEL");

  const std::string bundled = RemoteLevelsSystem::DefaultContentRoot();
  EXPECT_EQ(bundled.rfind("file:///", 0), 0u) << bundled;
  // The tree shipped with the game, found beside the executable as in an install.
  EXPECT_TRUE(bundled.ends_with("/share/crosswise/content")) << bundled;
  // Only the seven characters of the scheme are cut off, which keeps the slash that makes the
  // remaining path absolute.
  EXPECT_TRUE(std::filesystem::is_regular_file(bundled.substr(std::string_view("file://").size()) + "/Config.json"))
      << bundled;
}

TEST_F(RemoteLevelsSystemTest, SaveLevelDataWritesTheTreeAndRaisesVersions) {
  // Initialize is not called: exporting has to work without a start-up or a downloaded catalogue.
  Make();
  system->SetExportRoot(dir.Path() / "export");
  int completed = 0;
  std::vector<std::string> failures;
  // Completion and failure are counted separately, so each call can be seen to end in one of the
  // two callbacks.
  auto save = [&](RemoteLevelType type, const std::string& category, const std::string& id, const std::string& answer) {
    system->SaveLevelData(
        type, category, id, test::MakeLevel(cipher, id, "c", answer).ToDictionary(), [&] { ++completed; },
        [&](const std::string& why) { failures.push_back(why); });
  };
  save(RemoteLevelType::Daily, "2024_05", "2024_05_12_Classic", "ONE");
  // Waiting here puts the two saves of the same id one after the other. The second then finds the
  // entry written by the first and can raise its version.
  ASSERT_TRUE(test::PumpUntil(scheduler, [&] { return completed == 1; }));
  save(RemoteLevelType::Daily, "2024_05", "2024_05_12_Classic", "TWO");
  ASSERT_TRUE(test::PumpUntil(scheduler, [&] { return completed == 2; }));
  save(RemoteLevelType::ThemedPack, "category_animals", "animals_7", "EMU");
  ASSERT_TRUE(test::PumpUntil(scheduler, [&] { return completed == 3; }));
  save(RemoteLevelType::ThemedPack, "../outside", "x_1", "BAD");
  save(RemoteLevelType::ThemedPack, "category_animals", "a/b", "BAD");
  // No condition exists to wait for when nothing should complete, so a single frame gives any
  // posted callback its turn before the counts are compared.
  scheduler.Step(0.1);
  EXPECT_EQ(completed, 3);
  EXPECT_EQ(failures.size(), 2u);

  EXPECT_EQ(FilesUnder(dir.Path() / "export"),
            (std::vector<std::string>{"Config.json", "Daily/2024_05/2024_05_12_Classic.json",
                                      "ThemedPack/category_animals/animals_7.json"}));
  // The crossword saved twice stands at version 2 and the one saved once at version 1. The refused
  // names appear neither here nor among the files.
  EXPECT_EQ(
      ReadText(dir.Path() / "export/Config.json"),
      test::CatalogueText({{kDaily, "2024_05", "2024_05_12_Classic", 2}, {kPack, "category_animals", "animals_7", 1}}));
  LevelData stored;
  stored.FromDictionary(LevelDictionaryFromJson(
      nlohmann::json::parse(ReadText(dir.Path() / "export/Daily/2024_05/2024_05_12_Classic.json"))));
  // The words are stored encrypted, so they must be decrypted before the answer can be compared;
  // TWO shows that the second save replaced the file.
  stored.Decrypt(cipher);
  ASSERT_EQ(stored.Words.size(), 1u);
  EXPECT_EQ(stored.Words[0]->word, "TWO");
  EXPECT_EQ(system->GetCategoriesForLevelType(RemoteLevelType::ThemedPack),
            (std::vector<std::string>{"category_animals"}));
}

TEST(RemoteLevelsSystemStatics, HashCategoryAndDailyIds) {
  // The expected text is the well-known SHA-256 test vector for "abc", in lower-case hex. The hash
  // is persisted and compared between launches, so a change of algorithm or letter case would look
  // like a changed root.
  EXPECT_EQ(RemoteLevelsSystem::GetHash("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  EXPECT_EQ(RemoteLevelsSystem::GetHash("http://x/Config.json"), RemoteLevelsSystem::GetHash("http://x/Config.json"));
  EXPECT_EQ(RemoteLevelsSystem::GetHash("").size(), 64u);
  struct Case {
    const char* id;
    const char* category;
  };
  // The category is the part before the second underscore, or the whole id if there is no second
  // one. Thus pop_culture_7 gives pop_culture, animals_12 stays whole, and a__b gives "a_" because
  // the part between its underscores is empty.
  for (Case c : {Case{"2024_05_12_Classic", "2024_05"}, Case{"pop_culture_7", "pop_culture"},
                 Case{"animals_12", "animals_12"}, Case{"plain", "plain"}, Case{"a__b", "a_"}})
    EXPECT_EQ(RemoteLevelsSystem::GetCategory(c.id), c.category) << c.id;
  // Month and day are padded to two digits. Without that the id would not match the names in the
  // catalogue.
  EXPECT_EQ(RemoteLevelsSystem::DailyLevelId(DateTime::FromCivil(2024, 2, 1), DailyChallengeType::Mastery),
            "2024_02_01_Mastery");
}

}  // namespace
}  // namespace cw

namespace cw {
namespace {

TEST_F(RemoteLevelsSystemTest, ResyncFetchesWhatTheCatalogueGainedTodayFirst) {
  // The system exists but has not been initialised. The request is refused with a warning, not
  // remembered for later, so Resyncing stays false.
  Make().Resync();  // before start-up: nothing to catch up with
  EXPECT_FALSE(system->Resyncing());
  EXPECT_TRUE(logs.Has(LogSeverity::Warning, "RemoteLevelsSystem - resync before start-up; ignored"));

  Publish({{kDaily, "2026_12", "2026_12_24_Mini", 1}});
  system->Initialize();
  ASSERT_TRUE(test::PumpUntil(scheduler, [&] { return system->BackgroundDownloadsDone(); }));
  ASSERT_EQ(downloaded, 1);

  // Forgets the start-up's requests, so the list compared below holds those of the resync passes
  // alone.
  server.ClearPaths();
  Publish({{kDaily, "2026_12", "2026_12_24_Mini", 1},
           {kDaily, "2026_12", "2026_12_31_Mini", 1},
           {kPack, "category_space", "space_1", 1},
           {kDaily, "2026_12", "2026_12_24_Classic", 1}});
  system->Resync();
  system->Resync();  // before the pass began: the same pass answers both
  // The first request reaching the server proves that the pass has begun. Only then does another
  // call ask for a second pass instead of joining the first.
  ASSERT_TRUE(test::PumpUntil(scheduler, [&] { return !server.Paths().empty(); }));
  system->Resync();  // asked again while running: one more pass afterwards
  ASSERT_TRUE(test::PumpUntil(scheduler, [&] { return !system->Resyncing(); }));

  // The new crossword of today comes first although the catalogue lists it last, then the day
  // inside the window, then the pack. The unchanged Mini is not requested again. The final lone
  // catalogue request is the extra pass, which finds nothing left to fetch.
  EXPECT_EQ(server.Paths(), (std::vector<std::string>{"/Config.json", "/Daily/2026_12/2026_12_24_Classic.json",
                                                      "/Daily/2026_12/2026_12_31_Mini.json",
                                                      "/ThemedPack/category_space/space_1.json", "/Config.json"}));
  EXPECT_EQ(downloaded, 4);
  EXPECT_TRUE(system->HasCachedLevel(RemoteLevelType::Daily, DateTime::FromCivil(2026, 12, 24),
                                     DailyChallengeType::Classic));
  EXPECT_EQ(system->GetCategoriesForLevelType(RemoteLevelType::ThemedPack),
            (std::vector<std::string>{"category_space"}));
}

// A resync asked while the start-up sync is still downloading (the device's own tree gained days)
// fetches each crossword once, whichever pass reaches it first.
TEST_F(RemoteLevelsSystemTest, ResyncDuringTheStartUpSyncDownloadsEachCrosswordOnce) {
  std::vector<CatalogueRow> rows;
  // Twelve days with two crosswords each plus the six of the pack make thirty rows, enough to
  // leave the start-up sync busy when the resync is asked for. All the days have two digits, so
  // the ids need no padding.
  for (int day = 18; day <= 29; ++day)
    for (const char* type : {"Mini", "Classic"})
      rows.push_back({kDaily, "2026_12", "2026_12_" + std::to_string(day) + "_" + type, 1});
  for (int n = 1; n <= 6; ++n) rows.push_back({kPack, "category_space", "space_" + std::to_string(n), 1});
  Publish(rows);
  Start();
  // Two crosswords are through and the others are queued or on their way, which is the moment when
  // two passes could pick the same one.
  ASSERT_TRUE(test::PumpUntil(scheduler, [&] { return downloaded >= 2; }));
  system->Resync();
  ASSERT_TRUE(test::PumpUntil(scheduler, [&] { return system->BackgroundDownloadsDone() && !system->Resyncing(); }));

  std::vector<std::string> levels = LevelPaths();
  // Sorting puts equal paths next to each other, where adjacent_find sees them. The comparison of
  // the size with the rows afterwards catches the opposite fault, a crossword that neither pass
  // fetched.
  std::sort(levels.begin(), levels.end());
  EXPECT_EQ(std::adjacent_find(levels.begin(), levels.end()), levels.end()) << "a crossword was downloaded twice";
  EXPECT_EQ(levels.size(), rows.size());
  EXPECT_EQ(downloaded, static_cast<int>(rows.size()));
}

}  // namespace
}  // namespace cw
