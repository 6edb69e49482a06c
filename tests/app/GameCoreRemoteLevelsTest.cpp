// The game instance's remote level store: the content root from the options, or the bundled tree.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "app/GameCore.h"
#include "levels/LevelsTestSupport.h"
#include "app/AppTestSupport.h"
#include "support/TestSupport.h"

namespace cw {
namespace {

// Creates the folders first, since a stream does not make them, and writes in binary so the bytes
// stay as given on every platform. The temporary stream closes at the end of the statement, so the
// file is complete when the game reads it.
void Write(const std::filesystem::path& path, const std::string& text) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

// The content tree and the data directory are separate folders under one temporary root, so a
// level found in the data directory must have been copied there by the game.
TEST(GameCoreRemoteLevelsTest, DownloadsTodaysCrosswordsFromTheContentRoot) {
  test::TempDir dir;
  test::LogCapture quiet;
  OrbynUtility_Encryption cipher{test::BuildKeys()};
  const auto tree = dir.Path() / "content";
  // The catalogue entry names the folder and the level id, which together give the path of the
  // level file below: Daily/2026_12/2026_12_24_Mini.json. The date in the id has to match fixedNow
  // for the level to count as today's.
  Write(tree / "Config.json", test::CatalogueText({{"Daily", "2026_12", "2026_12_24_Mini", 1}}));
  Write(tree / "Daily/2026_12/2026_12_24_Mini.json", test::LevelFileText(cipher, "2026_12_24_Mini", "2026_12", "SNOW"));

  GameCore game(
      {.dataDir = dir.Path() / "data", .fixedNow = "2026-12-24T09:00", .contentRoot = "file://" + tree.string()});
  test::StartUntilReady(game);
  // The game may start once today's crosswords are on the device.
  EXPECT_TRUE(game.RemoteLevels().HasCachedLevel(RemoteLevelType::Daily, DateTime::FromCivil(2026, 12, 24),
                                                 DailyChallengeType::Mini));
  auto level = game.RemoteLevels().GetLevelData(RemoteLevelType::Daily, "2026_12_24_Mini");
  // The check must be fatal, because the next line reads through the optional.
  ASSERT_TRUE(level.has_value());
  EXPECT_EQ(level->Words[0]->word, "SNOW");
  EXPECT_TRUE(std::filesystem::exists(dir.Path() / "data/remote_levels/2026_12_24_Mini.json"));
}

TEST(GameCoreRemoteLevelsTest, WithoutAContentRootTheBundledTreeIsUsed) {
  test::TempDir dir;
  test::LogCapture quiet;
  GameCore game({.dataDir = dir.Path(), .fixedNow = "2026-12-24T09:00"});
  // The game is not started: the root is already settled by the constructor, and GetURL only adds
  // the name and ".json" to it.
  EXPECT_EQ(game.RemoteLevels().GetURL("Config"), RemoteLevelsSystem::DefaultContentRoot() + "/Config.json");
}

// A content server named by remote configuration is remembered and used from the next start on;
// the command line's --content-root still wins.
TEST(GameCoreRemoteLevelsTest, AContentServerFromRemoteConfigurationIsUsedFromTheNextStart) {
  test::TempDir dir;
  test::LogCapture quiet;
  OrbynUtility_Encryption cipher{test::BuildKeys()};
  const auto tree = dir.Path() / "server";
  Write(tree / "Config.json", test::CatalogueText({{"Daily", "2026_12", "2026_12_24_Mini", 1}}));
  Write(tree / "Daily/2026_12/2026_12_24_Mini.json", test::LevelFileText(cipher, "2026_12_24_Mini", "2026_12", "SNOW"));
  const std::string server = "file://" + tree.string();
  // The remote value is the same file address the level tree is served from, so a later run can be
  // checked by the level it reads.
  Write(dir.Path() / "remote.json", "{\"remote_levels_root_url\": \"" + server + "\"}");
  const auto data = dir.Path() / "data";
  {
    // The first run gets the configuration address but no content root, so it can learn of the
    // server only through the fetch.
    GameCore game({.dataDir = data, .remoteConfigUrl = "file://" + (dir.Path() / "remote.json").string(),
                   .fixedNow = "2026-12-24T09:00"});
    bool fetched = false;
    // Subscribed before start-up because the fetch may finish while StartUntilReady is still
    // stepping, and the event would then be missed.
    game.Events().onRemoteConfigFetched.Subscribe(static_cast<const void*>(&fetched),
                                         BoolEvent::Callback([&](bool ok) { fetched = ok; }));
    test::StartUntilReady(game);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Being ready does not guarantee that the fetch has ended, so frames go on for up to ten more
    // seconds. The short sleep gives worker threads real time; a fetch reported as failed leaves
    // the flag false and the loop runs to its deadline.
    while (!fetched && std::chrono::steady_clock::now() < deadline) {
      game.Step(1.0 / 60.0);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(fetched);
    EXPECT_EQ(game.LevelsKit().vars.remoteLevelsRootConfig.Value(), server);
    EXPECT_NE(game.OfflineDaily(), nullptr) << "this run keeps the root it started with";
    // The callback writes to a local variable, so it is removed before that goes out of scope.
    game.Events().onRemoteConfigFetched.Unsubscribe(static_cast<const void*>(&fetched));
    game.Shutdown();
  }
  {
    // No configuration address is given this time, so the server can come only from what the first
    // run stored in the shared data directory.
    GameCore game({.dataDir = data, .fixedNow = "2026-12-24T09:00"});
    test::StartUntilReady(game);
    EXPECT_EQ(game.RemoteLevels().GetURL("Config"), server + "/Config.json");
    EXPECT_EQ(game.OfflineDaily(), nullptr) << "a real server: the device builds no crosswords";
    auto level = game.RemoteLevels().GetLevelData(RemoteLevelType::Daily, "2026_12_24_Mini");
    ASSERT_TRUE(level.has_value());
    EXPECT_EQ(level->Words[0]->word, "SNOW");
  }
  {
    // The stored server is still in the data directory, so this shows the option taking precedence
    // over it. The instance is only constructed, so nothing has to answer at that address.
    GameCore game({.dataDir = data, .fixedNow = "2026-12-24T09:00", .contentRoot = "http://127.0.0.1:9/none"});
    EXPECT_EQ(game.RemoteLevels().GetURL("Config"), "http://127.0.0.1:9/none/Config.json");
  }
}

}  // namespace
}  // namespace cw
