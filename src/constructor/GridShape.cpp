/*
 * Judges block patterns against the crossword rules and makes new ones by trial. Both jobs rest on
 * the list of open runs: the checker measures them, and the generator picks from them where the
 * next block goes. The generator starts from a fully open grid, adds blocks in half-turn pairs and
 * hands back a pattern only once the checker finds nothing broken, so both obey the same tables of
 * answer counts and block shares. The functions share no state, and a grid is read as rows[y][x]
 * from the top left.
 */
#include "constructor/GridShape.h"

#include <algorithm>
#include <cmath>

#include "constructor/GeneratorRandom.h"

namespace cw {
namespace {

// Squares off the grid count as closed, which lets the run and flood loops step over an edge
// without bounds tests of their own.
bool Open(const std::vector<std::string>& rows, int x, int y) {
  return y >= 0 && y < static_cast<int>(rows.size()) && x >= 0 && x < static_cast<int>(rows[static_cast<std::size_t>(y)].size()) &&
         rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] != '#';
}

std::string Where(int x, int y) { return "column " + std::to_string(x + 1) + ", row " + std::to_string(y + 1); }

// Keeps a message short: six items come out as the first four followed by " and 2 more".
std::string JoinFirst(const std::vector<std::string>& items, std::size_t most = 4) {
  std::string out;
  for (std::size_t i = 0; i < items.size() && i < most; ++i) out += (i ? "; " : "") + items[i];
  if (items.size() > most) out += " and " + std::to_string(items.size() - most) + " more";
  return out;
}

// Every run of open squares, one letter long included, Across then Down.
std::vector<PatternSlot> Runs(const std::vector<std::string>& rows) {
  // One-letter runs are kept because they betray a square that is crossed in one direction only;
  // GeneratePattern refuses a trial that has one. The width comes from the first row, so rows
  // should be equally long.
  std::vector<PatternSlot> runs;
  const int h = static_cast<int>(rows.size());
  const int w = h == 0 ? 0 : static_cast<int>(rows[0].size());
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w;) {
      if (!Open(rows, x, y)) {
        ++x;
        continue;
      }
      // A run starts only just after a block or an edge and ends at the next one, so it is
      // maximal. The scan resumes at its end and cannot report part of it again.
      int end = x;
      while (Open(rows, end, y)) ++end;
      runs.push_back({true, x, y, end - x});
      x = end;
    }
  for (int x = 0; x < w; ++x)
    for (int y = 0; y < h;) {
      if (!Open(rows, x, y)) {
        ++y;
        continue;
      }
      int end = y;
      while (Open(rows, x, end)) ++end;
      runs.push_back({false, x, y, end - y});
      y = end;
    }
  return runs;
}

// Counts the areas by flood fill: each open square not yet seen starts a new area, and everything
// reachable from it sideways or up and down is marked. Squares touching only at a corner stay
// apart. An all-block grid gives 0.
int Areas(const std::vector<std::string>& rows) {
  const int h = static_cast<int>(rows.size());
  const int w = h == 0 ? 0 : static_cast<int>(rows[0].size());
  // One flat index, y * w + x, serves the whole grid, which holds only when every row has the
  // width of the first; CheckGridShape returns before calling this otherwise.
  std::vector<char> seen(static_cast<std::size_t>(w * h), 0);
  int areas = 0;
  std::vector<std::pair<int, int>> stack;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      if (!Open(rows, x, y) || seen[static_cast<std::size_t>(y * w + x)]) continue;
      ++areas;
      stack.assign(1, {x, y});
      seen[static_cast<std::size_t>(y * w + x)] = 1;
      while (!stack.empty()) {
        const auto [cx, cy] = stack.back();
        stack.pop_back();
        const int dx[4] = {1, -1, 0, 0};
        const int dy[4] = {0, 0, 1, -1};
        for (int k = 0; k < 4; ++k) {
          const int nx = cx + dx[k];
          const int ny = cy + dy[k];
          if (!Open(rows, nx, ny) || seen[static_cast<std::size_t>(ny * w + nx)]) continue;
          // Marked when pushed, not when popped, so a square with several open neighbours enters
          // the stack once.
          seen[static_cast<std::size_t>(ny * w + nx)] = 1;
          stack.push_back({nx, ny});
        }
      }
    }
  return areas;
}

}  // namespace

