#pragma once
// The authored crossword text format and its parser.
//
// A level file holds a letter grid, the Across and Down clues and the two answer lists, its
// sections told apart by the first six blank lines (see LevelParser::HandleData). The parser
// turns it into a LevelData whose words carry their grid positions and are enciphered into the
// words blob. Only the authoring tools read this format; the game receives LevelData.

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "framework/OrbynUtility_Encryption.h"
#include "model/Enums.h"
#include "model/LevelData.h"
#include "model/Word.h"

namespace cw {

// A level file the parser cannot read: carries the 1-based line at fault (0 when the fault is
// not on one line) and, when the parse came from a file, its path. what() reads
// "path:12: reason", or "line 12: reason" without a file.
class LevelParseError : public std::runtime_error {
 public:
  LevelParseError(int line, std::string reason, std::string file = {});

  [[nodiscard]] int Line() const { return _line; }
  [[nodiscard]] const std::string& Reason() const { return _reason; }
  [[nodiscard]] const std::string& File() const { return _file; }

 private:
  int _line;
  std::string _reason;
  std::string _file;
};

// Static utility that parses level text files; one parse at a time, from one thread. The state
// of a parse (grid, words, category, built level) lives until the next HandleData.
class LevelParser {
 public:
  LevelParser() = delete;

  static constexpr std::string_view kLogChannel = "LevelParser";
  static constexpr std::string_view kPlaceholderId = "placeholder";

  // File text to lines, split at CR LF, LF or CR. A line break at the very end starts no further
  // line, and a leading UTF-8 byte-order mark is dropped, as text editors save files.
  [[nodiscard]] static std::vector<std::string> SplitLines(std::string_view text);

  // Parses a whole level file, builds its level with the id "placeholder" and writes the debug
  // summary. Blank (empty) lines B0..B5 split the file:
  //   grid lines | B0 | free text | B1 | Across heading, Across clues | B2 | Down heading,
  //   Down clues | B3 | free text | B4 | Across answers | B5 | Down answers
  // and the first line starting with "Category:" names the category. Throws LevelParseError on
  // malformed input; an answer that is not in the grid is kept unplaced, at (0, 0) without cells.
  // `encryptionTool` must outlive the parse state (the Create operations encipher with it).
  static void HandleData(const std::vector<std::string>& lines, OrbynUtility_Encryption& encryptionTool);

  // Reads and parses a file (HandleData) and returns its level. Errors name the file:
  // "path:12: reason".
  static std::shared_ptr<cw::LevelData> ParseFile(const std::filesystem::path& path,
                                                  OrbynUtility_Encryption& encryptionTool);

  // Builds a new level from the current parse, with the id "placeholder" and the parsed
  // category, enciphers its words and keeps it as the last built level. Callers may hold on to
  // the level; a later build makes a new one.
  static std::shared_ptr<cw::LevelData> CreateLevelData();
  // The same with the caller's id; the category is the parsed one when it is not empty and
  // `keepCategoryIfNotEmpty` is set, otherwise `category`. Shares the parse's word objects.
  static std::shared_ptr<cw::LevelData> CreateLevelDataWithId(const std::string& id, const std::string& category,
                                                              bool keepCategoryIfNotEmpty);

  // The operations below take UTF-8 text; other bytes make the pattern search throw RegexError.
  // Reads "<number>.<one white-space character><clue>". False, with number -1 and an empty
  // clue, when the line is not of that form.
  static bool ParseClueLine(std::string_view input, int& number, std::string& clue);
  // Applies an answers line ("Across: 1. cat, 3. ox") to the clue words of `direction`.
  // Throws LevelParseError (line 0) for an item without "." or without a clue of its number.
  static void ParseWords(std::string_view line, WordDirection direction);
  // Places every word's answer on the grid: Across in the first row holding it (leftmost run),
  // Down in the first column holding it (topmost run).
  static void FindWords();
  // True, with the text inside the quotes, for an answer written in double quotes.
  static bool TryCheckSpecial(std::string_view inputWord, std::string& outputWord);
  // True when the answer is written in capitals A to Z only.
  [[nodiscard]] static bool TryCheckSpecial(std::string_view inputWord);
  // Logs the summary of the last built level (debug level), or the error "Level data is NULL!".
  static void PrintLevelData();

  // The parse state of this thread's last parse, for the tools' preview and for tests.
  [[nodiscard]] static const std::vector<std::vector<std::string>>& Matrix() { return _matrix; }
  [[nodiscard]] static const std::vector<std::string>& Rows() { return _rows; }
  [[nodiscard]] static const std::vector<std::string>& Columns() { return _columns; }
  [[nodiscard]] static const std::vector<std::shared_ptr<Word>>& Words() { return _words; }
  [[nodiscard]] static const std::string& Category() { return _category; }
  // The 1-based line of the Across or Down answers line of the last parse; 0 before one.
  [[nodiscard]] static int AnswersLine(WordDirection direction) {
    return direction == WordDirection::Across ? _acrossAnswersLine : direction == WordDirection::Down ? _downAnswersLine : 0;
  }

  // The last built level; nullptr before the first build and after a failed parse.
  [[nodiscard]] static std::shared_ptr<cw::LevelData> LevelData() { return _levelData; }

 private:
  // HandleData's reading of the sections, up to placing the words; `spacesLine` is the first
  // line holding only spaces (1-based, 0 for none).
  static void ReadSections(const std::vector<std::string>& lines, int spacesLine);
  static void ParseWordsAt(std::string_view line, WordDirection direction, int lineNumber);
  static std::shared_ptr<cw::LevelData> BuildLevel(std::string id, std::string category);

  static thread_local std::vector<std::vector<std::string>> _matrix;
  static thread_local std::vector<std::string> _rows;
  static thread_local std::vector<std::string> _columns;
  static thread_local std::vector<std::shared_ptr<Word>> _words;
  static thread_local std::string _category;
  static thread_local int _acrossAnswersLine;
  static thread_local int _downAnswersLine;
  static thread_local std::shared_ptr<cw::LevelData> _levelData;
  static thread_local OrbynUtility_Encryption* _encryptionTool;
};

}  // namespace cw
