#pragma once
// The banner over the keyboard of a solved crossword: "Solved!", its stars, its time and a Home
// button. It shows whenever the crossword in play is complete (just solved, or reopened from the
// completed games) and hides for any other, refreshing on the level events it is given. A part of
// the game screen; its node owns it. The level in play, the stars row, the texts and the events
// outlive it.

#include "board/UI_StarsRow.h"
#include "engine/core/FrameScheduler.h"
#include "engine/ui/Text.h"
#include "framework/Event.h"
#include "framework/localization/LocalizationSystem.h"
#include "framework/ui/UIBehaviour_Component.h"
#include "levels/LevelInPlay.h"

namespace cw {

struct SolvedBannerLinks {
  ILevelInPlay& levelManager;
  FrameScheduler& scheduler;
  LocalizationSystem& localization;
  SimpleEvent& onLevelCompletedEvent;
  SimpleEvent& onGameScreenShowedEvent;
  Node& banner;        // shown and hidden as a whole
  UI_StarsRow& stars;
  Text& time;
  // Hidden while the banner shows (the keyboard it replaces); may be null.
  Node* replaced = nullptr;
};

class UI_SolvedBanner : public UIBehaviour_Component {
 public:
  explicit UI_SolvedBanner(SolvedBannerLinks links) : _links(links) {}

  void Activated() override;
  void Deactivated() override;
  // Shows the banner exactly when the crossword in play is complete.
  void Refresh();

 protected:
  void OnDestroy() override;

 private:
  // On the next frame: the stars are awarded by another listener of the same event.
  void RefreshNextFrame();

  SolvedBannerLinks _links;
  RoutineHandle _pending = 0;
};

}  // namespace cw
