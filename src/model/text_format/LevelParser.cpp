/*
 * Turns the lines of a text level file into an encrypted level for the crossword board. Lines are
 * cut into sections at the first six empty lines; clue lines create the words, the answer lines
 * fill in their letters, and a search of the rows and columns gives each word its tiles. These
 * steps hand their results on through thread-local state, so they work only in that order. The
 * state stays after a parse, which lets a caller build the same level again under another id
 * without reading the file twice. Faults in the text surface as LevelParseError with a 1-based
 * line number, while answers that cannot be placed are only logged.
 */
#include "model/text_format/LevelParser.h"

#include <algorithm>
#include <climits>
#include <fstream>
#include <iterator>
#include <sstream>
#include <system_error>

#include "framework/AbstractLogger.h"
#include "framework/text/Utf8.h"
#include "model/text_format/Pcre2Regex.h"

namespace cw {

// The parse state and the patterns are each thread's own: the offline builder parses on its worker
// while the game and the tools parse on theirs.
thread_local std::vector<std::vector<std::string>> LevelParser::_matrix;
// The grid in lower case, one string per row, cut to the width of the first row so that it has the
// same cells as `_matrix`.
thread_local std::vector<std::string> LevelParser::_rows;
// The same letters as `_rows`, read top to bottom, so that Down answers can be searched like
// Across ones.
thread_local std::vector<std::string> LevelParser::_columns;
// In file order, Across clues before Down clues. A word starts with its clue only; ParseWordsAt
// and FindWords complete it.
thread_local std::vector<std::shared_ptr<Word>> LevelParser::_words;
thread_local std::string LevelParser::_category;
// 1-based like the line numbers in errors; 0 while the parse has not reached that line.
thread_local int LevelParser::_acrossAnswersLine = 0;
thread_local int LevelParser::_downAnswersLine = 0;
// Reset at the start of HandleData and set again by BuildLevel, so it stays null when a parse
// throws.
thread_local std::shared_ptr<cw::LevelData> LevelParser::_levelData;
// Not owned. It points at the tool of the last HandleData call on this thread, which has to
// outlive every later CreateLevelDataWithId call there.
thread_local OrbynUtility_Encryption* LevelParser::_encryptionTool = nullptr;

namespace {

// Only the first six empty lines separate sections; any further ones have no meaning to the
// parser.
constexpr std::size_t kBlankLinesNeeded = 6;
constexpr std::string_view kCategoryPrefix = "Category:";
// Joins the words in the enciphered blob and has no escape there.
constexpr std::string_view kBlobSeparator = "]]";

// The fixed patterns of the format, compiled once.
struct Patterns {
  // Group 1 is the number and group 2 the clue, which may be empty: "12. " matches, but "12." does
  // not, as one white space character is required after the dot.
  Pcre2Regex clueLine{R"(^(\d+)\.\s(.*)$)"};
  // Deleting what this matches leaves quotes and word characters: " Ice-cream" becomes "Icecream".
  // Quotes must survive because TryCheckSpecial looks for them.
  Pcre2Regex notAnswerText{R"([^"\w\d]+)"};
  // Unaccented capitals only, so "NASA" matches while "R2D2" and a quoted word do not.
  Pcre2Regex capitalsOnly{R"(^[A-Z]+$)"};
  Pcre2Regex wordRun{R"(\w+)"};
};

Patterns& GetPatterns() {
  // A search leaves its match in the pattern object, where Group and GroupText read it. Sharing
  // the patterns between threads would mix up those matches; within a thread, read the groups
  // before searching the same pattern again.
  thread_local Patterns patterns;
  return patterns;
}

void LogWarning(std::string message) {
  // The lambda refers to the parameter, so it must not be kept or run after this function returns.
  AbstractLogger::Log(
      LevelParser::kLogChannel, [&] { return message; }, LogSeverity::Warning);
}

std::string_view DirectionName(WordDirection direction) { return EnumName(direction); }

// Decodes each sequence instead of only checking the byte pattern, so overlong forms, surrogates
// and values above 0x10FFFF are refused too. Empty text is valid.
bool IsValidUtf8(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    auto b0 = static_cast<unsigned char>(text[i]);
    if (b0 < 0x80) {
      ++i;
      continue;
    }
    std::size_t extra = 0;
    // The smallest code point that needs a sequence of this length; anything below it is an
    // overlong form.
    char32_t minimum = 0;
    char32_t cp = 0;
    if ((b0 & 0xE0) == 0xC0) {
      extra = 1, minimum = 0x80, cp = b0 & 0x1Fu;
    } else if ((b0 & 0xF0) == 0xE0) {
      extra = 2, minimum = 0x800, cp = b0 & 0x0Fu;
    } else if ((b0 & 0xF8) == 0xF0) {
      extra = 3, minimum = 0x10000, cp = b0 & 0x07u;
    } else {
      return false;
    }
    // `i + extra` is the index of the last byte of the sequence, so a sequence cut off by the end
    // of the text is refused before the loop reads past it.
    if (i + extra >= text.size()) return false;
    for (std::size_t k = 1; k <= extra; ++k) {
      auto b = static_cast<unsigned char>(text[i + k]);
      if ((b & 0xC0) != 0x80) return false;
      // Each continuation byte adds six bits: for C3 A9, 0x03 shifted left by six is 0xC0, and
      // with 0x29 that makes 0xE9.
      cp = (cp << 6) | (b & 0x3Fu);
    }
    // C0 80, for example, decodes to 0, which is below the minimum of 0x80 for two bytes.
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += extra + 1;
  }
  return true;
}

