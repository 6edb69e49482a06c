#pragma once
// The in-level play controller: builds the board of the crossword in play (its tiles, the tile
// views in a grid sized to the level, the first selection), answers where the selection goes
// after a letter, a deletion and on the word arrows, switches the word direction, and reacts to
// every entered or deleted letter (completed words, the completed board, the almost-completed
// prompt), and runs the four booster effects (see wrong, show word, show letter, add letters).
//
// One shared object for the run, created and wired in src/app; everything it references (the
// level in play, the scheduler, the variables and events in BoardManagerLinks, the scene nodes
// and the UI state set later) outlives it. The tile views live in the scene under the tiles
// container and are reused for every level; the animated-tile pool is made once.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/FrameScheduler.h"
#include "engine/render/RectF.h"
#include "engine/core/Tween.h"
#include "framework/CustomAnalyticsShortcuts.h"
#include "framework/Event.h"
#include "framework/ProcessesVariable.h"
#include "framework/variables/ConfigurableVariable.h"
#include "framework/variables/ScalarVariables.h"
#include "levels/LevelInPlay.h"
#include "model/GameLevelData.h"
#include "platform/device/DeviceServices.h"

namespace cw {

class BoostersHandler;
class Node;
class PoolAnimatedTile;
class TileView;
class UIStateBase;
struct Word;

// The shared objects the board manager works with; all are owned elsewhere and outlive it.
struct BoardManagerLinks {
  ILevelInPlay& levelManager;
  FrameScheduler& scheduler;
  TweenManager& tweens;
  ProcessesVariable& processesVariable;
  BoolVariable& seeWrongActivatedVariable;
  // Found words not yet reported to the companion app.
  IntVariable& hopScapeWordsFoundVariable;
  // Wrong letters to fix before the almost-completed prompt may open again.
  IntVariable_Configurable& almostCompleteDelayInLettersConfig;
  SimpleEvent& onLevelCompletedEvent;
  SimpleEvent& onWordDirectionChangedEvent;
  SimpleEvent& onBoosterUsedEvent;
  // The add-letters count per crossword type; without one a booster reveals kDefaultAddLetters.
  const BoostersHandler* boostersHandler = nullptr;
  // The order add-letters picks its tiles in; the manager's own source without one.
  IRandom* random = nullptr;
};

// The player's solving habits, from the settings and the game screen's pencil toggle. Read at
// every key, so a change takes effect at once; a null switch keeps the game's own habit.
struct SolvingPreferences {
  // On (the default): typing and Tab hunt for the next empty square; off: the cursor moves to the
  // next square of the word whatever it holds, and Tab to the start of the next word.
  const BoolVariable* skipFilled = nullptr;
  // On: Backspace on an empty square moves back and deletes that square's letter too (off, the
  // default: it only moves back).
  const BoolVariable* backspaceDeletes = nullptr;
  // On: typed letters are pencilled in (off by default: inked).
  const BoolVariable* pencilMode = nullptr;
};

class BoardManager : public IPuzzleBoard {
 public:
  // Animated tiles made up front; the pool grows when they are all in flight.
  static constexpr std::size_t kInitialAnimatedTiles = 11;
  static constexpr std::string_view kWordsMilestone = "10_words_found";
  static constexpr int kWordsPerMilestone = 10;
  static constexpr int kDefaultAddLetters = 3;
  // Booster effects start this much later when applied before the level.
  static constexpr double kPreLevelDelay = 0.3;
  static constexpr const char* kShowWordProcess = "show_word";
  static constexpr const char* kShowLetterProcess = "show_letter";
  static constexpr const char* kAddLettersProcess = "add_letters";
  static constexpr const char* kShowSpecialWordProcess = "show_special_word";

  // Runs the found-word effects of the hidden and special words for the view of the tile that
  // completed a word, then calls `onComplete` (the completion check) when they are done.
  using HiddenTilesProcessor = std::function<void(TileView* view, std::function<void()> onComplete)>;

  explicit BoardManager(BoardManagerLinks links);
  ~BoardManager() override;
  BoardManager(const BoardManager&) = delete;
  BoardManager& operator=(const BoardManager&) = delete;

  // ---- Wiring (the game screen and src/app) ----------------------------------------------------
  // The node holding the square block of tile views and the grid layout; it outlives the manager
  // or is reset to null before it goes.
  void SetTilesContainer(Node* container) { _tilesContainer = container; }
  [[nodiscard]] Node* TilesContainer() const { return _tilesContainer; }
  // The node that parents animated tiles in flight and parks the pooled ones.
  void SetAnimatedTilesContainer(Node* container) { _animatedTilesContainerReference = container; }
  // The almost-completed popup; without one the prompt is only logged.
  void SetAlmostCompletedState(UIStateBase* state) { _almostCompletedState = state; }
  // Hook for the hidden and special words. Without one a completed word goes straight on to
  // CheckBoardCompleted.
  void SetHiddenTilesProcessor(HiddenTilesProcessor processor) { _processHiddenTiles = std::move(processor); }
  // Hook for pack progress: marks the pack (by category) of a pack level as bought once the player
  // completes a word in it. Without one nothing is marked.
  void SetPackPurchasedMarker(std::function<void(const std::string& category)> marker) {
    _markPackPurchased = std::move(marker);
  }

