/*
 * Converts between a grid of squares and a playable LevelData, and opens crossword files. Slots
 * derives the answers from the squares alone. ToLevelData pairs each of them with its clue and has
 * LevelValidation check the result; FromLevelData lays a level's words into an empty grid, then
 * uses Slots to confirm that the runs found there are exactly those words. Squares are stored row
 * by row at index x + y * width, and an empty string is a block. Faults found here are thrown as
 * CrosswordFileError with the source's name.
 */
#include "model/formats/CrosswordGrid.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <tuple>

#include "framework/text/Utf8.h"
#include "model/LevelValidation.h"
#include "model/formats/IpuzFile.h"
#include "model/formats/PuzFile.h"

namespace cw {

namespace {

// "row 2, column 4": counted from 1, as a solver reads the grid.
std::string Place(int x, int y) { return "row " + std::to_string(y + 1) + ", column " + std::to_string(x + 1); }

std::string Name(WordDirection direction, int number) {
  return std::to_string(number) + " " + std::string(EnumName(direction));
}

// A file much larger than this is not a crossword (a 255 x 255 .puz with long clues stays far below).
constexpr std::uintmax_t kMaxFileBytes = 8u * 1024u * 1024u;

}  // namespace

// Everything outside the board counts as a block, so the run searches in Slots stop at the edges
// without bounds checks of their own. The size of `cells` is not checked here; Slots and
// ToLevelData compare it with the board first.
bool CrosswordGrid::IsBlock(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return true;
  return Cell(x, y).empty();
}

// Scans row by row and numbers each square where an answer starts. An open 3 x 3 grid gives 1
// Across, 1 Down, 2 Down, 3 Down, 4 Across, 5 Across, in that order.
std::vector<GridSlot> CrosswordGrid::Slots() const {
  std::vector<GridSlot> slots;
  if (width <= 0 || height <= 0 || cells.size() != static_cast<std::size_t>(width * height)) return slots;
  int next = 0;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      if (IsBlock(x, y)) continue;
      // A start needs a block before it and an open square after it, so a slot is at least two
      // squares long and a lone square yields none.
      const bool across = IsBlock(x - 1, y) && !IsBlock(x + 1, y);
      const bool down = IsBlock(x, y - 1) && !IsBlock(x, y + 1);
      if (!across && !down) continue;
      // Counts once per start square, so an Across and a Down answer from the same square share
      // their number. It advances even where the grid supplies its own number.
      ++next;
      const std::size_t index = static_cast<std::size_t>(x + y * width);
      // `numbers` may be empty or shorter than the grid; a missing entry, or one of 0 or less,
      // falls back to the running count.
      const int number = index < numbers.size() && numbers[index] > 0 ? numbers[index] : next;
      if (across) {
        int length = 0;
        while (!IsBlock(x + length, y)) ++length;
        slots.push_back({WordDirection::Across, number, x, y, length});
      }
      if (down) {
        int length = 0;
        while (!IsBlock(x, y + length)) ++length;
        slots.push_back({WordDirection::Down, number, x, y, length});
      }
    }
  }
  return slots;
}

// The first matching clue wins. The pointer leads into `clues`, so it holds only as long as that
// vector is not changed.
const CrosswordClue* CrosswordGrid::FindClue(WordDirection direction, int number) const {
  for (const CrosswordClue& clue : clues)
    if (clue.direction == direction && clue.number == number) return &clue;
  return nullptr;
}

