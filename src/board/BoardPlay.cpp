#include "board/BoardPlay.h"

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
                               links.starsMiniCrosswordConfig, links.onLevelCompletedEvent})) {
  _board->SetLevelCounters(links.levelsStartedVariable, links.levelsWonVariable);
}

}  // namespace cw
