#pragma once
// Stars: every solved crossword earns one to three by its play time against per-type minute
// limits (Classic and Mini, remote-configurable). At the win it stores the crossword's stars,
// saves it at once and adds them to the player's total; it also answers the views that explain
// the rules and show the stars.
//
// Each limit array is indexed by star count minus one: [one star, two stars, three stars], in
// minutes, falling from first to last. A shared object of src/app; it listens to the
// level-completed event for its whole life. The fields outlive it.

#include <vector>

#include "framework/Event.h"
#include "framework/variables/ArrayVariables.h"
#include "framework/variables/ScalarVariables.h"
#include "levels/LevelInPlay.h"
#include "model/Enums.h"
#include "model/GameLevelData.h"

namespace cw {

class StarsHandler {
 public:
  static constexpr int kMaxStars = 3;

  struct Fields {
    // Total stars the player has collected.
    IntVariable& currentStarsVariable;
    ILevelInPlay& levelManager;
    const IntArrayVariable& starsClassicCrosswordConfig;
    const IntArrayVariable& starsMiniCrosswordConfig;
    SimpleEvent& onLevelCompletedEvent;
  };

  explicit StarsHandler(Fields fields);
  ~StarsHandler();
  StarsHandler(const StarsHandler&) = delete;
  StarsHandler& operator=(const StarsHandler&) = delete;

  // The Mini limits while a Mini crossword is in play, else (Classic, or no crossword) Classic.
  [[nodiscard]] const std::vector<int>& ActiveConfig() const;
  // The limits of a crossword type.
  [[nodiscard]] const std::vector<int>& ConfigFor(CrosswordType type) const;
  // Stars a play time in seconds earns under ActiveConfig: the most stars whose limit the time
  // is within (a time exactly at a limit earns it); at least 1. Missing limits are skipped.
  [[nodiscard]] int GetTargetStarsCount(int time) const;
  [[nodiscard]] static int GetTargetStarsCount(int time, const std::vector<int>& limits);

  // Awards the crossword in play (the level-completed handler).
  void AwardStarsGameWon();
  // Stores the stars `level`'s time earns under its own type's limits, saves the crossword in
  // play at once and adds the stars to the total. A crossword that already holds its stars is
  // not awarded again, so a repeated completion cannot count twice.
  void AwardStarsGameWon(GameLevelData& level);

  // Whether the crossword in play holds more than `starId` stars; false without one.
  [[nodiscard]] bool IsStarAchieved(int starId) const;
  // The minute limit for `stars` stars of a type; 0 for an unknown type or a star count the
  // array has no limit for.
  [[nodiscard]] int MinutesToGetStars(int stars, CrosswordType type) const;

 private:
  [[nodiscard]] const GameLevelData* LevelInPlay() const;

  IntVariable& _currentStarsVariable;
  ILevelInPlay& _levelManager;
  const IntArrayVariable& _starsClassicCrosswordConfig;
  const IntArrayVariable& _starsMiniCrosswordConfig;
  SimpleEvent& _onLevelCompletedEvent;
};

}  // namespace cw
