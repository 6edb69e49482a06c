#include "board/BoardManager.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "board/AnimatedTileView.h"
#include "board/TileView.h"
#include "board/boosters/BoostersHandler.h"
#include "engine/scene/Node.h"
#include "engine/ui/LayoutGroup.h"
#include "framework/AbstractLogger.h"
#include "framework/Facade.h"
#include "framework/EnumNames.h"
#include "framework/text/Utf8.h"
#include "framework/ui/UIState.h"

namespace cw {

namespace {

constexpr std::string_view kLogChannel = "BoardManager";

// The booster effects' timing, in seconds.
constexpr double kFlipStep = 0.1;           // between the flips of a revealed word's tiles
constexpr double kFlipHalf = 0.2;           // a flip turns edge-on in this long
constexpr double kRevealHoldPerTile = 0.1;  // the green tiles of a word leave one after the other
constexpr double kRevealHold = 0.7;         // ... the last one this long after its flip
constexpr double kLetterRevealHold = 0.8;
constexpr double kFlightHoldPerTile = 0.1;
constexpr double kFlightHold = 0.9;
constexpr double kFlightTime = 0.4;
constexpr double kFlightGapMin = 0.05;  // between two flying letters' starts, picked at random
constexpr double kFlightGapMax = 0.2;
constexpr std::size_t kClueCharacters = 40;
constexpr double kSpecialTileStep = 0.15;   // between the letters of a special word
constexpr double kSpecialTileHold = 0.3;    // each but the last fades again after this
constexpr double kSpecialFlashDelay = 0.2;  // from the sparkle to the second flash
constexpr double kSpecialFlashHold = 1.2;

// The first `count` characters (code points) of `text`.
std::string Utf8Prefix(const std::string& text, std::size_t count) {
  std::size_t pos = 0;
  for (std::size_t i = 0; i < count && pos < text.size(); ++i) (void)utf8::Next(text, pos);
  return text.substr(0, pos);
}

void Log(const std::string& message, LogSeverity severity = LogSeverity::Info) {
  AbstractLogger::Log(kLogChannel, [&] { return message; }, severity);
}

// The position of `tile` in `tiles`, by ID; -1 when it is not there.
int PositionOf(const std::vector<Tile*>& tiles, const Tile& tile) {
  // The match is on ID, not on address. Callers build on the -1: adding 1 to it makes a forward
  // search begin at index 0.
  const int id = tile.ID();
  for (std::size_t i = 0; i < tiles.size(); ++i)
    if (tiles[i] && tiles[i]->ID() == id) return static_cast<int>(i);
  return -1;
}

// The level's words in `direction` (same = true) or in any other direction, by number ascending.
std::vector<Word*> WordsByNumber(const GameLevelData& level, WordDirection direction, bool same) {
  // The pointers are borrowed from level.Words, so the list must not outlive a change to the
  // level's words.
  std::vector<Word*> words;
  for (const auto& word : level.Words)
    if (word && (word->direction == direction) == same) words.push_back(word.get());
  // A stable sort keeps words with equal numbers in the level's own order, so repeated walks visit
  // them alike.
  std::stable_sort(words.begin(), words.end(), [](const Word* a, const Word* b) { return a->number < b->number; });
  return words;
}

}  // namespace

BoardManager::BoardManager(BoardManagerLinks links)
    : _levelManager(links.levelManager),
      _scheduler(links.scheduler),
      _tweens(links.tweens),
      _seeWrongActivatedVariable(links.seeWrongActivatedVariable),
      _processesVariable(links.processesVariable),
      _hopScapeWordsFoundVariable(links.hopScapeWordsFoundVariable),
      _almostCompleteDelayInLettersConfig(links.almostCompleteDelayInLettersConfig),
      _onLevelCompletedEvent(links.onLevelCompletedEvent),
      _onWordDirectionChangedEvent(links.onWordDirectionChangedEvent),
      _onBoosterUsedEvent(links.onBoosterUsedEvent),
      _boostersHandler(links.boostersHandler),
      _random(links.random ? links.random : &_ownRandom),
      _ownRandom(static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count())) {}

BoardManager::~BoardManager() { *_alive = false; }

// The pointer is dereferenced unchecked, so a level must be in play before any method that calls
// this runs.
GameLevelData& BoardManager::Level() const { return *_levelManager.ActiveLevelData(); }

// ---- Board set-up ------------------------------------------------------------------------------

void BoardManager::GeneratePuzzle(bool isCompleted) {
  // The order matters: the views must be collected and padded before they can be reset, the reset
  // must come before the new tiles claim their views, and the selection needs the tiles that
  // SetupBoard creates.
  InitializePools();
  InitializeTileViews();
  DestroyBoard();
  SetupBoard(isCompleted);
  SelectTile();
}

void BoardManager::InitializePools() {
  // The flag is set only once the pool exists, so a call without a container leaves it false and
  // the next board tries again. After that, a different container no longer reaches the pool.
  if (_initPools) return;
  if (!_animatedTilesContainerReference) {
    Log("no animated-tiles container yet; the pool is made with the next board", LogSeverity::Warning);
    return;
  }
  _poolAnimatedTile = std::make_unique<PoolAnimatedTile>(*_animatedTilesContainerReference, _tweens, _scheduler,
                                                         kInitialAnimatedTiles);
  _initPools = true;
}

