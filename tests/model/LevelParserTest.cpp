/*
 * Checks the parser that turns a crossword text file, made of a grid, a category line, clues and
 * answers, into a level with its answers placed on the board. HandleData and ParseFile leave their
 * result in static state that Words, Rows, Columns, Matrix, Category and LevelData read, so a test
 * must parse before it reads. Many tests start from the lines of animals.txt, change a few by
 * zero-based index and parse again; errors count lines from 1. Others compare placements with an
 * independent search, or damage files at random and accept either a level or a LevelParseError.
 */
#include "model/text_format/LevelParser.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <random>
#include <set>
#include <sstream>

#include "framework/text/Utf8.h"
#include "model/text_format/Pcre2Regex.h"
#include "support/TestSupport.h"

namespace cw {
namespace {

const std::filesystem::path kLevels = std::filesystem::path(CW_TEST_DATA_DIR) / "levels";

std::vector<std::string> ReadLines(const std::string& name) {
  std::ifstream in(kLevels / name, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return LevelParser::SplitLines(text.str());
}

// A level file from its parts, laid out as the content team writes them.
std::vector<std::string> LevelLines(const std::vector<std::string>& grid, const std::vector<std::string>& across,
                                    const std::vector<std::string>& down, const std::string& acrossAnswers,
                                    const std::string& downAnswers, const std::string& category = "") {
  // Puts exactly six blank lines between the sections, which is the count the parser requires.
  // Without a category the first two stand next to each other.
  std::vector<std::string> lines = grid;
  lines.push_back("");
  if (!category.empty()) lines.push_back(category);
  lines.push_back("");
  lines.push_back("Across");
  lines.insert(lines.end(), across.begin(), across.end());
  lines.push_back("");
  lines.push_back("Down");
  lines.insert(lines.end(), down.begin(), down.end());
  lines.push_back("");
  lines.push_back("Answers");
  lines.push_back("");
  lines.push_back(acrossAnswers);
  lines.push_back("");
  lines.push_back(downAnswers);
  return lines;
}

struct Expected {
  WordDirection direction;
  std::string word;
  int number;
  int x;
  int y;
  bool special;
};

class LevelParserTest : public ::testing::Test {
 protected:
  // The log level belongs to the channel, not to a test, so the Debug level one test sets must not
  // carry over to the next.
  void TearDown() override { AbstractLogger::SetLogLevel(LevelParser::kLogChannel, LogSeverity::Info); }

  // Parses and returns the error, failing the test when the parse succeeds.
  LevelParseError Reject(const std::vector<std::string>& lines) {
    // An exception of another type is not caught here and fails the test through GoogleTest. After
    // a parse that succeeds, the error returned carries line -1, which no caller expects, so its
    // checks fail too.
    try {
      LevelParser::HandleData(lines, tool);
    } catch (const LevelParseError& e) {
      return e;
    }
    ADD_FAILURE() << "the parse did not fail";
    return LevelParseError(-1, "");
  }

  OrbynUtility_Encryption tool{test::BuildKeys()};
};

TEST_F(LevelParserTest, WorkedExampleGivesFivePlacedWords) {
  test::LogCapture log;
  AbstractLogger::SetLogLevel(LevelParser::kLogChannel, LogSeverity::Debug);
  // Binding a reference is enough because the parser holds the level until another parse; the next
  // check shows that both are one object.
  LevelData& level = *LevelParser::ParseFile(kLevels / "animals.txt", tool);

  EXPECT_EQ(&level, LevelParser::LevelData().get());
  EXPECT_EQ(level.Id, "placeholder");
  EXPECT_EQ(level.C, "Animals");
  EXPECT_EQ(level.W, 4);
  EXPECT_EQ(level.H, 3);
  EXPECT_FALSE(level.G.empty());
  // Across answers come first, then Down, each in clue order. In the grid cat#, a#ox, ran#, OX
  // starts at column 2 of row 1, and TON reads t, o, n down column 2 from row 0.
  const std::vector<Expected> expected = {
      {WordDirection::Across, "CAT", 1, 0, 0, false}, {WordDirection::Across, "OX", 3, 2, 1, false},
      {WordDirection::Across, "RAN", 4, 0, 2, true},  {WordDirection::Down, "CAR", 1, 0, 0, false},
      {WordDirection::Down, "TON", 2, 2, 0, false}};
  ASSERT_EQ(level.Words.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const Word& w = *level.Words[i];
    SCOPED_TRACE(expected[i].word);
    EXPECT_EQ(w.direction, expected[i].direction);
    EXPECT_EQ(w.word, expected[i].word);
    EXPECT_EQ(w.number, expected[i].number);
    EXPECT_EQ(w.startX, expected[i].x);
    EXPECT_EQ(w.startY, expected[i].y);
    EXPECT_EQ(w.isSpecial, expected[i].special);
  }
  EXPECT_EQ(level.Words[1]->clue, "Farm animal that pulls a plough");
  EXPECT_EQ(level.Words[1]->tiles, (std::vector<CellPosition>{{2, 1}, {3, 1}}));
  EXPECT_EQ(level.Words[4]->tiles, (std::vector<CellPosition>{{2, 0}, {2, 1}, {2, 2}}));
  // The built level holds the parse's own word objects.
  EXPECT_EQ(level.Words, LevelParser::Words());

  // Columns are read top to bottom: the last one takes #, x, # from the ends of the three rows.
  // Matrix is indexed row first, then column, so the x is at [1][3].
  EXPECT_EQ(LevelParser::Rows(), (std::vector<std::string>{"cat#", "a#ox", "ran#"}));
  EXPECT_EQ(LevelParser::Columns(), (std::vector<std::string>{"car", "a#a", "ton", "#x#"}));
  EXPECT_EQ(LevelParser::Matrix()[1][3], "x");

  ASSERT_EQ(log.records.size(), 1u);
  EXPECT_EQ(log.records[0].severity, LogSeverity::Debug);
  EXPECT_EQ(log.records[0].message,
            "Id: placeholder\nCategory: Animals\nType: Mini\nHeight: 3, Width: 4\n"
            "Across Words:\n"
            "Nr: 1, Word: CAT, Clue: Pet that purrs, IsSpecial: False, X: 0, Y: 0\n"
            "Nr: 3, Word: OX, Clue: Farm animal that pulls a plough, IsSpecial: False, X: 2, Y: 1\n"
            "Nr: 4, Word: RAN, Clue: Moved quickly, IsSpecial: True, X: 0, Y: 2\n"
            "Down Words:\n"
            "Nr: 1, Word: CAR, Clue: Vehicle with four wheels, IsSpecial: False, X: 0, Y: 0\n"
            "Nr: 2, Word: TON, Clue: Unit of weight, IsSpecial: False, X: 2, Y: 0\n");
}

TEST_F(LevelParserTest, AnswersItemsAreCleanedAndMarkedSpecial) {
  struct Case {
    std::string written;
    std::string stored;
    bool special;
  };
  // Special means quoted, or written in the capitals A to Z with nothing else: R2D2 has digits and
  // Ran has small letters. Quotes, hyphens and spaces are dropped and an underscore stays. U.S.
  // ends at its first period, leaving U.
  const std::vector<Case> cases = {{"RAN", "RAN", true},       {"Ran", "RAN", false},     {"ran", "RAN", false},
                                   {"\"ran\"", "RAN", true},   {"\"Ran\"", "RAN", true},  {"u-turn", "UTURN", false},
                                   {"U.S.", "U", true},        {"r a n", "RAN", false},   {"RAN ", "RAN", true},
                                   {"R2D2", "R2D2", false},    {"ran_", "RAN_", false}};
  test::LogCapture log;  // answers missing from the grid are reported as warnings
  // Indexes used here and below: 0 to 2 grid, 4 category line, 7 to 9 Across clues, 12 and 13 Down
  // clues, 15 answers heading, 17 Across answers, 19 Down answers.
  std::vector<std::string> lines = ReadLines("animals.txt");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.written);
    lines[17] = "Across: 1. cat, 3. ox, 4. " + c.written;
    LevelParser::HandleData(lines, tool);
    const Word& ran = *LevelParser::Words()[2];
    EXPECT_EQ(ran.word, c.stored);
    EXPECT_EQ(ran.isSpecial, c.special);
  }
  std::string unquoted;
  EXPECT_TRUE(LevelParser::TryCheckSpecial("\"Ran\"", unquoted));
  EXPECT_EQ(unquoted, "Ran");
  // One quote is not enough: both ends must carry one, and otherwise the text is handed back
  // unchanged.
  EXPECT_FALSE(LevelParser::TryCheckSpecial("Ran\"", unquoted));
  EXPECT_EQ(unquoted, "Ran\"");
  EXPECT_FALSE(LevelParser::TryCheckSpecial("ÜBER"));  // only the letters A to Z count
}

TEST_F(LevelParserTest, ClueLinesKeepTheirTextAfterOneSpace) {
  struct Case {
    std::string line;
    bool matches;
    int number;
    std::string clue;
  };
  // A match needs digits at the very start, a period, and one space or tab, which is dropped; a
  // second space belongs to the clue. Without a match the outputs become -1 and empty, overwriting
  // 99 and "stale".
  const std::vector<Case> cases = {{"12. Moved quickly", true, 12, "Moved quickly"},
                                   {"3.  Two spaces", true, 3, " Two spaces"},
                                   {"3. ", true, 3, ""},
                                   {"3.\tTabbed", true, 3, "Tabbed"},
                                   {"3. Ends. With a period.", true, 3, "Ends. With a period."},
                                   {"3.No space", false, -1, ""},
                                   {" 3. Indented", false, -1, ""},
                                   {"Clue without a number", false, -1, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    int number = 99;
    std::string clue = "stale";
    EXPECT_EQ(LevelParser::ParseClueLine(c.line, number, clue), c.matches);
    EXPECT_EQ(number, c.number);
    EXPECT_EQ(clue, c.clue);
  }

  // In a file, lines the expression rejects are read as "<number>. <clue>" up to the next ". ".
  std::vector<std::string> lines = ReadLines("animals.txt");
  // This line fits the expression and keeps its second space. The indented one after it falls to
  // the looser reading, where the period after "animal" ends the clue. The empty clue 4 still
  // pairs with its answer.
  lines[7] = "1.  Pet that purrs";
  lines[8] = " 3. Farm animal. Pulls a plough";
  lines[9] = "4. ";
  LevelParser::HandleData(lines, tool);
  const auto& words = LevelParser::Words();
  EXPECT_EQ(words[0]->clue, " Pet that purrs");
  EXPECT_EQ(words[1]->number, 3);
  EXPECT_EQ(words[1]->clue, "Farm animal");
  EXPECT_EQ(words[2]->number, 4);
  EXPECT_EQ(words[2]->clue, "");
  EXPECT_EQ(words[2]->word, "RAN");
}

TEST_F(LevelParserTest, OnlyEmptyLinesSeparateSections) {
  std::vector<std::string> lines = ReadLines("animals.txt");
  std::vector<std::string> padded = lines;
  padded.insert(padded.begin() + 15, "   ");  // among the answers heading
  padded.insert(padded.begin() + 4, "    ");  // beside the category line
  LevelParser::HandleData(padded, tool);
  ASSERT_EQ(LevelParser::Words().size(), 5u);
  EXPECT_EQ(LevelParser::Words()[4]->word, "TON");
  EXPECT_EQ(LevelParser::Words()[4]->startX, 2);

  // Spaces where the grid's blank line belongs make it a fourth grid row, and the file is then
  // one blank line short: the error names the line of spaces, not the end of the file.
  std::vector<std::string> spaced = lines;
  spaced[3] = "    ";
  LevelParseError e = Reject(spaced);
  EXPECT_EQ(e.Line(), 4) << e.what();
  EXPECT_NE(e.Reason().find("only spaces"), std::string::npos) << e.what();
  EXPECT_NE(e.Reason().find("six blank lines"), std::string::npos) << e.what();

  // With a blank line to spare further on, the sections after the spaces slide and the fault
  // shows up later; the error there points back at the spaces.
  std::vector<std::string> slid = lines;
  slid[16] = " \t ";  // the blank line before the Across answers
  slid.push_back("");
  slid.push_back("more notes");
  e = Reject(slid);
  EXPECT_EQ(e.Line(), 20) << e.what();
  EXPECT_NE(e.Reason().find("line 17 holds only spaces"), std::string::npos) << e.what();
}

TEST_F(LevelParserTest, CategoryLineAndCallerCategory) {
  std::vector<std::string> lines = ReadLines("animals.txt");
  lines[4] = "Category: Sea Life";
  LevelParser::HandleData(lines, tool);
  EXPECT_EQ(LevelParser::Category(), "SeaLife");
  // The last argument says whether the file's own category wins over the caller's.
  EXPECT_EQ(LevelParser::CreateLevelDataWithId("sea_3", "category_sea", true)->C, "SeaLife");
  EXPECT_EQ(LevelParser::CreateLevelDataWithId("sea_3", "category_sea", false)->C, "category_sea");

  // The category line may stand anywhere no other rule reads; the first one counts.
  lines[4] = "Notes";
  // Index 15 held the heading "Answers"; its text is not required, so a category line can take its
  // place. Both spaces in the name are removed.
  lines[15] = "Category:Wild  Animals";
  lines.push_back("Category: Ignored");
  LevelParser::HandleData(lines, tool);
  EXPECT_EQ(LevelParser::LevelData()->C, "WildAnimals");

  // Restores the heading and drops the last line, so no category line is left: the caller's
  // category is then used even though the last argument is true.
  lines[15] = "Answers";
  lines.pop_back();
  LevelParser::HandleData(lines, tool);
  EXPECT_EQ(LevelParser::Category(), "");
  // Kept to show that CreateLevelDataWithId makes a new level and leaves this object alone. The
  // two share their Word objects, so a change to a word would show in both.
  const std::shared_ptr<LevelData> placeholder = LevelParser::LevelData();
  const std::shared_ptr<LevelData> level = LevelParser::CreateLevelDataWithId("animals_12", "category_animals", true);
  EXPECT_EQ(level->Id, "animals_12");
  EXPECT_EQ(level->C, "category_animals");
  EXPECT_EQ(level, LevelParser::LevelData());
  EXPECT_EQ(placeholder->Id, "placeholder") << "a level already handed out stays as it was";
  EXPECT_EQ(level->Words, placeholder->Words);  // one parse, one set of word objects
}

TEST_F(LevelParserTest, GridSizeDecidesMiniOrClassic) {
  for (int size : {6, 7}) {
    SCOPED_TRACE(size);
    // A square board of # cells, with SUN across the top and SEA down from its S. Area 36 has the
    // root 6 and gives Mini; 49 has the root 7 and gives Classic.
    std::vector<std::string> grid(static_cast<std::size_t>(size), std::string(static_cast<std::size_t>(size), '#'));
    grid[0].replace(0, 3, "sun");
    grid[1][0] = 'e';
    grid[2][0] = 'a';
    LevelParser::HandleData(
        LevelLines(grid, {"1. Star of the day"}, {"1. Salt water"}, "Across: 1. sun", "Down: 1. sea"), tool);
    const LevelData& level = *LevelParser::LevelData();
    EXPECT_EQ(level.W, size);
    EXPECT_EQ(level.H, size);
    EXPECT_EQ(level.GetCrosswordType(), size == 6 ? CrosswordType::Mini : CrosswordType::Classic);
    EXPECT_EQ(level.Words[1]->tiles.size(), 3u);
  }
}

TEST_F(LevelParserTest, AnswerIsPlacedAtItsFirstWholeRun) {
  test::LogCapture log;
  // The search takes the first row that holds the answer as a whole run between # cells or edges,
  // whatever clue number it belongs to, so both TAN answers get the same place.
  LevelParser::HandleData(LevelLines({"tan#ox", "o#####", "p#tan#", "######", "boxer#"},
                                     {"1. Brown from the sun", "2. Farm animal", "3. Sun-browned",
                                      "4. Cardboard container"},
                                     {"1. Highest point"}, "Across: 1. tan, 2. ox, 3. tan, 4. box", "Down: 1. top"),
                          tool);
  const auto& words = LevelParser::Words();
  // Clue 3 means the TAN of the third row, but the first row holds that run already.
  EXPECT_EQ(words[2]->startX, 0);
  EXPECT_EQ(words[2]->startY, 0);
  EXPECT_EQ(words[2]->tiles, (std::vector<CellPosition>{{0, 0}, {1, 0}, {2, 0}}));
  // OX and BOX stand only inside the longer run BOXER: OX is found in the first row, BOX nowhere.
  EXPECT_EQ(words[1]->tiles, (std::vector<CellPosition>{{4, 0}, {5, 0}}));
  // An answer that is not found keeps the start (0,0), which is also a real cell; the empty tile
  // list is what tells the two apart.
  EXPECT_EQ(words[3]->startX, 0);
  EXPECT_EQ(words[3]->startY, 0);
  EXPECT_TRUE(words[3]->tiles.empty());
  EXPECT_TRUE(log.Contains("BOX")) << "an answer missing from the grid is reported";
  EXPECT_EQ(words[4]->tiles, (std::vector<CellPosition>{{0, 0}, {0, 1}, {0, 2}}));
}

TEST_F(LevelParserTest, AccentedAnswersAreFoundInAnyCase) {
  LevelData& level = *LevelParser::ParseFile(kLevels / "accents.txt", tool);
  const std::vector<Expected> expected = {
      {WordDirection::Across, "CAFÉ", 1, 0, 0, false}, {WordDirection::Across, "BÉBÉ", 3, 0, 2, false},
      {WordDirection::Across, "NIÑO", 4, 0, 4, true},  {WordDirection::Across, "ÜBER", 5, 0, 6, false},
      {WordDirection::Down, "ÉTÉ", 2, 3, 0, false}};
  EXPECT_EQ(level.W, 5);
  EXPECT_EQ(level.H, 7);
  EXPECT_EQ(level.C, "Languages");
  ASSERT_EQ(level.Words.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const Word& w = *level.Words[i];
    SCOPED_TRACE(expected[i].word);
    EXPECT_EQ(w.word, expected[i].word);
    EXPECT_EQ(w.number, expected[i].number);
    EXPECT_EQ(w.startX, expected[i].x);
    EXPECT_EQ(w.startY, expected[i].y);
    EXPECT_EQ(w.isSpecial, expected[i].special);
    // CAFÉ takes five bytes in UTF-8 but four cells.
    EXPECT_EQ(w.tiles.size(), utf8::Length(w.word)) << "one cell per letter, not per byte";
  }
  EXPECT_EQ(level.Words[4]->tiles.back(), (CellPosition{3, 2}));
  // Matrix keeps the letter as written, while Rows holds it in small letters.
  EXPECT_EQ(LevelParser::Matrix()[6][0], "Ü");
  EXPECT_EQ(LevelParser::Rows()[6], "über#");
}

// Every crossword the tools ship: the blob deciphers to the parsed words, cells included.
TEST_F(LevelParserTest, BuiltLevelDeciphersToTheParsedWords) {
  for (const char* name : {"animals.txt", "accents.txt", "classic_15x15.txt"}) {
    SCOPED_TRACE(name);
    LevelData& built = *LevelParser::ParseFile(kLevels / name, tool);
    LevelData stored = built;  // Id, C, W, H and the blob only
    ASSERT_TRUE(stored.Words.empty());
    // The parser finds cells in the grid, while Decrypt counts them out from the start and the
    // answer; equal tiles below show that both ways agree.
    stored.Decrypt(tool);
    ASSERT_EQ(stored.Words.size(), built.Words.size());
    for (std::size_t i = 0; i < built.Words.size(); ++i) {
      const Word& a = *built.Words[i];
      const Word& b = *stored.Words[i];
      EXPECT_EQ(b.direction, a.direction);
      EXPECT_EQ(b.word, a.word);
      EXPECT_EQ(b.clue, a.clue);
      EXPECT_EQ(b.number, a.number);
      EXPECT_EQ(b.startX, a.startX);
      EXPECT_EQ(b.startY, a.startY);
      EXPECT_EQ(b.isSpecial, a.isSpecial);
      EXPECT_EQ(b.tiles, a.tiles) << a.word;
    }
  }
}

// The run index must place every answer where a word-bounded, case-insensitive search for it
// would: the first row (column) with a match, at the leftmost (topmost) match.
TEST_F(LevelParserTest, PlacementAgreesWithAWordBoundedSearch) {
  for (const char* name : {"animals.txt", "accents.txt", "classic_15x15.txt"}) {
    SCOPED_TRACE(name);
    LevelParser::ParseFile(kLevels / name, tool);
    for (const auto& word : LevelParser::Words()) {
      SCOPED_TRACE(word->word);
      // The \b on each side keeps an answer from matching inside a longer run, as OX would in
      // BOXER.
      Pcre2Regex pattern("\\b" + utf8::ToLower(word->word) + "\\b", PCRE2_CASELESS);
      bool across = word->direction == WordDirection::Across;
      const std::vector<std::string>& lines = across ? LevelParser::Rows() : LevelParser::Columns();
      // These stay 0 when nothing matches, the same start the parser leaves for an answer it
      // cannot find.
      int x = 0;
      int y = 0;
      for (std::size_t i = 0; i < lines.size(); ++i) {
        if (!pattern.Search(lines[i])) continue;
        // The match position is a byte offset and has to become a cell index: in é#ox the o is at
        // byte 3 but in cell 2.
        int index = static_cast<int>(utf8::IndexOfByte(lines[i], pattern.Group(0).begin));
        x = across ? index : static_cast<int>(i);
        y = across ? static_cast<int>(i) : index;
        break;
      }
      EXPECT_EQ(word->startX, x);
      EXPECT_EQ(word->startY, y);
    }
  }
}

// The benchmark's crossword is a real one: every run of two or more letters, across and down,
// is exactly one answer, and every answer covers exactly one run.
TEST_F(LevelParserTest, FifteenByFifteenFixtureIsAWholeCrossword) {
  test::LogCapture log;
  LevelData& level = *LevelParser::ParseFile(kLevels / "classic_15x15.txt", tool);
  EXPECT_EQ(level.W, 15);
  EXPECT_EQ(level.H, 15);
  EXPECT_EQ(level.GetCrosswordType(), CrosswordType::Classic);
  EXPECT_EQ(log.Count(LogSeverity::Warning), 0u);

  std::set<std::tuple<WordDirection, int, int, std::size_t>> runs;
  const auto& rows = LevelParser::Rows();
  const auto& columns = LevelParser::Columns();
  // Cuts each line into runs between # cells. In a#ox the lone a is skipped as too short, then j =
  // 2 and end = 4 give a run of length 2 starting at 2.
  auto collect = [&](const std::vector<std::string>& lines, WordDirection direction) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
      std::vector<char32_t> cells = utf8::Decode(lines[i]);
      for (std::size_t j = 0; j < cells.size();) {
        if (cells[j] == U'#') {
          ++j;
          continue;
        }
        std::size_t end = j;
        while (end < cells.size() && cells[end] != U'#') ++end;
        if (end - j >= 2) {
          int line = static_cast<int>(i);
          int start = static_cast<int>(j);
          // Both directions store column before row: in a grid row the run's start is the column,
          // in a grid column the line index is.
          runs.insert(direction == WordDirection::Across ? std::tuple{direction, start, line, end - j}
                                                         : std::tuple{direction, line, start, end - j});
        }
        j = end;
      }
    }
  };
  collect(rows, WordDirection::Across);
  collect(columns, WordDirection::Down);