AnswerCountRange AnswerCountFor(int side) {
  switch (side) {
    case 5: return {10, 10};
    case 6: return {12, 12};
    case 7: return {14, 22};
    case 8: return {16, 28};
    case 9: return {24, 34};
    case 10: return {28, 40};
    case 11: return {34, 46};
    case 12: return {40, 54};
    case 13: return {50, 64};
    case 14: return {58, 72};
    case 15: return {70, 78};
    default: break;
  }
  // Sizes outside the table go by area: side 16 has 256 squares, giving 77 (76.8 rounded) to 88
  // (84.48 rounded, plus 4).
  const double area = static_cast<double>(side * side);
  return {static_cast<int>(std::lround(area * 0.30)), static_cast<int>(std::lround(area * 0.33)) + 4};
}

// Side 5 may have 0.24 * 25 = 6 blocks; side 15 may have 225 / 6 = 37.5, cut to 37.
double MaxBlockShareFor(int side) { return side <= 6 ? 0.24 : 1.0 / 6.0; }

std::vector<PatternSlot> SlotsOf(const std::vector<std::string>& rows) {
  auto runs = Runs(rows);
  std::erase_if(runs, [](const PatternSlot& s) { return s.length < 2; });
  return runs;
}

std::vector<std::string> CheckGridShape(const std::vector<std::string>& rows) {
  std::vector<std::string> broken;
  const int h = static_cast<int>(rows.size());
  const int w = h == 0 ? 0 : static_cast<int>(rows[0].size());
  if (h == 0 || w == 0) return {"the grid is empty"};
  if (std::any_of(rows.begin(), rows.end(), [&](const std::string& r) { return static_cast<int>(r.size()) != w; }))
    return {"grid rows differ in length"};
  if (w != h) broken.push_back("the grid is " + std::to_string(w) + "x" + std::to_string(h) + ", not square");

  // Only the block of a mismatched pair is listed, not its open partner, so each broken pair shows
  // up once. The centre of an odd grid is its own partner and cannot fail.
  std::vector<std::string> asymmetric;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (!Open(rows, x, y) && Open(rows, w - 1 - x, h - 1 - y)) asymmetric.push_back(Where(x, y));
  if (!asymmetric.empty())
    broken.push_back("blocks not the same turned half round (180-degree symmetry): " + JoinFirst(asymmetric));

  const auto runs = Runs(rows);
  // Bit 1 marks a square in an Across answer, bit 2 one in a Down answer, so 3 means both.
  // One-letter runs set no bit, which is how their squares end up as unchecked below.
  std::vector<int> directions(static_cast<std::size_t>(w * h), 0);
  std::vector<std::string> shortRuns;
  int answers = 0;
  for (const auto& run : runs) {
    if (run.length >= 2) {
      for (int i = 0; i < run.length; ++i) {
        const int x = run.x + (run.across ? i : 0);
        const int y = run.y + (run.across ? 0 : i);
        directions[static_cast<std::size_t>(y * w + x)] |= run.across ? 1 : 2;
      }
      // Two-letter runs count as answers here although they are reported as too short as well.
      ++answers;
    }
    if (run.length == 2)
      shortRuns.push_back(std::string(run.across ? "across" : "down") + " at " + Where(run.x, run.y));
  }
  if (!shortRuns.empty()) broken.push_back("answers shorter than 3 letters: " + JoinFirst(shortRuns));

  std::vector<std::string> unchecked;
  int blocks = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      if (!Open(rows, x, y)) {
        ++blocks;
        continue;
      }
      if (directions[static_cast<std::size_t>(y * w + x)] != 3) unchecked.push_back(Where(x, y));
    }
  if (!unchecked.empty())
    broken.push_back(std::to_string(unchecked.size()) + " letters not in both an Across and a Down answer: " +
                     JoinFirst(unchecked));

  if (const int areas = Areas(rows); areas > 1)
    broken.push_back("the open squares fall into " + std::to_string(areas) + " unconnected areas");
  else if (areas == 0)
    broken.push_back("the grid has no open square");

  // Count and share limits are looked up by a single side, so they are judged for square grids
  // only.
  if (w == h) {
    const auto range = AnswerCountFor(w);
    if (answers < range.low || answers > range.high)
      broken.push_back(std::to_string(answers) + " answers where a " + std::to_string(w) + "x" + std::to_string(h) +
                       " crossword has " +
                       (range.low == range.high ? std::to_string(range.low)
                                                : std::to_string(range.low) + " to " + std::to_string(range.high)));
    const double share = static_cast<double>(blocks) / static_cast<double>(w * h);
    // The small margin keeps a grid exactly at the limit, such as 6 blocks of 25 against 0.24,
    // from failing on floating-point rounding.
    if (share > MaxBlockShareFor(w) + 1e-9)
      broken.push_back(std::to_string(blocks) + " black squares (" + std::to_string(static_cast<int>(std::lround(share * 100))) +
                       "%) where at most " + std::to_string(static_cast<int>(MaxBlockShareFor(w) * w * h + 1e-9)) +
                       " may be");
  }
  return broken;
}