void BoardManager::InitializeTileViews() {
  if (!_tilesContainer) {
    Log("no tiles container: the board has no views", LogSeverity::Error);
    return;
  }
  std::size_t n = 0;
  // The scene is searched only while the block is still empty; later levels reuse the pointers
  // gathered here.
  if (_tileViews.empty() || _tileViews.front().empty()) {
    std::vector<TileView*> found = _tilesContainer->GetComponentsInChildren<TileView>(true);
    // The block is taken as square and the root is cut down to a whole number: 49 views give n =
    // 7, and 50 would also give 7, leaving the last one out.
    n = static_cast<std::size_t>(std::sqrt(static_cast<double>(found.size())));
    _tileViews.assign(n, std::vector<TileView*>(n, nullptr));
    for (std::size_t row = 0; row < n; ++row) {
      for (std::size_t column = 0; column < n; ++column) {
        // The scene lists views row by row while the table is indexed by column first. With n = 7,
        // found[9] is row 1, column 2 and lands in _tileViews[2][1].
        TileView* view = found[row * n + column];
        _tileViews[column][row] = view;
        view->GetNode().SetSiblingIndex(row * n + column);
      }
    }
  }
  const GameLevelData& level = Level();
  // The table grows to cover the level but never shrinks. A 7 by 7 block with a level 9 wide gets
  // two more columns of null entries, which is why users of the table test each view for null.
  const std::size_t columns = std::max(_tileViews.size(), static_cast<std::size_t>(std::max(0, level.W)));
  const std::size_t rows =
      std::max(_tileViews.empty() ? 0 : _tileViews.front().size(), static_cast<std::size_t>(std::max(0, level.H)));
  _tileViews.resize(columns);
  for (auto& column : _tileViews) column.resize(rows, nullptr);
}

void BoardManager::DestroyBoard() {
  // Every view is reset, not just those the coming level uses, so cells left from a larger board
  // do not linger.
  for (auto& column : _tileViews)
    for (TileView* view : column)
      if (view) view->SetStateOnGrid(false);
}

void BoardManager::SetupBoard(bool isCompleted) {
  GameLevelData& level = Level();
  // Tiles have to exist before the loops below can pair each one with the view at its column and
  // row.
  level.CreateTiles();
  int missing = 0;
  for (int y = 0; y < level.H; ++y) {
    for (int x = 0; x < level.W; ++x) {
      Tile* tile = level.GetTile(x, y);
      if (!tile) continue;
      if (TileView* view = GetTileView(*tile))
        view->Initialize(*tile);
      else
        ++missing;
    }
  }
  if (missing > 0)
    Log("the board's block of views is smaller than the level " + level.Id + ": " + std::to_string(missing) +
            " cells are not shown",
        LogSeverity::Error);
  SetupTilesSize();
  level.ApplyWordsToTiles(false);
  if (isCompleted) {
    // Letters go in through SetCorrectLetterTile, so listeners hear of each one. A tile where two
    // words cross is set and announced twice, with the same letter.
    for (const auto& word : level.Words)
      if (word)
        for (Tile* tile : level.GetWordTiles(*word)) SetCorrectLetterTile(*tile);
  }
}

float BoardManager::GetTileSize() const {
  const GameLevelData& level = Level();
  if (!_tilesContainer || level.W <= 0 || level.H <= 0) return 0.0f;
  const SizeF area = _tilesContainer->Size();
  Vec2 spacing{0.0f, 0.0f};
  if (const auto* grid = _tilesContainer->GetComponent<GridLayout>()) spacing = grid->Settings().spacing;
  const auto w = static_cast<float>(level.W);
  const auto h = static_cast<float>(level.H);
  // The gaps are taken off first, then the tighter axis decides. For a 700 by 700 area, spacing 10
  // and a level 5 wide and 7 high: (700 - 40) / 5 = 132 across, (700 - 60) / 7 = about 91.4 down,
  // so tiles are about 91.4.
  const float size = std::min((area.width - spacing.x * (w - 1.0f)) / w, (area.height - spacing.y * (h - 1.0f)) / h);
  // Gaps wider than the area would give a negative size; it is held at zero.
  return std::max(0.0f, size);
}

void BoardManager::SetupTilesSize() {
  const float size = GetTileSize();
  for (auto& column : _tileViews)
    for (TileView* view : column)
      if (view) view->SetSize(size);
  if (!_tilesContainer) return;
  if (auto* grid = _tilesContainer->GetComponent<GridLayout>()) {
    GridLayoutSettings settings = grid->Settings();
    settings.constraint = GridConstraint::FixedColumnCount;
    // The column count follows the level's width, not the block's, so that rows wrap where the
    // level's rows end. It is kept at 1 or more.
    settings.constraintCount = std::max(1, Level().W);
    settings.cellSize = {size, size};
    grid->SetSettings(settings);
  }
}

void BoardManager::RefitTiles() {
  if (_tileViews.empty() || !_levelManager.ActiveLevelData()) return;
  SetupTilesSize();
}

