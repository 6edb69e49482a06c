/*
 * Builds the board's variables and the handlers that live as long as the game: the boosters with
 * what their buttons reach, and the hints. Construction has two stages. The constructor works with
 * any level in play and leaves the hints without sources; Install then swaps in hints fed by the
 * full level manager and registers a debug action that shows one.
 */
#include "board/BoardSubsystem.h"

#include <chrono>

#include "framework/DebugActions.h"
#include "levels/LevelManager.h"

namespace cw {

std::unique_ptr<BoardSubsystem> BoardSubsystem::Install(GameContext& context, InventorySubsystem& inventory,
                                                        LevelManager& levelManager, TimeService& cloudTime,
                                                        LocalizationSystem& localization) {
  auto board = std::make_unique<BoardSubsystem>(context, inventory, levelManager, cloudTime, localization);
  // Replaces the handler the constructor made, which is destroyed here. The random source belongs
  // to the board and is declared before the hints, so it outlives them.
  board->_hints = std::make_unique<HintsHandler>(HintsHandler::FromLevelManager(levelManager), board->_hintsRandom);
  // Registered under the board's address, the same key the destructor uses to remove it. The
  // action keeps a plain pointer to the hints handler, so replacing that handler afterwards would
  // leave the action pointing at a destroyed one.
  DebugActions::Instance().Register(board.get(), "hint", "a hint from a random crossword in progress, as a reminder would carry",
                                    [hints = board->_hints.get()](const std::vector<std::string>&, std::string& message) {
                                      const std::optional<HintData> hint = hints->GetRandomHint();
                                      if (!hint) {
                                        message = "no crossword in progress has a word to hint at";
                                        return false;
                                      }
                                      message = hint->Word + " (" + hint->Clue + ") in " + hint->GameId + ", " +
                                                hint->GameCategory;
                                      return true;
                                    });
  return board;
}

// The variables come first, since the boosters handler takes references to them, and the button
// services then refer to that handler. The hints' random source is seeded from the steady clock so
// that its choices vary from run to run.
BoardSubsystem::BoardSubsystem(GameContext& context, InventorySubsystem& inventory, ILevelInPlay& levelManager,
                               TimeService& cloudTime, LocalizationSystem& localization)
    : vars{context.variables},
      _events(context.events),
      _boosters(std::make_unique<BoostersHandler>(BoostersHandler::Fields{
          {inventory.vars.seeWrong, vars.seeWrongBoosterShowAdEnabled, vars.seeWrongBoosterCost,
           vars.seeWrongBoosterUnlockedTime, vars.seeWrongBoosterInitialState},
          {inventory.vars.showWord, vars.showWordBoosterShowAdEnabled, vars.showWordBoosterCost,
           vars.showWordBoosterUnlockedTime, vars.showWordBoosterInitialState},
          {inventory.vars.showLetter, vars.showLetterBoosterShowAdEnabled, vars.showLetterBoosterCost,
           vars.showLetterBoosterUnlockedTime, vars.showLetterBoosterInitialState},
          {inventory.vars.addLetters, vars.addLettersBoosterShowAdEnabled, vars.addLettersBoosterCost,
           vars.addLettersBoosterUnlockedTime, vars.addLettersBoosterInitialState},
          inventory.vars.coins, vars.showLetterBoosterEnabled, vars.addLettersBoosterCountClassic,
          vars.addLettersBoosterCountMini, vars.preLevelBoosterConfig, levelManager, cloudTime, localization,
          vars.defaultBoosterStatesApplied, vars.levelsCompleted, vars.boostersInitialStateConfig,
          context.events.onMainSystemsInitialized})),
      _boosterButtons{*_boosters, context.events.onLevelStarted, context.events.onGameLoaded},
      _hintsRandom(static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count())),
      _hints(std::make_unique<HintsHandler>(HintsHandler::Sources{}, _hintsRandom)) {
  // Waits until the members are made, and is paired with OnDisable in the destructor.
  _boosters->OnEnable();
}

// The debug action goes first because it points into the hints handler. The boosters are disabled
// while the variables and the handler itself still exist, as members are destroyed only after this
// body.
BoardSubsystem::~BoardSubsystem() {
  DebugActions::Instance().UnregisterAll(this);
  _boosters->OnDisable();
}

}  // namespace cw