  // The counters the booster analytics carry ("levels_started", "levels_won"); 0 without them.
  void SetLevelCounters(const IntVariable* levelsStarted, const IntVariable* levelsWon) {
    _levelsStartedVariable = levelsStarted;
    _levelsWonVariable = levelsWon;
  }
  void SetBoostersHandler(const BoostersHandler* boostersHandler) { _boostersHandler = boostersHandler; }
  void SetSolvingPreferences(SolvingPreferences preferences) { _preferences = preferences; }
  [[nodiscard]] bool SkipFilled() const { return !_preferences.skipFilled || _preferences.skipFilled->Value(); }
  [[nodiscard]] bool BackspaceDeletes() const {
    return _preferences.backspaceDeletes && _preferences.backspaceDeletes->Value();
  }
  [[nodiscard]] bool PencilMode() const { return _preferences.pencilMode && _preferences.pencilMode->Value(); }
  // The random source of add-letters; null goes back to the manager's own.
  void SetRandom(IRandom* random) { _random = random ? random : &_ownRandom; }

  // Raised whenever a tile's letter is entered, deleted or set to its correct letter by the board.
  Event<Tile&, WordDirection> OnTileInputChanged;

  // ---- Board set-up and geometry ---------------------------------------------------------------
  // InitializePools, InitializeTileViews, DestroyBoard, SetupBoard, SelectTile.
  void GeneratePuzzle(bool isCompleted) override;
  void InitializePools();
  void InitializeTileViews();
  void DestroyBoard();
  void SetupBoard(bool isCompleted);
  // The largest square tile that fits the container with the grid's spacing; 0 without a level.
  [[nodiscard]] float GetTileSize() const;
  void SetupTilesSize();
  // SetupTilesSize when a crossword is on the board (its container was resized); else nothing.
  void RefitTiles();
  // The view at the tile's column and row; null when the block has none there.
  [[nodiscard]] TileView* GetTileView(const Tile& tile) const;
  // The block of views as [column][row] (entries beyond the scene's block are null).
  [[nodiscard]] const std::vector<std::vector<TileView*>>& TileViews() const { return _tileViews; }
  // Null until InitializePools ran with an animated-tiles container.
  [[nodiscard]] PoolAnimatedTile* AnimatedTilePool() const { return _poolAnimatedTile.get(); }

  // ---- Selection and navigation ----------------------------------------------------------------
  // Selects the first tile to play when nothing is selected.
  void SelectTile();
  // Ignored when the selected tile has no word in `direction`.
  void SetDirection(WordDirection direction);
  void SwitchDirection();
  // These three do not select; they may switch the level's direction on the way.
  [[nodiscard]] Tile* GetNextTile(Tile* selectedTile);
  [[nodiscard]] Tile* GetPreviousTile(Tile* selectedTile, bool findEmptyTile);
  [[nodiscard]] Tile* FindNewWordTile(Tile* selectedTile, bool forward, bool selectCorrespondingTile);
  // Selects the word (a clue tapped in a list): its first empty tile, or its first tile when it
  // is full, in the word's direction.
  void SelectWord(const Word& word);
  // The next-word (`findNext`) or previous-word arrow: moves the selection to the neighbouring
  // word. Returns whether a tile was selected; with no such tile the selection stays.
  bool SelectNeighbourWord(bool findNext);

  // ---- Input -----------------------------------------------------------------------------------
  // After the keyboard stored a letter in `tileEntry`.
  void TileInputEntered(Tile& tileEntry, WordDirection direction);
  void TileInputDeleted(Tile& tileEntry, WordDirection direction);
  // After the keyboard pencilled a letter into `tileEntry`: listeners are told, nothing is
  // completed (a pencilled letter counts for nothing until it is inked).
  void TilePencilled(Tile& tileEntry, WordDirection direction);
  void SetCorrectLetterTile(Tile& tile);

  // ---- Completion ------------------------------------------------------------------------------
  void CheckBoardCompleted();
  void CheckBoardAlmostCompleted();
  // Debug actions for a debug control.
  void CompleteBoard();
  void Debug_FindWord();

