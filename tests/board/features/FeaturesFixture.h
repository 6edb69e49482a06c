/*
 * Joins three handlers to one board, so a test can type letters or let time pass and watch how the
 * features act together. A found word goes from the board to the hidden-words handler, which also
 * holds the frenzy handler, and both share the frenzy settings. Popups opened by the handlers come
 * back through the UI system as two counters. A test normally loads a level, sets its rules,
 * raises the loading event and then advances game time.
 */
#pragma once
// The board of BoardFixture with the in-level features wired as the board play wires them:
// letter frenzy, hidden and special words (as the board's hidden-tiles processor) and the free
// booster, over their own variables. Each test sets the rules it needs as JSON.

#include <string>

#include "board/BoardTestSupport.h"
#include "board/freebooster/FreeBoosterHandler.h"
#include "board/frenzy/LetterFrenzyHandler.h"
#include "board/hidden/HiddenWordsHandler.h"
#include "framework/ui/UIState.h"

namespace cw::test {

class FeaturesFixture : public BoardFixture {
 protected:
  FeaturesFixture()
      : frenzyData(scheduler, FrenzyDataVariable_Configurable::Config{.key = "frenzy_data"}, {remote, onFetch}),
        frenzySettings(scheduler, FrenzySettingsVariable::Config{.key = "frenzy_settings"}),
        hiddenWords(scheduler, HiddenWordsVariable_Configurable::Config{.key = "hidden_words"}, {remote, onFetch}),
        specialWords(scheduler, SpecialWordsVariable_Configurable::Config{.key = "special_words"}, {remote, onFetch},
                     ConfigurableOptions::KeepValue()),
        explored(scheduler, BoolVariable::Config{.key = "explored"}),
        levelsCompleted(scheduler, IntVariable::Config{.key = "levels_completed"}),
        gamePaused(scheduler, BoolVariable::Config{.key = "game_paused"}),
        freeBoosterSettings(scheduler, FreeBoosterWhenStuckVariable_Configurable::Config{.key = "free_booster"},
                            {remote, onFetch}, ConfigurableOptions::KeepValue()),
        rewardsState("SpecialWordRewards", uiSystem),
        freeBoosterState("FreeBooster", uiSystem),
        frenzy(LetterFrenzyHandler::Fields{frenzyData, levels, board, gamePaused, onGameLoaded, onGameScreenShowed,
                                           frenzySettings, [this] { return scheduler.Time(); }}),
        hidden(HiddenWordsHandler::Fields{board, levels, explored, levelsCompleted, frenzy, frenzySettings,
                                          specialWords, hiddenWords, scheduler, onShowFrenzyTutorial,
                                          onShowExplanation}),
        freeBooster(FreeBoosterHandler::Fields{freeBoosterSettings, levels,
                                               [this] { return levelsCompleted.Value() + 1; }, scheduler, gamePaused,
                                               onGameLoaded, onLevelCompleted, onBoosterUsed}) {
    frenzy.OnEnable();
    freeBooster.OnEnable();
    hidden.SetSpecialWordRewardsState(&rewardsState);
    freeBooster.SetFreeBoosterPopupState(&freeBoosterState);
    // The board's completion callback is handed on to the handler, which thereby takes over
    // reporting that the tiles are done.
    board.SetHiddenTilesProcessor([this](TileView* view, std::function<void()> onComplete) {
      hidden.ProcessHiddenTilesForFoundWord(view, std::move(onComplete));
    });
    // Popups are told apart by address, and each change that reports one of them adds one to its
    // counter.
    uiSystem.onStateChanged.Subscribe(this, [this](UIStateBase* state, bool) {
      if (state == &rewardsState) ++rewardsOpened;
      if (state == &freeBoosterState) ++offers;
    }, 1);
  }
  // The processor captures this fixture, while the board belongs to the base and lives longer.
  // Clearing it here, before the members go, leaves no call into a destroyed handler.
  ~FeaturesFixture() override { board.SetHiddenTilesProcessor(nullptr); }

  template <class V>
  static void Set(V& variable, const std::string& json) {
    // Replaces the whole value, so a field missing from the JSON does not keep what an earlier
    // call gave it.
    variable.SetValue(typename V::SerializerType().Deserialize(json));
  }
  // Types the answer of the word through (x, y) in `direction`, from its first letter.
  void Answer(int x, int y, WordDirection direction) {
    Select(x, y, direction);
    const Word* word = Level().GetWord(At(x, y), direction);
    ASSERT_NE(word, nullptr);
    // Typing starts at the selected tile, so the selection jumps to the word's first letter: (3,
    // 0) Across on Block10() starts at (0, 0). The direction is then set again for the typing.
    Level().SetSelectedTile(*Level().GetTile(word->startX, word->startY));
    board.SetDirection(direction);
    Type(word->word);
  }
  int CorrectTiles() { return GameLevelDataHelper::GetCorrectTilesCount(Level()); }
  // Game time in larger steps, for the long countdowns.
  void Advance(double seconds, double dt = 0.25) {
    // Runs whole steps, so 0.6 seconds at 0.25 become three steps, or 0.75. The small margin
    // absorbs rounding: ten steps of 0.1 add up to just under 1 and would otherwise bring an
    // eleventh.
    for (double t = 0.0; t < seconds - 1e-9; t += dt) Step(dt);
  }

  FrenzyDataVariable_Configurable frenzyData;
  FrenzySettingsVariable frenzySettings;
  HiddenWordsVariable_Configurable hiddenWords;
  SpecialWordsVariable_Configurable specialWords;
  BoolVariable explored;
  // The free booster gets this plus one as the level number, so 2 completed levels mean level 3.
  IntVariable levelsCompleted;
  BoolVariable gamePaused;
  FreeBoosterWhenStuckVariable_Configurable freeBoosterSettings;
  SimpleEvent onGameLoaded;
  SimpleEvent onGameScreenShowed;
  ActionEvent onShowFrenzyTutorial;
  ActionEvent onShowExplanation;
  UIStatePopup rewardsState;
  UIStatePopup freeBoosterState;
  // Members are built in the order declared here. The handlers come after the variables and events
  // they refer to, and frenzy comes before hidden, which is given it.
  LetterFrenzyHandler frenzy;
  HiddenWordsHandler hidden;
  FreeBoosterHandler freeBooster;
  int rewardsOpened = 0;
  int offers = 0;
};

// A 10 x 10 block of letters: ten Across and ten Down words of ten letters, 100 playable tiles.
inline std::vector<std::string> Block10() {
  std::vector<std::string> rows;
  for (int y = 0; y < 10; ++y) {
    std::string row;
    // Row 0 runs A to J and row 9 J to S. The letter depends on x + y alone, so the Across word of
    // row 3 equals the Down word of column 3.
    for (int x = 0; x < 10; ++x) row += static_cast<char>('A' + (x + y) % 26);
    rows.push_back(row);
  }
  return rows;
}

}  // namespace cw::test