TileView* BoardManager::GetTileView(const Tile& tile) const {
  const int column = tile.Column();
  const int row = tile.Row();
  // The column is checked before it is used as an index, and the row is then checked against that
  // column's own length.
  if (column < 0 || row < 0 || static_cast<std::size_t>(column) >= _tileViews.size()) return nullptr;
  const auto& views = _tileViews[static_cast<std::size_t>(column)];
  if (static_cast<std::size_t>(row) >= views.size()) return nullptr;
  return views[static_cast<std::size_t>(row)];
}

// ---- Selection and navigation ------------------------------------------------------------------

void BoardManager::SelectTile() {
  GameLevelData& level = Level();
  if (level.SelectedTile()) return;
  Tile* found = nullptr;
  const bool completed = level.IsCompleted();
  const bool hasEmpty = HasBlankTile();
  for (const auto& tile : level.Tiles) {
    if (!tile->IsActivated()) continue;
    if (completed || (hasEmpty ? AwaitsLetter(*tile) : !tile->IsCorrect())) {
      found = tile.get();
      break;
    }
  }
  if (found) level.SetSelectedTile(*found);
}

void BoardManager::SetDirection(WordDirection direction) {
  GameLevelData& level = Level();
  Tile* selected = level.SelectedTile();
  if (!selected || !selected->HasWord(direction)) return;
  // The direction is stored before the event goes out, so listeners that read the level see the
  // new one.
  level.SetDirection(direction);
  _onWordDirectionChangedEvent.Invoke();
}

void BoardManager::SwitchDirection() {
  SetDirection(Level().D == WordDirection::Across ? WordDirection::Down : WordDirection::Across);
}

int BoardManager::CurrentWordNumber(const Tile& tile) const {
  const GameLevelData& level = Level();
  const Word* word = level.GetWord(tile, level.D);
  return word ? word->number : 0;
}

Tile* BoardManager::FirstEmptyTileOfWords(const std::function<bool(int)>& accept, bool ascending) const {
  const GameLevelData& level = Level();
  std::vector<Word*> words = WordsByNumber(level, level.D, true);
  if (!ascending) std::reverse(words.begin(), words.end());
  for (const Word* word : words) {
    if (!accept(word->number)) continue;
    for (Tile* tile : level.GetWordTiles(*word))
      if (AwaitsLetter(*tile)) return tile;
  }
  return nullptr;
}

// Pencilling, a pencilled square is filled: the cursor goes on to squares with nothing in them.
// Inking, it still waits for its letter: typing a pencilled word again inks it square by square.
bool BoardManager::AwaitsLetter(const Tile& tile) const { return PencilMode() ? tile.IsBlank() : tile.IsEmpty(); }

bool BoardManager::HasBlankTile() const {
  const GameLevelData& level = Level();
  for (const auto& tile : level.Tiles)
    if (tile && AwaitsLetter(*tile)) return true;
  return false;
}

// Where the selection goes after a letter. While the board has empty cells it hunts for the next
// empty one (this word after the cursor, then later words, then the other direction); once the
// board is full it walks on to the next cell that can still change, word after word.
//
// The tricky part is a cell that lies in a word of one direction only. The cursor may sit on one
// with no word the current way (the first cell chosen on opening, or one reached with the arrow
// keys), and the last empty cell may be one that the walk through the current direction never
// meets. In both cases the selection must still move on: a cursor left where it is takes the next
// key as a second letter for the cell just typed.
Tile* BoardManager::GetNextTile(Tile* selectedTile) {
  GameLevelData& level = Level();
  if (!selectedTile) return nullptr;
  TurnToOwnWord(*selectedTile);
  // Without skipping filled squares the cursor takes the walk of a full board: the next square
  // that can change, word after word.
  if (SkipFilled() && HasBlankTile()) {
    const WordDirection before = level.D;
    if (Tile* next = NextEmptyTileAfter(*selectedTile)) return next;
    return AnyEmptyWordTile(true, before);
  }

  const bool completed = level.IsCompleted();
  Tile* current = selectedTile;
  // Every pass moves on by one word; more passes than twice the words means we are going round.
  const std::size_t maxPasses = 2 * level.Words.size() + 2;
  for (std::size_t pass = 0; pass < maxPasses && current; ++pass) {
    auto wordTiles = level.GetWordTiles(current, level.D);
    if (!wordTiles) return nullptr;
    int start = PositionOf(*wordTiles, *current);
    if (pass == 0) ++start;
    for (std::size_t i = static_cast<std::size_t>(std::max(0, start)); i < wordTiles->size(); ++i)
      if (completed || (*wordTiles)[i]->IsEditable()) return (*wordTiles)[i];
    current = FindNewWordTile(current, true, true);
  }
  return nullptr;
}

Tile* BoardManager::NextEmptyTileAfter(Tile& selectedTile) {
  GameLevelData& level = Level();
  auto wordTiles = level.GetWordTiles(&selectedTile, level.D);
  if (!wordTiles || wordTiles->empty()) return nullptr;
  for (std::size_t i = static_cast<std::size_t>(PositionOf(*wordTiles, selectedTile) + 1); i < wordTiles->size(); ++i)
    if (AwaitsLetter(*(*wordTiles)[i])) return (*wordTiles)[i];
  const int current = CurrentWordNumber(selectedTile);
  if (Tile* later = FirstEmptyTileOfWords([current](int n) { return n > current; }, true)) return later;
  SwitchDirection();
  return FirstEmptyTileOfWords([](int n) { return n > 0; }, true);
}

