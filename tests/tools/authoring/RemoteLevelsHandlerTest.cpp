/*
 * Exercises the download-and-decipher button and the bulk folder check on real files and a local
 * HTTP server, then lets the game's own level system fetch a tree of 150 crosswords from that
 * server. The fixture writes a small enciphered tree to a temporary folder; a test that needs the
 * network calls Serve first and then Download, which pumps the frame scheduler until the handler's
 * callback has run. Outcomes are read from the returned Status, the files on disk, the log and the
 * status lines. The web client posts its replies to the scheduler, so no reply arrives unless the
 * scheduler is pumped.
 */
#include <gtest/gtest.h>

#include "framework/Facade.h"
#include "framework/time/GameTimeSystem.h"
#include "levels/LevelsTestSupport.h"
#include "levels/RemoteLevelsSystem.h"
#include "support/TestSupport.h"
#include "tools/authoring/AuthoringTestSupport.h"
#include "tools/authoring/RemoteLevelsHandler.h"
#include "tools/server/ContentTreeServer.h"

namespace cw {
namespace {

namespace fs = std::filesystem;
using test::FilesUnder;
using test::WriteText;

class RemoteLevelsHandlerTest : public ::testing::Test {
 protected:
  // The one daily has two spellings of its name: the catalogue row and the file use
  // 2024_05_12_Classic, while the id inside the crossword is 2024-05-12_Classic. A saved download
  // is named after the inner id, which the first test relies on.
  RemoteLevelsHandlerTest() {
    WriteText(tree / "Config.json", test::CatalogueText({{"Daily", "2024_05", "2024_05_12_Classic", 1}}));
    WriteText(tree / "Daily/2024_05/2024_05_12_Classic.json",
              test::LevelFileText(cipher, "2024-05-12_Classic", "category_sunday", "SUN"));
    // Downloads go beside `tree` and not into it, so a test can list them apart from the served
    // files.
    handler.downloadAndDecryptPath = (dir.Path() / "decrypted").string();
  }

  // Runs one download and waits for its end.
  std::pair<Status, std::string> Download(const std::string& url) {
    // Empty until the callback runs, whether that happens during the press, as it may for a blank
    // address, or in a later frame.
    std::optional<std::pair<Status, std::string>> result;
    handler.OnDownloadAndDecryptButtonPressed(
        url, [&](const Status& s, const std::string& path) { result.emplace(s, path); });
    EXPECT_TRUE(test::PumpUntil(scheduler, [&] { return result.has_value(); }));
    // A timeout becomes a failed Status, so callers can examine the pair without a check of their
    // own.
    return result.value_or(std::pair{Status::Failure("no answer"), std::string()});
  }

  // Serves `tree`; started by the tests that need it. Declared before the client, which must close
  // its kept-alive connection first for the server to stop at once.
  std::string Serve() {
    // Start returns the port, so no fixed number is needed here. The address has no trailing
    // slash; callers add the path with a leading one.
    server = std::make_unique<ContentTreeServer>(tree);
    return "http://127.0.0.1:" + std::to_string(server->Start());
  }

