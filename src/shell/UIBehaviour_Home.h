#pragma once
// The home screen shown in the main state until the real main menu arrives: the game's name,
// today's date, the next-puzzle countdown, a card with today's Classic, Mini and Mastery
// crosswords (the buttons TodayClassic, TodayMini, TodayMastery) and the games in progress
// (Continue1, Continue2). Tapping one opens it. Builds its view below its node's "Content" child.
// Owned by its node.

#include <functional>
#include <string>

#include "engine/core/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/localization/LocalizationSystem.h"
#include "framework/time/TimerWithOffsetVariable.h"
#include "framework/ui/UIBehaviour.h"
#include "model/Enums.h"

namespace cw {

// What a row of the home screen shows.
struct HomeRowInfo {
  std::string title;     // "" while the crossword is not on the device
  std::string subtitle;  // size and state ("In progress · 12 of 40", "Solved · 3:12")
  int stars = 0;         // stars earned, shown for a solved crossword
  bool playable = false;
};

// A game in progress, newest first.
struct HomeGameInProgress {
  std::string id;
  std::string title;
  std::string subtitle;
};

struct HomeScreenLinks {
  LocalizationSystem& localization;
  TimerWithOffsetVariable& nextPuzzleTimer;
  TweenManager& tweens;
  std::function<std::string()> todayText;
  // The title of today's crossword of a type ("Classic", "Mini", "Mastery"); empty when it is not
  // on the device yet.
  std::function<HomeRowInfo(DailyChallengeType type)> todayRow;
  std::function<void(DailyChallengeType type)> openToday;
  std::function<std::vector<HomeGameInProgress>()> gamesInProgress;
  std::function<void(const std::string& id)> openGame;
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

  struct TodayRow {
    DailyChallengeType type;
    Button* button = nullptr;
    Text* subtitle = nullptr;
    Text* stars = nullptr;
  };
  struct ContinueRow {
    Node* node = nullptr;
    Text* title = nullptr;
    Text* subtitle = nullptr;
    std::string id;
  };

  HomeScreenLinks _links;
  Text* _date = nullptr;
  Node* _continueHeading = nullptr;
  Node* _footer = nullptr;
  std::vector<TodayRow> _rows;
  std::vector<ContinueRow> _continue;
};

}  // namespace cw