// OutOfRange is kept apart from NotANumber so that a clue number that is too big gets its own
// message. `value` is written only on Ok.
enum class IntegerParse { Ok, NotANumber, OutOfRange };

// Integer text as the format's numbers are written: white space around it allowed, an optional
// sign, ASCII digits.
IntegerParse ParseInteger(std::string_view text, int& value) {
  // Space, or the range from tab to carriage return. Spelled out so that the result does not
  // depend on the locale.
  auto isSpace = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end && isSpace(text[begin])) ++begin;
  while (end > begin && isSpace(text[end - 1])) --end;
  bool negative = false;
  if (begin < end && (text[begin] == '+' || text[begin] == '-')) {
    negative = text[begin] == '-';
    ++begin;
  }
  // Blank text and a lone sign both end here.
  if (begin == end) return IntegerParse::NotANumber;
  long long magnitude = 0;
  for (std::size_t i = begin; i < end; ++i) {
    if (text[i] < '0' || text[i] > '9') return IntegerParse::NotANumber;
    magnitude = magnitude * 10 + (text[i] - '0');
    // One more than INT_MAX is let through because -2147483648 is a valid int. Stopping at the
    // first excess also keeps `magnitude` from overflowing on long input; digits after that point
    // are not looked at, so "99999999999x" is OutOfRange.
    if (magnitude > static_cast<long long>(INT_MAX) + 1) return IntegerParse::OutOfRange;
  }
  long long signedValue = negative ? -magnitude : magnitude;
  // Catches 2147483648 without a minus sign, which the check in the loop lets pass.
  if (signedValue > INT_MAX || signedValue < INT_MIN) return IntegerParse::OutOfRange;
  value = static_cast<int>(signedValue);
  return IntegerParse::Ok;
}

// Pieces between every occurrence of `separator`, empty pieces included.
std::vector<std::string_view> SplitOn(std::string_view text, std::string_view separator) {
  // The pieces are views into `text`, which must outlive them. There is at least one piece, even
  // for empty text, and `separator` must not be empty or the search would never advance. "1. A. B"
  // split at ". " gives "1", "A" and "B".
  std::vector<std::string_view> pieces;
  std::size_t start = 0;
  for (std::size_t pos = text.find(separator); pos != std::string_view::npos; pos = text.find(separator, start)) {
    pieces.push_back(text.substr(start, pos - start));
    start = pos + separator.size();
  }
  pieces.push_back(text.substr(start));
  return pieces;
}

