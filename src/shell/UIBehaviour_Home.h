#pragma once
// The home screen shown in the main state until the real main menu arrives: the game's name,
// today's date, the next-puzzle countdown and a card with today's Classic, Mini and Mastery
// crosswords. Builds its view below its node's "Content" child. Owned by its node.

#include <functional>
#include <string>

#include "engine/core/Tween.h"
#include "engine/ui/Text.h"
#include "framework/localization/LocalizationSystem.h"
#include "framework/time/TimerWithOffsetVariable.h"
#include "framework/ui/UIBehaviour.h"

namespace cw {

struct HomeScreenLinks {
  LocalizationSystem& localization;
  TimerWithOffsetVariable& nextPuzzleTimer;
  TweenManager& tweens;
  std::function<std::string()> todayText;
  // The title of today's crossword of a type ("Classic", "Mini", "Mastery"); empty when it is not
  // on the device yet.
  std::function<std::string(const std::string& type)> todayTitle;
  // Raised when more crosswords arrived on the device; the rows refresh while the screen is open.
  SimpleEvent* contentChanged = nullptr;
};

class UIBehaviour_Home : public UIBehaviour {
 public:
  UIBehaviour_Home(UISystem& uiSystem, FrameScheduler& scheduler, std::vector<const UIStateBase*> shownFor,
                   HomeScreenLinks links)
      : UIBehaviour(uiSystem, scheduler, std::move(shownFor)), _links(std::move(links)) {}

  void OnOpened() override;
  void OnClosed() override;
  // Fills the date and the puzzle rows again.
  void ReloadView();

 protected:
  void OnCreate() override;

 private:
  void Build(Node& content);
  void OnDestroy() override;

  HomeScreenLinks _links;
  Text* _date = nullptr;
  std::vector<std::pair<std::string, Text*>> _rows;
};

}  // namespace cw
