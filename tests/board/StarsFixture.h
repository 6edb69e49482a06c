#pragma once
// The stars handler as the app wires it, over a level manager that holds one crossword.

#include <memory>

#include "board/LevelInPlayTimeSource.h"
#include "board/StarsHandler.h"
#include "engine/core/FrameScheduler.h"
#include "levels/LevelInPlay.h"

namespace cw::test {

struct StarsLevelInPlay : ILevelInPlay {
  StarsLevelInPlay() : level(std::make_shared<GameLevelData>()) {}
  const std::shared_ptr<GameLevelData>& ActiveLevelData() override { return level; }
  std::optional<DailyChallengeType> ActiveDailyChallengeType() override { return std::nullopt; }
  void ForceSerialize() override { ++saves; }

  // Makes a crossword of that size the one in play.
  GameLevelData& Play(int width, int height, int time = 0) {
    level = std::make_shared<GameLevelData>();
    level->Id = "2026_12_23_Classic";
    level->W = width;
    level->H = height;
    level->T = time;
    return *level;
  }

  std::shared_ptr<GameLevelData> level;
  int saves = 0;
};

struct StarsFixture {
  static constexpr int kClassic = 15;  // 15 x 15
  static constexpr int kMini = 5;      // 5 x 5

  FrameScheduler scheduler;
  StarsLevelInPlay levels;
  LevelInPlayTimeSource levelTime{levels};
  IntVariable currentStars{scheduler, IntVariable::Config{.key = "current_stars"}};
  IntArrayVariable classic{scheduler, IntArrayVariable::Config{.key = "stars_classic", .defaultValue = {20, 15, 10}}};
  IntArrayVariable mini{scheduler, IntArrayVariable::Config{.key = "stars_mini", .defaultValue = {6, 4, 2}}};
  SimpleEvent onLevelCompleted;
  StarsHandler stars{{currentStars, levels, classic, mini, onLevelCompleted}};
};

}  // namespace cw::test
