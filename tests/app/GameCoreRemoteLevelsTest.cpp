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

void Write(const std::filesystem::path& path, const std::string& text) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

TEST(GameCoreRemoteLevelsTest, DownloadsTodaysCrosswordsFromTheContentRoot) {
  test::TempDir dir;
  test::LogCapture quiet;
  OrbynUtility_Encryption cipher{test::BuildKeys()};
  const auto tree = dir.Path() / "content";
  Write(tree / "Config.json", test::CatalogueText({{"Daily", "2026_12", "2026_12_24_Mini", 1}}));
  Write(tree / "Daily/2026_12/2026_12_24_Mini.json", test::LevelFileText(cipher, "2026_12_24_Mini", "2026_12", "SNOW"));

  GameCore game(
      {.dataDir = dir.Path() / "data", .fixedNow = "2026-12-24T09:00", .contentRoot = "file://" + tree.string()});
  test::StartUntilReady(game);
  // The game may start once today's crosswords are on the device.
  EXPECT_TRUE(game.RemoteLevels().HasCachedLevel(RemoteLevelType::Daily, DateTime::FromCivil(2026, 12, 24),
                                                 DailyChallengeType::Mini));
  auto level = game.RemoteLevels().GetLevelData(RemoteLevelType::Daily, "2026_12_24_Mini");
  ASSERT_TRUE(level.has_value());
  EXPECT_EQ(level->Words[0]->word, "SNOW");
  EXPECT_TRUE(std::filesystem::exists(dir.Path() / "data/remote_levels/2026_12_24_Mini.json"));
}

TEST(GameCoreRemoteLevelsTest, WithoutAContentRootTheBundledTreeIsUsed) {
  test::TempDir dir;
  test::LogCapture quiet;
  GameCore game({.dataDir = dir.Path(), .fixedNow = "2026-12-24T09:00"});
  EXPECT_EQ(game.RemoteLevels().GetURL("Config"), RemoteLevelsSystem::DefaultContentRoot() + "/Config.json");
}

}  // namespace
}  // namespace cw
