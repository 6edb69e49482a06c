#pragma once
// The clue bar above the keyboard: the number, direction and clue of the selected word
// ("12a. Capital of France"), with the answer in brackets while debug mode is on. It follows the
// selection of any tile, the direction and the debug switch while its screen is open.
//
// A part of the game screen, on a node with (or given) a Text; the level in play, the event, the
// variable and the scheduler outlive it.

#include "engine/core/FrameScheduler.h"
#include "framework/Event.h"
#include "framework/ui/UIBehaviour_Component.h"
#include "framework/variables/ScalarVariables.h"
#include "levels/LevelInPlay.h"

namespace cw {

class Text;
class Tile;

class UI_WordHintView : public UIBehaviour_Component {
 public:
  UI_WordHintView(ILevelInPlay& levelManager, SimpleEvent& onWordDirectionChangedEvent, BoolVariable& debugModeEnabled,
                  FrameScheduler& scheduler, Text* hintView = nullptr);

  void DisplaySelectedTileHint();
  // The clue of the tile's word in the level's direction; empty for no tile or a level without
  // words. A tile without a word that way is logged and leaves the text as it is.
  void DisplayHint(const Tile* tile);

  void Activated() override;
  void Deactivated() override;

  [[nodiscard]] Text* HintText() const { return _hintView; }

 protected:
  void OnCreate() override;

 private:
  void OnTileSelected(Tile& tile);

  Text* _hintView;
  BoolVariable& _debugModeEnabled;
  ILevelInPlay& _levelManager;
  SimpleEvent& _onWordDirectionChangedEvent;
  FrameScheduler& _scheduler;
  RoutineHandle _pendingDisplay = 0;
};

}  // namespace cw
