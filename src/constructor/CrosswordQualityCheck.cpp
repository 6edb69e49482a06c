/*
 * Compares what a crossword file claims with what its grid shows and turns each mismatch into a
 * line of its report; a file that does not parse still yields a report. CheckFile matches the
 * letter runs of the grid with the places of the answers, joins answers through shared cells, then
 * applies the fill, size and suitability rules. Files named "gen-" go on to the shape, lexicon,
 * clue and theme rules. CheckDirectory runs CheckFile over a sorted folder and then adds repeats
 * between files to the same reports, so those reports are complete only after that second pass.
 */
#include "constructor/CrosswordQualityCheck.h"

#include "constructor/CrosswordGenerator.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <unordered_map>
#include <map>
#include <numeric>
#include <set>
#include <stdexcept>
#include <tuple>

#include "constructor/GridShape.h"
#include "constructor/Lexicon.h"
#include "constructor/wordnet/ClueRules.h"
#include "constructor/wordnet/Suitability.h"
#include "model/text_format/LevelParser.h"

namespace cw {
namespace {

bool IsLetterCell(char c) {
  // The cast comes first because isalnum is undefined for negative values, which bytes from 0x80
  // up become where char is signed.
  const auto u = static_cast<unsigned char>(c);
  return std::isalnum(u) != 0 || c == '_' || u >= 0x80;
}

// The kind digit of a daily file name (one digit alone between two "-", with a yyyy-MM-dd date
// also between two "-"); -1 for other names.
int DailyKindDigit(const std::string& name) {
  // "gen-2026-12-24-1-x.txt" splits into gen, 2026, 12, 24, 1 and x.txt. Pieces 1 to 3 make the
  // date, and piece 4 is the lone digit, so the result is 1.
  std::vector<std::string> pieces;
  std::size_t start = 0;
  for (std::size_t dash = name.find('-'); dash != std::string::npos; dash = name.find('-', start)) {
    pieces.push_back(name.substr(start, dash - start));
    start = dash + 1;
  }
  pieces.push_back(name.substr(start));
  bool dated = false;
  // The bound i + 3 demands a further piece after the date, and starting at 1 demands one before
  // it, which is how "between two dashes" is enforced.
  for (std::size_t i = 1; i + 3 < pieces.size() && !dated; ++i)
    dated = pieces[i].size() == 4 && pieces[i + 1].size() == 2 && pieces[i + 2].size() == 2 &&
            std::all_of(pieces[i].begin(), pieces[i].end(), ::isdigit) &&
            std::all_of(pieces[i + 1].begin(), pieces[i + 1].end(), ::isdigit) &&
            std::all_of(pieces[i + 2].begin(), pieces[i + 2].end(), ::isdigit);
  if (!dated) return -1;
  // The first and last pieces are left out, so "gen-2026-12-24-1.txt" gives -1: its digit sits in
  // the last piece, "1.txt".
  for (std::size_t i = 1; i + 1 < pieces.size(); ++i)
    if (pieces[i].size() == 1 && std::isdigit(static_cast<unsigned char>(pieces[i][0]))) return pieces[i][0] - '0';
  return -1;
}

using RunKey = std::tuple<int, int, int, int>;  // direction, x, y, length

}  // namespace

std::string QualityReport::Summary() const {
  std::string text = file + ": " + std::to_string(width) + "x" + std::to_string(height) + " " + kind + ", " +
                     std::to_string(answers) + " answers, fill " + std::to_string(static_cast<int>(std::lround(fill * 100))) + "%";
  if (Ok()) return text + ": ok";
  text += ": BROKEN: ";
  for (std::size_t i = 0; i < broken.size(); ++i) text += (i ? "; " : "") + broken[i];
  return text;
}

// Rules add to the report and carry on, so one run lists several faults. Only a parse failure, a
// name without "gen-" or a missing lexicon ends the check early.
QualityReport CrosswordQualityCheck::CheckFile(const std::filesystem::path& path, OrbynUtility_Encryption& encryption,
                                               const QualitySources& sources) {
  QualityReport report;
  report.file = path.filename().string();
  std::shared_ptr<LevelData> level;
  try {
    level = LevelParser::ParseFile(path, encryption);
  } catch (const std::exception& e) {
    report.broken.push_back(std::string("does not parse: ") + e.what());
    return report;
  }
  // Rows() takes no file argument, so it is asked right after the parse whose grid it is meant to
  // give.
  const auto& rows = LevelParser::Rows();
  report.width = level->W;
  report.height = level->H;
  report.kind = level->GetCrosswordType() == CrosswordType::Mini ? "Mini" : "Classic";
  const auto& words = level->Words;
  report.answers = static_cast<int>(words.size());
  const int w = report.width;
  const int h = report.height;
  // Cells outside the stored rows read as '#', so a row shorter than the stated width counts as
  // black there and ends any run that reaches it.
  auto letterAt = [&](int x, int y) -> char {
    if (y < 0 || y >= static_cast<int>(rows.size()) || x < 0 || x >= static_cast<int>(rows[static_cast<std::size_t>(y)].size()))
      return '#';
    return rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
  };

  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) report.filledCells += IsLetterCell(letterAt(x, y)) ? 1 : 0;
  // An empty grid gets fill 0 in place of a division by zero, and so falls to the minimum fill
  // rule below.
  report.fill = w * h == 0 ? 0.0 : static_cast<double>(report.filledCells) / static_cast<double>(w * h);