  // ---- Boosters --------------------------------------------------------------------------------
  // Whether the booster can act now: see-wrong and add-letters always; show-word while the selected
  // word has a tile that is not correct; show-letter while the selected tile is not correct.
  [[nodiscard]] bool CanUseBooster(BoosterType boosterType) const;
  // Sends the booster's analytics event, marks it in the level, starts its effect (`preLevel`:
  // the pre-level timing), then saves the level, marks a pack level's pack as bought and raises
  // the booster-used event. `onComplete` runs when the effect is over; for the three revealing
  // boosters the completion check follows it.
  void UseBooster(BoosterType boosterType, bool preLevel, std::function<void()> onComplete = {});
  // Flips every tile of the selected word (selecting a tile first when none is) and reveals it.
  void ShowWord(bool preLevelBooster, std::function<void()> onComplete = {});
  // Flips the selected tile and reveals it.
  void ShowLetter(bool preLevelBooster, std::function<void()> onComplete = {});
  // Before the level the colouring is switched on here; in the level the button toggles it.
  void SeeWrong(bool preLevelBooster, std::function<void()> onComplete = {});
  // Flies the letters of up to `maxTilesCount` random unsolved tiles from `startPosition` (a
  // canvas point) onto the board; without `canFinishWord` no tile is taken that would complete a
  // word. `boosterButtonUsed` picks the blue tiles of the booster over the orange ones of frenzy.
  void AddLetters(bool preLevelBoosterUsed, bool boosterButtonUsed, int maxTilesCount, PointF startPosition,
                  bool canFinishWord, std::function<void()> onComplete = {});
  // Whether the tile's Across or Down word has every other tile correct or in `ignoreTiles`.
  [[nodiscard]] bool IsLastTileInWord(const Tile& tileToCheck, const std::vector<Tile*>& ignoreTiles) const;
  [[nodiscard]] bool IsLastTileInWord(const Word& word, const Tile& tileToCheck,
                                      const std::vector<Tile*>& ignoreTiles) const;

  // ---- Celebrations ----------------------------------------------------------------------------
  // The special word: orange letters light up over the selected word's tiles one after the
  // other, sparkle, flash once more and go; `onComplete` runs when they have gone.
  void ShowSpecialWord(std::function<void()> onComplete = {});

 private:
  [[nodiscard]] GameLevelData& Level() const;
  // A square the cursor hunts for: one without ink, or, while pencilling, without any letter.
  [[nodiscard]] bool AwaitsLetter(const Tile& tile) const;
  // Whether any square awaits its letter.
  [[nodiscard]] bool HasBlankTile() const;
  // The empty tiles, in word order, of the words in the current direction whose number passes
  // `accept`, words taken by number ascending or descending; the first one found.
  [[nodiscard]] Tile* FirstEmptyTileOfWords(const std::function<bool(int)>& accept, bool ascending) const;
  [[nodiscard]] int CurrentWordNumber(const Tile& tile) const;
  // Switches the direction towards the word the navigation moves to.
  void TurnTo(WordDirection direction);
  // The direction of a word through `tile` when it has none in the current direction.
  void TurnToOwnWord(const Tile& tile);
  // After a letter on a board with empty cells: the next empty cell in this word after the cursor,
  // in later words, or in the other direction's words; none when the walk meets none.
  [[nodiscard]] Tile* NextEmptyTileAfter(Tile& selectedTile);
  // The first (or, not `ascending`, the last) empty cell of the words by number, in either
  // direction, turning to its word; with none, back to the direction `restore`.
  [[nodiscard]] Tile* AnyEmptyWordTile(bool ascending, WordDirection restore);
  // The seven values of a booster's analytics event, for the word through the selected tile.
  [[nodiscard]] std::vector<Parameter> PowerUpParameters() const;
  // Writes the correct letter into a tile revealed by a booster and locks it.
  void RevealTile(Tile& tile);
  // Flips the tile's view, or without a view waits as long as a flip takes.
  void FlipTile(Tile& tile, double delay, std::function<void()> onMidPoint);
  // A green reveal tile over the tile's view, faded out after `hideDelay` seconds.
  void ShowRevealTile(Tile& tile, double hideDelay);
  [[nodiscard]] PointF TileViewCenter(const Tile& tile) const;

  std::vector<std::vector<TileView*>> _tileViews;  // [column][row]
  std::unique_ptr<PoolAnimatedTile> _poolAnimatedTile;
  ILevelInPlay& _levelManager;
  FrameScheduler& _scheduler;
  TweenManager& _tweens;
  Node* _tilesContainer = nullptr;
  Node* _animatedTilesContainerReference = nullptr;
  // The booster effects hosted here (see wrong, show word, show letter, add letters) and the
  // special-word celebration use these three; they come with the boosters.
  BoolVariable& _seeWrongActivatedVariable;
  ProcessesVariable& _processesVariable;
  IntVariable& _hopScapeWordsFoundVariable;
  IntVariable_Configurable& _almostCompleteDelayInLettersConfig;
  UIStateBase* _almostCompletedState = nullptr;
  SimpleEvent& _onLevelCompletedEvent;
  SimpleEvent& _onWordDirectionChangedEvent;
  SimpleEvent& _onBoosterUsedEvent;  // raised by UseBooster
  const BoostersHandler* _boostersHandler = nullptr;
  IRandom* _random = nullptr;
  StdRandom _ownRandom;
  const IntVariable* _levelsStartedVariable = nullptr;
  const IntVariable* _levelsWonVariable = nullptr;
  HiddenTilesProcessor _processHiddenTiles;
  SolvingPreferences _preferences;
  std::function<void(const std::string&)> _markPackPurchased;
  bool _initPools = false;
  // Delayed effect steps capture this flag, so they do nothing once the manager is gone.
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace cw