// Every random choice comes from one generator seeded by `seed`, so adding, dropping or reordering
// a draw changes the pattern a seed gives.
std::optional<std::vector<std::string>> GeneratePattern(int side, std::uint64_t seed, int maxAnswerLength) {
  if (side < 3) return std::nullopt;
  GeneratorRandom random(StableHash("pattern", seed));
  const auto range = AnswerCountFor(side);
  const int maxBlocks = static_cast<int>(MaxBlockShareFor(side) * side * side + 1e-9);
  const auto n = static_cast<std::size_t>(side);
  for (int attempt = 0; attempt < 400; ++attempt) {
    std::vector<std::string> rows(n, std::string(n, '.'));
    int blocks = 0;
    for (int step = 0; step < 40 * side; ++step) {
      const auto slots = Runs(rows);
      int answers = 0;
      int longest = 0;
      for (const auto& s : slots) {
        answers += s.length >= 2 ? 1 : 0;
        longest = std::max(longest, s.length);
      }
      // Shorter answers fill far more easily: go on to near the block limit once in range.
      if (answers >= range.low && longest <= maxAnswerLength && blocks + 2 > maxBlocks - random.Below(3))
        if (CheckGridShape(rows).empty()) return rows;
      // Neither number can fall again: an accepted pair of blocks cannot cover a whole run of
      // three or more squares. Going on would be wasted, so a new attempt starts from an open
      // grid.
      if (answers > range.high || blocks >= maxBlocks) break;
      // A block goes into a run that is too long when there is one, else anywhere.
      std::vector<const PatternSlot*> candidates;
      for (const auto& s : slots)
        if (s.length > maxAnswerLength) candidates.push_back(&s);
      if (candidates.empty())
        for (const auto& s : slots)
          if (s.length >= 7 || (s.length >= 5 && random.Below(3) == 0)) candidates.push_back(&s);
      // The candidates point into `slots`, which must stay unchanged until the chosen run has been
      // read.
      if (candidates.empty()) break;
      const PatternSlot& run = *candidates[static_cast<std::size_t>(random.Below(static_cast<int>(candidates.size())))];
      const int at = random.Below(run.length);
      const int x = run.x + (run.across ? at : 0);
      const int y = run.y + (run.across ? 0 : at);
      auto trial = rows;
      trial[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = '#';
      // Placing the half-turn partner in the same step keeps the grid symmetric throughout; on
      // side 15 a block at x 2, y 0 brings one at x 12, y 14.
      trial[n - 1 - static_cast<std::size_t>(y)][n - 1 - static_cast<std::size_t>(x)] = '#';
      bool fine = Areas(trial) == 1;
      // Looking at all runs also catches one-letter leftovers. A run of 7 may be split in the
      // middle into 3 and 3, but a block on its second square would leave 1 and is refused.
      for (const auto& s : Runs(trial)) fine = fine && s.length >= kMinGridAnswer;
      if (!fine) continue;
      rows = std::move(trial);
      // Symmetry means the partner was open too, so a pair adds 2; only the centre square of an
      // odd side adds 1.
      blocks += (x == side - 1 - x && y == side - 1 - y) ? 1 : 2;
    }
  }
  return std::nullopt;
}

}  // namespace cw
