#pragma once
// The clue line under the preview board: "1a. clue" for the tile last selected, in the level's
// direction, with the answer in brackets while "show answers" (_debugModeEnabled) is on. Unlike
// the game's clue bar it shows an empty line for a tile without a word that way: on a preview
// every cell may be tapped. Listens to the tile selection, the direction and the switch while
// enabled. The node owns it; the level in play, the event, the variable and the scheduler outlive
// it.

#include <string>

#include "engine/core/FrameScheduler.h"
#include "engine/scene/Component.h"
#include "framework/Event.h"
#include "framework/variables/ScalarVariables.h"
#include "levels/LevelInPlay.h"

namespace cw {

class Text;
class Tile;

class RemoteLevels_UI_WordHintView : public Component {
 public:
  RemoteLevels_UI_WordHintView(Text& hintView, BoolVariable& debugModeEnabled, ILevelInPlay& levelManager,
                               SimpleEvent& onWordDirectionChangedEvent, FrameScheduler& scheduler);

  void DisplaySelectedTileHint();
  void DisplayHint(const Tile* tile);
  // The line for a tile of the level in play; empty without a tile or a word there.
  [[nodiscard]] std::string HintFor(const Tile* tile) const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnTileSelected(Tile& tile) { DisplayHint(&tile); }

  Text& _hintView;
  BoolVariable& _debugModeEnabled;
  ILevelInPlay& _levelManager;
  SimpleEvent& _onWordDirectionChangedEvent;
  FrameScheduler& _scheduler;
  RoutineHandle _pending = 0;
};

}  // namespace cw
