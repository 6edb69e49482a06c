#pragma once
// The level timer's view of the crossword in play: the clock system's ILevelTimeSource over the
// level manager's ILevelInPlay. src/app creates one next to the level manager and hands it to
// GameTimeSystem::SetLevelTimer; the level manager outlives it.

#include "framework/time/ILevelTimeSource.h"
#include "levels/LevelInPlay.h"
#include "model/GameLevelData.h"

namespace cw {

// Whether `level` is a real crossword rather than the empty game the level manager answers
// before any level was opened.
[[nodiscard]] inline bool IsCrosswordInPlay(const GameLevelData* level) {
  return level != nullptr && level->W > 0 && level->H > 0;
}

class LevelInPlayTimeSource : public ILevelTimeSource {
 public:
  explicit LevelInPlayTimeSource(ILevelInPlay& levelManager) : _levelManager(levelManager) {}

  [[nodiscard]] bool HasLevelInPlay() override { return IsCrosswordInPlay(_levelManager.ActiveLevelData().get()); }
  [[nodiscard]] int PlayTime() override { return HasLevelInPlay() ? _levelManager.ActiveLevelData()->T : 0; }
  void SetPlayTime(int seconds) override {
    if (HasLevelInPlay()) _levelManager.ActiveLevelData()->T = seconds;
  }

 private:
  ILevelInPlay& _levelManager;
};

}  // namespace cw
