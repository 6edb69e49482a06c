/*
 * Leads a new player through pointers on the main menu, demonstrations of the arrows and the clue
 * bar, and an introduction to the boosters. _step holds what is on screen, while the completion
 * flags in _links decide what is still to be shown. Most delayed work carries the routine number
 * it started under and gives up once RoutineAlive rejects it, so a step is left by stopping the
 * routine and then undoing its colours, raised tiles and highlight. Attach supplies the scene's
 * objects before the steps that need them.
 */
#include "tutorial/FirstTimeUserExperienceManager.h"

#include <algorithm>

#include "board/BoardManager.h"
#include "board/TileView.h"
#include "engine/scene/Graphic.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollArea.h"
#include "framework/AbstractLogger.h"
#include "framework/CustomAnalyticsShortcuts.h"
#include "framework/Facade.h"
#include "framework/ui/UISystem.h"
#include "levels/LevelInPlay.h"
#include "model/Tile.h"

namespace cw {

namespace {

constexpr const char* kClassicWelcome = "tutorial_classic_welcome";
constexpr const char* kMiniWelcome = "tutorial_mini_welcome";
constexpr const char* kClassicArrows = "tutorial_classic_arrows";
constexpr const char* kClassicClues = "tutorial_classic_clues";
constexpr const char* kClassicBoosters = "tutorial_classic_boosters";
constexpr const char* kCompletedMilestone = "tutorial_completed";

Node* NodeOf(Button* button) { return button ? &button->GetNode() : nullptr; }

void SetButtonColor(Button* button, Color color) {
  if (!button) return;
  if (Graphic* graphic = button->TargetGraphic()) graphic->SetColor(color);
}

// Read before a demonstration tints the button, so that the resting colour can be put back
// afterwards.
Color ButtonColor(Button* button, Color fallback) {
  if (!button) return fallback;
  const Graphic* graphic = button->TargetGraphic();
  return graphic ? graphic->GetColor() : fallback;
}

}  // namespace

FirstTimeUserExperienceManager::FirstTimeUserExperienceManager(FirstTimeUserExperienceLinks links)
    : _links(links) {}

// Tile::OnTileSelected is static and the scene's events belong to others, so a subscription left
// behind would call a destroyed manager.
FirstTimeUserExperienceManager::~FirstTimeUserExperienceManager() {
  StopRoutine();
  ListenToTileSelections(false);
  Detach();
}

void FirstTimeUserExperienceManager::OnSystemsInitialized() {
  if (!_links.firstExperienceBoostersCompleted.Value()) ListenToTileSelections(true);
}

void FirstTimeUserExperienceManager::Attach(FirstTimeUserExperienceScene scene) {
  // Attaching again must not leave subscriptions on the former scene.
  Detach();
  _scene = scene;
  if (_scene.onBoosterUsedEvent)
    _scene.onBoosterUsedEvent->Subscribe(this, &FirstTimeUserExperienceManager::OnBoosterUsed);
  if (_scene.uiSystem) _scene.uiSystem->onStateChanged.Subscribe(this, &FirstTimeUserExperienceManager::OnUiStateChanged);
}

void FirstTimeUserExperienceManager::Detach() {
  if (_scene.uiSystem) _scene.uiSystem->onStateChanged.Unsubscribe(this, &FirstTimeUserExperienceManager::OnUiStateChanged);
  if (_scene.onBoosterUsedEvent) {
    _scene.onBoosterUsedEvent->Unsubscribe(this, &FirstTimeUserExperienceManager::OnBoosterUsed);
    _scene.onBoosterUsedEvent->Unsubscribe(static_cast<const void*>(this));
  }
  // With the pointers cleared a second Detach does nothing, and InGameScreen answers false until
  // the next Attach.
  _scene = {};
}

bool FirstTimeUserExperienceManager::ShouldShowTutorial() const {
  // True until both the classic and the mini flag are set; the booster step has its own flag and
  // does not count here.
  return !(_links.firstExperienceClassicGameCompleted.Value() && _links.firstExperienceMiniGameCompleted.Value());
}

void FirstTimeUserExperienceManager::SendStep(const std::string& stepId) {
  CustomAnalyticsShortcuts::LogEvent("tutorial_steps", "step_id", stepId);
}

// ---- Shared helpers ---------------------------------------------------------------------------

void FirstTimeUserExperienceManager::DeactivateHighlight() {
  // Undoes the scroll lock that the main menu step sets.
  if (ScrollArea* scroll = _mainScrollRectReference.Value()) scroll->SetEnabled(true);
  if (_mainMenuTarget) {
    _mainMenuTarget->onClick.Unsubscribe(static_cast<const void*>(this));
    _mainMenuTarget = nullptr;
  }
  // Only the menu step is reset here; gameplay steps change _step themselves. The reset also
  // cancels a menu prompt still waiting for its frame, since that callback checks the step.
  if (_step == Step::MainMenu) _step = Step::None;
  _links.events.onDeactivateHighlight.Invoke();
  _links.events.hideTutorialHandEvent.Invoke();
  _links.events.hideTutorialArrowEvent.Invoke();
  _links.events.hideTutorialHelperEvent.Invoke();
}

void FirstTimeUserExperienceManager::OnMainMenuClosed() {
  if (_step == Step::MainMenu) DeactivateHighlight();
}

void FirstTimeUserExperienceManager::SetContinueButtonState(bool state, std::function<void()> onClick) {
  // Stored even when there is no button, because a tap on the dimmed area reaches the same action
  // through PressContinue.
  _continueAction = std::move(onClick);
  Button* button = _continueTutorialButtonReference.Value();
  if (!button) return;
  button->GetNode().SetLocalScale(state ? 1.0f : 0.0f);
  // A shrunk button is out of the way of taps and scripts alike.
  button->GetNode().SetActive(state);
}

void FirstTimeUserExperienceManager::PressContinue() {
  // Runs a copy: the actions call SetContinueButtonState, directly or through StepClues, which
  // replaces _continueAction while the action is still running.
  if (auto action = _continueAction) action();
}

void FirstTimeUserExperienceManager::SetTilesHighlightedState(const std::vector<Tile*>& tiles, bool state) {
  // The level holds the tiles: it stays alive until the next frame even if another one opens.
  std::shared_ptr<GameLevelData> level = _links.levelManager.ActiveLevelData();
  // There is no routine check here on purpose of order: callers stop the routine first and lower
  // the tiles afterwards, and that lowering must still happen.
  _links.scheduler.NextFrame([tiles, state, level] {
    for (Tile* tile : tiles) tile->SetSortingOrder(state ? kRaisedTileSortingOrder : 0);
  });
}

std::vector<Tile*> FirstTimeUserExperienceManager::SelectedWordTiles() const {
  const auto& level = _links.levelManager.ActiveLevelData();
  return level ? level->SelectedWordTiles() : std::vector<Tile*>{};
}

std::vector<Node*> FirstTimeUserExperienceManager::TileNodes(const std::vector<Tile*>& tiles) const {
  std::vector<Node*> nodes;
  // The result may be shorter than the input: it is empty without a board, and tiles without a
  // view are skipped.
  if (!_scene.boardManager) return nodes;
  for (Tile* tile : tiles)
    if (TileView* view = _scene.boardManager->GetTileView(*tile)) nodes.push_back(&view->GetNode());
  return nodes;
}

void FirstTimeUserExperienceManager::Highlight(std::vector<Node*> objects, std::function<void()> onDimmedTap,
                                               bool addTouchReceiver) {
  // Callers may pass the node of a missing button, which NodeOf gives as null.
  objects.erase(std::remove(objects.begin(), objects.end(), nullptr), objects.end());
  HighlightRequest request;
  request.objects = std::move(objects);
  request.onDimmedTap = std::move(onDimmedTap);
  request.addTouchReceiver = addTouchReceiver;
  request.opacity = static_cast<float>(_links.settings.Value().dimmingOpacity);
  _links.events.onHighlightObject.Invoke(request);
}

bool FirstTimeUserExperienceManager::InGameScreen() const {
  // The check on gameState keeps a missing game screen from matching a UI system whose current
  // state is null.
  return _scene.uiSystem && _scene.gameState && _scene.uiSystem->CurrentState() == _scene.gameState;
}

// ---- Main menu (steps 1 and 5) ------------------------------------------------------------------

void FirstTimeUserExperienceManager::ShowMainMenuTutorial() {
  // The home may open before the UI system tells of the game screen's going.
  if (_step == Step::Arrows || _step == Step::Clues || _step == Step::Boosters) LeaveGameplayStep();
  // Drops any action left from a crossword, so it cannot run from the menu.
  SetContinueButtonState(false, {});
  Button* target = nullptr;
  std::string stepId;
  // Classic comes first: with neither flag set the classic button is the target, with only classic
  // done it is the mini button, and with both done there is no target and nothing is shown.
  if (!_links.firstExperienceClassicGameCompleted.Value()) {
    target = _classicGameButtonReference.Value();
    stepId = kClassicWelcome;
  } else if (!_links.firstExperienceMiniGameCompleted.Value()) {
    target = _miniGameButtonReference.Value();
    stepId = kMiniWelcome;
  }
  if (!target) return;
  _step = Step::MainMenu;
  // The routine is only read here, not stopped.
  const std::uint64_t routine = _routine;
  _links.scheduler.NextFrame([this, routine, target, stepId] {
    // DeactivateHighlight does not stop the routine, so the step is tested as well: a tap on the
    // button before this frame leaves no prompt to show.
    if (!RoutineAlive(routine) || _step != Step::MainMenu) return;
    // Keeps the button from scrolling away from the hand that points at it; DeactivateHighlight
    // enables the area again.
    if (ScrollArea* scroll = _mainScrollRectReference.Value()) {
      scroll->StopMovement();
      scroll->SetEnabled(false);
    }
    SendStep(stepId);
    _links.events.showTutorialHelperEvent.Invoke(ShowTutorialHelperData{stepId, kMainMenuTextPosition, 1.0f});
    _links.events.showTutorialHandEvent.Invoke(
        ShowTutorialHandData{{&target->GetNode()}, kMainMenuHandOffset, {0.0f, -1.0f}, 1.0f});
  });
  // Showing the menu step twice must not leave a second subscription, or one on a former target.
  if (_mainMenuTarget) _mainMenuTarget->onClick.Unsubscribe(static_cast<const void*>(this));
  _mainMenuTarget = target;
  target->onClick.Subscribe(static_cast<const void*>(this), SimpleEvent::Callback([this] { DeactivateHighlight(); }));
  Highlight({&target->GetNode()}, {}, true);
}

// ---- Entering a crossword -----------------------------------------------------------------------

void FirstTimeUserExperienceManager::ShowGameplayTutorial() {
  // Ends a menu step that is still up, so its highlight does not carry over into the crossword.
  OnMainMenuClosed();
  const auto& level = _links.levelManager.ActiveLevelData();
  // Returning before the flags are touched means a crossword that is not ready does not use up the
  // tutorial.
  if (!level || level->Tiles.empty()) return;
  // A mini crossword has no demonstration: opening it is what completes its part and fires the
  // milestone.
  if (level->GetCrosswordType() == CrosswordType::Mini) {
    _links.firstExperienceMiniGameCompleted.SetValue(true);
    Facade& facade = Facade::Instance();
    if (facade.HasReceiver(HopscapeCommands::FireMilestone))
      facade.Execute(HopscapeCommands::FireMilestone, {std::string(kCompletedMilestone)});
    else
      FrameworkLogger::Log([] { return std::string("companion milestone ") + kCompletedMilestone + " (no companion app to tell)"; },
                           LogSeverity::Info);
    return;
  }
  // Set at the start of the demonstrations, so a player who leaves halfway is pointed to the mini
  // game next, not to the classic one again.
  _links.firstExperienceClassicGameCompleted.SetValue(true);
  StepArrows();
}

// ---- Arrows (step 2) ----------------------------------------------------------------------------

void FirstTimeUserExperienceManager::StepArrows() {
  // The pause set here lasts through the clue step, whose continue action lifts it.
  _links.gamePausedVariable.SetValue(true);
  DeactivateHighlight();
  StopRoutine();
  _step = Step::Arrows;
  // Read after StopRoutine, so the callbacks below belong to the run that starts here and those of
  // an earlier run do not.
  const std::uint64_t routine = _routine;
  _links.scheduler.NextFrame([this, routine] {
    if (!RoutineAlive(routine)) return;
    SendStep(kClassicArrows);
    _links.events.showTutorialHelperEvent.Invoke(ShowTutorialHelperData{kClassicArrows, kGameplayTextPosition, 1.0f});
  });
  Button* right = _rightArrowButtonReference.Value();
  Button* left = _leftArrowButtonReference.Value();
  // The fallback matters little: a button without a graphic is skipped by SetButtonColor too.
  _arrowColor = ButtonColor(right, Color::Rgba(0x00000000));
  const std::vector<Node*> fixed{NodeOf(right), NodeOf(left)};
  HighlightDemonstration(fixed);
  RunDemonstration(routine, {right, left}, 0, fixed);
  SetContinueButtonState(true, [this, right, left] {
    StopRoutine();
    SetTilesHighlightedState(SelectedWordTiles(), false);
    // The demonstration's clicks have moved the selection, so the clue step starts from the first
    // active tile that is not yet correct. If there is none, the selection stays where it is.
    if (const auto& level = _links.levelManager.ActiveLevelData())
      for (const auto& tile : level->Tiles)
        if (tile->IsActivated() && !tile->IsCorrect()) {
          level->SetSelectedTile(*tile);
          break;
        }
    // The routine may have been stopped between tint and click, which would leave an arrow in the
    // pressed colour.
    SetButtonColor(right, _arrowColor);
    SetButtonColor(left, _arrowColor);
    StepClues();
  });
}

void FirstTimeUserExperienceManager::HighlightDemonstration(std::vector<Node*> fixed) {
  // Read afresh on each round, since the click before it may have selected another word. The tiles
  // show through by their sorting order; only the buttons go into the highlight request.
  const std::vector<Tile*> tiles = SelectedWordTiles();
  SetTilesHighlightedState(tiles, true);
  // Only the tiles and buttons show through; a tap anywhere goes on to the next step.
  Highlight(std::move(fixed), [this] { PressContinue(); }, false);
}

// Plays one press and then schedules itself with next + 1 until the routine is stopped. A press
// waits demoPressWait, tints the button, waits demoPressSeconds, clicks, and highlights the new
// selection a frame later. With {right, left}, next = 0, 1, 2 gives right, left, right, as 2 % 2
// is 0.
void FirstTimeUserExperienceManager::RunDemonstration(std::uint64_t routine, std::vector<Button*> buttons,
                                                      std::size_t next, std::vector<Node*> fixed) {
  // Also keeps the modulo below from dividing by zero.
  if (buttons.empty()) return;
  const TutorialSettings settings = _links.settings.Value();
  _links.scheduler.CallAfter(settings.demoPressWait, [this, routine, buttons, next, fixed, settings] {
    if (!RoutineAlive(routine)) return;
    Button* button = buttons[next % buttons.size()];
    // Both demonstrations share this code, so the colour to return to depends on the step that is
    // running.
    const Color rest = _step == Step::Clues ? _clueBarColor : _arrowColor;
    SetButtonColor(button, _clickColor);
    _links.scheduler.CallAfter(settings.demoPressSeconds, [this, routine, buttons, next, fixed, button, rest] {
      if (!RoutineAlive(routine)) return;
      // Must come before the click, which can change the selected word: afterwards the old word's
      // tiles could no longer be found to lower them.
      SetTilesHighlightedState(SelectedWordTiles(), false);
      SetButtonColor(button, rest);
      if (button) button->Click();
      // The lowering above takes effect next frame, and raising from that frame takes effect one
      // later, so a tile shared by the old and the new word ends up raised.
      _links.scheduler.NextFrame([this, routine, buttons, next, fixed] {
        if (!RoutineAlive(routine)) return;
        HighlightDemonstration(fixed);
        RunDemonstration(routine, buttons, next + 1, fixed);
      });
    });
  });
}

// ---- Clues (step 3) -----------------------------------------------------------------------------

void FirstTimeUserExperienceManager::StepClues() {
  // Reached from the arrow step's continue action; the new highlight and continue action take the
  // place of the arrow step's.
  _links.gamePausedVariable.SetValue(true);
  StopRoutine();
  _step = Step::Clues;
  const std::uint64_t routine = _routine;
  _links.scheduler.NextFrame([this, routine] {
    if (!RoutineAlive(routine)) return;
    SendStep(kClassicClues);
    _links.events.showTutorialHelperEvent.Invoke(ShowTutorialHelperData{kClassicClues, kGameplayTextPosition, 1.0f});
  });
  Button* right = _rightArrowButtonReference.Value();
  Button* left = _leftArrowButtonReference.Value();
  // Hidden for this step only. Both ways out, the continue action below and LeaveGameplayStep,
  // show them again.
  for (Button* arrow : {right, left})
    if (arrow) arrow->GetNode().SetActive(false);
  Button* clueBar = _hintAreaButtonReference.Value();
  _clueBarColor = ButtonColor(clueBar, Color::White());
  const std::vector<Node*> fixed{NodeOf(clueBar)};
  HighlightDemonstration(fixed);
  RunDemonstration(routine, {clueBar}, 0, fixed);
  SetContinueButtonState(true, [this, right, left, clueBar] {
    StopRoutine();
    _step = Step::None;
    // Comes before SetDirection, which can change which word is selected and so which tiles would
    // be lowered.
    SetTilesHighlightedState(SelectedWordTiles(), false);
    // Leaves the board reading across, whatever direction the demonstration ended on.
    if (_scene.boardManager) _scene.boardManager->SetDirection(WordDirection::Across);
    DeactivateHighlight();
    _links.gamePausedVariable.SetValue(false);
    for (Button* arrow : {right, left})
      if (arrow) arrow->GetNode().SetActive(true);
    SetButtonColor(clueBar, _clueBarColor);
    // The continue button has done its work for this crossword.
    SetContinueButtonState(false, {});
  });
}

// ---- Boosters (step 4) --------------------------------------------------------------------------

void FirstTimeUserExperienceManager::ListenToTileSelections(bool listen) {
  // Makes repeated calls harmless: the manager is subscribed at most once, and callers need not
  // know the current state.
  if (listen == _listeningToTiles) return;
  _listeningToTiles = listen;
  if (listen)
    Tile::OnTileSelected.Subscribe(this, &FirstTimeUserExperienceManager::OnTileSelected);
  else
    Tile::OnTileSelected.Unsubscribe(this, &FirstTimeUserExperienceManager::OnTileSelected);
}

void FirstTimeUserExperienceManager::OnTileSelected(Tile& tile) {
  // The flag can be set elsewhere, so the subscription is dropped at the next selection if it is
  // still there.
  if (_links.firstExperienceBoostersCompleted.Value()) {
    ListenToTileSelections(false);
    return;
  }
  // The demonstrations select words themselves; only the player's own choices count.
  if (_step == Step::Arrows || _step == Step::Clues) return;
  const auto& level = _links.levelManager.ActiveLevelData();
  if (level) {
    if (const Word* word = level->GetWord(tile, level->D)) {
      // Only distinct words count towards the booster step: choosing the same word twice adds it
      // once.
      std::vector<std::string> words = _links.firstExperienceBoostersWords.Value();
      if (std::find(words.begin(), words.end(), word->word) == words.end())
        _links.firstExperienceBoostersWords.Add(word->word);
    }
  }
  // Checked after every counted selection, even one that adds no word, so a step that had to wait
  // gets another chance.
  _links.scheduler.NextFrame([this] { CheckBoostersWords(); });
}

void FirstTimeUserExperienceManager::CheckBoostersWords() {
  if (_links.firstExperienceBoostersCompleted.Value()) return;
  // Values below 1 count as 1. Without the lower bound, -1 would become a huge unsigned number
  // that no word count reaches.
  const auto needed = static_cast<std::size_t>(std::max(1, _links.settings.Value().boosterStepWords));
  if (_links.firstExperienceBoostersWords.Value().size() < needed || !InGameScreen()) return;
  // Another step is still up. The collected words remain, so a later selection tries again.
  if (_step != Step::None) return;
  // Not over a solved crossword: the step waits for the next one.
  if (const auto& level = _links.levelManager.ActiveLevelData(); level && level->IsCompleted()) return;
  // Set before the step is shown, so it appears once even if the player leaves in the middle of
  // it.
  _links.firstExperienceBoostersCompleted.SetValue(true);
  ListenToTileSelections(false);
  StepBoosters();
}

// Prefers the letter booster, then the word booster, whichever is visible first. With neither
// visible it falls back to the letter button, which may be null, so the caller checks.
Button* FirstTimeUserExperienceManager::ShowLetterOrWordBooster() const {
  for (Button* button : {_showLetterBoosterButtonReference.Value(), _showWordBoosterButtonReference.Value()})
    if (button && button->GetNode().ActiveInHierarchy()) return button;
  return _showLetterBoosterButtonReference.Value();
}

void FirstTimeUserExperienceManager::StepBoosters() {
  _links.gamePausedVariable.SetValue(true);
  // Clears the old overlays before _step changes, while a menu step would still be recognised and
  // ended.
  DeactivateHighlight();
  StopRoutine();
  _step = Step::Boosters;
  const std::uint64_t routine = _routine;
  Button* pointed = ShowLetterOrWordBooster();
  _links.scheduler.NextFrame([this, routine] {
    if (!RoutineAlive(routine)) return;
    SendStep(kClassicBoosters);
    _links.events.showTutorialHelperEvent.Invoke(ShowTutorialHelperData{kClassicBoosters, kGameplayTextPosition, 1.0f});
  });
  // Boosters that are hidden in this crossword are left out of the highlight.
  std::vector<Node*> objects;
  for (Button* button : {_seeWrongBoosterButtonReference.Value(), _showLetterBoosterButtonReference.Value(),
                         _showWordBoosterButtonReference.Value(), _addLettersBoosterButtonReference.Value()})
    if (button && button->GetNode().ActiveInHierarchy()) objects.push_back(&button->GetNode());
  const std::vector<Tile*> tiles = SelectedWordTiles();
  // From here on, using a booster ends the step through OnBoosterUsed, just as a tap on the dimmed
  // area does.
  _listeningToBoosters = true;
  Highlight(objects, [this] { EndBoosters(); }, true);
  // This step has no continue button and no action behind it.
  SetContinueButtonState(false, {});
  if (pointed)
    _links.events.showTutorialArrowEvent.Invoke(
        ShowTutorialHandData{{&pointed->GetNode()}, kBoosterArrowOffset, {0.0f, -1.0f}, 1.0f});
  SetTilesHighlightedState(tiles, true);
}

void FirstTimeUserExperienceManager::EndBoosters() {
  // A booster use and a dimmed tap can both lead here; whichever comes second finds the step over
  // and changes nothing.
  if (_step != Step::Boosters) return;
  _listeningToBoosters = false;
  _step = Step::None;
  DeactivateHighlight();
  _links.gamePausedVariable.SetValue(false);
  SetTilesHighlightedState(SelectedWordTiles(), false);
}

void FirstTimeUserExperienceManager::OnUiStateChanged(UIStateBase* state, bool popup) {
  // (A home opened first has ended the step itself: see ShowMainMenuTutorial.)
  if (popup || state == _scene.gameState) return;
  if (_step == Step::Arrows || _step == Step::Clues || _step == Step::Boosters) LeaveGameplayStep();
}

void FirstTimeUserExperienceManager::OnLevelCompleted() {
  // LeaveGameplayStep does not touch the pause, so when the crossword is solved during the booster
  // step it is lifted here.
  if (_step == Step::Boosters) _links.gamePausedVariable.SetValue(false);
  if (_step == Step::Arrows || _step == Step::Clues || _step == Step::Boosters) LeaveGameplayStep();
}

void FirstTimeUserExperienceManager::LeaveGameplayStep() {
  // Remembered because _step is cleared before the colours below are chosen.
  const Step leaving = _step;
  // Stopped first, so no pending press can tint or click a button after the clean-up.
  StopRoutine();
  _step = Step::None;
  _listeningToBoosters = false;
  SetTilesHighlightedState(SelectedWordTiles(), false);
  for (Button* arrow : {_rightArrowButtonReference.Value(), _leftArrowButtonReference.Value()}) {
    if (!arrow) continue;
    // The clue step hides the arrows; for the other steps this changes nothing they rely on.
    arrow->GetNode().SetActive(true);
    // The saved colour belongs to the step that was tinting the arrows, so it is put back only
    // when leaving that one.
    if (leaving == Step::Arrows) SetButtonColor(arrow, _arrowColor);
  }
  if (leaving == Step::Clues) SetButtonColor(_hintAreaButtonReference.Value(), _clueBarColor);
  DeactivateHighlight();
  SetContinueButtonState(false, {});
}

void FirstTimeUserExperienceManager::OnBoosterUsed() {
  // A player who found the boosters alone needs no introduction.
  if (!_links.firstExperienceBoostersCompleted.Value()) {
    _links.firstExperienceBoostersCompleted.SetValue(true);
    ListenToTileSelections(false);
  }
  // While the introduction is up its completion flag is already set, so this separate flag tells
  // that there is a step to end.
  if (_listeningToBoosters) EndBoosters();
}

// ---- Debug and start options --------------------------------------------------------------------

void FirstTimeUserExperienceManager::CompleteAll() {
  // Only the flags and the subscription change; a step already on screen keeps running.
  _links.firstExperienceClassicGameCompleted.SetValue(true);
  _links.firstExperienceMiniGameCompleted.SetValue(true);
  _links.firstExperienceBoostersCompleted.SetValue(true);
  ListenToTileSelections(false);
}

void FirstTimeUserExperienceManager::ResetAll() {
  StopRoutine();
  // Takes down whatever step is showing, so the reset does not leave its highlight or continue
  // button behind.
  if (_step != Step::None) {
    _step = Step::None;
    DeactivateHighlight();
    SetContinueButtonState(false, {});
  }
  _links.firstExperienceClassicGameCompleted.SetValue(false);
  _links.firstExperienceMiniGameCompleted.SetValue(false);
  _links.firstExperienceBoostersCompleted.SetValue(false);
  // Words kept from before could bring up the booster step at the first selection after a reset.
  _links.firstExperienceBoostersWords.Clear();
  // Needed because completing the booster step ended the subscription; if it is still there, the
  // call does nothing.
  ListenToTileSelections(true);
}

}  // namespace cw