  test::TempDir dir;
  test::LogCapture logs;
  fs::path tree = dir.Path() / "tree";
  OrbynUtility_Encryption cipher{test::BuildKeys()};
  std::unique_ptr<ContentTreeServer> server;
  FrameScheduler scheduler;
  // Work from the client is queued on the scheduler and runs when a test pumps it, so handler
  // callbacks run on the test's own thread.
  CurlWebClient web{[this](std::function<void()> fn) { scheduler.Post(std::move(fn)); }};
  LoadingAnimation status;
  // Keeps working with the client, the cipher and the status lines above, so it is declared last
  // and destroyed first.
  RemoteLevelsHandler handler{web, cipher, status};
};

TEST_F(RemoteLevelsHandlerTest, DownloadWritesTheDecipheredCrossword) {
  const std::string base = Serve();
  auto [status1, path] = Download(base + "/Daily/2024_05/2024_05_12_Classic.json");
  ASSERT_TRUE(status1.Ok()) << status1.Message();
  EXPECT_EQ(path, (dir.Path() / "decrypted/2024-05-12_Classic_downloaded.json").string());
  nlohmann::json written = test::ReadJson(path);
  EXPECT_EQ(written["id"], "2024-05-12_Classic");
  EXPECT_EQ(written["category"], "category_sunday");
  EXPECT_EQ(written["width"], 3);
  EXPECT_EQ(written["height"], 1);
  // The whole object is compared, so an added, missing or renamed key fails as well as a wrong
  // value.
  EXPECT_EQ(
      written["words"][0],
      (nlohmann::json{{"d", 0}, {"w", "SUN"}, {"c", "Clue for SUN"}, {"n", 1}, {"x", 0}, {"y", 0}, {"s", false}}));
  EXPECT_TRUE(logs.Has(LogSeverity::Info,
                       "[RemoteLevelsHandler][OnDownloadAndDecryptButtonPressed] - Successfully saved at: " + path));
}

TEST_F(RemoteLevelsHandlerTest, FailedDownloadsWriteNothing) {
  // A crossword of the right shape enciphered under other keys: it is valid JSON, so only the
  // deciphering step can find it out.
  OrbynUtility_Encryption foreign{test::ForeignKeys()};
  WriteText(tree / "html.json", "<html>proxy error</html>");
  WriteText(tree / "foreign.json", test::LevelFileText(foreign, "foreign_1", "c"));
  // The name of the saved file comes from the id inside the crossword, not from the address, so an
  // id with path parts is served here under an ordinary name.
  WriteText(tree / "escape.json", test::LevelFileText(cipher, "../../escaped", "c"));
  const std::string base = Serve();
  struct Case {
    std::string url, message;
  };
  for (const Case& c :
       {Case{"  ", "Url is NULL or EMPTY!"}, Case{base + "/missing.json", "Failed to download from URL: "},
        Case{base + "/html.json", "is not a crossword: not JSON"}, Case{base + "/foreign.json", "is not a crossword"},
        Case{base + "/escape.json", "cannot be a file name"}}) {
    auto [status1, path] = Download(c.url);
    EXPECT_FALSE(status1.Ok()) << c.url;
    EXPECT_NE(status1.Message().find(c.message), std::string::npos) << status1.Message();
    // Stops the test before back() is called on an empty list.
    ASSERT_FALSE(logs.Messages(LogSeverity::Error).empty());
    // The log keeps the errors of the earlier cases too, so the last one belongs to this case.
    const std::string logged = logs.Messages(LogSeverity::Error).back();
    // rfind with position 0 can match only at the start, which makes this a test for the prefix.
    EXPECT_EQ(logged.rfind("[RemoteLevelsHandler][OnDownloadAndDecryptButtonPressed] - ", 0), 0u) << logged;
    EXPECT_NE(logged.find(c.message), std::string::npos) << logged;
  }
  EXPECT_TRUE(FilesUnder(dir.Path() / "decrypted").empty());
  EXPECT_FALSE(fs::exists(dir.Path() / "escaped_downloaded.json"));
}

TEST_F(RemoteLevelsHandlerTest, BulkCheckSkipsCataloguesAndNamesTheFirstBadFile) {
  WriteText(tree / "ThemedPack/category_a/Config.json", "not even JSON");  // a catalogue in a subfolder
  WriteText(tree / "ThemedPack/category_a/a_1.json", test::LevelFileText(cipher, "a_1", "category_a"));
  WriteText(tree / "notes.txt", "not a crossword, not a .json file");
  std::size_t checked = 0;
  // The comparison yields true or false and adds 1 or 0, so only lines starting with "Decrypted: "
  // are counted.
  status.SetLineListener([&](const std::string& line) { checked += line.rfind("Decrypted: ", 0) == 0; });
  Status ok = handler.OnBulkCheckFileSelected(tree.string());
  EXPECT_TRUE(ok.Ok()) << ok.Message();
  // The fixture's daily and a_1. Both Config.json files and notes.txt are passed over; had the
  // broken catalogue in the subfolder been read as a crossword, the check would have failed.
  EXPECT_EQ(checked, 2u);
  EXPECT_FALSE(status.IsShown());

  // Two bad files at once: a_2 declares a 3 x 1 grid but carries four characters in G, and a_3 is
  // cut off JSON. The check must stop at a_2, the first by name.
  WriteText(tree / "ThemedPack/category_a/a_2.json", R"({"Id":"a_2","C":"c","W":3,"H":1,"G":"AAAA"})");
  WriteText(tree / "ThemedPack/category_a/a_3.json", "{");
  Status bad = handler.OnBulkCheckFileSelected(tree.string());
  EXPECT_FALSE(bad.Ok());
  EXPECT_NE(bad.Message().find("bad crossword file " + (tree / "ThemedPack/category_a/a_2.json").string()),
            std::string::npos)
      << bad.Message();
  EXPECT_TRUE(status.IsShown());
  EXPECT_EQ(status.Lines().back(), "Loading: a_2.json");  // names the bad file

  // A crossword the game would refuse is refused by the check too.
  fs::remove(tree / "ThemedPack/category_a/a_2.json");
  // Both bad files have to go, or the check would stop at one of them before it reached a_4.
  fs::remove(tree / "ThemedPack/category_a/a_3.json");
  LevelData wide = test::MakeLevel(cipher, "a_4", "category_a");
  wide.W = 120;
  wide.H = 3;
  WriteText(tree / "ThemedPack/category_a/a_4.json", LevelDictionaryToJson(wide.ToDictionary()).dump());
  Status tooWide = handler.OnBulkCheckFileSelected(tree.string());
  EXPECT_FALSE(tooWide.Ok());
  EXPECT_NE(tooWide.Message().find("the grid is 120 x 3"), std::string::npos) << tooWide.Message();
}

TEST(ContentTreeServerTest, TheGameDownloadsATreeOverOneKeptAliveConnection) {
  test::TempDir dir;
  test::LogCapture logs;
  OrbynUtility_Encryption cipher{test::BuildKeys()};
  std::vector<test::CatalogueRow> rows;
  for (int i = 1; i <= 150; ++i) rows.push_back({"ThemedPack", "category_big", "big_" + std::to_string(i), 1});
  WriteText(dir.Path() / "tree/Config.json", test::CatalogueText(rows));
  // The path repeats the catalogue row, as in ThemedPack/category_big/big_1.json; the level system
  // finds each crossword by that layout.
  for (const auto& [type, category, id, version] : rows)
    WriteText(dir.Path() / "tree" / type / category / (id + ".json"), test::LevelFileText(cipher, id, category));
  WriteText(dir.Path() / "secret.txt", "outside the tree");

  ContentTreeServer server(dir.Path() / "tree");
  const int port = server.Start();
  // A static hook shared by the whole process, so it is put back to null after the block, once the
  // level system that may use it is gone.
  GameTimeSystem::GetDateTimeNow = [] { return DateTime::FromCivil(2026, 12, 24, 9, 0, 0, DateTimeKind::Local); };
  {
    // The inner scope ends the client and its kept-alive connection before the server is stopped
    // and its counts are read.
    FrameScheduler scheduler;
    CurlWebClient web{[&](std::function<void()> fn) { scheduler.Post(std::move(fn)); }};
    StringVariable root{
        scheduler, StringVariable::Config{.key = "root", .defaultValue = "http://127.0.0.1:" + std::to_string(port)}};
    StringVariable hash{scheduler, StringVariable::Config{.key = "hash"}};
    CachedRemoteLevelsVariable record{scheduler, CachedRemoteLevelsVariable::Config{.key = "record"}};
    RemoteLevelsSettings settings;
    settings.persistentDataPath = dir.Path() / "device";
    RemoteLevelsSystem system(scheduler, web, cipher, &root, hash, record, settings);
    system.Initialize();
    ASSERT_TRUE(test::PumpUntil(scheduler, [&] { return system.BackgroundDownloadsDone(); }));
    EXPECT_EQ(system.GetLevelIdsForCategory(RemoteLevelType::ThemedPack, "category_big").size(), 150u);
    EXPECT_TRUE(system.HasCachedLevel(RemoteLevelType::ThemedPack, "category_big", "big_150"));

    WebResponse escape = CurlWebClient::Fetch({.url = "http://127.0.0.1:" + std::to_string(port) + "/../secret.txt"});
    EXPECT_FALSE(escape.ok);
    EXPECT_EQ(escape.body.find("outside"), std::string::npos);
  }
  GameTimeSystem::GetDateTimeNow = nullptr;
  // Counted once the server's threads are done: a reply can reach the client before its count.
  server.Stop();
  // 150 crosswords, one Config.json and the escape attempt make 152.
  EXPECT_EQ(server.RequestsServed(), 152u);
  EXPECT_EQ(server.ConnectionsSeen(), 2u);  // the game's one connection and the escape attempt
  // Stopping a server that has already stopped must return without trouble.
  server.Stop();
}

}  // namespace
}  // namespace cw
