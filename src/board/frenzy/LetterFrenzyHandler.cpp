/*
 * Decides how many letters a burst reveals, from the count of correct tiles and from signs that
 * the player is stuck. The event handlers keep two records, the seconds each word was selected and
 * the words filled in wrongly. GetLetterFrenzy tries the base thresholds first and then the bonus
 * burst, which reads those records; whichever fires clears both. What has been used up is kept in
 * the level data (LBFT and BFC), not in this object. Selection time counts only after OnGameLoaded
 * and leaves out pauses.
 */
#include "board/frenzy/LetterFrenzyHandler.h"

#include <algorithm>

#include "board/BoardManager.h"

namespace cw {

namespace {

// A share of the unsolved tiles written as 0.7 should reveal 7 of 10, not the 6 that the
// nearest binary fraction below it would give.
constexpr double kTruncationSlack = 1e-9;

}  // namespace

LetterFrenzyHandler::LetterFrenzyHandler(Fields fields)
    : _frenzyData(fields.frenzyData),
      _levelManager(fields.levelManager),
      _boardManager(fields.boardManager),
      _gamePaused(fields.gamePaused),
      _onGameLoadedEvent(fields.onGameLoadedEvent),
      _onGameScreenShowedEvent(fields.onGameScreenShowedEvent),
      _frenzySettings(fields.frenzySettings),
      _realTime(std::move(fields.realTime)) {
  // OnGamePauseStateChanged acts only when the flag differs from this copy, so the copy has to
  // start equal to it.
  _isPaused = _gamePaused.Value();
}

// Drops the subscriptions even if OnDisable was never called; the events outlive the handler and
// must not call it afterwards.
LetterFrenzyHandler::~LetterFrenzyHandler() { OnDisable(); }

void LetterFrenzyHandler::OnEnable() {
  if (_enabled) return;
  _enabled = true;
  _onGameScreenShowedEvent.Subscribe(this, &LetterFrenzyHandler::OnGameScreenShowed);
  _onGameLoadedEvent.Subscribe(this, &LetterFrenzyHandler::OnGameLoaded);
  Tile::OnTileSelected.Subscribe(this, &LetterFrenzyHandler::OnTileSelected);
  _gamePaused.Subscribe(this, &LetterFrenzyHandler::OnGamePauseStateChanged);
  _boardManager.OnTileInputChanged.Subscribe(this, &LetterFrenzyHandler::OnTileInputChanged);
}

void LetterFrenzyHandler::OnDisable() {
  if (!_enabled) return;
  _enabled = false;
  _onGameScreenShowedEvent.Unsubscribe(this, &LetterFrenzyHandler::OnGameScreenShowed);
  _onGameLoadedEvent.Unsubscribe(this, &LetterFrenzyHandler::OnGameLoaded);
  Tile::OnTileSelected.Unsubscribe(this, &LetterFrenzyHandler::OnTileSelected);
  _gamePaused.Unsubscribe(this, &LetterFrenzyHandler::OnGamePauseStateChanged);
  _boardManager.OnTileInputChanged.Unsubscribe(this, &LetterFrenzyHandler::OnTileInputChanged);
}

bool LetterFrenzyHandler::IsLetterFrenzySettingsEnabled() const {
  const FrenzyData& data = _frenzyData.Value();
  return data.enableNewSystem && data.enablePlayerFrenzySettings;
}

// enableFinishWord counts only under the new system: with enableNewSystem off the answer is true
// whatever it says.
bool LetterFrenzyHandler::CanFinishWord() const {
  const FrenzyData& data = _frenzyData.Value();
  return !(data.enableNewSystem && !data.enableFinishWord);
}

const FrenzyCrosswordTypeData& LetterFrenzyHandler::ActiveRules() const {
  const FrenzyData& data = _frenzyData.Value();
  return Level().GetCrosswordType() == CrosswordType::Mini ? data.frenzyMini : data.frenzyClassic;
}

int LetterFrenzyHandler::GetLetterFrenzy() {
  const GameLevelData& level = Level();
  const int tiles = GameLevelDataHelper::GetTilesCount(level);
  if (tiles <= 0) return 0;
  const int correct = GameLevelDataHelper::GetCorrectTilesCount(level);
  const FrenzyCrosswordTypeData& rules = ActiveRules();
  if (static_cast<double>(correct) / static_cast<double>(tiles) >= rules.disableCompletionRate) return 0;
  const int letters =
      static_cast<int>(rules.percentageFillFrenzy * static_cast<double>(tiles - correct) + kTruncationSlack);
  // With nothing to reveal no trigger is looked at, so none is used up for nothing.
  if (letters <= 0) return 0;
  // The bonus burst is looked at only when no base threshold fires, so one call spends at most one
  // trigger.
  if (CheckBaseFrenzy(correct)) return letters;
  if (CheckBonusFrenzy(tiles)) return letters;
  return 0;
}

// One burst takes every threshold up to the current count: LBFT becomes the count itself, not
// the threshold that fired.
bool LetterFrenzyHandler::CheckBaseFrenzy(int correctTilesCount) {
  // The reduced choice drops the base bursts and leaves the bonus ones.
  if (_frenzySettings.Value() == FrenzySettings::Reduced) return false;
  GameLevelData& level = Level();
  for (int threshold : ActiveRules().baseFrenzyTriggers) {
    // Thresholds up to LBFT are spent. With [20,40,60] and LBFT at 0, a count of 45 fires on 20
    // and stores 45, so 40 is passed over and the next base burst waits for 60. As the list
    // ascends, the first threshold not yet reached ends the search.
    if (threshold <= level.LBFT) continue;
    if (correctTilesCount < threshold) return false;
    level.LBFT = correctTilesCount;
    FrenzyTriggered();
    return true;
  }
  return false;
}

bool LetterFrenzyHandler::CheckBonusFrenzy(int tilesCount) {
  const FrenzyCrosswordTypeData& rules = ActiveRules();
  // Whole division: 75 tiles at one burst per 30 letters allow 2 bonus bursts, and fewer than 30
  // tiles allow none. The test for zero also keeps the division defined.
  const int allowance = rules.bonusFrenzyPerXLetters > 0 ? tilesCount / rules.bonusFrenzyPerXLetters : 0;
  GameLevelData& level = Level();
  // No skip counts configured: nothing says when a stuck player has earned one.
  if (level.BFC >= allowance || rules.bonusFrenzySkipTriggers.empty()) return false;
  const auto& triggers = rules.bonusFrenzySkipTriggers;
  // With [2,4] the first bonus burst needs 2 skipped words, and the second and later ones need 4.
  // The max keeps a negative BFC from wrapping to a huge index, which the min would then turn into
  // the last entry.
  const int needed = triggers[std::min(static_cast<std::size_t>(std::max(0, level.BFC)), triggers.size() - 1)];
  if (GetTotalSkippedWords() < needed) return false;
  level.BFC += 1;
  FrenzyTriggered();
  return true;
}

// A word that is still wrong comes back to _wrongWords only with its next input.
void LetterFrenzyHandler::FrenzyTriggered() {
  _wordsSelectionTimes.clear();
  _wrongWords.clear();
}

// The stretch now running on the selected word is not in the map yet; it is added when the
// selection moves to another word or the game pauses.
int LetterFrenzyHandler::GetSkippedWords() const {
  const GameLevelData& level = Level();
  const double minTime = _frenzyData.Value().minTimeOnSkippedWords;
  int skipped = 0;
  for (const auto& [index, seconds] : _wordsSelectionTimes) {
    if (seconds < minTime || index < 0 || static_cast<std::size_t>(index) >= level.Words.size()) continue;
    const Word* word = level.Words[static_cast<std::size_t>(index)].get();
    if (!word) continue;
    const auto tiles = level.GetWordTiles(*word);
    // A word whose activated tiles are all filled is not skipped, even with wrong letters; that
    // case is left to _wrongWords.
    if (std::any_of(tiles.begin(), tiles.end(), [](const Tile* t) { return t->IsActivated() && t->IsEmpty(); }))
      ++skipped;
  }
  return skipped;
}

int LetterFrenzyHandler::GetTotalSkippedWords() const {
  return static_cast<int>(_wrongWords.size()) + GetSkippedWords();
}

// -1 stands for no word, and AccumulateSelectedTime ignores it.
int LetterFrenzyHandler::WordIndexOf(const Tile& tile, WordDirection direction) const {
  return tile.HasWord(direction) ? tile.GetWordIndex(direction) : -1;
}

void LetterFrenzyHandler::AccumulateSelectedTime() {
  if (_wordSelected < 0) return;
  // A new entry starts at 0 and separate visits add up, so 6 and 9 seconds on one word reach a
  // minimum of 15. A clock that steps back adds nothing.
  _wordsSelectionTimes[_wordSelected] += std::max(0.0, _realTime() - _wordSelectedTime);
}

void LetterFrenzyHandler::OnGameScreenShowed() {
  FrenzyTriggered();
  _wordSelected = -1;
  // Until OnGameLoaded sets this again, tile selections are ignored and pause changes add no time.
  _onGameLoaded = false;
}

void LetterFrenzyHandler::OnGameLoaded() {
  _onGameLoaded = true;
  _isPaused = _gamePaused.Value();
  const GameLevelData& level = Level();
  const Tile* selected = level.SelectedTile();
  // The word already selected at load starts its clock here; a later tap inside it is no change of
  // word, so OnTileSelected would not start one.
  _wordSelected = selected ? WordIndexOf(*selected, level.D) : -1;
  _wordSelectedTime = _realTime();
}

void LetterFrenzyHandler::OnTileSelected(Tile& tile) {
  if (!_onGameLoaded) return;
  const int word = WordIndexOf(tile, Level().D);
  if (word == _wordSelected) return;
  // While paused, the time up to the pause has already been added by OnGamePauseStateChanged, and
  // adding it here would count it twice along with the pause itself.
  if (!_isPaused) AccumulateSelectedTime();
  _wordSelected = word;
  _wordSelectedTime = _realTime();
}

void LetterFrenzyHandler::OnGamePauseStateChanged() {
  const bool paused = _gamePaused.Value();
  // Accumulating does not move the start time, so a repeated pause notice would add the same
  // stretch again.
  if (paused == _isPaused) return;
  _isPaused = paused;
  if (!_onGameLoaded) return;
  if (paused)
    AccumulateSelectedTime();
  else
    _wordSelectedTime = _realTime();
}

// Keeps each wrong word's index in _wrongWords once: it enters when the word turns incorrect and
// leaves as soon as the word no longer is.
void LetterFrenzyHandler::OnTileInputChanged(Tile& tile, WordDirection direction) {
  if (!tile.HasWord(direction)) return;
  const GameLevelData& level = Level();
  const int index = tile.GetWordIndex(direction);
  const Word* word = level.GetWord(tile, direction);
  if (!word) return;
  const bool wrong = GameLevelDataHelper::IsWordIncorrect(level, *word);
  const auto at = std::find(_wrongWords.begin(), _wrongWords.end(), index);
  if (wrong && at == _wrongWords.end())
    _wrongWords.push_back(index);
  else if (!wrong && at != _wrongWords.end())
    _wrongWords.erase(at);
}

}  // namespace cw