// Builds a level from the grid, with all Across words before all Down words. Answers and clues
// must match one to one by direction and number, and every open square must belong to an answer.
// With a null `encryption` the level is returned without the Encrypt step.
std::shared_ptr<LevelData> CrosswordGrid::ToLevelData(const std::string& id, const std::string& category,
                                                      const std::string& source,
                                                      OrbynUtility_Encryption* encryption) const {
  if (width <= 0 || height <= 0)
    throw CrosswordFileError(source, "the grid is " + std::to_string(width) + " x " + std::to_string(height));
  // Slots answers a wrong cell count with an empty list, so the mismatch has to be caught here to
  // be reported as what it is.
  if (cells.size() != static_cast<std::size_t>(width * height))
    throw CrosswordFileError(source, "the grid holds " + std::to_string(cells.size()) + " squares, not " +
                                         std::to_string(width) + " x " + std::to_string(height));
  const std::vector<GridSlot> slots = Slots();
  std::vector<bool> used(cells.size(), false);
  std::set<std::pair<WordDirection, int>> seen;
  std::vector<std::shared_ptr<Word>> across;
  std::vector<std::shared_ptr<Word>> down;
  for (const GridSlot& slot : slots) {
    // Given and counted numbers can collide. In an open 3 x 3 grid with `numbers` {2}, the first
    // square is numbered 2 and the second is counted as 2, giving two Down answers numbered 2 that
    // FindClue could not tell apart.
    if (!seen.insert({slot.direction, slot.number}).second)
      throw CrosswordFileError(source, "two " + std::string(EnumName(slot.direction)) + " answers are numbered " +
                                           std::to_string(slot.number));
    const CrosswordClue* clue = FindClue(slot.direction, slot.number);
    if (!clue)
      throw CrosswordFileError(source, "the answer " + Name(slot.direction, slot.number) + " (" +
                                           Place(slot.x, slot.y) + ") has no clue");
    auto word = std::make_shared<Word>();
    word->direction = slot.direction;
    word->number = slot.number;
    word->clue = clue->text;
    word->startX = slot.x;
    word->startY = slot.y;
    for (int i = 0; i < slot.length; ++i) {
      const int x = slot.direction == WordDirection::Across ? slot.x + i : slot.x;
      const int y = slot.direction == WordDirection::Across ? slot.y : slot.y + i;
      word->word += Cell(x, y);
      word->tiles.push_back({x, y});
      used[static_cast<std::size_t>(x + y * width)] = true;
    }
    (slot.direction == WordDirection::Across ? across : down).push_back(std::move(word));
  }
  // The reverse of the FindClue check: `seen` now holds every slot, so a clue not in it would
  // otherwise be dropped silently.
  for (const CrosswordClue& clue : clues)
    if (!seen.count({clue.direction, clue.number}))
      throw CrosswordFileError(source, "the clue " + Name(clue.direction, clue.number) +
                                           " has no answer in the grid: no run of squares starts at a square "
                                           "numbered " + std::to_string(clue.number));
  // Slots passes over a square with blocks on all four sides; left in, it would be an open cell
  // that no word fills.
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      if (!IsBlock(x, y) && !used[static_cast<std::size_t>(x + y * width)])
        throw CrosswordFileError(source, "the square at " + Place(x, y) +
                                             " belongs to no answer: it has no open neighbour");

  auto level = std::make_shared<LevelData>();
  level->Id = id;
  level->C = category;
  level->Title = title;
  level->W = width;
  level->H = height;
  level->Words = std::move(across);
  level->Words.insert(level->Words.end(), down.begin(), down.end());
  // No authored grid is passed, since the words were just read from these very squares. This still
  // catches characters that are not letters and boards above the size limit.
  std::vector<LevelProblem> problems = LevelValidation::Validate(*level);
  if (!problems.empty()) {
    std::string reasons;
    for (const LevelProblem& problem : problems) reasons += (reasons.empty() ? "" : "; ") + problem.reason;
    throw CrosswordFileError(source, "the crossword would not play as written: " + reasons);
  }
  // Comes last because the validation above reads the words in plain form.
  if (encryption) level->Encrypt(*encryption);
  return level;
}