Tile* BoardManager::AnyEmptyWordTile(bool ascending, WordDirection restore) {
  GameLevelData& level = Level();
  std::vector<Word*> words;
  for (const auto& word : level.Words)
    if (word) words.push_back(word.get());
  std::stable_sort(words.begin(), words.end(), [](const Word* a, const Word* b) { return a->number < b->number; });
  if (!ascending) std::reverse(words.begin(), words.end());
  for (const Word* word : words)
    for (Tile* tile : level.GetWordTiles(*word))
      if (AwaitsLetter(*tile)) {
        TurnTo(word->direction);
        return tile;
      }
  // The empty cells lie in no word at all (a broken level): nothing to go to, and the direction
  // goes back to what it was so the search leaves no trace.
  TurnTo(restore);
  return nullptr;
}

void BoardManager::TurnToOwnWord(const Tile& tile) {
  GameLevelData& level = Level();
  if (tile.HasWord(level.D)) return;
  for (WordDirection direction : {WordDirection::Across, WordDirection::Down})
    if (tile.HasWord(direction)) {
      TurnTo(direction);
      return;
    }
}

Tile* BoardManager::GetPreviousTile(Tile* selectedTile, bool findEmptyTile) {
  GameLevelData& level = Level();
  if (!selectedTile) return nullptr;
  if (findEmptyTile && SkipFilled() && HasBlankTile()) {
    const WordDirection before = level.D;
    const int current = CurrentWordNumber(*selectedTile);
    if (Tile* earlier = FirstEmptyTileOfWords([current](int n) { return n < current; }, false)) return earlier;
    SwitchDirection();
    if (Tile* earlier = FirstEmptyTileOfWords([](int n) { return n < 9999; }, false)) return earlier;
    // As after a letter: an empty cell the walk through words of one direction never meets.
    return AnyEmptyWordTile(false, before);
  }

  const bool completed = level.IsCompleted();
  Tile* current = selectedTile;
  const std::size_t maxPasses = 2 * level.Words.size() + 2;
  for (std::size_t pass = 0; pass < maxPasses && current; ++pass) {
    auto wordTiles = level.GetWordTiles(current, level.D);
    if (!wordTiles) return nullptr;
    int start = PositionOf(*wordTiles, *current);
    if (start < 0) start = static_cast<int>(wordTiles->size());
    if (pass == 0) --start;
    for (int i = std::min(start, static_cast<int>(wordTiles->size()) - 1); i >= 0; --i) {
      Tile* tile = (*wordTiles)[static_cast<std::size_t>(i)];
      if (completed || tile->IsEditable()) return tile;
    }
    current = FindNewWordTile(current, false, true);
  }
  return nullptr;
}

Tile* BoardManager::FindNewWordTile(Tile* selectedTile, bool forward, bool selectCorrespondingTile) {
  GameLevelData& level = Level();
  if (!selectedTile) return nullptr;
  // A tile without a word in the current direction gives 0, so moving forward starts at the
  // lowest-numbered word and moving back goes to the other direction.
  const int current = CurrentWordNumber(*selectedTile);
  const std::vector<Word*> same = WordsByNumber(level, level.D, true);
  const std::vector<Word*> other = WordsByNumber(level, level.D, false);
  const Word* word = nullptr;
  if (forward) {
    // With Across words 1, 4 and 7, going forward from 4 gives 7. From 7 nothing is left, so the
    // walk turns to the lowest-numbered word of the other direction.
    if (!same.empty() && current < same.back()->number) {
      for (const Word* w : same)
        if (w->number > current) {
          word = w;
          break;
        }
    } else if (!other.empty()) {
      word = other.front();
      TurnTo(word->direction);
    }
  } else {
    if (!same.empty() && same.front()->number < current) {
      for (auto it = same.rbegin(); it != same.rend(); ++it)
        if ((*it)->number < current) {
          word = *it;
          break;
        }
    } else if (!other.empty()) {
      // Going back past the first word enters the other direction at its highest number, the
      // mirror of the forward case.
      word = other.back();
      TurnTo(word->direction);
    }
  }
  if (!word) return nullptr;
  std::vector<Tile*> tiles = level.GetWordTiles(*word);
  if (tiles.empty()) return nullptr;
  // A backward walk enters a word at its last tile so that it continues cell by cell; without the
  // flag it lands on the first.
  return (selectCorrespondingTile && !forward) ? tiles.back() : tiles.front();
}

// Moving on to a word of the other direction. The switch is tested on the selected tile; when
// that tile has no word the other way (the last cell of a Down word that crosses nothing), the
// direction still has to follow the word we move to, or the walk stops there for good with the
// cursor stuck on a full board.
void BoardManager::TurnTo(WordDirection direction) {
  GameLevelData& level = Level();
  if (level.D == direction) return;
  SwitchDirection();
  if (level.D == direction || direction == WordDirection::Unknown) return;
  level.D = direction;
  if (level.SelectedTile()) level.SetSelectedWord();
  _onWordDirectionChangedEvent.Invoke();
}

