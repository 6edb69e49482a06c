/*
 * Checks that crossword levels are judged sound or faulty, both fresh from the parser with its
 * letter grid and as bare levels without one. The tests on files read a level, in one case with a
 * line edited, run it through LevelParser, validate it against the parser's matrix, then decipher
 * a copy and validate that alone. The others build levels by hand and pin the exact wording, order
 * and one-based positions of the faults. LevelParser hands out its latest result through static
 * calls, so level and matrix have to be read before the next parse on that thread.
 */
#include "model/LevelValidation.h"

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <thread>
#include <functional>
#include <sstream>

#include "model/text_format/LevelParser.h"
#include "support/TestSupport.h"

namespace cw {
namespace {

const std::filesystem::path kLevels = std::filesystem::path(CW_TEST_DATA_DIR) / "levels";

// Splits with the parser's own SplitLines, so an index into the result means the same line that
// HandleData will see.
std::vector<std::string> ReadLines(const std::string& name) {
  std::ifstream in(kLevels / name, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return LevelParser::SplitLines(text.str());
}

// Gives one line per fault, such as "3 Across: reason", and an empty string for none, so a
// comparison with "" prints the faults when it fails.
std::string Describe(const std::vector<LevelProblem>& problems) {
  std::string text;
  for (const LevelProblem& p : problems)
    text += std::to_string(p.number) + " " + std::string(EnumName(p.direction)) + ": " + p.reason + "\n";
  return text;
}

class LevelValidationTest : public ::testing::Test {
 protected:
  test::LogCapture logs;  // the parser warns about answers missing from the grid
  OrbynUtility_Encryption cipher{test::BuildKeys()};
};

TEST_F(LevelValidationTest, ShippedCrosswordsAreSound) {
  for (const char* name : {"animals.txt", "accents.txt", "classic_15x15.txt"}) {
    SCOPED_TRACE(name);
    LevelData& parsed = *LevelParser::ParseFile(kLevels / name, cipher);
    EXPECT_EQ(Describe(LevelValidation::Validate(parsed, &LevelParser::Matrix())), "");
    LevelData stored = parsed;
    stored.Decrypt(cipher);
    EXPECT_EQ(Describe(LevelValidation::Validate(stored)), "");
  }
}

// Answers lines the parser accepts but that would play broken. The tools see the parse with its
// grid; the game sees the deciphered level alone, each answer laid from its start. Both must
// find the fault, on the word that has it.
TEST_F(LevelValidationTest, AnswersThatDoNotFitTheGridAreFoundWithAndWithoutTheGrid) {
  // The check without the grid may blame another word than the check with it, hence two numbers;
  // the direction is compared only for the check with the grid.
  struct Case {
    const char* what;
    std::function<void(std::vector<std::string>&)> edit;
    int number;
    WordDirection direction;
    const char* withGrid;
    int numberWithoutGrid;
    const char* withoutGrid;
  };
  // Indexes 17 and 19 are the Across and Down answer lines of animals.txt, counted from zero, so
  // that file must keep its layout. In "cat,3. ox" the missing space makes the first answer CAT3
  // and leaves clue 3 empty. TAN is nowhere in the grid, so its start stays at the first cell;
  // laid from there without the grid, it lies over CAR at row 1, column 1.
  const std::vector<Case> cases = {
      {"stray quote", [](auto& l) { l[17] = "Across: 1. cat, 3. ox, 4. \"ran"; }, 4, WordDirection::Across,
       "holds a stray double quote", 4, "holds a stray double quote"},
      {"quote inside", [](auto& l) { l[17] = "Across: 1. cat, 3. o\"x, 4. ran"; }, 3, WordDirection::Across,
       "holds a stray double quote", 3, "holds a stray double quote"},
      {"missing space after a comma", [](auto& l) { l[17] = "Across: 1. cat,3. ox, 4. \"ran\""; }, 1,
       WordDirection::Across, "CAT3 of 1 Across is not in the grid", 3, "the clue 3 Across has no answer"},
      {"not in the grid", [](auto& l) { l[19] = "Down: 1. car, 2. tan"; }, 2, WordDirection::Down,
       "TAN of 2 Down is not in the grid: no column", 2, "lies over CAR of 1 Down at row 1, column 1"},
      {"same letters twice", [](auto& l) { l[17] = "Across: 1. cat, 3. ox, 4. cat"; }, 4, WordDirection::Across,
       "lies over CAT of 1 Across", 4, "lies over CAT of 1 Across"},
  };
  const std::vector<std::string> original = ReadLines("animals.txt");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh copy for each case keeps one edit from carrying over into the next.
    std::vector<std::string> lines = original;
    c.edit(lines);
    LevelParser::HandleData(lines, cipher);
    LevelData& parsed = *LevelParser::LevelData();
    std::vector<LevelProblem> withGrid = LevelValidation::Validate(parsed, &LevelParser::Matrix());
    // An empty list would make the [0] below invalid. ASSERT leaves the whole test, so the cases
    // after a failing one are not run.
    ASSERT_FALSE(withGrid.empty());
    // Only the first fault is compared, so the order in which Validate reports matters here, while
    // further faults are tolerated.
    EXPECT_EQ(withGrid[0].number, c.number) << Describe(withGrid);
    EXPECT_EQ(withGrid[0].direction, c.direction) << Describe(withGrid);
    EXPECT_NE(withGrid[0].reason.find(c.withGrid), std::string::npos) << Describe(withGrid);

    LevelData stored = parsed;
    stored.Decrypt(cipher);
    std::vector<LevelProblem> withoutGrid = LevelValidation::Validate(stored);
    ASSERT_FALSE(withoutGrid.empty());
    EXPECT_EQ(withoutGrid[0].number, c.numberWithoutGrid) << Describe(withoutGrid);
    EXPECT_NE(withoutGrid[0].reason.find(c.withoutGrid), std::string::npos) << Describe(withoutGrid);
  }

  // "1. cat,3. ox" also leaves clue 3 without an answer.
  std::vector<std::string> lines = original;
  lines[17] = "Across: 1. cat,3. ox, 4. \"ran\"";
  LevelParser::HandleData(lines, cipher);
  // The missing answer is not the first fault when the grid is given, so the whole list is
  // searched for it.
  const std::string all = Describe(LevelValidation::Validate(*LevelParser::LevelData(), &LevelParser::Matrix()));
  EXPECT_NE(all.find("3 Across: the clue 3 Across has no answer"), std::string::npos) << all;
}

// Levels as a server might deliver them, checked on their own.
TEST_F(LevelValidationTest, LaidWordsMustStayOnTheBoardAndAgreeWhereTheyCross) {
  // Starts are zero-based cells, x for the column and y for the row, while the messages count from
  // one: cell (1, 0) is reported as row 1, column 2.
  auto word = [](WordDirection d, std::string answer, int number, int x, int y) {
    auto w = std::make_shared<Word>();
    w->direction = d;
    w->word = std::move(answer);
    w->number = number;
    w->startX = x;
    w->startY = y;
    return w;
  };
  LevelData level;
  // CAT fills the top row; COW shares its C at (0, 0) and TOE its T at (2, 0), so every crossing
  // agrees. Number 1 may serve both an Across and a Down word.
  level.W = 3;
  level.H = 3;
  level.Words = {word(WordDirection::Across, "CAT", 1, 0, 0), word(WordDirection::Down, "COW", 1, 0, 0),
                 word(WordDirection::Down, "TOE", 2, 2, 0)};
  EXPECT_EQ(Describe(LevelValidation::Validate(level)), "");

  level.Words.push_back(word(WordDirection::Down, "BEE", 3, 1, 0));  // A at (1, 0) in CAT
  // W, A, S and P take columns 0 to 3 of the last row, so P is off the board. A and S would also
  // clash with the E of BEE and the E of TOE, but a word that runs off yields just that one fault.
  level.Words.push_back(word(WordDirection::Across, "WASP", 4, 0, 2));
  level.Words.push_back(word(WordDirection::Unknown, "ANT", 5, 0, 1));
  level.Words.push_back(word(WordDirection::Across, "", 6, 0, 1));
  const std::vector<LevelProblem> problems = LevelValidation::Validate(level);
  // The full text is compared: one fault for each bad word, in the order of Words, and none for
  // the three sound ones.
  EXPECT_EQ(Describe(problems),
            "3 Down: the answer BEE of 3 Down crosses CAT of 1 Across with another letter at row 1, column 2\n"
            "4 Across: the answer WASP of 4 Across runs off the 3 x 3 grid at row 3, column 4\n"
            "5 Unknown: the word ANT (number 5) has no direction\n"
            "6 Across: the clue 6 Across has no answer\n");
}

// The board's size is the first thing looked at: a side the game cannot build is the one fault.
TEST_F(LevelValidationTest, OnlyBoardsOfOneToTwentyOneCellsASideArePlayable) {
  struct Case {
    int w, h;
    bool playable;
  };
  // Both sides are tried at and beyond the limits: 1 and 21 pass, while 0, -1 and 22 fail.
  for (const Case& c : std::vector<Case>{{1, 1, true}, {21, 21, true}, {3, 21, true}, {22, 3, false}, {120, 3, false},
                                         {3, 100000, false}, {0, 3, false}, {3, -1, false}}) {
    SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
    EXPECT_EQ(LevelValidation::GridSizeProblem(c.w, c.h).has_value(), !c.playable);
    LevelData level;
    level.W = c.w;
    level.H = c.h;
    // A single letter fits even the 1 x 1 board. Its start is left at the default, which must be
    // the first cell for that case to pass.
    auto cat = std::make_shared<Word>();
    cat->direction = WordDirection::Down;
    cat->word = "C";
    cat->number = 1;
    level.Words = {cat};
    const std::vector<LevelProblem> problems = LevelValidation::Validate(level);
    if (c.playable) {
      EXPECT_EQ(Describe(problems), "");
      EXPECT_NO_THROW(LevelValidation::RequirePlayable(level));
    } else {
      // A fault of the board belongs to no word, so it carries number 0 and direction Unknown. The
      // word is not looked at then: on the 0 x 3 board it would lie outside, yet no second fault
      // is expected.
      EXPECT_EQ(Describe(problems), "0 Unknown: the grid is " + std::to_string(c.w) + " x " + std::to_string(c.h) +
                                        "; a crossword has 1 to 21 cells a side\n");
      EXPECT_THROW(LevelValidation::RequirePlayable(level), std::runtime_error);
    }
  }
}

// Starts near the end of the int range are damaged data; the cells are counted without wrapping.
TEST_F(LevelValidationTest, HugeStartsRunOffTheBoardWhereTheyReallyAre) {
  auto word = std::make_shared<Word>();
  word->direction = WordDirection::Across;
  word->word = "CAT";
  word->number = 1;
  // Zero-based column 2147483647 is column 2147483648 in the message, one more than a 32-bit int
  // holds, so the position has to be worked out in a wider type.
  word->startX = INT32_MAX;
  LevelData level;
  level.W = 3;
  level.H = 3;
  level.Words = {word};
  EXPECT_EQ(Describe(LevelValidation::Validate(level)),
            "1 Across: the answer CAT of 1 Across runs off the 3 x 3 grid at row 1, column 2147483648\n");
  // The level holds the same Word through its shared pointer, so these changes reach it without
  // filling Words again.
  word->startX = 0;
  word->direction = WordDirection::Down;
  // C lies at y 2147483646, reported as row 2147483647; T would lie at 2147483648, where a 32-bit
  // count would wrap to a negative row.
  word->startY = INT32_MAX - 1;
  EXPECT_EQ(Describe(LevelValidation::Validate(level)),
            "1 Down: the answer CAT of 1 Down runs off the 3 x 3 grid at row 2147483647, column 1\n");
}

// The game checks the crosswords it downloads while the offline builder parses and checks its
// own on a worker: neither may see the other's matches. Two threads parse and check at once.
TEST_F(LevelValidationTest, ParsingAndCheckingOnTwoThreadsAtOnceFindsNoFaults) {
  // Both threads add to this count, and it is compared only after the join, so no expectation runs
  // on the second thread.
  std::atomic<int> faults = 0;
  auto work = [&](const char* name) {
    OrbynUtility_Encryption ownCipher{test::BuildKeys()};
    for (int i = 0; i < 300; ++i) {
      try {
        std::shared_ptr<LevelData> parsed = LevelParser::ParseFile(kLevels / name, ownCipher);
        // Matrix() is read on the thread that has just parsed, and has to give that thread's grid
        // even while the other is parsing a different file.
        if (!parsed || !LevelValidation::Validate(*parsed, &LevelParser::Matrix()).empty()) ++faults;
        LevelData stored = *parsed;
        stored.Decrypt(ownCipher);
        if (!LevelValidation::Validate(stored).empty()) ++faults;
      } catch (const std::exception&) {
        // An exception that left the thread's function would end the whole program, so it is
        // counted as a fault instead.
        ++faults;
      }
    }
  };
  std::thread other(work, "accents.txt");
  // The second file runs on the test's own thread, so that the two loops overlap.
  work("classic_15x15.txt");
  other.join();
  EXPECT_EQ(faults.load(), 0);
}

}  // namespace
}  // namespace cw