// One pass from left to right: text that forms `what` only after a removal stays, so taking "ab"
// out of "aabb" leaves "ab". `what` must not be empty.
std::string RemoveAll(std::string_view text, std::string_view what) {
  std::string out;
  out.reserve(text.size());
  std::size_t start = 0;
  for (std::size_t pos = text.find(what); pos != std::string_view::npos; pos = text.find(what, start)) {
    out.append(text.substr(start, pos - start));
    start = pos + what.size();
  }
  out.append(text.substr(start));
  return out;
}

// A line of the file for an error message, shortened when long.
std::string Quoted(std::string_view text) {
  // Counted in code points, not bytes, so that the cut falls between characters.
  constexpr std::size_t kMaxCharacters = 60;
  std::string out = "\"";
  std::size_t count = 0;
  std::size_t pos = 0;
  while (pos < text.size() && count < kMaxCharacters) {
    std::size_t start = pos;
    utf8::Next(text, pos);
    out.append(text.substr(start, pos - start));
    ++count;
  }
  if (pos < text.size()) out += "...";
  out += "\"";
  return out;
}

// Case-insensitive comparison key of one character. Going through the upper case first makes
// the final sigma and the long s meet their other forms, as a case-insensitive regex does.
char32_t Fold(char32_t c) { return utf8::ToLower(utf8::ToUpper(c)); }

// The maximal runs of word characters of each grid row (or column), found once per parse.
// A word-bounded, case-insensitive match of an answer made of word characters is exactly such
// a run with the same letters, so placing every answer costs a few comparisons instead of one
// regex compile per answer.
class WordRuns {
 public:
  // Points into `_folded` by offset, because a view would dangle when the string grows while the
  // runs are collected.
  struct Run {
    int start = 0;            // code-point index in the row or column
    std::size_t offset = 0;   // into _folded
    std::size_t length = 0;   // code points
  };

  // The regex reports byte positions but the board needs cell indexes, so each line is decoded
  // alongside the search. `bytePos` and `index` move forward together and never go back. A line
  // "..cat.ox" yields a run at 2 of length 3 and one at 6 of length 2.
  WordRuns(const std::vector<std::string>& texts, Pcre2Regex& wordRun) {
    _lines.resize(texts.size());
    for (std::size_t line = 0; line < texts.size(); ++line) {
      std::string_view text = texts[line];
      std::size_t bytePos = 0;
      int index = 0;
      std::size_t searchFrom = 0;
      // The pattern matches at least one character, so `span.end` lies beyond `searchFrom` and the
      // loop makes progress.
      while (searchFrom < text.size() && wordRun.Search(text, searchFrom)) {
        Pcre2Regex::Span span = wordRun.Group(0);
        while (bytePos < span.begin) {
          utf8::Next(text, bytePos);
          ++index;
        }
        Run run{index, _folded.size(), 0};
        while (bytePos < span.end) {
          _folded.push_back(Fold(utf8::Next(text, bytePos)));
          ++index;
          ++run.length;
        }
        _lines[line].push_back(run);
        searchFrom = span.end;
      }
    }
  }

  // The first line (in order) holding a run equal to `key`, and the run's start; false when none.
  bool Find(std::u32string_view key, int& line, int& start) const {
    // `key` has to be folded with Fold like the runs. Only whole runs count: "cat" is not found
    // inside "cats". When several runs are equal, the topmost row or leftmost column wins, and
    // within it the earliest run.
    for (std::size_t l = 0; l < _lines.size(); ++l) {
      for (const Run& run : _lines[l]) {
        if (run.length == key.size() && std::u32string_view(_folded).substr(run.offset, run.length) == key) {
          line = static_cast<int>(l);
          start = run.start;
          return true;
        }
      }
    }
    return false;
  }

 private:
  // The folded letters of all runs, back to back; each Run marks its own stretch.
  std::u32string _folded;
  std::vector<std::vector<Run>> _lines;
};

}  // namespace

