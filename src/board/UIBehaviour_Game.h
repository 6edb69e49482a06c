#pragma once
// The level screen: the board, the clue bar, the keyboard and the title, shown in the "Game"
// state. Opening it marks the coins animation as mid-screen and raises gameplay-started; closing
// it undoes both and raises gameplay-finished. While open it follows the screen's safe area and
// has the board refit its tiles on the next frame when the area changes.
//
// Owned by its node; the board manager, the safe area, the variable and the events it is given
// outlive it. The screen's parts (tile views, clue bar, keyboard) are its UIBehaviour_Components.

#include <functional>

#include "engine/scene/SafeArea.h"
#include "framework/ui/UIBehaviour.h"
#include "framework/variables/ScalarVariables.h"

namespace cw {

class BoardManager;

struct GameScreenLinks {
  BoardManager& boardManager;
  SafeArea& safeAreaSystem;
  BoolVariable& animateCoinsMidScreenVariable;
  SimpleEvent& gameplayStartedEvent;
  SimpleEvent& gameplayFinishedEvent;
  // Whether the onboarding's gameplay tutorial should start now; none: never.
  std::function<bool()> shouldShowGameplayTutorial{};
  std::function<void()> startGameplayTutorial{};
};

class UIBehaviour_Game : public UIBehaviour {
 public:
  UIBehaviour_Game(UISystem& uiSystem, FrameScheduler& scheduler, std::vector<const UIStateBase*> shownFor,
                   GameScreenLinks links)
      : UIBehaviour(uiSystem, scheduler, std::move(shownFor)), _links(std::move(links)) {}

  // The onboarding's hooks: whether its gameplay tutorial should start, and starting it (the next
  // frame after the screen opens).
  void SetGameplayTutorial(std::function<bool()> shouldShow, std::function<void()> start) {
    _links.shouldShowGameplayTutorial = std::move(shouldShow);
    _links.startGameplayTutorial = std::move(start);
  }

  void OnOpened() override;
  void OnClosed() override;
  void OnSafeAreaChanged();

 protected:
  void OnDestroy() override;

 private:
  GameScreenLinks _links;
  RoutineHandle _refit = 0;
};

}  // namespace cw
