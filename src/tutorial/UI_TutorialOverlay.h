#pragma once
// The tutorial's overlay above the screens: the highlighter that dims around what a step points
// at, the helper visuals (UI_TutorialHelper) and the continue button TutorialNext. Built once with
// the screens (one line of the screens' table), after the home and the game screen, whose nodes it
// hands to the tutorial manager by the names the README lists (TodayClassic, TodayMini, the home's
// scroll list, PreviousWord, NextWord, ClueBar and the booster buttons); it attaches the board
// play and the UI states to the manager, and gives the game screen its gameplay tutorial.
//
// Owned by its node; the tutorial subsystem and the screen context outlive it.

#include "engine/scene/Component.h"
#include "tutorial/TutorialEvents.h"

namespace cw {

class Highlighter;
class Node;
class TutorialSubsystem;
class UIStateBase;
struct ScreenContext;

class UI_TutorialOverlay : public Component {
 public:
  // Sorting orders: the dimmed layer, the raised objects just above it, the helper visuals on top.
  static constexpr int kDimSortingOrder = 10;
  static constexpr int kHelperSortingOrder = 13;

  static void Create(Node& parent, ScreenContext& context, UIStateBase& state);

  UI_TutorialOverlay(TutorialSubsystem& tutorial, Highlighter& highlighter);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void OnHighlight(const HighlightRequest& request);
  void OnDeactivate();

  TutorialSubsystem& _tutorial;
  Highlighter& _highlighter;
};

}  // namespace cw
