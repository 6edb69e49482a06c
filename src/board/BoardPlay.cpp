/*
 * Puts together the objects that run play inside a crossword and offers debug actions on them. The
 * board manager, the stars and the level's clock are made for every play; the letter bursts, the
 * hidden words and the free booster need the board subsystem and stay null without it. The board
 * passes found words to the hidden words handler through a callback, and that handler in turn
 * refers to the board and the bursts. This chain fixes the order of making, and teardown runs it
 * backwards.
 */
#include "board/BoardPlay.h"

#include <algorithm>

#include "board/BoardSubsystem.h"
#include "board/TileView.h"
#include "engine/scene/Node.h"
#include "framework/DebugActions.h"

namespace cw {

// Members are made in the order the class declares them, not the order of this list. The play's
// own events are declared ahead of the board, so they already exist when their references are
// handed to it, and they are destroyed after it.
BoardPlay::BoardPlay(BoardPlayLinks links)
    : _animateCoinsMidScreen(links.scheduler, BoolVariable::Config{.key = "animate_coins_mid_screen"}),
      _levelTime(links.levelManager),
      _board(std::make_unique<BoardManager>(BoardManagerLinks{
          links.levelManager, links.scheduler, links.tweens, links.processesVariable, links.seeWrongActivatedVariable,
          links.hopScapeWordsFoundVariable, links.almostCompleteDelayInLettersConfig, links.onLevelCompletedEvent,
          onWordDirectionChangedEvent, onBoosterUsedEvent, links.boostersHandler, links.random})),
      _stars(std::make_unique<StarsHandler>(
          StarsHandler::Fields{links.currentStarsVariable, links.levelManager, links.starsClassicCrosswordConfig,
                               links.starsMiniCrosswordConfig, links.onLevelCompletedEvent})),
      _processes(links.processesVariable),
      _levelManager(links.levelManager),
      _features(links.features) {
  _board->SetLevelCounters(links.levelsStartedVariable, links.levelsWonVariable);
  // Without the board subsystem the three feature pointers stay null, no processor is set on the
  // board and no debug action is registered.
  if (!_features) return;
  BoardVariables& vars = _features->vars;
  // The board receives addresses, not values, so these variables have to live as long as the board
  // uses them.
  _board->SetSolvingPreferences(SolvingPreferences{&vars.skipFilledSquares, &vars.backspaceDeletes, &vars.pencilMode});
  GameEvents& events = _features->Events();
  // The clock callback below outlives this constructor, while links is a by-value parameter that
  // ends with it. Capturing this reference binds the callback to the scheduler itself; capturing
  // links by reference would leave it dangling.
  FrameScheduler& scheduler = links.scheduler;
  _frenzy = std::make_unique<LetterFrenzyHandler>(LetterFrenzyHandler::Fields{
      vars.frenzyData, links.levelManager, *_board, vars.gamePaused, events.onGameLoaded, events.onGameScreenShowed,
      vars.frenzySettings, [&scheduler] { return scheduler.Time(); }});
  // Takes the bursts handler by reference, so it has to be made after it and destroyed before it.
  _hiddenWords = std::make_unique<HiddenWordsHandler>(HiddenWordsHandler::Fields{
      *_board, links.levelManager, vars.hiddenWordsFeatureExplored, vars.levelsCompleted, *_frenzy,
      vars.frenzySettings, vars.specialWords, vars.hiddenWords, scheduler, onShowFrenzyTutorial,
      onShowHiddenWordsExplanation});
  // The level number is passed as a function because it changes during the run: with 4 crosswords
  // completed it gives 5, and after the next one 6.
  _freeBooster = std::make_unique<FreeBoosterHandler>(FreeBoosterHandler::Fields{
      vars.freeBoosterWhenStuck, links.levelManager, [&vars] { return vars.LevelNumber(); }, scheduler,
      vars.gamePaused, events.onGameLoaded, events.onLevelCompleted, onBoosterUsedEvent});
  // Hands the board's continuation on to the hidden words handler, which from then on holds the
  // step that follows the found word. The callback reads _hiddenWords when it is called, so it
  // must be taken off the board before that handler goes.
  _board->SetHiddenTilesProcessor([this](TileView* view, std::function<void()> onComplete) {
    _hiddenWords->ProcessHiddenTilesForFoundWord(view, std::move(onComplete));
  });
  // Enabled once the handlers and the board's callback are in place, so whatever enabling sets off
  // finds the play fully wired.
  _frenzy->OnEnable();
  _freeBooster->OnEnable();
  // Comes last because registration tests the feature pointers: an action whose handler is still
  // null at this point would be left out for the whole run.
  RegisterDebugActions();
}

// First cuts the ways in from outside, the debug actions and the board's callback, since both
// capture this object. Then the handlers go in reverse order of making, the hidden words before
// the bursts they refer to. The board outlives all three, because it is released with the
// remaining members after this body.
BoardPlay::~BoardPlay() {
  DebugActions::Instance().UnregisterAll(this);
  if (_board) _board->SetHiddenTilesProcessor(nullptr);
  _freeBooster.reset();
  _hiddenWords.reset();
  _frenzy.reset();
}

namespace {

// Guard shared by the actions that need tiles. Returns true, with the reason in message, when the
// level has none; otherwise message is left untouched for the caller to fill.
bool NoCrossword(const GameLevelData& level, std::string& message) {
  if (!level.Tiles.empty()) return false;
  message = "no crossword is in play";
  return true;
}

}  // namespace

// The board's debug actions, for the run of this play: the in-level features set off at once.
void BoardPlay::RegisterDebugActions() {
  DebugActions& actions = DebugActions::Instance();
  using Args = std::vector<std::string>;
  actions.Register(this, "complete-board", "fills every tile of the crossword in play with its letter",
                   [this](const Args&, std::string& message) {
                     if (NoCrossword(LevelInPlay(), message)) return false;
                     _board->CompleteBoard();
                     message = "completed " + LevelInPlay().Id;
                     return true;
                   });
  actions.Register(this, "find-word", "fills the selected word with its answer",
                   [this](const Args&, std::string& message) {
                     if (NoCrossword(LevelInPlay(), message)) return false;
                     _board->Debug_FindWord();
                     message = "found the selected word";
                     return true;
                   });
  actions.Register(
      this, "frenzy-burst", "[N] a letter burst of N letters now (default: the size the rules give now)",
      [this](const Args& args, std::string& message) {
        GameLevelData& level = LevelInPlay();
        if (NoCrossword(level, message)) return false;
        int letters = 0;
        if (!args.empty()) {
          try {
            // Reads leading digits, so "12abc" gives 12. Text without a number and a number too
            // large for int both throw, become 0 and are refused below together with "0" and "-3".
            letters = std::stoi(args[0]);
          } catch (const std::exception&) {
            letters = 0;
          }
          if (letters <= 0) {
            message = "wants a positive number of letters, not \"" + args[0] + "\"";
            return false;
          }
        } else if (_frenzy) {
          // The default size is a share of the activated tiles that are not yet correct, rounded
          // down but at least 1. With a share of 0.25, 60 activated tiles and 38 correct ones, 22
          // * 0.25 = 5.5 gives 5 letters; with 3 left, 0.75 would give 0 and is raised to 1.
          const int total = static_cast<int>(std::count_if(level.Tiles.begin(), level.Tiles.end(),
                                                           [](const auto& t) { return t->IsActivated(); }));
          const int correct = static_cast<int>(std::count_if(
              level.Tiles.begin(), level.Tiles.end(), [](const auto& t) { return t->IsActivated() && t->IsCorrect(); }));
          letters = std::max(1, static_cast<int>(_frenzy->ActiveRules().percentageFillFrenzy * (total - correct)));
        } else {
          letters = 1;
        }
        // Stays at 0, 0 when no tile is selected or the selected tile has no view.
        PointF from{};
        if (Tile* selected = level.SelectedTile())
          if (TileView* view = _board->GetTileView(*selected)) {
            // The burst starts from the middle of the selected tile in world coordinates: x 100
            // and width 40 give 120.
            const RectF r = view->GetNode().WorldRect();
            from = {r.x + r.w / 2.0f, r.y + r.h / 2.0f};
          }
        // The last argument follows the burst rules' current answer on finishing a word, so a
        // burst asked for here is held to the same limit.
        _board->AddLetters(false, false, letters, from, !_frenzy || _frenzy->CanFinishWord());
        message = "bursting " + std::to_string(letters) + " letters";
        return true;
      });
  if (_frenzy)
    actions.Register(this, "frenzy-state", "the letter bursts' counters of the crossword in play",
                     [this](const Args&, std::string& message) {
                       GameLevelData& level = LevelInPlay();
                       if (NoCrossword(level, message)) return false;
                       // The first two counters are kept in the level's data, the skipped words in
                       // the handler.
                       message = "last base trigger " + std::to_string(level.LBFT) + ", bonus bursts " +
                                 std::to_string(level.BFC) + ", skipped words " +
                                 std::to_string(_frenzy->GetSkippedWords()) + " (with wrong ones " +
                                 std::to_string(_frenzy->GetTotalSkippedWords()) + ")";
                       return true;
                     });
  if (_hiddenWords) {
    actions.Register(this, "special-word", "celebrates the selected word as a special word and offers its reward",
                     [this](const Args&, std::string& message) {
                       if (NoCrossword(LevelInPlay(), message)) return false;
                       // A false result means nothing new was started, so the action reports
                       // failure instead of success.
                       if (!_hiddenWords->Debug_ShowSpecialWord()) {
                         message = "a special word is being celebrated";
                         return false;
                       }
                       message = "celebrating the selected word";
                       return true;
                     });
    actions.Register(this, "hidden-words-state", "the hidden and special words' counters of the crossword in play",
                     [this](const Args&, std::string& message) {
                       GameLevelData& level = LevelInPlay();
                       if (NoCrossword(level, message)) return false;
                       // Three of the numbers are counters stored with the level; the last is
                       // worked out by the handler at the moment of asking.
                       message = "words found " + std::to_string(level.UFWC) + ", hidden-word bursts " +
                                 std::to_string(level.HF) + ", special words " + std::to_string(level.SF) +
                                 ", the table's answer now " + std::to_string(_hiddenWords->CheckHiddenWordFrenzy());
                       return true;
                     });
  }
  if (_freeBooster) {
    actions.Register(this, "free-booster-offer", "offers the free booster now",
                     [this](const Args&, std::string& message) {
                       if (NoCrossword(LevelInPlay(), message)) return false;
                       _freeBooster->ShowFreeBooster();
                       message = "offered";
                       return true;
                     });
    actions.Register(this, "free-booster-state", "the free booster's countdown and the offers taken",
                     [this](const Args&, std::string& message) {
                       // Answers even when the level has no tiles, as the handler's state exists
                       // apart from a crossword. The accepted count still comes from the level's
                       // data.
                       message = std::string(_freeBooster->IsActive() ? "active" : "not active") + ", " +
                                 (_freeBooster->IsCounting() ? "counting down" : "not counting") + ", offers since it opened " +
                                 std::to_string(_freeBooster->CurrentIndex()) + ", accepted in this crossword " +
                                 std::to_string(LevelInPlay().FBU);
                       return true;
                     });
  }
}

}  // namespace cw
