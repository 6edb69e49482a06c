#pragma once
// A game instance on a small content tree of December 2026 daily crosswords (Classic and Mini of
// the 20th to the 31st), past the onboarding, with today the 24th; completing a crossword as the
// board reports it; running frames.

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "app/AppTestSupport.h"
#include "app/GameCore.h"
#include "levels/LevelsTestSupport.h"
#include "support/TestSupport.h"

namespace cw::test {

class DailyFixture : public ::testing::Test {
 protected:
  DailyFixture() {
    OrbynUtility_Encryption cipher{test::BuildKeys()};
    std::vector<test::CatalogueRow> rows;
    for (int day = 20; day <= 31; ++day)
      for (const char* type : {"Classic", "Mini"}) {
        const std::string id = "2026_12_" + std::to_string(day) + "_" + type;
        rows.push_back({"Daily", "2026_12", id, 1});
        Write(tree / ("Daily/2026_12/" + id + ".json"), test::LevelFileText(cipher, id, "2026_12", "OWL"));
      }
    Write(tree / "Config.json", test::CatalogueText(rows));
  }

  static void Write(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
  }

  std::unique_ptr<GameCore> Start(std::vector<std::pair<std::string, std::string>> presets = {}) {
    presets.emplace_back("levels_data_onboarding_enabled", "false");
    auto game = std::make_unique<GameCore>(GameCoreOptions{.dataDir = dir.Path() / "data",
                                                           .fixedNow = "2026-12-24T09:00",
                                                           .contentRoot = "file://" + tree.string(),
                                                           .presetVariables = std::move(presets)});
    test::StartUntilReady(*game);
    // Every day of the tree on the device, and the game's analytics heard here.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    auto cached = [&] {
      for (int day = 20; day <= 31; ++day)
        for (auto type : {DailyChallengeType::Classic, DailyChallengeType::Mini})
          if (!game->RemoteLevels().HasCachedLevel(RemoteLevelType::Daily, DateTime::FromCivil(2026, 12, day), type))
            return false;
      return true;
    };
    while (!cached() && std::chrono::steady_clock::now() < deadline) {
      game->Step(1.0 / 60.0);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(cached());
    CustomAnalyticsShortcuts::SetReceiver(
        [this](const std::string& name, const std::vector<Parameter>&) {
          if (name.rfind("streak_", 0) == 0) events.push_back(name);
        });
    return game;
  }
  // Plays a crossword to its end as the board reports it.
  static void Complete(GameCore& game, DailyChallengeType type, int daysAgo = 0) {
    LevelManager& levels = game.Levels();
    if (daysAgo == 0) {
      ASSERT_TRUE(levels.StartTodayDailyLevel(type));
    } else {
      const DateTime day = LevelManager::Today().AddDays(-daysAgo);
      auto level = levels.GetGameDataForDate(day, type);
      ASSERT_TRUE(level);
      ASSERT_TRUE(levels.LoadLevelData(*level, type, day, false));
    }
    game.Events().onLevelCompleted.Invoke();
    game.Step(1.0 / 60.0);
  }
  static void Run(GameCore& game, double seconds) {
    for (double t = 0; t < seconds; t += 1.0 / 60.0) game.Step(1.0 / 60.0);
  }

  test::TempDir dir;
  test::LogCapture quiet;
  std::filesystem::path tree = dir.Path() / "content";
  // The streak events sent, by name.
  std::vector<std::string> events;
};

}  // namespace cw::test
