#pragma once
// The two seams between the level manager and the board, so that neither library includes the
// other: the board, the level timer and the stars ask an ILevelInPlay for the crossword in play
// (the level manager implements it); the level manager asks an IPuzzleBoard to build the board
// for the level it just made active (the board manager implements it). Both are wired where a
// board is built: the game shell hands the level manager to its board and attaches the board back
// (LevelServices); the tool scene's board only reads its own level manager.

#include <memory>
#include <optional>

#include "model/Enums.h"
#include "model/GameLevelData.h"

namespace cw {

class ILevelInPlay {
 public:
  virtual ~ILevelInPlay() = default;
  // The crossword in play: the latest game of the saved-games store. Never null; before any
  // level was opened it is an empty game (no tiles, no words).
  [[nodiscard]] virtual const std::shared_ptr<GameLevelData>& ActiveLevelData() = 0;
  // The daily challenge type of the crossword in play; none for pack levels and empty games.
  [[nodiscard]] virtual std::optional<DailyChallengeType> ActiveDailyChallengeType() = 0;
  // Saves the crossword in play now (stars, boosters, ratings), instead of one second later.
  virtual void ForceSerialize() = 0;
};

class IPuzzleBoard {
 public:
  virtual ~IPuzzleBoard() = default;
  // Builds the board for the active level; `isCompleted`: the level is in the completed games.
  virtual void GeneratePuzzle(bool isCompleted) = 0;
};

}  // namespace cw
