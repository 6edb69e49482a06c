/*
 * Runs ApplyTextCase on rows of input text, case mode and exact expected result, covering plain
 * casing in several scripts, word starts, and the smart modes that step around markup. The rows
 * pass through ExpectCases, which reports a mismatch with its text and mode. Malformed UTF-8 is
 * checked directly, because there the untouched bytes matter as much as the cased ones. A final
 * sweep compares ToUpperCodePoint and ToLowerCodePoint with each other instead of with a table.
 */
#include "framework/localization/TextCase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>

namespace cw {
namespace {

struct Case {
  const char* text;
  TextCase textCase;
  const char* expected;
};

// EXPECT_EQ does not stop the loop, so one wrong row does not hide the rows after it.
void ExpectCases(std::initializer_list<Case> cases) {
  for (const Case& c : cases)
    EXPECT_EQ(ApplyTextCase(c.text, c.textCase), c.expected) << "'" << c.text << "' as " << EnumName(c.textCase);
}

// The result may have more letters than the input: ß turns into SS, so "straße" with six letters
// gives "STRASSE" with seven. A sigma standing alone has no word before it, so the last Σ of the
// Greek row becomes σ, not ς.
TEST(TextCaseTest, UpperAndLowerAcrossScripts) {
  ExpectCases({
      {"Crossword", TextCase::AsIs, "Crossword"},
      {"kreuzworträtsel straße", TextCase::UPPERCASE, "KREUZWORTRÄTSEL STRASSE"},
      {"ÉTÉ À L'ÎLE ÇA", TextCase::lowercase, "été à l'île ça"},
      {"łódź żółć řeřicha œuvre", TextCase::UPPERCASE, "ŁÓDŹ ŻÓŁĆ ŘEŘICHA ŒUVRE"},
      {"ŚWIĘTO ŸVES", TextCase::lowercase, "święto ÿves"},
      {"ığdır", TextCase::UPPERCASE, "IĞDIR"},
      {"İSTANBUL", TextCase::lowercase, "istanbul"},
      {"καλημέρα", TextCase::UPPERCASE, "ΚΑΛΗΜΈΡΑ"},
      // Σ becomes ς at the end of a word and σ elsewhere.
      {"ΟΔΟΣ ΣΟΦΙΑΣ Σ", TextCase::lowercase, "\u03BF\u03B4\u03BF\u03C2 \u03C3\u03BF\u03C6\u03B9\u03B1\u03C2 \u03C3"},
      {"\u03BF\u03B4\u03BF\u03C2", TextCase::UPPERCASE, "ΟΔΟΣ"},
      {"привет, мир", TextCase::UPPERCASE, "ПРИВЕТ, МИР"},
      {"ЁЛКА ЇЖАК ҐАНОК", TextCase::lowercase, "ёлка їжак ґанок"},
      {"tiếng việt", TextCase::UPPERCASE, "TIẾNG VIỆT"},
      {"日本語 ok", TextCase::UPPERCASE, "日本語 OK"},
  });
}

// These modes raise letters and never lower them, which is why "XR" stays as it is. Leading spaces
// and punctuation are skipped in the search for a word start, and an apostrophe does not begin a
// new word: "l'été" gives "L'été".
TEST(TextCaseTest, CapitalizedAndTitleRaiseOnlyWordStarts) {
  ExpectCases({
      {"crossword pack", TextCase::Capitalized, "Crossword pack"},
      {"¡hola amigo!", TextCase::Capitalized, "¡Hola amigo!"},
      {"  élan", TextCase::Capitalized, "  Élan"},
      {"3 days left", TextCase::Capitalized, "3 days left"},  // a number starts the text: nothing to raise
      {"ßtraße", TextCase::Capitalized, "Sstraße"},
      {"neues Kreuzworträtsel", TextCase::Capitalized, "Neues Kreuzworträtsel"},  // nouns keep their capital
      {"mots croisés du jour", TextCase::TitleCase, "Mots Croisés Du Jour"},
      {"l'été indien", TextCase::TitleCase, "L'été Indien"},
      {"(daily) puzzle", TextCase::TitleCase, "(Daily) Puzzle"},
      {"new iPhone XR", TextCase::TitleCase, "New IPhone XR"},
      {"ежедневный кроссворд", TextCase::TitleCase, "Ежедневный Кроссворд"},
  });
}

// A tag does not use up the first word, so "hello" after <b> is raised, while a number placeholder
// does. Braces around a name, or a brace that is not closed, count as ordinary text.
TEST(TextCaseTest, SmartCasesLeaveTagsAndPlaceholdersAlone) {
  ExpectCases({
      {"free <sprite name=\"coins\"> {0} coins", TextCase::SMART_UPPERCASE, "FREE <sprite name=\"coins\"> {0} COINS"},
      {"free <sprite name=\"coins\"> {0} coins", TextCase::UPPERCASE, "FREE <SPRITE NAME=\"COINS\"> {0} COINS"},
      {"<B>BOLD</B> {0:N0} LEFT", TextCase::smart_lowercase, "<B>bold</B> {0:N0} left"},
      {"<b>hello</b> world", TextCase::Smart_Capitalized, "<b>Hello</b> world"},
      {"{0} coins", TextCase::Smart_Capitalized, "{0} coins"},  // the number is the first word
      {"<color=#FF0000>daily</color> crossword {1}", TextCase::Smart_TitleCase,
       "<color=#FF0000>Daily</color> Crossword {1}"},
      {"a < b and {x}", TextCase::SMART_UPPERCASE, "A < B AND {X}"},  // not markup: cased like text
      {"<b>open tag {0", TextCase::SMART_UPPERCASE, "<b>OPEN TAG {0"},
  });
}

TEST(TextCaseTest, BrokenUtf8PassesThrough) {
  // The literals are split because a hex escape takes in as many hex digits as follow: unsplit,
  // the d, e and f would become part of \xFF.
  EXPECT_EQ(ApplyTextCase("abc\xFF" "def", TextCase::UPPERCASE), "ABC\xFF" "DEF");
  // A lead byte at the very end has no continuation byte to read, and must come back alone.
  EXPECT_EQ(ApplyTextCase("\xC3", TextCase::UPPERCASE), "\xC3");
  EXPECT_EQ(ApplyTextCase("\xC0\xAF" "a", TextCase::UPPERCASE), "\xC0\xAF" "A");  // overlong '/'
  EXPECT_EQ(ApplyTextCase("\xED\xA0\x80" "a", TextCase::UPPERCASE), "\xED\xA0\x80" "A");  // surrogate
}

TEST(TextCaseTest, MappingsAreInversesOfEachOther) {
  // One-way mappings: dotless i, long s, final sigma, micro sign, İ and capital sharp s.
  const char32_t upperOnly[] = {0x131, 0x17F, 0x3C2, 0xB5};
  // İ lowercases to plain i, whose capital is I, so the way back does not reach 0x130.
  const char32_t lowerOnly[] = {0x130, 0x1E9E};
  int pairs = 0;
  for (char32_t c = 0; c < 0x2000; ++c) {
    const char32_t upper = ToUpperCodePoint(c);
    // Final sigma shows why the exceptions are needed: 0x3C2 rises to 0x3A3, which lowers to
    // 0x3C3.
    if (upper != c && std::find(std::begin(upperOnly), std::end(upperOnly), c) == std::end(upperOnly)) {
      EXPECT_EQ(ToLowerCodePoint(upper), c) << std::hex << static_cast<unsigned>(c);
      ++pairs;
    }
    const char32_t lower = ToLowerCodePoint(c);
    if (lower != c && std::find(std::begin(lowerOnly), std::end(lowerOnly), c) == std::end(lowerOnly)) {
      EXPECT_EQ(ToUpperCodePoint(lower), c) << std::hex << static_cast<unsigned>(c);
    }
  }
  // Without a minimum, mappings that return their input unchanged would pass the sweep with
  // nothing compared.
  EXPECT_GT(pairs, 400);  // Latin, Greek and Cyrillic are all covered
}

}  // namespace
}  // namespace cw
