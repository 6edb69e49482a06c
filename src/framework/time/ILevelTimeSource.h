#pragma once
// What the level timer needs of the crossword in play: its play time in whole seconds, and
// whether there is a crossword in play at all. The clock system sits below the levels and the
// model, so it reaches the crossword only through this seam; src/board adapts the level
// manager to it and src/app wires the two. The implementation outlives the clock system.

namespace cw {

class ILevelTimeSource {
 public:
  virtual ~ILevelTimeSource() = default;
  // False before any level was opened (the crossword in play is an empty game).
  [[nodiscard]] virtual bool HasLevelInPlay() = 0;
  // The crossword's saved play time (its T); 0 without a crossword in play.
  [[nodiscard]] virtual int PlayTime() = 0;
  // Writes the play time into the crossword in play; nothing happens without one. It does not
  // save: the time goes to storage with the crossword's other saves.
  virtual void SetPlayTime(int seconds) = 0;
};

}  // namespace cw