LevelParseError::LevelParseError(int line, std::string reason, std::string file)
    : std::runtime_error([&] {
        std::string prefix;
        if (!file.empty())
          prefix = line > 0 ? file + ":" + std::to_string(line) + ": " : file + ": ";
        else if (line > 0)
          prefix = "line " + std::to_string(line) + ": ";
        return prefix + reason;
      }()),
      _line(line), _reason(std::move(reason)), _file(std::move(file)) {}

// CR LF, a lone LF and a lone CR each end a line. Empty lines are kept, since they separate the
// sections: "a\r\n\r\nb" gives "a", "" and "b".
std::vector<std::string> LevelParser::SplitLines(std::string_view text) {
  // A byte order mark left in place would count as a cell of the first grid line and make the
  // expected width one too large.
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  std::vector<std::string> lines;
  std::size_t start = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    char c = text[i];
    if (c == '\r' || c == '\n') {
      lines.emplace_back(text.substr(start, i - start));
      // Taking CR LF as two line ends would put a false blank line after every real one.
      i += (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ? 2 : 1;
      start = i;
    } else {
      ++i;
    }
  }
  // A line break at the very end adds no empty line, so the last line counts the same with or
  // without one.
  if (start < text.size()) lines.emplace_back(text.substr(start));
  return lines;
}

// Clears everything left from the previous parse before reading, so that no old words or level
// show through if this one throws. The parser keeps a pointer to `encryptionTool` for later
// builds.
void LevelParser::HandleData(const std::vector<std::string>& lines, OrbynUtility_Encryption& encryptionTool) {
  _encryptionTool = &encryptionTool;
  if (!encryptionTool.IsInitialized()) encryptionTool.Initialize();
  _matrix.clear();
  _rows.clear();
  _columns.clear();
  _words.clear();
  _category.clear();
  _levelData.reset();
  _acrossAnswersLine = 0;
  _downAnswersLine = 0;

  // A line of spaces looks blank in an editor but separates no sections, so the sections after it
  // slide and the fault shows up further on: the error points back at it.
  const auto spaces = std::find_if(lines.begin(), lines.end(), [](const std::string& line) {
    return !line.empty() && line.find_first_not_of(" \t") == std::string::npos;
  });
  // The first such line, counted from 1; 0 when there is none.
  const int spacesLine = spaces == lines.end() ? 0 : static_cast<int>(spaces - lines.begin()) + 1;
  try {
    ReadSections(lines, spacesLine);
  } catch (const LevelParseError& e) {
    // A line of spaces can only shift what follows it, so an error on that line or above it has
    // another cause and passes unchanged.
    if (spacesLine == 0 || e.Line() <= spacesLine) throw;
    throw LevelParseError(e.Line(), e.Reason() + " (line " + std::to_string(spacesLine) +
                                        " holds only spaces, which is no blank line: if it is meant to separate "
                                        "sections, make it empty)");
  }
  // Needs the rows, the columns and the answers from ReadSections, and must run before the level
  // is built, as building ends with encrypting it.
  FindWords();
  CreateLevelData();
  PrintLevelData();
}

