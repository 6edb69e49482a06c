#pragma once
// The game screen as the game shows it: builds its view below its node's "Content" child when it
// is created (the top bar with GameHome, GameTitle and GameTimer; the Boosters row with the
// booster buttons the level offers, BoosterSeeWrong, BoosterShowLetter or BoosterShowWord, and
// BoosterAddLetters, and the coin balance CoinsCounter; the board's Tiles; the ClueBar
// with PreviousWord and NextWord; the keyboard; the stars bubble TimerInfo with StarsRules; the
// SolvedBanner with SolvedHome), then opens and closes as UIBehaviour_Game does. GameHome,
// SolvedHome and the back key go home. While its state is current it takes the desktop keys.
//
// Owned by its node; the context outlives it.

#include "board/UIBehaviour_Game.h"

namespace cw {

class Button;
class KeyboardInputController;
struct KeyEvent;
struct ScreenContext;

class UIScreen_Game : public UIBehaviour_Game {
 public:
  // The state the screen goes home to.
  static constexpr const char* kHomeState = "Main";

  // Creates the screen's node ("Game") below `parent`, shown for `state`.
  static void Create(Node& parent, ScreenContext& context, UIStateBase& state);

  UIScreen_Game(ScreenContext& context, UIStateBase& state);

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void GoHome();
  void PlaceSolvedButtons();
  void OnKey(const KeyEvent& event);
  void BuildTopBar(Node& root);
  void BuildBoosters(Node& root);
  void BuildBoard(Node& root);
  void BuildClueBar(Node& root);
  // The stars bubble under the timer, shown by a tap on it.
  void BuildTimerInfo(Node& root);
  void BuildSolvedBanner(Node& root, Node& keyboard);
  void BuildRating(Node& banner);

  ScreenContext& _context;
  UIStateBase& _state;
  Button* _timerButton = nullptr;
  Node* _solvedHome = nullptr;
  Node* _solvedNext = nullptr;
  KeyboardInputController* _keyboardController = nullptr;
};

}  // namespace cw