  std::set<std::tuple<WordDirection, int, int, std::size_t>> answers;
  for (const auto& w : level.Words) {
    EXPECT_FALSE(w->clue.empty()) << w->number;
    answers.insert({w->direction, w->startX, w->startY, w->tiles.size()});
  }
  // The set drops equal entries, so a smaller size than the word list means a repeated place.
  EXPECT_EQ(answers.size(), level.Words.size()) << "two answers share a run";
  EXPECT_EQ(answers, runs);
  // Guards against two small or empty sets that happen to agree.
  EXPECT_GE(level.Words.size(), 64u);
}

TEST_F(LevelParserTest, MalformedFilesNameTheLineAtFault) {
  struct Case {
    const char* what;
    std::function<void(std::vector<std::string>&)> edit;
    int line;
    const char* says;
  };
  // Each edit breaks one rule. The clue with ]] is refused because that pair separates the words
  // inside the blob.
  const std::vector<Case> cases = {
      {"five blank lines", [](auto& l) { l.erase(l.begin() + 18); }, 19, "six blank lines"},
      {"short grid line", [](auto& l) { l[1] = "a#o"; }, 2, "fewer than the 4"},
      {"no grid", [](auto& l) { l.insert(l.begin(), ""); }, 1, "grid is missing"},
      {"clue without number", [](auto& l) { l[8] = "Farm animal that pulls a plough"; }, 9, "does not start with"},
      {"clue number too big", [](auto& l) { l[12] = "99999999999. Vehicle"; }, 13, "out of range"},
      {"item without period", [](auto& l) { l[17] = "Across: 1. cat, 3 ox, 4. ran"; }, 18, "has no \".\""},
      {"item without number", [](auto& l) { l[17] = "Across: 1. cat, x. ox, 4. ran"; }, 18, "clue number"},
      {"stray separator", [](auto& l) { l[17] = "Across: 1. cat, 3. ox, 4. ran, "; }, 18, "stray"},
      {"answer without clue", [](auto& l) { l[19] = "Down: 1. car, 5. ton"; }, 20, "has no clue 5"},
      {"no Down answers line", [](auto& l) { l.pop_back(); }, 19, "Down answers line is missing"},
      {"empty Across answers line", [](auto& l) { l[17] = "Across: "; }, 18, "lists no answers"},
      {"not UTF-8", [](auto& l) { l[13] = "2. Unit of weight \xE9"; }, 14, "UTF-8"},
      {"blob separator in a clue", [](auto& l) { l[9] = "4. Moved [[quickly]]"; }, 10, "\"]]\""},
  };
  const std::vector<std::string> original = ReadLines("animals.txt");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> lines = original;
    c.edit(lines);
    LevelParseError e = Reject(lines);
    EXPECT_EQ(e.Line(), c.line) << e.what();
    EXPECT_NE(e.Reason().find(c.says), std::string::npos) << e.what();
    EXPECT_EQ(std::string(e.what()), "line " + std::to_string(c.line) + ": " + e.Reason());
    EXPECT_EQ(LevelParser::LevelData(), nullptr) << "a failed parse leaves no level behind";
  }
}