// With the blank lines numbered b0 to b5, the grid ends at b0, the Across clues run from b1 + 2 up
// to b2, the Down clues from b2 + 2 up to b3, and the answers stand on the lines after b4 and b5.
// The notes and the headings are skipped unread.
void LevelParser::ReadSections(const std::vector<std::string>& lines, int spacesLine) {
  auto lineNumber = [](std::size_t index) { return static_cast<int>(index) + 1; };
  // Every line a rule reads must be UTF-8: its text ends up in cells, clues and the words blob.
  auto readLine = [&](std::size_t index) -> const std::string& {
    const std::string& text = lines[index];
    if (!IsValidUtf8(text))
      throw LevelParseError(lineNumber(index), "the line is not valid UTF-8 text (save the file as UTF-8)");
    return text;
  };

  std::vector<std::size_t> blanks;
  for (std::size_t i = 0; i < lines.size() && blanks.size() < kBlankLinesNeeded; ++i)
    if (lines[i].empty()) blanks.push_back(i);
  // Tried before the general message because it names the line that most likely has to be changed.
  if (blanks.size() < kBlankLinesNeeded && spacesLine > 0)
    throw LevelParseError(spacesLine, "the line holds only spaces, so it is not one of the six blank lines a level "
                                      "file needs (this one has " +
                                          std::to_string(blanks.size()) + "): make it empty");
  if (blanks.size() < kBlankLinesNeeded) {
    // Text split at LF alone keeps a CR on each line, so its blank lines are not empty and none
    // are counted.
    bool carriageReturns =
        std::any_of(lines.begin(), lines.end(), [](const std::string& l) { return l.ends_with('\r'); });
    throw LevelParseError(std::max(1, static_cast<int>(lines.size())),
                          "a level file needs six blank lines (after the grid, the notes, the Across clues, the "
                          "Down clues, the answers heading and the Across answers), this one has " +
                              std::to_string(blanks.size()) +
                              (carriageReturns ? " (its lines end in CR: split the text with SplitLines)" : ""));
  }

  // The grid: every line before the first blank line is a row.
  const std::size_t height = blanks[0];
  if (height == 0) throw LevelParseError(1, "the file starts with a blank line: the grid is missing");
  // Width is counted in code points, one per cell, and the first line sets it for the whole grid.
  const std::size_t width = utf8::Length(readLine(0));
  _matrix.reserve(height);
  _rows.reserve(height);
  for (std::size_t r = 0; r < height; ++r) {
    const std::string& text = readLine(r);
    std::vector<std::string> cells = utf8::Characters(text);
    if (cells.size() < width)
      throw LevelParseError(lineNumber(r), "the grid line has " + std::to_string(cells.size()) +
                                               " characters, fewer than the " + std::to_string(width) +
                                               " of the first grid line");
    if (cells.size() > width) {
      // Cells beyond the first line's width are not part of the level; an answer there would
      // be placed outside the board.
      LogWarning("line " + std::to_string(lineNumber(r)) + ": the grid line has " + std::to_string(cells.size()) +
                 " characters, more than the " + std::to_string(width) +
                 " of the first grid line; the rest is ignored");
      cells.resize(width);
      std::string row;
      for (const std::string& cell : cells) row += cell;
      // Rebuilt from the cut cells, so a search in `_rows` cannot find an answer outside the
      // board.
      _rows.push_back(utf8::ToLower(row));
    } else {
      _rows.push_back(utf8::ToLower(text));
    }
    _matrix.push_back(std::move(cells));
  }

  // Columns read top to bottom; case mapping keeps one code point per cell, so the lower-case
  // rows split into the same cells as the matrix.
  _columns.assign(width, std::string());
  // Each row hands one character to each column: "abc" and "def" give "ad", "be" and "cf".
  // Stepping with utf8::Next keeps characters of several bytes whole.
  for (const std::string& row : _rows) {
    std::size_t pos = 0;
    for (std::size_t i = 0; i < width; ++i) {
      std::size_t start = pos;
      utf8::Next(row, pos);
      _columns[i].append(row, start, pos - start);
    }
  }

  // Reads the lines from `from` up to but not including `to`, and adds one word for each.
  auto readClues = [&](std::size_t from, std::size_t to, WordDirection direction) {
    for (std::size_t i = from; i < to; ++i) {
      const std::string& text = readLine(i);
      int number = -1;
      std::string clue;
      bool matched = ParseClueLine(text, number, clue);
      if (!matched || clue.empty()) {
        // The older form "<number>. <clue>", read by splitting at ". ". After a match with an
        // empty clue it can only confirm what the expression read, so it never rejects one.
        std::vector<std::string_view> pieces = SplitOn(text, ". ");
        int splitNumber = -1;
        // Accepts what the pattern refuses, such as a space before the number: " 7. Tall tree"
        // gives 7 and "Tall tree". It also finds out whether a number was refused for its size,
        // which ParseClueLine does not tell.
        IntegerParse parsed = pieces.size() >= 2 ? ParseInteger(pieces[0], splitNumber) : IntegerParse::NotANumber;
        if (parsed == IntegerParse::Ok) {
          number = splitNumber;
          clue = std::string(pieces[1]);
        } else if (!matched) {
          throw LevelParseError(lineNumber(i),
                                parsed == IntegerParse::OutOfRange
                                    ? "the clue number of " + Quoted(text) + " is out of range"
                                    : "the " + std::string(DirectionName(direction)) +
                                          " clue line " + Quoted(text) + " does not start with \"<number>. \"");
        }
      }
      if (clue.find(kBlobSeparator) != std::string::npos)
        throw LevelParseError(lineNumber(i), "the clue " + Quoted(clue) + " holds \"]]\", which separates the words "
                                             "in the level's words blob");
      // The answer is still missing here. ParseWordsAt looks the word up by number and direction
      // to fill it in.
      auto word = std::make_shared<Word>();
      word->direction = direction;
      word->number = number;
      word->clue = std::move(clue);
      _words.push_back(std::move(word));
    }
  };
  // The + 2 steps over the blank line and the heading below it: with blank lines at indexes 10 and
  // 15, the heading is 11 and the clues are 12 to 14. If there are no clues the range is empty and
  // adds no words.
  readClues(blanks[1] + 2, blanks[2], WordDirection::Across);
  readClues(blanks[2] + 2, blanks[3], WordDirection::Down);

  // blanks[4] + 1 <= blanks[5], so the Across answers line always exists; the Down one may not.
  _acrossAnswersLine = lineNumber(blanks[4] + 1);
  // Must follow both readClues calls, because an answer without a matching clue is an error.
  ParseWordsAt(readLine(blanks[4] + 1), WordDirection::Across, _acrossAnswersLine);
  if (blanks[5] + 1 >= lines.size())
    throw LevelParseError(lineNumber(blanks[5]),
                          "the file ends with its sixth blank line: the Down answers line is missing after it");
  _downAnswersLine = lineNumber(blanks[5] + 1);
  ParseWordsAt(readLine(blanks[5] + 1), WordDirection::Down, _downAnswersLine);

  // Searches the whole file, not just the end, and takes the first line with the prefix. Without
  // one the category stays empty.
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (!lines[i].starts_with(kCategoryPrefix)) continue;
    // The prefix holds a colon, so there is always a second piece. Text after another colon is
    // dropped and spaces are removed: "Category: Big Cats" gives "BigCats".
    std::vector<std::string_view> pieces = SplitOn(readLine(i), ":");
    _category = RemoveAll(pieces[1], " ");
    break;
  }

}

