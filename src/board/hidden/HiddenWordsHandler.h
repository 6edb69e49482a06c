#pragma once
// Hidden and special words: what happens each time the player's typing completes a correct
// word. The hidden-words table says, for the player's progress band, which found-word counts
// give a letter burst and how big; without a band for the player (or with reduced bursts chosen)
// letter frenzy decides. The first burst of an installation is explained once. Then the special
// words: at each step of the crossword's correct words the word just found is celebrated and a
// coin reward popup opens.
//
// One for the run, owned by the board play; it is the board manager's hidden-tiles processor.
// Everything in Fields outlives it; the popup states are set by the popups themselves and reset
// to null before they go.

#include <functional>

#include "board/frenzy/LetterFrenzyHandler.h"
#include "board/hidden/HiddenWordsData.h"
#include "engine/core/FrameScheduler.h"
#include "framework/Event.h"
#include "framework/variables/ScalarVariables.h"
#include "levels/LevelInPlay.h"

namespace cw {

class BoardManager;
class TileView;
class UIStateBase;

class HiddenWordsHandler {
 public:
  // The explanation waits this long after the letters of the first burst have landed.
  static constexpr double kExplanationDelay = 0.5;

  struct Fields {
    BoardManager& boardManager;
    ILevelInPlay& levelManager;
    // Set once the first burst was explained.
    BoolVariable& hiddenWordsFeatureExplored;
    const IntVariable& levelsCompleted;
    LetterFrenzyHandler& letterFrenzyHandler;
    const FrenzySettingsVariable& frenzySettings;
    const SpecialWordsVariable_Configurable& specialWordsConfig;
    const HiddenWordsVariable_Configurable& hiddenWordsConfig;
    FrameScheduler& scheduler;
    // Raised with the rest of the found-word steps when the first burst is explained by the
    // letter frenzy tutorial (the player may choose bursts) ...
    ActionEvent& onShowFrenzyTutorial;
    // ... or by the hidden-words explanation otherwise. The listener runs the action once its
    // popup is closed; with no listener the steps go on at once.
    ActionEvent& onShowHiddenWordsExplanation;
  };

  explicit HiddenWordsHandler(Fields fields);
  HiddenWordsHandler(const HiddenWordsHandler&) = delete;
  HiddenWordsHandler& operator=(const HiddenWordsHandler&) = delete;

  // The reward popup of a special word; without one the celebration ends with a log line.
  void SetSpecialWordRewardsState(UIStateBase* state) { _specialWordRewardsState = state; }
  // The sound of a bonus (a burst, a special word); none plays nothing.
  void SetBonusSound(std::function<void()> play) { _bonusWordAudioData = std::move(play); }

  // After the board counted a word the player completed (UFWC already raised): the burst, its
  // explanation the first time, the special-word check; `onComplete` (the board's completion
  // check) runs once the burst has landed, without waiting for a celebration.
  void ProcessHiddenTilesForFoundWord(TileView* tileView, std::function<void()> onComplete);
  // Letters of the burst for this found word; 0 for none.
  [[nodiscard]] int GetFrenzyLetters();
  // The table's answer: letters, 0, or -1 when the table has nothing to say for the player.
  [[nodiscard]] int CheckHiddenWordFrenzy() const;
  [[nodiscard]] int ShouldShowSpecialWordsForType(const std::vector<HiddenWord>& hiddenWords) const;
  // Debug action: celebrates the selected word as a special word and opens the reward popup, as
  // the next threshold would (nothing is counted). False while a celebration runs.
  bool Debug_ShowSpecialWord();

 private:
  [[nodiscard]] GameLevelData& Level() const { return *_levelManager.ActiveLevelData(); }
  [[nodiscard]] bool PlayerSettingsSay(FrenzySettings settings) const;
  void AfterBurst(std::function<void()> onComplete);
  void CheckSpecialWord(const std::function<void()>& onComplete);
  void PlayBonusSound() const;

  BoardManager& _boardManager;
  ILevelInPlay& _levelManager;
  BoolVariable& _hiddenWordsFeatureExplored;
  const IntVariable& _levelsCompleted;
  std::function<void()> _bonusWordAudioData;
  LetterFrenzyHandler& _letterFrenzyHandler;
  const FrenzySettingsVariable& _frenzySettings;
  const SpecialWordsVariable_Configurable& _specialWordsConfig;
  const HiddenWordsVariable_Configurable& _hiddenWordsConfig;
  UIStateBase* _specialWordRewardsState = nullptr;
  // A special word is lighting up: the words completed meanwhile (answered in one go) do not
  // count it a second time before its reward shows.
  bool _specialWordShowing = false;
  FrameScheduler& _scheduler;
  ActionEvent& _onShowFrenzyTutorial;
  ActionEvent& _onShowHiddenWordsExplanation;
};

}  // namespace cw
