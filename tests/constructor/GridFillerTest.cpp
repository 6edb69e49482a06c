// The filler against the built lexicon and a small hand-made one.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <set>

#include "constructor/GridFiller.h"
#include "support/TestSupport.h"

namespace cw {
namespace {

// Fills patterns, in which a dot is an open cell, and checks each result cell by cell or by the
// reason given for failing. The built lexicon serves the full-size patterns, with Everyday
// limiting the words and ExpectSoundFill judging the fill. The small lexicons hold a few
// three-letter words, so that their possible fills can be worked out by hand.
const Lexicon& BuiltLexicon() {
  static const auto lexicon = Lexicon::Load(Lexicon::DefaultPath());
  return *lexicon;
}

// The allowed sets are indexed by answer length, so the list needs one place more than the longest
// length, and those below the shortest length stay empty.
FillSettings Everyday(const Lexicon& lexicon) {
  FillSettings settings;
  settings.allowed.resize(kMaxAnswerLength + 1);
  for (int length = kMinAnswerLength; length <= kMaxAnswerLength; ++length)
    settings.allowed[static_cast<std::size_t>(length)] = lexicon.Everyday(length);
  return settings;
}

// Every slot's letters read an allowed answer, no answer twice.
void ExpectSoundFill(const Lexicon& lexicon, const std::vector<std::string>& pattern, const FillResult& fill) {
  // Entries and slots run in parallel, one entry for each slot of the pattern. A fatal failure in
  // this helper leaves only the helper; the calling test goes on.
  ASSERT_EQ(fill.slots.size(), SlotsOf(pattern).size());
  std::set<int> used;
  for (std::size_t s = 0; s < fill.slots.size(); ++s) {
    const auto& slot = fill.slots[s];
    const auto& answer = lexicon.Entry(fill.entries[s]).answer;
    // Must hold before the loop below, which reads the answer by positions within the slot.
    ASSERT_EQ(static_cast<int>(answer.size()), slot.length);
    for (int i = 0; i < slot.length; ++i)
      EXPECT_EQ(fill.rows[static_cast<std::size_t>(slot.y + (slot.across ? 0 : i))]
                         [static_cast<std::size_t>(slot.x + (slot.across ? i : 0))],
                answer[static_cast<std::size_t>(i)]);
    // insert reports false in its second part when the id is already there, so a repeated answer
    // shows at its second slot.
    EXPECT_TRUE(used.insert(fill.entries[s]).second) << answer << " twice";
    // Looks back at earlier slots only, so each pair is compared once. This relies on Relatives
    // listing two forms of a word from either side.
    for (std::size_t t = 0; t < s; ++t) {
      const auto& family = lexicon.Relatives(fill.entries[s]);
      EXPECT_TRUE(std::find(family.begin(), family.end(), fill.entries[t]) == family.end())
          << answer << " and " << lexicon.Entry(fill.entries[t]).answer << ": two forms of one word";
    }
    EXPECT_LE(lexicon.Entry(fill.entries[s]).level, kEverydayLevel) << answer;
  }
}

TEST(GridFillerTest, FillsWrittenPatternsOfEverySizeSameSeedSameFill) {
  GridFiller filler(BuiltLexicon());
  auto settings = Everyday(BuiltLexicon());
  // A wide time limit, so that a slow machine does not turn a fill that exists into a failure.
  settings.budget = std::chrono::milliseconds(20000);
  for (int side : {5, 9, 15}) {
    SCOPED_TRACE("side " + std::to_string(side));
    const auto& pattern = WrittenPatterns(side).front();
    const auto fill = filler.Fill(pattern, settings, 7);
    ASSERT_TRUE(fill.has_value()) << filler.LastFailure();
    ExpectSoundFill(BuiltLexicon(), pattern, *fill);
    // The same filler object is used again, so nothing left over from the first fill may influence
    // the second.
    const auto again = filler.Fill(pattern, settings, 7);
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(fill->rows, again->rows);
  }
  // Seeds give different fills.
  std::set<std::vector<std::string>> fills;
  for (std::uint64_t seed = 1; seed <= 5; ++seed) fills.insert(filler.Fill(WrittenPatterns(9).front(), settings, seed)->rows);
  // Three different fills out of five are enough, since two seeds may arrive at the same one.
  EXPECT_GE(fills.size(), 3u);
}

// Everything except the answer is the same for each word, so the words differ only in their
// letters.
LexiconEntry Word(const char* answer) { return {answer, "Clue", 10, 0, "", 10, 'n', '-'}; }

TEST(GridFillerTest, AnImpossiblePatternFailsWithAReason) {
  // Three-letter words only, none of which can cross another: no fill exists.
  const Lexicon lexicon({Word("CAT"), Word("DOG"), Word("EMU")});
  GridFiller filler(lexicon);
  FillSettings settings;
  // A top row of CAT needs Down words that start with A and T, DOG needs O and G, and EMU needs M
  // and U. The lexicon only has words starting with C, D and E.
  const std::vector<std::string> pattern = {"...", "...", "..."};
  EXPECT_FALSE(filler.Fill(pattern, settings, 1).has_value());
  EXPECT_NE(filler.LastFailure().find("no fill exists"), std::string::npos) << filler.LastFailure();

  // Here the search has nothing to try, as the lexicon has no word of this length, and the reason
  // given must say so.
  const std::vector<std::string> wide = {"....", "....", "....", "...."};
  EXPECT_FALSE(filler.Fill(wide, settings, 1).has_value());
  EXPECT_NE(filler.LastFailure().find("no answers of 4 letters"), std::string::npos) << filler.LastFailure();
}

TEST(GridFillerTest, AWordSquareFillsFromASmallLexicon) {
  // TEN/ARE/RAT across, TAR/ERA/NET down: the only fill with no answer twice.
  const Lexicon lexicon({Word("TEN"), Word("ARE"), Word("RAT"), Word("TAR"), Word("ERA"), Word("NET"), Word("CAT"),
                         Word("DOG")});
  GridFiller filler(lexicon);
  // The settings name no allowed words and a fill is still expected, so empty settings leave the
  // whole lexicon open.
  FillSettings settings;
  const auto fill = filler.Fill({"...", "...", "..."}, settings, 3);
  ASSERT_TRUE(fill.has_value()) << filler.LastFailure();
  // The columns of TEN, ARE, RAT read TAR, ERA, NET, so the square can also lie the other way
  // round. Both are right, and the seed may lead to either.
  const bool acrossFirst = fill->rows == std::vector<std::string>{"TEN", "ARE", "RAT"};
  const bool downFirst = fill->rows == std::vector<std::string>{"TAR", "ERA", "NET"};
  EXPECT_TRUE(acrossFirst || downFirst) << fill->rows[0] << fill->rows[1] << fill->rows[2];
}

// A floor of preferred answers (a theme) is kept, and one the lexicon cannot reach fails with a
// reason rather than a fill short of it.
TEST(GridFillerTest, AFloorOfPreferredAnswersIsKeptOrTheFillFails) {
  const Lexicon lexicon({Word("TEN"), Word("ARE"), Word("RAT"), Word("TAR"), Word("ERA"), Word("NET"), Word("CAT"),
                         Word("DOG")});
  FillSettings settings;
  // Indexed by answer length: four places make index 3 valid.
  settings.preferred.resize(4);
  // One bit per three-letter answer, packed 64 to a word. The set takes its number of words from
  // All(3) and starts with no bit set.
  settings.preferred[3].assign(lexicon.All(3).size(), 0);
  for (const char* answer : {"TAR", "ERA", "NET", "CAT"}) {
    // This slot is the answer's position in the bit set, not a place in the grid. Position 70, for
    // example, would be bit 6 of word 1.
    const std::size_t slot = lexicon.SlotOf(*lexicon.Find(answer));
    settings.preferred[3][slot / 64] |= std::uint64_t{1} << (slot % 64);
  }
  GridFiller filler(lexicon);
  // TAR, ERA and NET together make one direction of the square, so exactly three preferred answers
  // can be reached.
  settings.minPreferred = 3;
  const auto fill = filler.Fill({"...", "...", "..."}, settings, 5);
  ASSERT_TRUE(fill.has_value()) << filler.LastFailure();
  int preferred = 0;
  for (const int id : fill->entries) {
    const std::size_t slot = lexicon.SlotOf(id);
    // The conditional applies to the tested bit as a whole, because the shift and the mask bind
    // more tightly than it does.
    preferred += (settings.preferred[3][slot / 64] >> (slot % 64)) & 1u ? 1 : 0;
  }
  EXPECT_GE(preferred, 3);

  // CAT fits in no square with the others: four preferred answers cannot be had.
  settings.minPreferred = 4;
  EXPECT_FALSE(filler.Fill({"...", "...", "..."}, settings, 5).has_value());
  EXPECT_NE(filler.LastFailure().find("4 or more of the preferred answers"), std::string::npos) << filler.LastFailure();
}

}  // namespace
}  // namespace cw