  // Every maximal run of two or more letters, across and down.
  std::set<RunKey> runs;
  // Direction 0 scans rows and 1 scans columns. The row "ab#cde" gives runs of length 2 at x 0 and
  // length 3 at x 3. In both directions the key holds x before y, so for a column the line index
  // comes first.
  for (int d = 0; d < 2; ++d) {
    const int lines = d == 0 ? h : w;
    const int lineLength = d == 0 ? w : h;
    for (int line = 0; line < lines; ++line)
      for (int pos = 0; pos < lineLength;) {
        auto at = [&](int p) { return d == 0 ? letterAt(p, line) : letterAt(line, p); };
        if (!IsLetterCell(at(pos))) {
          ++pos;
          continue;
        }
        int end = pos;
        while (end < lineLength && IsLetterCell(at(end))) ++end;
        // A single letter is no run here; it normally belongs to an answer in the other direction.
        if (end - pos >= 2) runs.insert(d == 0 ? RunKey{0, pos, line, end - pos} : RunKey{1, line, pos, end - pos});
        pos = end;
      }
  }

  std::set<RunKey> placed;
  std::set<std::string> seen;
  std::vector<std::string> unplaced, repeated, giveaways;
  std::map<std::pair<int, int>, std::vector<std::size_t>> wordsAtCell;
  for (std::size_t i = 0; i < words.size(); ++i) {
    const auto& word = *words[i];
    const std::string label = std::to_string(word.number) + (word.direction == WordDirection::Across ? " Across " : " Down ") + word.word;
    // The answer is listed again at each use after the first, whatever its direction.
    if (!seen.insert(word.word).second) repeated.push_back(word.word);
    if (word.clue.empty() || ClueContainsAnswer(word.clue, word.word)) giveaways.push_back(label);
    // A word whose tiles do not match its letters is left out of the cell map and the placed set.
    // It therefore also counts as crossing nothing and as a group of its own, and its run, if the
    // grid has one, as no answer.
    if (word.tiles.size() != word.word.size() || word.tiles.empty()) {
      unplaced.push_back(label);
      continue;
    }
    // Built with the same field order as the runs, since the two sets are compared key by key.
    placed.insert({word.direction == WordDirection::Across ? 0 : 1, word.startX, word.startY, static_cast<int>(word.tiles.size())});
    for (const auto& tile : word.tiles) wordsAtCell[{tile.x, tile.y}].push_back(i);
  }
  auto join = [](const std::vector<std::string>& items) {
    std::string out;
    for (std::size_t i = 0; i < items.size(); ++i) out += (i ? ", " : "") + items[i];
    return out;
  };
  if (!unplaced.empty()) report.broken.push_back("answers not placed on the grid: " + join(unplaced));
  if (!repeated.empty()) report.broken.push_back("answers used twice: " + join(repeated));
  if (!giveaways.empty()) report.broken.push_back("clues empty or holding their answer: " + join(giveaways));

