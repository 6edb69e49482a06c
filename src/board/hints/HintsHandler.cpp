/*
 * Makes a reminder hint by shuffling the unfinished crosswords and taking the first that yields
 * one. For each crossword, HintFor draws a single unsolved word, turns its tiles into a pattern
 * and gives away one open letter.
 */
#include "board/hints/HintsHandler.h"

#include "levels/LevelManager.h"

namespace cw {

HintsHandler::HintsHandler(Sources sources, IRandom& random) : _sources(std::move(sources)), _random(random) {}

HintsHandler::Sources HintsHandler::FromLevelManager(const LevelManager& levelManager) {
  // Both functions keep a reference to the level manager and read it at each call.
  return {[&levelManager](CrosswordType type) { return levelManager.GetUncompletedLevelIds(type); },
          [&levelManager](const std::string& id) { return levelManager.GetActiveGameData(id); }};
}

std::optional<HintData> HintsHandler::GetRandomHint() const {
  if (!_sources.uncompletedLevelIds || !_sources.activeGameData) return std::nullopt;
  std::vector<std::string> ids = _sources.uncompletedLevelIds(CrosswordType::Classic);
  const std::vector<std::string> minis = _sources.uncompletedLevelIds(CrosswordType::Mini);
  ids.insert(ids.end(), minis.begin(), minis.end());
  // Shuffles from the back. Range excludes its upper end, so i = 3 swaps entry 2 with one of 0 to
  // 2.
  for (std::size_t i = ids.size(); i > 1; --i)
    std::swap(ids[i - 1], ids[static_cast<std::size_t>(_random.Range(0, static_cast<int>(i)))]);
  for (const std::string& id : ids) {
    const std::shared_ptr<GameLevelData> game = _sources.activeGameData(id);
    if (!game) continue;
    if (auto hint = HintFor(*game, id)) return hint;
  }
  return std::nullopt;
}

std::optional<HintData> HintsHandler::HintFor(const GameLevelData& game, const std::string& id) const {
  std::vector<const Word*> open;
  for (const auto& word : game.Words)
    if (word && !game.GetWordTiles(*word).empty() && !game.CheckWordCorrect(*word)) open.push_back(word.get());
  if (open.empty()) return std::nullopt;
  // Drawn once, with no second draw: if this word has too few blanks, the crossword gives no hint
  // and GetRandomHint tries the next.
  const Word& word = *open[static_cast<std::size_t>(_random.Range(0, static_cast<int>(open.size())))];
  const std::vector<Tile*> tiles = game.GetWordTiles(word);
  std::vector<std::string> pattern;
  std::vector<std::size_t> blanks;
  for (const Tile* tile : tiles) {
    if (tile->IsCorrect()) {
      pattern.push_back(tile->CorrectLetter());
    } else {
      // The pattern has one entry per tile, so a blank's position is also its tile's index.
      blanks.push_back(pattern.size());
      pattern.emplace_back("_");
    }
  }
  // One open letter left: giving it away would hand over the whole answer.
  if (blanks.size() < 2) return std::nullopt;
  // With C and N correct in CRANE the blanks are 1, 2 and 4; drawing the second gives "C_AN_".
  const std::size_t given = blanks[static_cast<std::size_t>(_random.Range(0, static_cast<int>(blanks.size())))];
  pattern[given] = tiles[given]->CorrectLetter();
  HintData hint;
  for (const std::string& letter : pattern) hint.Word += letter;
  hint.Clue = word.clue;
  hint.GameId = id;
  hint.GameCategory = game.GetLocalizedCategory(game.P);
  return hint;
}

}  // namespace cw