// Does the same as HandleData on the lines of a file, and adds the file name to its parse errors.
std::shared_ptr<cw::LevelData> LevelParser::ParseFile(const std::filesystem::path& path,
                                                      OrbynUtility_Encryption& encryptionTool) {
  const std::string name = path.string();
  // Binary mode passes the line ends on as they are; SplitLines deals with each kind.
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::error_code ec(errno, std::generic_category());
    throw LevelParseError(0, "cannot open the level file: " + ec.message(), name);
  }
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) throw LevelParseError(0, "cannot read the level file", name);
  try {
    HandleData(SplitLines(text), encryptionTool);
  } catch (const LevelParseError& e) {
    // Built from Reason rather than what(), whose text already carries the "line N: " prefix.
    throw LevelParseError(e.Line(), e.Reason(), name);
  }
  return _levelData;
}

// The text format gives no id, so the level made during the parse carries a placeholder until
// CreateLevelDataWithId builds one with a real id.
std::shared_ptr<cw::LevelData> LevelParser::CreateLevelData() {
  return BuildLevel(std::string(kPlaceholderId), _category);
}

// The category of the file wins only when the flag is set and the file names one; otherwise
// `category` is used, even if it is empty.
std::shared_ptr<cw::LevelData> LevelParser::CreateLevelDataWithId(const std::string& id, const std::string& category,
                                                                  bool keepCategoryIfNotEmpty) {
  return BuildLevel(id, keepCategoryIfNotEmpty && !_category.empty() ? _category : category);
}