void BoardManager::SelectWord(const Word& word) {
  GameLevelData& level = Level();
  Tile* target = nullptr;
  for (const CellPosition& cell : word.tiles) {
    Tile* tile = level.GetTile(cell.x, cell.y);
    if (!tile || !tile->IsActivated()) continue;
    if (!target) target = tile;
    if (tile->IsEmpty()) {
      target = tile;
      break;
    }
  }
  if (!target) return;
  level.D = word.direction;
  level.SetSelectedTile(*target);
  _onWordDirectionChangedEvent.Invoke();
}

bool BoardManager::SelectNeighbourWord(bool findNext) {
  GameLevelData& level = Level();
  if (!level.SelectedTile()) return false;
  std::vector<Tile*> word = level.SelectedWordTiles();
  if (word.empty()) return false;
  Tile* target = findNext ? GetNextTile(word.back()) : GetPreviousTile(word.front(), true);
  if (!target) return false;
  // Not skipping filled squares, the previous word is entered at its start, as the next one is.
  if (!findNext && !SkipFilled()) {
    if (auto tiles = level.GetWordTiles(target, level.D)) {
      const bool completed = level.IsCompleted();
      for (Tile* tile : *tiles)
        if (completed || tile->IsEditable()) {
          target = tile;
          break;
        }
    }
  }
  level.SetSelectedTile(*target);
  return true;
}

// ---- Input -------------------------------------------------------------------------------------

void BoardManager::TileInputEntered(Tile& tileEntry, WordDirection direction) {
  OnTileInputChanged.Invoke(tileEntry, direction);
  GameLevelData& level = Level();
  // A cell typed while it has no word the way of entry (the first cell chosen on opening may be
  // one) still completes the word it lies in; without this the last letter of a board could
  // leave it correct but never completed.
  WordDirection wordDirection = direction;
  if (!tileEntry.HasWord(direction))
    for (WordDirection other : {WordDirection::Across, WordDirection::Down})
      if (tileEntry.HasWord(other)) {
        wordDirection = other;
        break;
      }
  if (!level.CheckWordCorrect(&tileEntry, wordDirection)) {
    CheckBoardAlmostCompleted();
    return;
  }
  // Only the word in the direction of entry counts here; a crossing word completed by the same
  // letter is picked up by AddFoundedWords in the completion check.
  ++level.UFWC;
  if (_processHiddenTiles)
    _processHiddenTiles(GetTileView(tileEntry), [this] { CheckBoardCompleted(); });
  else
    CheckBoardCompleted();
  if (level.P && _markPackPurchased) _markPackPurchased(level.C);
}

void BoardManager::TileInputDeleted(Tile& tileEntry, WordDirection direction) {
  OnTileInputChanged.Invoke(tileEntry, direction);
}

void BoardManager::TilePencilled(Tile& tileEntry, WordDirection direction) {
  OnTileInputChanged.Invoke(tileEntry, direction);
}

void BoardManager::SetCorrectLetterTile(Tile& tile) {
  tile.SetCorrectLetter();
  OnTileInputChanged.Invoke(tile, Level().D);
}

// ---- Completion --------------------------------------------------------------------------------

void BoardManager::CheckBoardCompleted() {
  GameLevelData& level = Level();
  const int found = level.AddFoundedWords();
  if (found > 0) _hopScapeWordsFoundVariable.SetValue(_hopScapeWordsFoundVariable.Value() + found);
  if (_hopScapeWordsFoundVariable.Value() >= kWordsPerMilestone) {
    // The remainder carries over to the next milestone: 8 counted words plus 3 new ones make 11,
    // which fires once and leaves 1.
    _hopScapeWordsFoundVariable.SetValue(_hopScapeWordsFoundVariable.Value() % kWordsPerMilestone);
    Facade& facade = Facade::Instance();
    if (facade.HasReceiver(HopscapeCommands::FireMilestone))
      facade.Execute(HopscapeCommands::FireMilestone, {std::string(kWordsMilestone)});
    else
      Log("companion milestone " + std::string(kWordsMilestone) + " (no companion app to tell)");
  }
  if (level.IsCompleted())
    _onLevelCompletedEvent.Invoke();
  else
    CheckBoardAlmostCompleted();
}

void BoardManager::CheckBoardAlmostCompleted() {
  GameLevelData& level = Level();
  if (level.BSeeP || level.Completion() < 1.0f) return;
  int wrong = 0;
  for (const auto& tile : level.Tiles)
    if (tile->IsActivated() && !tile->IsCorrect()) ++wrong;
  // A full and correct board is a win, not a prompt.
  if (wrong == 0) return;
  // ACL holds the wrong-letter count at the last prompt, 0 meaning none yet. With ACL 5 and a
  // delay of 3, 3 wrong letters stay quiet (5 - 3 = 2, below 3), while 2 wrong letters prompt
  // again.
  if (level.ACL != 0 && level.ACL - _almostCompleteDelayInLettersConfig.Value() < wrong) return;
  level.ACL = wrong;
  if (_almostCompletedState)
    _almostCompletedState->Activate();
  else
    Log("the board is full with " + std::to_string(wrong) + " wrong letters; no almost-completed popup is wired",
        LogSeverity::Warning);
}