// Derives an id from the board size, the squares and the clues. Title and given square numbers are
// left out, so changing only those keeps the id, while another letter or clue text changes the
// hash input.
std::string CrosswordGrid::ContentId() const {
  // FNV-1a, 64 bits, over the clues in one order whatever order the file lists them in: stable across runs and builds, unlike std::hash.
  std::uint64_t hash = 14695981039346656037ull;
  // The separator keeps neighbouring texts apart: "AB", "C" and "A", "BC" would otherwise feed the
  // same bytes. It also makes an empty block square count, so the position of blocks matters.
  auto add = [&](std::string_view text) {
    for (unsigned char c : text) hash = (hash ^ c) * 1099511628211ull;
    hash = (hash ^ 0xFF) * 1099511628211ull;  // a separator no UTF-8 text holds
  };
  add(std::to_string(width) + "x" + std::to_string(height));
  for (const std::string& cell : cells) add(cell);
  // A copy is sorted, so the grid keeps its clues in their own order.
  std::vector<CrosswordClue> sorted = clues;
  std::sort(sorted.begin(), sorted.end(), [](const CrosswordClue& a, const CrosswordClue& b) {
    return std::tie(a.direction, a.number) < std::tie(b.direction, b.number);
  });
  for (const CrosswordClue& clue : sorted) add(std::to_string(static_cast<int>(clue.direction)) + std::to_string(clue.number) + clue.text);
  static constexpr char kHex[] = "0123456789abcdef";
  std::string id = "file_";
  // Takes four bits at a time from the top, 60 down to 0, which gives 16 digits with leading zeros
  // kept; the id is always 21 characters long.
  for (int shift = 60; shift >= 0; shift -= 4) id.push_back(kHex[(hash >> shift) & 0xF]);
  return id;
}

// The inverse of ToLevelData, for a level whose words are deciphered. It refuses a level whose
// words are not exactly the runs of two or more squares that Slots finds, because a reader of the
// grid would derive other answers from it.
CrosswordGrid CrosswordGrid::FromLevelData(const LevelData& level, const std::string& source) {
  CrosswordGrid grid;
  if (level.W <= 0 || level.H <= 0)
    throw CrosswordFileError(source, "the crossword has no grid (" + std::to_string(level.W) + " x " +
                                         std::to_string(level.H) + ")");
  if (level.Words.empty()) throw CrosswordFileError(source, "the crossword has no words: are they deciphered?");
  grid.width = level.W;
  grid.height = level.H;
  // Every square starts as a block; only those under a word become open.
  grid.cells.assign(static_cast<std::size_t>(level.W * level.H), "");
  grid.numbers.assign(grid.cells.size(), 0);
  grid.title = level.Id;
  std::set<std::tuple<WordDirection, int, int, int>> placed;
  for (const auto& pointer : level.Words) {
    if (!pointer) continue;
    const Word& word = *pointer;
    if (word.direction != WordDirection::Across && word.direction != WordDirection::Down)
      throw CrosswordFileError(source, "the answer " + word.word + " has no direction");
    // Split by character and not by byte, so a letter that takes two bytes in UTF-8 still fills
    // one square. Upper case makes crossing words comparable letter by letter.
    const std::vector<std::string> letters = utf8::Characters(utf8::ToUpper(word.word));
    const int length = static_cast<int>(letters.size());
    for (int i = 0; i < length; ++i) {
      const int x = word.direction == WordDirection::Across ? word.startX + i : word.startX;
      const int y = word.direction == WordDirection::Across ? word.startY : word.startY + i;
      if (x < 0 || y < 0 || x >= level.W || y >= level.H)
        throw CrosswordFileError(source, "the answer " + Name(word.direction, word.number) + " runs off the grid");
      std::string& cell = grid.cells[static_cast<std::size_t>(x + y * level.W)];
      if (!cell.empty() && cell != letters[static_cast<std::size_t>(i)])
        throw CrosswordFileError(source, "the answer " + Name(word.direction, word.number) + " crosses another at " +
                                             Place(x, y) + " on a different letter");
      cell = letters[static_cast<std::size_t>(i)];
    }
    int& number = grid.numbers[static_cast<std::size_t>(word.startX + word.startY * level.W)];
    // 0 means that no word has started here yet. An Across and a Down word sharing a start must
    // agree, as a square holds one number.
    if (number != 0 && number != word.number)
      throw CrosswordFileError(source, "two answers start at " + Place(word.startX, word.startY) +
                                           " with different numbers (" + std::to_string(number) + " and " +
                                           std::to_string(word.number) + ")");
    number = word.number;
    grid.clues.push_back({word.direction, word.number, word.clue});
    // The number is left out of the key: the comparison with Slots below is about where the runs
    // lie.
    placed.insert({word.direction, word.startX, word.startY, length});
  }
  // The files number squares themselves: keep the level's numbers only where they differ.
  CrosswordGrid shared = grid;
  // Without numbers, Slots falls back to its own count, which gives the standard numbering to
  // compare with.
  shared.numbers.clear();
  std::vector<GridSlot> standard = shared.Slots();
  std::vector<GridSlot> numbered = grid.Slots();
  bool same = standard.size() == numbered.size();
  // Both lists come from the same squares and so run in the same order, which lets them be
  // compared pair by pair. Numbers 1 to 5 on an open 3 x 3 grid are dropped as standard; a 10 in
  // place of the 5 keeps them all.
  for (std::size_t i = 0; same && i < standard.size(); ++i) same = standard[i].number == numbered[i].number;
  if (same) grid.numbers.clear();

  const std::vector<GridSlot> slots = grid.Slots();
  // Words laid side by side form extra runs: two Across words in neighbouring rows also make Down
  // runs of two squares where they overlap.
  for (const GridSlot& slot : slots)
    if (!placed.count({slot.direction, slot.x, slot.y, slot.length}))
      throw CrosswordFileError(source, "the " + std::string(EnumName(slot.direction)) + " run of " +
                                           std::to_string(slot.length) + " squares at " + Place(slot.x, slot.y) +
                                           " is not one of the crossword's answers; a solvers' file takes every "
                                           "run as an answer");
  // Every slot was found in `placed` above, so equal sizes mean equal sets. A surplus in `placed`
  // is an answer that Slots does not see as a run of its own.
  if (slots.size() != placed.size())
    throw CrosswordFileError(source, "an answer of the crossword is not a whole run of squares (a one-letter "
                                     "answer, or one inside a longer run)");
  return grid;
}

