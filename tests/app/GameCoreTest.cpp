/*
 * Drives whole GameCore runs on a temporary data directory and checks what outlives them: the day
 * counters, the chosen language and the analytics lines. Each run sits in its own scope, so the
 * first core is destroyed before its files are read and before a second core opens the same
 * directory. The remaining tests pass bad options and a small hand-written build configuration,
 * and expect exceptions where a value cannot be used.
 */
#include "app/GameCore.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "app/AppTestSupport.h"
#include "support/TestSupport.h"

namespace cw {
namespace {

std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path);
  return std::string((std::istreambuf_iterator<char>(in)), {});
}

void RunUntilReady(GameCore& game) {
  test::StartUntilReady(game);
  game.Step(1.0 / 60.0);  // values read from storage are announced on the next frame
}

TEST(GameCoreTest, StartsPersistsAndCountsDaysAcrossRuns) {
  test::TempDir dir;
  test::LogCapture quiet;
  {
    // The fixed start time keeps the counters independent of the machine's clock.
    GameCore game({.dataDir = dir.Path(), .fixedNow = "2026-12-24T09:00"});
    RunUntilReady(game);
    EXPECT_EQ(game.TimeKit().vars.retentionDays.Value(), 1);
    EXPECT_EQ(game.TimeKit().vars.playedDays.Value(), 1);
    EXPECT_EQ(GameTimeSystem::Today(), DateTime::FromCivil(2026, 12, 24));
    game.Localization().SetCurrentLanguage(SystemLanguage::German);
    for (int frame = 0; frame < 5; ++frame) game.Step(1.0 / 60.0);
  }
  EXPECT_TRUE(std::filesystem::exists(dir.Path() / "store.sqlite3"));
  EXPECT_NE(ReadAll(dir.Path() / "analytics.jsonl").find("\"active_days_1\""), std::string::npos);

  {
    GameCore game({.dataDir = dir.Path(), .fixedNow = "2026-12-25T10:00"});
    RunUntilReady(game);
    // 24 December 09:00 to 25 December 10:00 is one calendar day further, so both counters go from
    // 1 to 2.
    EXPECT_EQ(game.TimeKit().vars.retentionDays.Value(), 2);
    EXPECT_EQ(game.TimeKit().vars.playedDays.Value(), 2);
    EXPECT_EQ(game.Language().Value(), SystemLanguage::German);  // the player's choice survived
    EXPECT_EQ(game.Localization().CurrentLanguage(), SystemLanguage::German);
  }
  EXPECT_NE(ReadAll(dir.Path() / "analytics.jsonl").find("\"active_days_2\""), std::string::npos);
}

TEST(GameCoreTest, BadOptionsAreClearErrors) {
  test::TempDir dir;
  test::LogCapture quiet;
  EXPECT_THROW(GameCore({.dataDir = dir.Path(), .fixedNow = "tomorrow"}), std::invalid_argument);
  // The temporary directory doubles as the assets directory and has no usable build configuration
  // in it.
  EXPECT_THROW(GameCore({.dataDir = dir.Path(), .assetsDir = dir.Path()}), BuildConfigError);
}

TEST(BuildConfigTest, ReadsEntriesAndRefusesBadDefaults) {
  auto config = BuildConfig::FromJsonText(
      R"({"storage":{"markerKey":"m","sets":[{"fileId":"systems"}]},
          "variables":{"Coins":{"key":"coins","default":"250","fileId":"economy"},"Bad":{"key":"b","default":"many"}}})",
      "test.json");
  auto coins = config.ConfigFor<IntVariable>("Coins");
  EXPECT_EQ(coins.key, "coins");
  EXPECT_EQ(coins.defaultValue, 250);
  EXPECT_EQ(coins.fileId, "economy");
  // The default "many" does not stop the load above; it is refused only here, when the entry is
  // asked for as an integer.
  EXPECT_THROW((void)config.ConfigFor<IntVariable>("Bad"), BuildConfigError);
  EXPECT_THROW((void)config.ConfigFor<IntVariable>("Missing"), BuildConfigError);
  EXPECT_THROW(BuildConfig::FromJsonText("{}", "empty.json"), BuildConfigError);
}

}  // namespace
}  // namespace cw
