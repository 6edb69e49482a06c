#include "board/BoardPlay.h"

#include "board/BoardSubsystem.h"

namespace cw {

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
      _features(links.features) {
  _board->SetLevelCounters(links.levelsStartedVariable, links.levelsWonVariable);
  if (!_features) return;
  BoardVariables& vars = _features->vars;
  _board->SetSolvingPreferences(SolvingPreferences{&vars.skipFilledSquares, &vars.backspaceDeletes, &vars.pencilMode});
  GameEvents& events = _features->Events();
  FrameScheduler& scheduler = links.scheduler;
  _frenzy = std::make_unique<LetterFrenzyHandler>(LetterFrenzyHandler::Fields{
      vars.frenzyData, links.levelManager, *_board, vars.gamePaused, events.onGameLoaded, events.onGameScreenShowed,
      vars.frenzySettings, [&scheduler] { return scheduler.Time(); }});
  _hiddenWords = std::make_unique<HiddenWordsHandler>(HiddenWordsHandler::Fields{
      *_board, links.levelManager, vars.hiddenWordsFeatureExplored, vars.levelsCompleted, *_frenzy,
      vars.frenzySettings, vars.specialWords, vars.hiddenWords, scheduler, onShowFrenzyTutorial,
      onShowHiddenWordsExplanation});
  _freeBooster = std::make_unique<FreeBoosterHandler>(FreeBoosterHandler::Fields{
      vars.freeBoosterWhenStuck, links.levelManager, [&vars] { return vars.LevelNumber(); }, scheduler,
      vars.gamePaused, events.onGameLoaded, events.onLevelCompleted, onBoosterUsedEvent});
  _board->SetHiddenTilesProcessor([this](TileView* view, std::function<void()> onComplete) {
    _hiddenWords->ProcessHiddenTilesForFoundWord(view, std::move(onComplete));
  });
  _frenzy->OnEnable();
  _freeBooster->OnEnable();
}

BoardPlay::~BoardPlay() {
  if (_board) _board->SetHiddenTilesProcessor(nullptr);
  _freeBooster.reset();
  _hiddenWords.reset();
  _frenzy.reset();
}

}  // namespace cw