void BoardManager::CompleteBoard() {
  Level().CompleteLevel();
  // The check waits for the next frame and captures this object, which must still exist then.
  _scheduler.NextFrame([this] { CheckBoardCompleted(); });
}

void BoardManager::Debug_FindWord() {
  GameLevelData& level = Level();
  Tile* selected = level.SelectedTile();
  if (!selected) return;
  for (Tile* tile : level.SelectedWordTiles()) SetCorrectLetterTile(*tile);
  // Runs the same path as a typed letter, so the word is counted and the completion checks follow.
  TileInputEntered(*selected, level.D);
  if (Tile* next = GetNextTile(selected)) level.SetSelectedTile(*next);
}

// ---- Boosters ----------------------------------------------------------------------------------

bool BoardManager::CanUseBooster(BoosterType boosterType) const {
  const GameLevelData& level = Level();
  const Tile* selected = level.SelectedTile();
  switch (boosterType) {
    case BoosterType::see_wrong:
    case BoosterType::add_letters:
      return true;
    case BoosterType::show_word:
      // With nothing selected the effect picks a tile to play, which exists while the board is unsolved.
      if (!selected) return !level.IsCompleted();
      for (const Tile* tile : level.SelectedWordTiles())
        if (!tile->IsCorrect()) return true;
      return false;
    case BoosterType::show_letter:
      return selected ? !selected->IsCorrect() : !level.IsCompleted();
  }
  return false;
}

std::vector<Parameter> BoardManager::PowerUpParameters() const {
  const GameLevelData& level = Level();
  const Word* word = nullptr;
  if (const Tile* selected = level.SelectedTile()) word = level.GetWord(*selected, level.D);
  const int started = _levelsStartedVariable ? _levelsStartedVariable->Value() : 0;
  const int won = _levelsWonVariable ? _levelsWonVariable->Value() : 0;
  std::string clueIndex;
  if (word) clueIndex = std::to_string(word->number) + (word->direction == WordDirection::Across ? "A" : "D");
  return {{"level_id", level.Id},
          {"levels_started", started},
          {"levels_won", won},
          {"word", word ? word->word : std::string()},
          {"clue", word ? Utf8Prefix(word->clue, kClueCharacters) : std::string()},
          {"clue_index", clueIndex},
          {"is_themed_word", word && word->isSpecial ? "true" : "false"}};
}

void BoardManager::UseBooster(BoosterType boosterType, bool preLevel, std::function<void()> onComplete) {
  if (EnumName(boosterType).empty()) {
    Log("no booster of type " + std::to_string(static_cast<int>(boosterType)), LogSeverity::Warning);
    return;
  }
  // The level in play stays alive while its effect runs, whatever happens to the saved games.
  const std::shared_ptr<GameLevelData> level = _levelManager.ActiveLevelData();
  auto thenCheckBoard = [this, alive = _alive, onComplete] {
    if (onComplete) onComplete();
    if (*alive) CheckBoardCompleted();
  };
  switch (boosterType) {
    case BoosterType::see_wrong:
      if (!level->BSeeP) {
        CustomAnalyticsShortcuts::LogEvent("show_wrong_used", PowerUpParameters());
        level->BSeeP = true;
      }
      SeeWrong(preLevel, std::move(onComplete));
      break;
    case BoosterType::show_word:
      CustomAnalyticsShortcuts::LogEvent("show_word_used", PowerUpParameters());
      level->BShowP = true;
      ShowWord(preLevel, thenCheckBoard);
      break;
    case BoosterType::add_letters: {
      CustomAnalyticsShortcuts::LogEvent("letter_burst_used", PowerUpParameters());
      level->BLetP = true;
      const int count =
          _boostersHandler ? _boostersHandler->GetAddLettersCount(level->GetCrosswordType()) : kDefaultAddLetters;
      const PointF start =
          _animatedTilesContainerReference ? _animatedTilesContainerReference->WorldPosition() : PointF{};
      AddLetters(preLevel, true, count, start, true, thenCheckBoard);
      break;
    }
    case BoosterType::show_letter:
      CustomAnalyticsShortcuts::LogEvent("show_letter_used", PowerUpParameters());
      level->BSletP = true;
      ShowLetter(preLevel, thenCheckBoard);
      break;
  }
  // Right after the start, not after the effect: a booster paid for is saved even if the game
  // is closed in the middle of its animation.
  _levelManager.ForceSerialize();
  if (level->P && _markPackPurchased) _markPackPurchased(level->C);
  _onBoosterUsedEvent.Invoke();
}

void BoardManager::RevealTile(Tile& tile) {
  SetCorrectLetterTile(tile);
  tile.SetIsEditable(false);
}

PointF BoardManager::TileViewCenter(const Tile& tile) const {
  const TileView* view = GetTileView(tile);
  return view ? view->GetNode().WorldRect().Center() : PointF{};
}