TEST_F(LevelParserTest, FileErrorsNameTheFileAndLine) {
  test::TempDir dir;
  const auto path = dir.Path() / "broken.txt";
  {
    std::vector<std::string> lines = ReadLines("animals.txt");
    lines[2] = "ran";
    // The enclosing block ends before the parse so that the stream is closed and its contents are
    // written out.
    std::ofstream out(path, std::ios::binary);
    for (const std::string& line : lines) out << line << "\r\n";
  }
  try {
    LevelParser::ParseFile(path, tool);
    FAIL() << "the parse did not fail";
  } catch (const LevelParseError& e) {
    EXPECT_EQ(e.File(), path.string());
    EXPECT_EQ(std::string(e.what()).rfind(path.string() + ":3: ", 0), 0u) << e.what();
  }
  try {
    LevelParser::ParseFile(dir.Path() / "missing.txt", tool);
    FAIL() << "a missing file was read";
  } catch (const LevelParseError& e) {
    EXPECT_EQ(e.Line(), 0);
    EXPECT_EQ(std::string(e.what()).rfind((dir.Path() / "missing.txt").string() + ": ", 0), 0u) << e.what();
  }

  test::LogCapture log;
  // Relies on the failed parse just above, which left no level to print.
  LevelParser::PrintLevelData();
  ASSERT_EQ(log.records.size(), 1u);
  EXPECT_EQ(log.records[0].message, "Level data is NULL!");
  EXPECT_EQ(log.records[0].severity, LogSeverity::Error);
}

