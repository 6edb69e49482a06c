#pragma once
// The onboarding tutorial: leads a new player through the first moments of the game in five
// steps, and records each one in persisted flags so that it is shown once.
//
//   1. "tutorial_classic_welcome"  home: a hand points at today's Classic (Classic flag false)
//   2. "tutorial_classic_arrows"   the first Classic crossword: the word arrows are demonstrated
//   3. "tutorial_classic_clues"    after the continue button: the clue bar is demonstrated
//   4. "tutorial_classic_boosters" any crossword, once enough distinct words were selected: the
//                                  booster bar is introduced (never after a booster was used)
//   5. "tutorial_mini_welcome"     home: the hand points at today's Mini (Classic flag true)
//
// The tutorial is over once both the Classic and the Mini flag are set (the first Classic and the
// first Mini crossword were opened). While steps 2 to 4 show, the game is paused.
//
// The manager draws nothing: it raises TutorialEvents, which the tutorial overlay turns into the
// highlight, the hand, the arrow and the text. The screens it points at are reached through the
// button references, which the overlay fills from the scene; the board play and the UI states are
// attached the same way once the screens are built. One shared object for the run, owned by the
// tutorial subsystem; everything it is given outlives it. Main thread only.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/FrameScheduler.h"
#include "engine/render/Color.h"
#include "framework/ObjectReference.h"
#include "framework/variables/ArrayVariables.h"
#include "framework/variables/ScalarVariables.h"
#include "model/Enums.h"
#include "tutorial/TutorialEvents.h"
#include "tutorial/TutorialSettings.h"

namespace cw {

class BoardManager;
class ILevelInPlay;
class ScrollArea;
class Tile;
class UIStateBase;
class UISystem;

struct FirstTimeUserExperienceLinks {
  FrameScheduler& scheduler;
  ILevelInPlay& levelManager;
  BoolVariable& firstExperienceClassicGameCompleted;
  BoolVariable& firstExperienceMiniGameCompleted;
  BoolVariable& firstExperienceBoostersCompleted;
  StringArrayVariable& firstExperienceBoostersWords;
  const TutorialSettingsVariable_Configurable& settings;
  // The level timer's pause flag.
  BoolVariable& gamePausedVariable;
  TutorialEvents& events;
};

// What exists only once the screens are built: the board of the game screen, its booster-used
// event, the UI system and the game screen's state.
struct FirstTimeUserExperienceScene {
  BoardManager* boardManager = nullptr;
  SimpleEvent* onBoosterUsedEvent = nullptr;
  UISystem* uiSystem = nullptr;
  const UIStateBase* gameState = nullptr;
};

class FirstTimeUserExperienceManager {
 public:
  static constexpr float kDimmingOpacity = 0.8f;
  static constexpr int kRaisedTileSortingOrder = 11;
  // Canvas units (y down) of the positions the steps use. Inside a crossword the text goes over
  // the keyboard, which every step dims: it never hides the word or the buttons shown.
  static constexpr PointF kMainMenuHandOffset{0.0f, 60.0f};
  // On the home the text goes under today's buttons, clear of the hand.
  static constexpr PointF kMainMenuTextPosition{0.0f, 170.0f};
  static constexpr PointF kGameplayTextPosition{0.0f, 372.0f};
  // The booster arrow points up at its booster from the board below it: above the booster row
  // sits the crossword's title, which an arrow from above covered.
  static constexpr PointF kBoosterArrowOffset{0.0f, 66.0f};

  enum class Step { None, MainMenu, Arrows, Clues, Boosters };

  explicit FirstTimeUserExperienceManager(FirstTimeUserExperienceLinks links);
  ~FirstTimeUserExperienceManager();
  FirstTimeUserExperienceManager(const FirstTimeUserExperienceManager&) = delete;
  FirstTimeUserExperienceManager& operator=(const FirstTimeUserExperienceManager&) = delete;

