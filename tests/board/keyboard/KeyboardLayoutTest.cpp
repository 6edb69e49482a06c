/*
 * Checks how KeyboardLayout turns JSON into rows of keys, first with faulty input and then with
 * the layout the game ships. The faulty layouts go through Parse as strings, and each must raise a
 * KeyboardLayoutError whose text opens with the source name and contains the fragment listed for
 * that case. The missing-file test covers the same error type coming from Load. The shipped file
 * is then read from DefaultPath once per language, and its keys are gathered in upper case to see
 * which letters can be typed and where they sit.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "board/keyboard/KeyboardLayout.h"
#include "framework/text/Utf8.h"

namespace cw {
namespace {

struct BadLayout {
  const char* name;
  const char* json;
  const char* message;
};

class KeyboardLayoutErrorTest : public ::testing::TestWithParam<BadLayout> {};

// FAIL returns from the test at once, so a layout that parses without throwing never reaches the
// message checks. An exception of another type is not caught here and fails the test as well.
TEST_P(KeyboardLayoutErrorTest, NamesTheSourceTheKeyAndWhatIsWrong) {
  const BadLayout& c = GetParam();
  try {
    (void)KeyboardLayout::Parse(c.json, "keys.json");
    FAIL() << "accepted";
  } catch (const KeyboardLayoutError& error) {
    const std::string message = error.what();
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test, while the fragment below may stand anywhere in the message.
    EXPECT_EQ(message.rfind("keys.json: ", 0), 0u) << message;
    EXPECT_NE(message.find(c.message), std::string::npos) << message;
  }
}

// Puts the key under test at rows[0].keys[0] and a Back key after it, so that a missing Back key
// is not what the parser complains about. It also explains the "SameName" case: the tested key
// takes the name "Back" first, and the clash is reported on rows[0].keys[1].
#define ROW_WITH(key) R"({"rows": [{"keys": [)" key R"(, {"name": "Back", "type": "Back"}]}]})"

// Duplicate letters are compared without regard to case: in "a", "À", "A" the last one clashes
// with the first, while "À" counts as a different letter. Each name becomes part of the test's
// name, so it has to be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Layouts, KeyboardLayoutErrorTest,
    ::testing::Values(
        BadLayout{"NotJson", "{\"rows\": [", "is not valid JSON"},
        BadLayout{"NoRows", R"({"rows": []})", "has no \"rows\" list"},
        BadLayout{"RowWithoutKeys", R"({"rows": [{"keys": []}]})", "rows[0]: has no \"keys\" list"},
        BadLayout{"KeyWithoutName", ROW_WITH(R"({"Value": []})"), "rows[0].keys[0]: has no \"name\""},
        BadLayout{"TwoLetters", ROW_WITH(R"({"name": "A", "Value": [{"Language": "English", "Characters": ["AE"]}]})"),
                  "rows[0].keys[0] (\"A\"): English character \"AE\" is not exactly one character"},
        BadLayout{"EmptyCharacter", ROW_WITH(R"({"name": "A", "Value": [{"Language": "English", "Characters": [""]}]})"),
                  "is not exactly one character"},
        BadLayout{"SameLetterTwice",
                  ROW_WITH(R"({"name": "A", "Value": [{"Language": "French", "Characters": ["a", "À", "A"]}]})"),
                  "French character \"A\" is given twice"},
        BadLayout{"LanguageTwice", ROW_WITH(R"({"name": "A", "Value": [{"Language": "English", "Characters": ["A"]},
                                                                     {"Language": "English", "Characters": ["B"]}]})"),
                  "English is given twice"},
        BadLayout{"UnknownLanguage", ROW_WITH(R"({"name": "A", "Value": [{"Language": "Klingon", "Characters": ["A"]}]})"),
                  "is not a known language: Klingon"},
        BadLayout{"NoCharactersAtAll", ROW_WITH(R"({"name": "A"})"), "has no characters in any language"},
        BadLayout{"UnknownType", ROW_WITH(R"({"name": "Space", "type": "Space"})"), "\"type\" is \"Space\""},
        BadLayout{"BadWidth", ROW_WITH(R"({"name": "A", "width": 0, "Value": [{"Language": "English", "Characters": ["A"]}]})"),
                  "\"width\" is not a positive number"},
        BadLayout{"SameName", ROW_WITH(R"({"name": "Back", "Value": [{"Language": "English", "Characters": ["A"]}]})"),
                  "rows[0].keys[1] (\"Back\"): has the name of another key"},
        BadLayout{"NoBackKey", R"({"rows": [{"keys": [{"name": "A", "Value": [{"Language": "English", "Characters": ["A"]}]}]}]})",
                  "has no key of type \"Back\""}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(KeyboardLayoutTest, LoadNamesAFileItCannotRead) {
  const auto path = std::filesystem::temp_directory_path() / "cw_no_such_keyboard.json";
  try {
    (void)KeyboardLayout::Load(path);
    FAIL() << "loaded";
  } catch (const KeyboardLayoutError& error) {
    EXPECT_EQ(std::string(error.what()), path.string() + ": cannot be read");
  }
}

// What players of each language must be able to type, and where the letters sit.
struct LanguageCase {
  SystemLanguage language;
  const char* extraLetters;  // beyond A-Z: on keys of their own or held keys
  const char* topRow;
};

class ShippedKeyboardTest : public ::testing::TestWithParam<LanguageCase> {};

// A multiset counts how many keys have a letter as their main one, while the plain set records
// only that a letter can be reached at all, by a tap or by holding a key.
TEST_P(ShippedKeyboardTest, OffersEveryLetterOfTheLanguageOnce) {
  const LanguageCase& c = GetParam();
  const KeyboardLayout layout = KeyboardLayout::Load(KeyboardLayout::DefaultPath());
  std::multiset<std::string> mains;
  std::set<std::string> reachable;
  std::string top;
  for (std::size_t r = 0; r < layout.rows.size(); ++r) {
    for (const KeyboardKeyConfig& key : layout.rows[r].keys) {
      const auto characters = key.keyData[c.language].Characters;
      if (characters.empty()) continue;
      // The first character is the key's main letter and the ones after it are held variants. Keys
      // without characters in this language, such as Back, were skipped above, so front() has
      // something to return.
      mains.insert(utf8::ToUpper(characters.front()));
      if (r == 0) top += utf8::ToUpper(characters.front());
      for (const std::string& character : characters) reachable.insert(utf8::ToUpper(character));
    }
  }
  EXPECT_EQ(top, c.topRow);
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    const std::string text(1, letter);
    EXPECT_EQ(mains.count(text), 1u) << text;
  }
  // The extra letters are looked up as written, so the table must list them in the form ToUpper
  // yields. They may be variants or main letters: German "Ü" is also the eleventh letter of its
  // top row.
  for (const std::string& extra : utf8::Characters(c.extraLetters)) EXPECT_TRUE(reachable.count(extra)) << extra;
  EXPECT_EQ(layout.rows.back().keys.back().type, KeyboardKeyType::Back);
}

INSTANTIATE_TEST_SUITE_P(
    Languages, ShippedKeyboardTest,
    ::testing::Values(LanguageCase{SystemLanguage::English, "", "QWERTYUIOP"},
                      LanguageCase{SystemLanguage::German, "ÄÖÜß", "QWERTZUIOPÜ"},
                      LanguageCase{SystemLanguage::French, "ÉÈÊËÀÂÇÎÏÔÛÙÜŸŒÆ", "AZERTYUIOP"},
                      LanguageCase{SystemLanguage::Spanish, "ÑÁÉÍÓÚÜ", "QWERTYUIOP"}),
    [](const auto& param) { return std::string(EnumName(param.param.language)); });

}  // namespace
}  // namespace cw