// Makes a new level object on each call and remembers it as the current one; a level returned
// earlier stays a separate object.
std::shared_ptr<cw::LevelData> LevelParser::BuildLevel(std::string id, std::string category) {
  // The matrix is empty until a parse has read its first grid row, and front() below needs one.
  if (_encryptionTool == nullptr || _matrix.empty())
    throw std::logic_error("LevelParser: a level can only be built after a successful HandleData");
  auto level = std::make_shared<cw::LevelData>();
  level->Id = std::move(id);
  level->C = std::move(category);
  level->W = static_cast<int>(_matrix.front().size());
  level->H = static_cast<int>(_matrix.size());
  level->Words = _words;
  // Comes last, since the words must be in the level before they are enciphered.
  level->Encrypt(*_encryptionTool);
  _levelData = level;
  return level;
}

// On failure `number` is -1 and `clue` is empty, whatever they held before.
bool LevelParser::ParseClueLine(std::string_view input, int& number, std::string& clue) {
  number = -1;
  clue.clear();
  Pcre2Regex& pattern = GetPatterns().clueLine;
  if (!pattern.Search(input)) return false;
  int parsed = -1;
  // The group holds digits only, so this fails only when the number does not fit an int; readClues
  // then reports the range error.
  if (ParseInteger(pattern.GroupText(input, 1), parsed) != IntegerParse::Ok) return false;
  number = parsed;
  clue = std::string(pattern.GroupText(input, 2));
  return true;
}

void LevelParser::ParseWords(std::string_view line, WordDirection direction) { ParseWordsAt(line, direction, 0); }

// Fills the answers into words made from the clues. The line `Across: 1. Cat, 4. NASA, 6. "Ice"`
// stores CAT as not special, and NASA and ICE as special, the first for its capitals and the
// second for its quotes.
void LevelParser::ParseWordsAt(std::string_view line, WordDirection direction, int lineNumber) {
  const std::string dirName(DirectionName(direction));
  std::string items;
  if (direction == WordDirection::Across)
    items = RemoveAll(line, "Across: ");
  else if (direction == WordDirection::Down)
    items = RemoveAll(line, "Down: ");
  else
    items = std::string(line);
  if (items.empty()) throw LevelParseError(lineNumber, "the " + dirName + " answers line lists no answers");

  Pcre2Regex& notAnswerText = GetPatterns().notAnswerText;
  // The items are views into `items`, which therefore has to live until the loop ends.
  for (std::string_view item : SplitOn(items, ", ")) {
    std::size_t dot = item.find('.');
    if (dot == std::string_view::npos) {
      if (item.find_first_not_of(' ') == std::string_view::npos)
        throw LevelParseError(lineNumber, "an empty " + dirName + " answers item: is there a stray \", \"?");
      throw LevelParseError(lineNumber, "the " + dirName + " answers item " + Quoted(item) +
                                            " has no \".\" after its number");
    }
    int number = -1;
    if (ParseInteger(item.substr(0, dot), number) != IntegerParse::Ok)
      throw LevelParseError(lineNumber, "the " + dirName + " answers item " + Quoted(item) +
                                            " does not start with a clue number");
    // The answer ends at a second dot, so "5. Etc. (short)" is read as "Etc".
    std::size_t secondDot = item.find('.', dot + 1);
    std::string_view written =
        item.substr(dot + 1, secondDot == std::string_view::npos ? std::string_view::npos : secondDot - dot - 1);
    std::string cleaned = notAnswerText.ReplaceAll(written, "");
    std::string answer;
    // This call sets `answer` whether or not it finds quotes. The one below only checks for
    // capitals, and has to see the text before ToUpper makes all answers look alike.
    bool special = TryCheckSpecial(cleaned, answer);
    if (!special) special = TryCheckSpecial(cleaned);

    // Takes the first word with this number and direction; if the line lists the same number
    // twice, the later answer replaces the earlier one.
    auto target = std::find_if(_words.begin(), _words.end(), [&](const std::shared_ptr<Word>& w) {
      return w->number == number && w->direction == direction;
    });
    if (target == _words.end())
      throw LevelParseError(lineNumber, "the " + dirName + " answer " + Quoted(item) + " has no clue " +
                                            std::to_string(number) + " among the " + dirName + " clues");
    (*target)->word = utf8::ToUpper(answer);
    (*target)->isSpecial = special;
  }
}