void BoardManager::FlipTile(Tile& tile, double delay, std::function<void()> onMidPoint) {
  if (TileView* view = GetTileView(tile); view && view->IsVisible()) {
    view->Flip(delay, std::move(onMidPoint));
    return;
  }
  _scheduler.CallAfter(delay + kFlipHalf, std::move(onMidPoint));
}

void BoardManager::ShowRevealTile(Tile& tile, double hideDelay) {
  if (!_poolAnimatedTile || !GetTileView(tile)) return;
  AnimatedTileView* reveal = _poolAnimatedTile->GetObject(_animatedTilesContainerReference);
  reveal->Initialize(tile.CorrectLetter(), GetTileSize(), AnimatedTileView::Type::Green, true);
  reveal->SetPosition(TileViewCenter(tile));
  reveal->PlayParticles();
  // Owned by the tile's node: a tile destroyed with its screen takes its pending fade along.
  Node& node = reveal->GetNode();
  node.KillTweensOnDestroy(_tweens);
  _tweens.Sequence().AppendInterval(hideDelay).AppendCallback([reveal] { reveal->FadeOut(true); }).SetOwner(&node);
}

void BoardManager::ShowWord(bool preLevelBooster, std::function<void()> onComplete) {
  _processesVariable.AddProcess(kShowWordProcess);
  auto finish = [this, alive = _alive, onComplete = std::move(onComplete)] {
    if (!*alive) return;
    _processesVariable.RemoveProcess(kShowWordProcess);
    if (onComplete) onComplete();
  };
  SelectTile();
  const std::shared_ptr<GameLevelData> level = _levelManager.ActiveLevelData();
  const std::vector<Tile*> tiles = level->SelectedTile() ? level->SelectedWordTiles() : std::vector<Tile*>{};
  if (tiles.empty()) {
    finish();
    return;
  }
  const std::size_t n = tiles.size();
  auto remaining = std::make_shared<std::size_t>(n);
  const double start = preLevelBooster ? kPreLevelDelay : 0.0;
  for (std::size_t i = 0; i < n; ++i) {
    Tile* tile = tiles[i];
    const double hide = static_cast<double>(n - i) * kRevealHoldPerTile + kRevealHold;
    FlipTile(*tile, start + static_cast<double>(i) * kFlipStep,
             [this, alive = _alive, level, tile, hide, remaining, finish] {
               if (!*alive) return;
               RevealTile(*tile);
               ShowRevealTile(*tile, hide);
               if (--*remaining == 0) finish();
             });
  }
}

void BoardManager::ShowLetter(bool preLevelBooster, std::function<void()> onComplete) {
  _processesVariable.AddProcess(kShowLetterProcess);
  auto finish = [this, alive = _alive, onComplete = std::move(onComplete)] {
    if (!*alive) return;
    _processesVariable.RemoveProcess(kShowLetterProcess);
    if (onComplete) onComplete();
  };
  SelectTile();
  const std::shared_ptr<GameLevelData> level = _levelManager.ActiveLevelData();
  Tile* tile = level->SelectedTile();
  if (!tile) {
    finish();
    return;
  }
  FlipTile(*tile, preLevelBooster ? kPreLevelDelay : 0.0, [this, alive = _alive, level, tile, finish] {
    if (!*alive) return;
    RevealTile(*tile);
    ShowRevealTile(*tile, kLetterRevealHold);
    finish();
  });
}

void BoardManager::SeeWrong(bool preLevelBooster, std::function<void()> onComplete) {
  if (preLevelBooster) {
    _seeWrongActivatedVariable.SetValue(true);
    Level().BSeeA = true;
  }
  if (onComplete) onComplete();
}

bool BoardManager::IsLastTileInWord(const Word& word, const Tile& tileToCheck,
                                    const std::vector<Tile*>& ignoreTiles) const {
  for (const Tile* tile : Level().GetWordTiles(word)) {
    if (tile->ID() == tileToCheck.ID() || tile->IsCorrect()) continue;
    if (std::find(ignoreTiles.begin(), ignoreTiles.end(), tile) != ignoreTiles.end()) continue;
    return false;
  }
  return true;
}

bool BoardManager::IsLastTileInWord(const Tile& tileToCheck, const std::vector<Tile*>& ignoreTiles) const {
  const GameLevelData& level = Level();
  for (WordDirection direction : {WordDirection::Across, WordDirection::Down}) {
    const Word* word = level.GetWord(tileToCheck, direction);
    if (word && IsLastTileInWord(*word, tileToCheck, ignoreTiles)) return true;
  }
  return false;
}

