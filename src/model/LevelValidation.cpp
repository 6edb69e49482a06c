#include "model/LevelValidation.h"


#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <utility>

#include "framework/text/Utf8.h"
#include "model/text_format/LevelParser.h"
#include "model/text_format/Pcre2Regex.h"

namespace cw {

namespace {

// A letter cell holds a word character, as the level format counts them. One pattern per thread:
// the game checks downloads while the offline builder checks its imports.
Pcre2Regex& NotWordCharacter() {
  thread_local Pcre2Regex pattern{R"(\W)"};
  return pattern;
}

// Case-insensitive key of one character, as the parser matches answers to the grid.
char32_t Fold(char32_t c) { return utf8::ToLower(utf8::ToUpper(c)); }

std::string Name(const Word& word) {
  return std::to_string(word.number) + " " + std::string(EnumName(word.direction));
}

// "row 2, column 4": counted from 1, as the author reads the grid.
// Wide coordinates: a damaged start near the end of the int range must not wrap onto the board.
std::string Place(std::int64_t x, std::int64_t y) {
  return "row " + std::to_string(y + 1) + ", column " + std::to_string(x + 1);
}

struct LaidCell {
  std::int64_t x = 0;
  std::int64_t y = 0;
  char32_t letter = 0;
};

// The first fault of one word on its own, or none; fills `cells` as the game lays the word.
std::optional<std::string> CheckWord(const Word& word, int width, int height, const LevelValidation::Grid* grid,
                                     std::vector<LaidCell>& cells) {
  const std::string answer = "the answer " + word.word + " of " + Name(word);
  if (word.direction != WordDirection::Across && word.direction != WordDirection::Down)
    return "the word " + word.word + " (number " + std::to_string(word.number) + ") has no direction";
  if (word.word.empty()) return "the clue " + Name(word) + " has no answer";
  Pcre2Regex& notLetter = NotWordCharacter();
  try {
    if (notLetter.Search(word.word)) {
      const std::string stray(notLetter.GroupText(word.word, 0));
      if (stray == "\"")
        return answer + " holds a stray double quote: a special answer has its quotes around the whole word";
      return answer + " holds \"" + stray + "\", which is not a letter";
    }
  } catch (const RegexError&) {
    return "the answer of " + Name(word) + " is not valid UTF-8 text";
  }

  std::size_t pos = 0;
  for (std::int64_t i = 0; pos < word.word.size(); ++i) {
    const bool across = word.direction == WordDirection::Across;
    const std::int64_t x = word.startX;
    const std::int64_t y = word.startY;
    cells.push_back({across ? x + i : x, across ? y : y + i, Fold(utf8::Next(word.word, pos))});
  }
  if (grid && word.tiles.empty())
    return answer + " is not in the grid: no " + (word.direction == WordDirection::Across ? "row" : "column") +
           " holds it as a whole run of letters";
  for (const LaidCell& cell : cells) {
    if (cell.x < 0 || cell.y < 0 || cell.x >= width || cell.y >= height)
      return answer + " runs off the " + std::to_string(width) + " x " + std::to_string(height) + " grid at " +
             Place(cell.x, cell.y);
    if (!grid) continue;
    const auto row = static_cast<std::size_t>(cell.y);
    const auto column = static_cast<std::size_t>(cell.x);
    const std::string held =
        row < grid->size() && column < (*grid)[row].size() ? (*grid)[row][column] : std::string();
    std::size_t at = 0;
    if (held.empty() || Fold(utf8::Next(held, at)) != cell.letter)
      return answer + " does not fit the grid: " + Place(cell.x, cell.y) + " holds \"" + held + "\"";
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> LevelValidation::GridSizeProblem(int width, int height) {
  if (width >= 1 && height >= 1 && width <= LevelData::kMaxGridSide && height <= LevelData::kMaxGridSide)
    return std::nullopt;
  return "the grid is " + std::to_string(width) + " x " + std::to_string(height) + "; a crossword has 1 to " +
         std::to_string(LevelData::kMaxGridSide) + " cells a side";
}

std::vector<LevelProblem> LevelValidation::Validate(const LevelData& level, const Grid* grid) {
  std::vector<LevelProblem> problems;
  auto report = [&](const Word& word, std::string reason) {
    problems.push_back({word.direction, word.number, std::move(reason)});
  };

  // Cell -> the sound word of each direction on it, and the letter it puts there.
  struct Claim {
    const Word* word = nullptr;
    char32_t letter = 0;
  };
  std::map<std::pair<std::int64_t, std::int64_t>, std::pair<Claim, Claim>> claims;
  std::vector<LaidCell> cells;
  // Nothing else is looked at on a board the game cannot build: its words would all run off it.
  if (std::optional<std::string> size = GridSizeProblem(level.W, level.H)) {
    problems.push_back({WordDirection::Unknown, 0, std::move(*size)});
    return problems;
  }
  for (const auto& word : level.Words) {
    if (!word) continue;
    cells.clear();
    if (std::optional<std::string> fault = CheckWord(*word, level.W, level.H, grid, cells)) {
      report(*word, std::move(*fault));
      continue;
    }
    // Checked before any cell is claimed, so a word at fault leaves nothing behind for the next.
    std::optional<std::string> clash;
    for (const LaidCell& cell : cells) {
      auto found = claims.find({cell.x, cell.y});
      if (found == claims.end()) continue;
      const auto& [across, down] = found->second;
      const Claim& same = word->direction == WordDirection::Across ? across : down;
      const Claim& crossing = word->direction == WordDirection::Across ? down : across;
      const std::string answer = "the answer " + word->word + " of " + Name(*word);
      if (same.word)
        clash = answer + " lies over " + same.word->word + " of " + Name(*same.word) + " at " + Place(cell.x, cell.y);
      else if (crossing.word && crossing.letter != cell.letter)
        clash = answer + " crosses " + crossing.word->word + " of " + Name(*crossing.word) + " with another letter at " +
                Place(cell.x, cell.y);
      if (clash) break;
    }
    if (clash) {
      report(*word, std::move(*clash));
      continue;
    }
    for (const LaidCell& cell : cells) {
      auto& [across, down] = claims[{cell.x, cell.y}];
      (word->direction == WordDirection::Across ? across : down) = {word.get(), cell.letter};
    }
  }
  return problems;
}

void LevelValidation::RequirePlayable(const LevelData& level) {
  const std::vector<LevelProblem> problems = Validate(level);
  if (problems.empty()) return;
  std::string reason = problems.front().reason;
  for (std::size_t i = 1; i < problems.size(); ++i) reason += "; " + problems[i].reason;
  throw std::runtime_error(reason);
}

std::shared_ptr<LevelData> LevelValidation::ParseValidFile(const std::filesystem::path& path,
                                                           OrbynUtility_Encryption& encryption) {
  std::shared_ptr<LevelData> level = LevelParser::ParseFile(path, encryption);
  const Grid& grid = LevelParser::Matrix();
  std::vector<LevelProblem> problems = Validate(*level, &grid);
  if (problems.empty()) return level;
  // Named at the answers line, where the fix goes; further faults follow with their own lines.
  std::string reason = problems.front().reason;
  for (std::size_t i = 1; i < problems.size(); ++i)
    reason += "; line " + std::to_string(LevelParser::AnswersLine(problems[i].direction)) + ": " + problems[i].reason;
  throw LevelParseError(LevelParser::AnswersLine(problems.front().direction), reason, path.string());
}

}  // namespace cw