  // Runs and answers are compared both ways. A 4-letter answer at the start of a 5-letter run
  // shows up twice: the run of 5 matches no answer, and the answer of 4 matches no run. Columns
  // and rows in these messages count from 0.
  std::vector<std::string> strayRuns;
  for (const auto& run : runs)
    if (!placed.count(run))
      strayRuns.push_back(std::string(std::get<0>(run) == 0 ? "across" : "down") + " run at column " +
                          std::to_string(std::get<1>(run)) + ", row " + std::to_string(std::get<2>(run)));
  if (!strayRuns.empty()) report.broken.push_back("runs that are no answer: " + join(strayRuns));
  std::vector<std::string> offRun;
  for (const auto& p : placed)
    if (!runs.count(p))
      offRun.push_back("column " + std::to_string(std::get<1>(p)) + ", row " + std::to_string(std::get<2>(p)));
  if (!offRun.empty()) report.broken.push_back("answers that are not a whole run: " + join(offRun));

  // Crossings and connection, through the cells answers share.
  std::vector<std::size_t> parent(words.size());
  // Each answer starts as its own group; the parent links form a union-find forest whose roots
  // stand for the groups.
  std::iota(parent.begin(), parent.end(), 0);
  // Shortens the path as it climbs by pointing each visited node at its grandparent, which leaves
  // the root unchanged.
  auto find = [&](std::size_t i) {
    while (parent[i] != i) i = parent[i] = parent[parent[i]];
    return i;
  };
  std::vector<bool> crosses(words.size(), false);
  for (const auto& [cell, ids] : wordsAtCell)
    for (std::size_t k = 1; k < ids.size(); ++k) {
      // Linking each further answer to the first one in the cell is enough to put them all in one
      // group.
      crosses[ids[0]] = crosses[ids[k]] = true;
      parent[find(ids[k])] = find(ids[0]);
    }
  std::vector<std::string> lonely;
  // With three answers where only 0 and 1 share a cell, the roots are 0 and 2: two groups, and
  // answer 2 is also listed as crossing no other.
  std::set<std::size_t> groups;
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (!crosses[i]) lonely.push_back(words[i]->word);
    groups.insert(find(i));
  }
  if (!lonely.empty()) report.broken.push_back("answers crossing no other: " + join(lonely));
  if (groups.size() > 1) report.broken.push_back("answers fall into " + std::to_string(groups.size()) + " unconnected groups");
  if (words.size() < 2) report.broken.push_back("fewer than two answers");

  const double minFill = report.kind == "Mini" ? 0.60 : 0.45;
  // The comparison uses the exact share; only the message rounds. A 5x5 grid with 13 letters has
  // 0.52 and fails the Mini minimum of 0.60.
  if (report.fill < minFill)
    report.broken.push_back("fill " + std::to_string(static_cast<int>(std::lround(report.fill * 100))) + "% is below " +
                            std::to_string(static_cast<int>(std::lround(minFill * 100))) + "%");

  const bool generated = report.file.starts_with("gen-");
  const int digit = DailyKindDigit(report.file);
  // Names without a date and kind digit give -1 and skip the size rule.
  if (digit >= 0) {
    const bool mini = digit == 0;
    // The 6x6 Mini is allowed only for files without the "gen-" prefix.
    const bool sized = w == h && (mini ? (w == 5 || (!generated && w == 6)) : (w >= 9 && w <= CrosswordGenerator::kMaxSide));
    if (digit > 2) report.broken.push_back("kind digit " + std::to_string(digit) + " is none of 0, 1, 2");
    else if (!sized)
      report.broken.push_back(std::string("a ") + (digit == 0 ? "Mini" : digit == 1 ? "Mastery" : "Classic") +
                              " must be " + (mini ? (generated ? "5x5" : "5x5 or 6x6") : "9x9 to 15x15"));
  }

  if (sources.suitability != nullptr) {
    std::vector<std::string> unsuitable;
    for (const auto& word : words)
      if (sources.suitability->Unsuitable(word->word)) unsuitable.push_back(word->word);
    if (!unsuitable.empty()) report.broken.push_back("answers on the suitability list: " + join(unsuitable));
  }
  if (!generated) return report;

  // The daily standard of constructor files.
  std::vector<std::string> shape;
  // Reduces the grid to '.' for letters and '#' for the rest, since the shape rules concern the
  // pattern and not the letters.
  for (int y = 0; y < h; ++y) {
    std::string row;
    for (int x = 0; x < w; ++x) row += IsLetterCell(letterAt(x, y)) ? '.' : '#';
    shape.push_back(std::move(row));
  }
  for (auto& rule : CheckGridShape(shape)) report.broken.push_back(std::move(rule));
  if (sources.lexicon == nullptr) return report;
  // A pack file has no kind digit; the constructor's note line names the kind.
  // It names the theme too ("..., theme animals").
  bool mastery = digit == 1;
  std::optional<Theme> theme;
  {
    // Binary mode keeps the '\r' of Windows line ends on every platform, which is why it is
    // trimmed from the theme name below.
    std::ifstream in(path, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
      if (!line.starts_with("Generated ")) continue;
      // For a daily file the digit decides the kind, and the note cannot override it.
      if (digit < 0 && line.starts_with("Generated mastery")) mastery = true;
      if (const auto at = line.find(", theme "); at != std::string::npos) {
        // The 8 skips ", theme " itself; the name is the rest of the line, so the theme has to
        // come last in the note.
        std::string name = line.substr(at + 8);
        while (!name.empty() && (name.back() == '\r' || name.back() == ' ')) name.pop_back();
        theme = ThemeFromName(name);
        if (!theme) report.broken.push_back("the note names an unknown theme '" + name + "'");
      }
    }
  }
  const int maxLevel = mastery ? kMasteryLevel : kEverydayLevel;
  std::vector<std::string> unknown, rare, clueFaults, forms, themed;
  // Holds only the answers already passed, so each word is compared with earlier ones and the
  // message names the earlier one first.
  std::unordered_map<int, std::string> placedIds;  // entry id -> label
  for (const auto& word : words) {
    const std::string label = std::to_string(word->number) + (word->direction == WordDirection::Across ? " Across " : " Down ") + word->word;
    const auto id = sources.lexicon->Find(word->word);
    // Without an entry there is no level, tag or clue to compare, so the remaining rules are
    // skipped for this answer.
    if (!id) {
      unknown.push_back(label);
      continue;
    }
    const auto& entry = sources.lexicon->Entry(*id);
    // Two forms of one word (CAT and CATS) in one grid.
    for (const int relative : sources.lexicon->Relatives(*id))
      if (const auto other = placedIds.find(relative); other != placedIds.end() && relative != *id)
        forms.push_back(other->second + " and " + label);
    placedIds.emplace(*id, label);
    if (theme && (entry.tags & ThemeBit(*theme)) != 0) themed.push_back(word->word);
    if (entry.level > maxLevel) rare.push_back(label + " (level " + std::to_string(entry.level) + ")");
    // The clue must equal one of the entry's two clues exactly, and the part passed to ClueFaults
    // is the one stored with the clue that matched.
    char pos = '-';
    if (word->clue == entry.clue) pos = entry.pos;
    else if (!entry.hardClue.empty() && word->clue == entry.hardClue) pos = entry.hardPos;
    else {
      clueFaults.push_back(label + ": not a clue of the lexicon's senses");
      continue;
    }
    for (const auto& fault : ClueFaults(word->clue, word->word, pos)) clueFaults.push_back(label + ": " + fault);
  }
  if (!unknown.empty()) report.broken.push_back("answers not in the graded lexicon: " + join(unknown));
  if (!rare.empty())
    report.broken.push_back("answers rarer than scowl level " + std::to_string(maxLevel) + ": " + join(rare));
  if (!clueFaults.empty()) report.broken.push_back("clues breaking the clue rules: " + join(clueFaults));
  if (!forms.empty()) report.broken.push_back("two forms of one word: " + join(forms));
  // A themed pack crossword carries its theme: 30 % of a Mini's answers, an eighth of a
  // Classic's.
  if (theme && digit < 0 && !words.empty()) {
    const bool mini = report.kind == "Mini";
    const double floor = mini ? kThemedMiniFloor : kThemedClassicShare;
    // Rounds up: at a share of an eighth, 30 answers give 3.75 and need 4. The small subtraction
    // keeps a product that floating point puts just above a whole number from asking for one
    // answer more.
    const auto needed = static_cast<std::size_t>(std::ceil(static_cast<double>(words.size()) * floor - 1e-9));
    if (themed.size() < needed)
      report.broken.push_back(std::string("fewer than ") + (mini ? "30%" : "12.5%") + " of the answers on the theme " +
                              std::string(kThemeNames[static_cast<std::size_t>(*theme)]) + ": " +
                              std::to_string(themed.size()) + " of " + std::to_string(words.size()) +
                              (themed.empty() ? "" : " (" + join(themed) + ")"));
  }
  return report;
}

