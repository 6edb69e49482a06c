#pragma once
// Hints for reminders: a clue of a random unfinished crossword with its answer as a pattern, the
// letters already correct shown, one more letter given away and the rest "_" ("C_A_N"). Keeps no
// state; the notifications call GetRandomHint when they schedule a reminder.
//
// The sources are plain functions so that anything holding saved games can serve them; the
// level manager's are the game's (FromLevelManager). They and the random source outlive the
// handler.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/Enums.h"
#include "model/GameLevelData.h"
#include "model/HintData.h"
#include "platform/device/DeviceServices.h"

namespace cw {

class LevelManager;

class HintsHandler {
 public:
  struct Sources {
    // Ids of the crosswords in progress of one type.
    std::function<std::vector<std::string>(CrosswordType)> uncompletedLevelIds;
    // The crossword in progress, deciphered, or null.
    std::function<std::shared_ptr<GameLevelData>(const std::string& id)> activeGameData;
  };

  HintsHandler(Sources sources, IRandom& random);
  [[nodiscard]] static Sources FromLevelManager(const LevelManager& levelManager);

  // A hint from the crosswords in progress, Classic and Mini in one random order; none when no
  // crossword has a word with at least two letters still open.
  [[nodiscard]] std::optional<HintData> GetRandomHint() const;
  // The hint for one crossword: a random word not yet correct; none when the word drawn has
  // fewer than two open letters, or when every word is solved.
  [[nodiscard]] std::optional<HintData> HintFor(const GameLevelData& game, const std::string& id) const;

 private:
  Sources _sources;
  IRandom& _random;
};

}  // namespace cw