  // From system start-up on: hears tile selections (for the booster step) until its flag is set.
  void OnSystemsInitialized();
  void Attach(FirstTimeUserExperienceScene scene);
  void Detach();

  // Not both the Classic and the Mini part were started.
  [[nodiscard]] bool ShouldShowTutorial() const;
  void ShowMainMenuTutorial();
  void ShowGameplayTutorial();
  void StepArrows();
  void StepClues();
  void StepBoosters();
  void DeactivateHighlight();
  // The home went away while it pointed at a button (a crossword opened another way): the pointer
  // and the dimming go with it.
  void OnMainMenuClosed();
  void SetContinueButtonState(bool state, std::function<void()> onClick);
  void SetTilesHighlightedState(const std::vector<Tile*>& tiles, bool state);
  void OnBoosterUsed();
  // The crossword was solved: a step still up over it goes (it would cover the game-won screen).
  void OnLevelCompleted();
  // The continue button's press: runs what the step set with SetContinueButtonState.
  void OnContinueClicked() { PressContinue(); }
  void OnTileSelected(Tile& tile);
  // Marks every step done (--skip-tutorial, or a player who asked for no tutorial).
  void CompleteAll();
  // Back to a new player's state (a debug action).
  void ResetAll();

  [[nodiscard]] Step CurrentStep() const { return _step; }

  // The scene objects the steps point at; the overlay fills them.
  Color _clickColor = Color::Rgba(0xFFD54FFF);
  ButtonReference _classicGameButtonReference;
  ButtonReference _miniGameButtonReference;
  ButtonReference _hintAreaButtonReference;
  ButtonReference _leftArrowButtonReference;
  ButtonReference _rightArrowButtonReference;
  ButtonReference _seeWrongBoosterButtonReference;
  ButtonReference _showWordBoosterButtonReference;
  ButtonReference _showLetterBoosterButtonReference;
  ButtonReference _addLettersBoosterButtonReference;
  ButtonReference _continueTutorialButtonReference;
  ObjectReference<ScrollArea> _mainScrollRectReference;

 private:
  void SendStep(const std::string& stepId);
  [[nodiscard]] std::vector<Tile*> SelectedWordTiles() const;
  [[nodiscard]] std::vector<Node*> TileNodes(const std::vector<Tile*>& tiles) const;
  void Highlight(std::vector<Node*> objects, std::function<void()> onDimmedTap, bool addTouchReceiver);
  // The demonstration loop of steps 2 and 3: presses each of `buttons` in turn, endlessly.
  void RunDemonstration(std::uint64_t routine, std::vector<Button*> buttons, std::size_t next,
                        std::vector<Node*> fixed);
  void HighlightDemonstration(std::vector<Node*> fixed);
  void StopRoutine() { ++_routine; }
  [[nodiscard]] bool RoutineAlive(std::uint64_t routine) const { return routine == _routine; }
  void PressContinue();
  void EndBoosters();
  // The game screen went away in the middle of a step (the back key): the step ends there, and
  // the screen is left as it was before it.
  void OnUiStateChanged(UIStateBase* state, bool popup);
  void LeaveGameplayStep();
  void ListenToTileSelections(bool listen);
  void CheckBoostersWords();
  [[nodiscard]] Button* ShowLetterOrWordBooster() const;
  [[nodiscard]] bool InGameScreen() const;

  FirstTimeUserExperienceLinks _links;
  FirstTimeUserExperienceScene _scene;
  Step _step = Step::None;
  std::uint64_t _routine = 0;
  bool _listeningToTiles = false;
  bool _listeningToBoosters = false;
  // The colours the demonstrated buttons had before the step coloured them.
  Color _arrowColor;
  Color _clueBarColor;
  Button* _mainMenuTarget = nullptr;
  std::function<void()> _continueAction;
  std::vector<RoutineHandle> _pending;
};

}  // namespace cw