std::vector<QualityReport> CrosswordQualityCheck::CheckDirectory(const std::filesystem::path& dir,
                                                                 OrbynUtility_Encryption& encryption,
                                                                 const QualitySources& sources) {
  std::error_code ec;
  if (!std::filesystem::is_directory(dir, ec)) throw std::runtime_error(dir.string() + " is not a folder");
  std::vector<std::filesystem::path> files;
  // If the folder cannot be opened, the iterator starts at its end and ec is set, so the loop does
  // nothing; the test after it tells that case from an empty folder.
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
    if (entry.is_regular_file() && entry.path().extension() == ".txt") files.push_back(entry.path());
  if (ec) throw std::runtime_error("cannot list " + dir.string() + ": " + ec.message());
  // Directory order is unspecified. Sorting fixes which file counts as the earlier one, and
  // reports[i] belongs to files[i] from here on.
  std::sort(files.begin(), files.end());
  std::vector<QualityReport> reports;
  reports.reserve(files.size());
  for (const auto& file : files) reports.push_back(CheckFile(file, encryption, sources));

  // The repeat rules among the constructor's files: a later file names what an earlier one used.
  struct Seen {
    std::string file;
    std::optional<int> day;
    int kind;
  };
  // From each answer to its uses so far, in file order.
  std::map<std::string, std::vector<Seen>> uses;
  for (std::size_t i = 0; i < files.size(); ++i) {
    const std::string name = files[i].filename().string();
    // Other files are neither tested for repeats nor remembered as earlier uses.
    if (!name.starts_with("gen-")) continue;
    const auto day = DayOfFileName(name);
    const int kind = KindOfFileName(name);
    std::vector<std::string> repeats;
    for (const auto& answer : AnswersOfFile(files[i])) {
      auto& earlier = uses[answer];
      // One forbidden earlier use is enough; the message names the first one found.
      for (const auto& other : earlier)
        if (RepeatForbidden(answer, day, kind, other.day, other.kind)) {
          repeats.push_back(answer + " (" + other.file + ")");
          break;
        }
      // Added after the search so that a use is not compared with itself, and added even when it
      // is a repeat, so later files are held against it too.
      earlier.push_back({name, day, kind});
    }
    if (!repeats.empty()) {
      std::string text;
      for (std::size_t k = 0; k < repeats.size(); ++k) text += (k ? ", " : "") + repeats[k];
      reports[i].broken.push_back("answers repeated from the same day, the same pack or the same kind within " +
                                  std::to_string(kRepeatDays) + " days: " + text);
    }
  }
  return reports;
}

}  // namespace cw