TEST_F(LevelParserTest, SplitLinesTakesEveryLineBreak) {
  using Lines = std::vector<std::string>;
  // A \r\n pair counts as one break, and a lone \r or \n as one each, so \r\r\n below gives two.
  EXPECT_EQ(LevelParser::SplitLines("a\r\nb\nc\rd"), (Lines{"a", "b", "c", "d"}));
  // A final break closes its line and opens no further one, which is why "a\n" is one line and
  // "a\n\n" two.
  EXPECT_EQ(LevelParser::SplitLines("a\n"), (Lines{"a"}));
  EXPECT_EQ(LevelParser::SplitLines("a\n\n"), (Lines{"a", ""}));
  EXPECT_EQ(LevelParser::SplitLines("\r\n\r\n"), (Lines{"", ""}));
  EXPECT_EQ(LevelParser::SplitLines("\r\r\n"), (Lines{"", ""}));
  EXPECT_EQ(LevelParser::SplitLines(""), Lines{});
  // A UTF-8 byte order mark is removed; left in, it would stand before the first grid cell.
  EXPECT_EQ(LevelParser::SplitLines("\xEF\xBB\xBF" "cat#\n"), (Lines{"cat#"}));
}

// Damaged files (a lost character, a stray line break, a wrong byte) either parse, with every
// cell on the board, or are rejected with a LevelParseError; nothing else escapes the parser.
// CW_TEST_SEED replays a reported seed.
TEST_F(LevelParserTest, DamagedFilesParseOrAreRejected) {
  const char* seedText = std::getenv("CW_TEST_SEED");
  // The default seed is fixed, so a plain run repeats the same damage each time.
  const unsigned seed = seedText ? static_cast<unsigned>(std::strtoul(seedText, nullptr, 10)) : 20261224u;
  SCOPED_TRACE("CW_TEST_SEED=" + std::to_string(seed));
  std::mt19937 random(seed);
  test::LogCapture log;
  // Characters that carry meaning in the format, plus the two bytes of é, which break UTF-8 when
  // they land apart, and FF, which is not valid in it anywhere.
  const std::string alphabet = "\n\r .,:\"#aB1-]\xC3\xA9\xFF";
  for (const char* name : {"animals.txt", "accents.txt", "classic_15x15.txt"}) {
    std::ifstream in(kLevels / name, std::ios::binary);
    std::stringstream original;
    original << in.rdbuf();
    for (int round = 0; round < 500; ++round) {
      std::string text = original.str();
      // One to four edits. The empty check comes before the body because an erase can remove the
      // last byte, and random() % 0 is undefined.
      for (unsigned edits = 1 + random() % 4; edits > 0 && !text.empty(); --edits) {
        std::size_t pos = random() % text.size();
        char c = alphabet[random() % alphabet.size()];
        switch (random() % 3) {
          case 0: text.erase(pos, 1 + random() % 8); break;
          case 1: text.insert(pos, 1, c); break;
          default: text[pos] = c;
        }
      }
      try {
        LevelParser::HandleData(LevelParser::SplitLines(text), tool);
      } catch (const LevelParseError&) {
        continue;
      } catch (const std::exception& e) {
        FAIL() << name << " round " << round << ": " << e.what() << "\n" << text;
      }
      const LevelData& level = *LevelParser::LevelData();
      // Answers missing from the grid have no tiles and so pass this check.
      for (const auto& word : level.Words)
        for (CellPosition cell : word->tiles)
          ASSERT_TRUE(cell.x >= 0 && cell.y >= 0 && cell.x < level.W && cell.y < level.H) << name << "\n" << text;
    }
  }
}

TEST_F(LevelParserTest, CellsBeyondTheFirstLinesWidthAreIgnored) {
  test::LogCapture log;
  std::vector<std::string> lines = ReadLines("animals.txt");
  lines[1] = "a#ox#tan";  // TAN would lie outside the 4-wide board
  lines[19] = "Down: 1. car, 2. ton";
  // Clue 4 is answered twice and the later item wins, so RAN gives way to TAN.
  lines[17] = "Across: 1. cat, 3. ox, 4. ran, 4. tan";
  LevelParser::HandleData(lines, tool);
  EXPECT_EQ(LevelParser::Rows()[1], "a#ox");
  EXPECT_EQ(LevelParser::Matrix()[1].size(), 4u);
  EXPECT_EQ(LevelParser::Words()[2]->word, "TAN");
  EXPECT_TRUE(LevelParser::Words()[2]->tiles.empty());
  EXPECT_TRUE(log.Contains("line 2"));
}

}  // namespace
}  // namespace cw