// Picks the tiles first, then launches them: the bound on the count shrinks while tiles that
// would finish a word are dropped, and every flight's hide delay depends on the bound at the
// moment its tile was taken.
void BoardManager::AddLetters(bool preLevelBoosterUsed, bool boosterButtonUsed, int maxTilesCount,
                              PointF startPosition, bool canFinishWord, std::function<void()> onComplete) {
  _processesVariable.AddProcess(kAddLettersProcess);
  auto finish = [this, alive = _alive, onComplete = std::move(onComplete)] {
    if (!*alive) return;
    _processesVariable.RemoveProcess(kAddLettersProcess);
    if (onComplete) onComplete();
  };
  const std::shared_ptr<GameLevelData> level = _levelManager.ActiveLevelData();
  std::vector<Tile*> candidates;
  for (const auto& tile : level->Tiles)
    if (tile->IsActivated() && !tile->IsCorrect()) candidates.push_back(tile.get());
  for (std::size_t i = candidates.size(); i > 1; --i)
    std::swap(candidates[i - 1], candidates[static_cast<std::size_t>(_random->Range(0, static_cast<int>(i)))]);

  const auto maxCount = static_cast<std::size_t>(std::max(0, maxTilesCount));
  std::size_t bound = std::min(candidates.size(), maxCount);
  std::vector<Tile*> taken;
  std::vector<std::size_t> bounds;
  for (std::size_t index = 0; taken.size() < bound && index < candidates.size();) {
    Tile* tile = candidates[index];
    if (!canFinishWord && IsLastTileInWord(*tile, taken)) {
      candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(index));
      bound = std::min(candidates.size(), maxCount);
      continue;
    }
    taken.push_back(tile);
    bounds.push_back(bound);
    ++index;
  }
  if (taken.empty()) {
    finish();
    return;
  }

  auto inFlight = std::make_shared<std::vector<Tile*>>(taken);
  const float size = GetTileSize();
  const auto type = boosterButtonUsed ? AnimatedTileView::Type::Blue : AnimatedTileView::Type::Orange;
  double delay = preLevelBoosterUsed ? kPreLevelDelay : 0.0;
  for (std::size_t i = 0; i < taken.size(); ++i) {
    if (i > 0) delay += kFlightGapMin + _random->Value() * (kFlightGapMax - kFlightGapMin);
    Tile* tile = taken[i];
    const double hide = static_cast<double>(bounds[i] - i) * kFlightHoldPerTile + kFlightHold;
    auto land = [this, alive = _alive, level, tile, inFlight, finish] {
      if (!*alive) return;
      RevealTile(*tile);
      std::erase(*inFlight, tile);
      if (inFlight->empty()) finish();
    };
    if (!_poolAnimatedTile || !GetTileView(*tile)) {
      _scheduler.CallAfter(delay + kFlightTime, std::move(land));
      continue;
    }
    AnimatedTileView* letter = _poolAnimatedTile->GetObject(_animatedTilesContainerReference);
    letter->Initialize(tile->CorrectLetter(), size, type, false);
    letter->SetPosition(startPosition);
    Node& node = letter->GetNode();
    node.KillTweensOnDestroy(_tweens);
    _tweens.Sequence()
        .AppendInterval(delay)
        .AppendCallback([this, alive = _alive, letter, tile, hide, land = std::move(land)] {
          if (!*alive) return;
          letter->PlayParticles();
          letter->Fly(hide, TileViewCenter(*tile), land);
        })
        .SetOwner(&node);
  }
}

// The letters light up one by one over the word, the sparkle follows the last one, then all of
// them flash once more and go back to the pool; the process blocks input all the while.
void BoardManager::ShowSpecialWord(std::function<void()> onComplete) {
  _processesVariable.AddProcess(kShowSpecialWordProcess);
  const std::shared_ptr<GameLevelData> level = _levelManager.ActiveLevelData();
  const std::vector<Tile*> tiles = level->SelectedTile() ? level->SelectedWordTiles() : std::vector<Tile*>{};
  auto letters = std::make_shared<std::vector<AnimatedTileView*>>();
  const float size = GetTileSize();
  for (std::size_t i = 0; i < tiles.size(); ++i) {
    _scheduler.CallAfter(static_cast<double>(i) * kSpecialTileStep,
                         [this, alive = _alive, level, tile = tiles[i], letters, last = i + 1 == tiles.size(), size] {
                           if (!*alive || !_poolAnimatedTile || !GetTileView(*tile)) return;
                           AnimatedTileView* letter = _poolAnimatedTile->GetObject(_animatedTilesContainerReference);
                           letter->Initialize(tile->CorrectLetter(), size, AnimatedTileView::Type::Orange, false);
                           letter->SetPosition(TileViewCenter(*tile));
                           letter->FadeIn();
                           letters->push_back(letter);
                           if (!last)
                             _scheduler.CallAfter(kSpecialTileHold, [alive, letter] {
                               if (*alive) letter->FadeOut(false);
                             });
                         });
  }
  const double sparkle = tiles.empty() ? 0.0 : static_cast<double>(tiles.size()) * kSpecialTileStep;
  _scheduler.CallAfter(sparkle, [this, alive = _alive, letters, onComplete = std::move(onComplete)] {
    if (!*alive) return;
    for (AnimatedTileView* letter : *letters) letter->PlayParticles();
    _scheduler.CallAfter(kSpecialFlashDelay, [this, alive, letters, onComplete] {
      if (!*alive) return;
      for (AnimatedTileView* letter : *letters) letter->FadeIn();
      _scheduler.CallAfter(kSpecialFlashHold, [this, alive, letters, onComplete] {
        if (!*alive) return;
        for (AnimatedTileView* letter : *letters) letter->FadeOut(true);
        _processesVariable.RemoveProcess(kShowSpecialWordProcess);
        if (onComplete) onComplete();
      });
    });
  });
}

}  // namespace cw