// Looks each answer up in the runs of its direction. A word that has no answer or is not in the
// grid stays in the level at 0, 0 without tiles, and only a warning is logged.
void LevelParser::FindWords() {
  Pcre2Regex& wordRun = GetPatterns().wordRun;
  WordRuns rowRuns(_rows, wordRun);
  WordRuns columnRuns(_columns, wordRun);

  std::u32string key;
  for (const std::shared_ptr<Word>& word : _words) {
    word->startX = 0;
    word->startY = 0;
    word->tiles.clear();
    key.clear();
    for (std::size_t pos = 0; pos < word->word.size();) {
      char32_t c = utf8::Next(word->word, pos);
      // Quotes left inside an answer take no cell, so they are kept out of the comparison and of
      // the tile count.
      if (c != U'"') key.push_back(Fold(c));
    }
    auto where = [&] { return std::to_string(word->number) + " " + std::string(DirectionName(word->direction)); };
    if (key.empty()) {
      LogWarning("the clue " + where() + " has no answer");
      continue;
    }
    int line = 0;
    int start = 0;
    bool across = word->direction != WordDirection::Down;
    if (!(across ? rowRuns : columnRuns).Find(key, line, start)) {
      LogWarning("the answer " + word->word + " (" + where() + ") is not in the grid");
      continue;
    }
    // A hit in a row has the row as `line` and x as `start`; in a column it is the other way
    // round. A Down answer of three letters in column 4 from row 2 gets the tiles (4,2), (4,3) and
    // (4,4).
    word->startX = across ? start : line;
    word->startY = across ? line : start;
    word->tiles.reserve(key.size());
    for (std::size_t i = 0; i < key.size(); ++i) {
      int offset = static_cast<int>(i);
      if (across)
        word->tiles.push_back({word->startX + offset, word->startY});
      else
        word->tiles.push_back({word->startX, word->startY + offset});
    }
  }
}

// Needs two separate quotes, so a single `"` is returned as it is, while `""` counts as special
// with an empty answer.
bool LevelParser::TryCheckSpecial(std::string_view inputWord, std::string& outputWord) {
  if (inputWord.size() >= 2 && inputWord.front() == '"' && inputWord.back() == '"') {
    outputWord = std::string(inputWord.substr(1, inputWord.size() - 2));
    return true;
  }
  outputWord = std::string(inputWord);
  return false;
}

bool LevelParser::TryCheckSpecial(std::string_view inputWord) { return GetPatterns().capitalsOnly.Search(inputWord); }

void LevelParser::PrintLevelData() {
  if (!_levelData) {
    AbstractLogger::Log(
        kLogChannel, [] { return std::string("Level data is NULL!"); }, LogSeverity::Error);
    return;
  }
  AbstractLogger::Log(
      kLogChannel,
      [] {
        // Reads the thread-local level when the lambda runs, so it has to run on the thread that
        // parsed.
        const cw::LevelData& level = *_levelData;
        std::ostringstream text;
        text << "Id: " << level.Id << "\n"
             << "Category: " << level.C << "\n"
             << "Type: " << EnumName(level.GetCrosswordType()) << "\n"
             << "Height: " << level.H << ", Width: " << level.W << "\n";
        // Directions in the order they first appear among the words, which puts Across first
        // whenever the level has Across words.
        std::vector<WordDirection> directions;
        for (const auto& word : level.Words)
          if (std::find(directions.begin(), directions.end(), word->direction) == directions.end())
            directions.push_back(word->direction);
        for (WordDirection direction : directions) {
          text << DirectionName(direction) << " Words:\n";
          for (const auto& word : level.Words) {
            if (word->direction != direction) continue;
            text << "Nr: " << word->number << ", Word: " << word->word << ", Clue: " << word->clue
                 << ", IsSpecial: " << (word->isSpecial ? "True" : "False") << ", X: " << word->startX
                 << ", Y: " << word->startY << "\n";
          }
        }
        return text.str();
      },
      LogSeverity::Debug);
}

}  // namespace cw