// Contents decide before the name does, so a recognised file is read even under a wrong extension.
// The extension is only asked when neither format recognises the bytes, and then that format's
// reader gets the final word.
CrosswordGrid ReadCrosswordFile(const std::filesystem::path& path) {
  const std::string name = path.string();
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  if (ec) throw CrosswordFileError(name, "cannot open the file: " + ec.message());
  // Checked before reading, so an oversized file is never loaded into memory.
  if (size > kMaxFileBytes)
    throw CrosswordFileError(name, "the file is " + std::to_string(size) + " bytes, too large for a crossword");
  std::ifstream in(path, std::ios::binary);
  if (!in) throw CrosswordFileError(name, "cannot open the file");
  // The extra parentheses around the first argument keep this from being parsed as a function
  // declaration.
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) throw CrosswordFileError(name, "cannot read the file");
  if (PuzFile::LooksLikePuz(bytes)) return PuzFile::Read(bytes, name);
  if (IpuzFile::LooksLikeIpuz(bytes)) return IpuzFile::Read(bytes, name);
  std::string extension = path.extension().string();
  // The lambda takes unsigned char because std::tolower is undefined for negative values, which a
  // plain char outside ASCII can have.
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (extension == ".puz") return PuzFile::Read(bytes, name);
  if (extension == ".ipuz") return IpuzFile::Read(bytes, name);
  throw CrosswordFileError(name, "neither an Across Lite .puz file nor an .ipuz file");
}

// Goes by the name alone, in any letter case, without opening the file. ReadCrosswordFile can
// still accept a file that this turns down, since it looks at the contents.
bool IsCrosswordFileName(const std::filesystem::path& path) {
  std::string extension = path.extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return extension == ".puz" || extension == ".ipuz";
}

}  // namespace cw
