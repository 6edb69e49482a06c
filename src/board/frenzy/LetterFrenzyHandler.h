#pragma once
// Letter frenzy (the letter burst): decides, each time the player completes a word, how many
// unsolved letters a burst reveals now, if any. Two triggers: the base frenzy (the correct tiles
// pass the next of the configured thresholds) and the bonus frenzy (the player seems stuck:
// enough words looked at for long and left unfinished, or filled in wrongly). The burst itself is
// the board's add-letters effect, run by the hidden-words handler.
//
// One for the run, owned by the board play. The skip tracking lives in memory only: it starts
// when a crossword is loaded, is cleared when the game screen is shown and after every burst.
// Everything in Fields outlives the handler; it listens to the events while enabled.

#include <functional>
#include <map>
#include <vector>

#include "board/frenzy/FrenzyData.h"
#include "framework/Event.h"
#include "framework/variables/ScalarVariables.h"
#include "levels/LevelInPlay.h"

namespace cw {

class BoardManager;

class LetterFrenzyHandler {
 public:
  struct Fields {
    const FrenzyDataVariable_Configurable& frenzyData;
    ILevelInPlay& levelManager;
    BoardManager& boardManager;
    // The level timer's pause flag.
    BoolVariable& gamePaused;
    SimpleEvent& onGameLoadedEvent;
    SimpleEvent& onGameScreenShowedEvent;
    const FrenzySettingsVariable& frenzySettings;
    // Unscaled seconds, for the time a word stays selected.
    std::function<double()> realTime;
  };

  explicit LetterFrenzyHandler(Fields fields);
  ~LetterFrenzyHandler();
  LetterFrenzyHandler(const LetterFrenzyHandler&) = delete;
  LetterFrenzyHandler& operator=(const LetterFrenzyHandler&) = delete;

  void OnEnable();
  void OnDisable();

  // The player may choose regular, reduced or disabled bursts.
  [[nodiscard]] bool IsLetterFrenzySettingsEnabled() const;
  // Whether a burst may fill the last missing letter of a word.
  [[nodiscard]] bool CanFinishWord() const;
  // Letters of a burst now, 0 for none; a burst found due consumes its trigger.
  [[nodiscard]] int GetLetterFrenzy();
  bool CheckBaseFrenzy(int correctTilesCount);
  bool CheckBonusFrenzy(int tilesCount);
  // Skip counting starts afresh.
  void FrenzyTriggered();
  // Words selected for at least the configured time that still have an empty tile.
  [[nodiscard]] int GetSkippedWords() const;
  // Those plus the words filled in wrongly.
  [[nodiscard]] int GetTotalSkippedWords() const;
  // The rules of the crossword in play (Mini or Classic).
  [[nodiscard]] const FrenzyCrosswordTypeData& ActiveRules() const;

  void OnGameScreenShowed();
  void OnGameLoaded();
  void OnTileSelected(Tile& tile);
  void OnGamePauseStateChanged();
  void OnTileInputChanged(Tile& tile, WordDirection direction);

 private:
  [[nodiscard]] GameLevelData& Level() const { return *_levelManager.ActiveLevelData(); }
  [[nodiscard]] int WordIndexOf(const Tile& tile, WordDirection direction) const;
  // Adds the time since the selection started to the selected word's entry.
  void AccumulateSelectedTime();

  const FrenzyDataVariable_Configurable& _frenzyData;
  ILevelInPlay& _levelManager;
  BoardManager& _boardManager;
  BoolVariable& _gamePaused;
  SimpleEvent& _onGameLoadedEvent;
  SimpleEvent& _onGameScreenShowedEvent;
  const FrenzySettingsVariable& _frenzySettings;
  std::function<double()> _realTime;
  std::map<int, double> _wordsSelectionTimes;
  std::vector<int> _wrongWords;
  bool _isPaused = false;
  int _wordSelected = -1;
  double _wordSelectedTime = 0.0;
  bool _onGameLoaded = false;
  bool _enabled = false;
};

}  // namespace cw
