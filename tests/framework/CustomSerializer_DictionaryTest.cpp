/*
 * Pins down the one-line text form of dictionaries, key_value entries joined by semicolons, in
 * both directions. Since "_" and ";" carry the structure, the same characters inside the data have
 * to be written another way and restored on reading. Entries that can't be written or read are
 * dropped one by one with a log message, leaving the rest of the dictionary intact.
 */
#include "framework/variables/CustomSerializer_Dictionary.h"

#include <gtest/gtest.h>

#include "framework/SystemLanguage.h"
#include "support/TestSupport.h"

namespace cw {
namespace {

// "↔" as UTF-8 bytes, to keep the expected texts readable.
#define ARROW "\xE2\x86\x94"

struct Order {
  std::vector<std::string> levels;
  // Lets EXPECT_EQ compare whole maps of orders.
  bool operator==(const Order&) const = default;
};
void to_json(nlohmann::json& j, const Order& o) { j = {{"levels", o.levels}}; }
void from_json(const nlohmann::json& j, Order& o) { j.at("levels").get_to(o.levels); }

TEST(CustomSerializer_DictionaryTest, WritesTheTextFormWithEveryUnderscoreMarked) {
  CustomSerializer_Dictionary<std::string, Order> s;
  std::map<std::string, Order> value{{"day_1", {{"2026_01_a", "b"}}}, {"day_2", {{}}}};
  const std::string text = s.Serialize(value);
  // The underscore in "day_1" becomes an arrow, so the one plain "_" left in the entry marks where
  // the value starts.
  EXPECT_EQ(text, "day" ARROW "1_{\"levels\":[\"2026" ARROW "01" ARROW "a\",\"b\"]};day" ARROW "2_{\"levels\":[]}");
  EXPECT_EQ(s.Deserialize(text), value);
  EXPECT_EQ(s.Serialize({}), "");
  EXPECT_TRUE(s.Deserialize("").empty());

  CustomSerializer_Dictionary<SystemLanguage, bool> lang;
  // Enum names and booleans stand bare, whereas the string values below are JSON strings in
  // quotes, so an empty one is still visible as "".
  EXPECT_EQ(lang.Serialize({{SystemLanguage::English, true}, {SystemLanguage::French, false}}),
            "English_true;French_false");
  CustomSerializer_Dictionary<int, std::string> ints;
  EXPECT_EQ(ints.Serialize({{-3, "a_b"}, {12, ""}}), "-3_\"a" ARROW "b\";12_\"\"");
}

TEST(CustomSerializer_DictionaryTest, ValuesHoldingSeparatorsOrArrowsSurviveAndStayInTheForm) {
  CustomSerializer_Dictionary<std::string, std::string> s;
  std::map<std::string, std::string> value{{"k_1", "semi;colon_and " ARROW " arrow"}, {"", "empty key"}, {"k_2", "\\_;"}};
  const std::string text = s.Serialize(value);
  // No raw ";" or "↔" inside values: the form still splits where it should.
  EXPECT_EQ(text, "_\"empty key\";k" ARROW "1_\"semi\\u003bcolon" ARROW "and \\u2194 arrow\";k" ARROW "2_\"\\\\" ARROW "\\u003b\"");
  EXPECT_EQ(s.Deserialize(text), value);

  // Maps inside collection values are JSON objects; their keys follow the same rules.
  CustomSerializer_DictionaryCollection<SystemLanguage, std::vector<std::map<std::string, int>>> collection;
  std::map<SystemLanguage, std::vector<std::map<std::string, int>>> nested{
      {SystemLanguage::German, {{{"a_b;c", 1}}, {}}}};
  const std::string nestedText = collection.Serialize(nested);
  EXPECT_EQ(nestedText, "German_[{\"a" ARROW "b\\u003bc\":1},{}]");
  EXPECT_EQ(collection.Deserialize(nestedText), nested);
}

TEST(CustomSerializer_DictionaryTest, KeysThatCannotBeWrittenAreLeftOutAndLogged) {
  test::LogCapture log;
  CustomSerializer_Dictionary<std::string, int> s;
  // Keys are not JSON, so they have no escapes to fall back on: "a;b" would split into two
  // entries, and "x↔y" would come back as "x_y".
  const std::string text = s.Serialize({{"a;b", 1}, {"ok", 2}, {"x" ARROW "y", 3}});
  EXPECT_EQ(text, "ok_2");
  EXPECT_TRUE(log.Contains("\"a;b\" left out"));
  EXPECT_TRUE(log.Contains("\"x" ARROW "y\" left out"));
}

TEST(CustomSerializer_DictionaryTest, ReadingSkipsEmptyPiecesAndLogsEntriesItCannotRead) {
  test::LogCapture log;
  CustomSerializer_Dictionary<SystemLanguage, int> s;
  struct Case {
    const char* text;
    std::map<SystemLanguage, int> expected;
    const char* logged;  // nullptr: nothing logged
  };
  // An entry needs exactly one "_": "English1" has none and "English_1_2" has two, so both are
  // logged whole. With an unreadable value, as in "English_x", the log names the key. If a key
  // occurs twice, the later entry wins without a message.
  const Case cases[] = {
      {";;English_1;;French_2;", {{SystemLanguage::English, 1}, {SystemLanguage::French, 2}}, nullptr},
      {"english_5", {{SystemLanguage::English, 5}}, nullptr},  // enum key names ignore case
      {"Klingon_1;German_2", {{SystemLanguage::German, 2}}, "\"Klingon\" skipped"},
      {"English_x;German_2", {{SystemLanguage::German, 2}}, "\"English\" skipped"},
      {"English1;German_2", {{SystemLanguage::German, 2}}, "\"English1\" skipped"},
      {"English_1_2;German_2", {{SystemLanguage::German, 2}}, "\"English_1_2\" skipped"},
      {"English_1;English_4", {{SystemLanguage::English, 4}}, nullptr},
  };
  for (const Case& c : cases) {
    // Leaves just this case's messages for the checks below.
    log.records.clear();
    EXPECT_EQ(s.Deserialize(c.text), c.expected) << c.text;
    if (c.logged)
      EXPECT_TRUE(log.Contains(c.logged)) << c.text;
    else
      EXPECT_TRUE(log.records.empty()) << c.text;
  }
}

}  // namespace
}  // namespace cw
