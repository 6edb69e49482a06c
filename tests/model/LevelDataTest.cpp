/*
 * Checks that a level keeps its words intact on the way between Word objects, the enciphered blob
 * in G, and the dictionary and record forms. Many tests follow one path: build a level by hand,
 * call Encrypt to fill G from Words, then Decrypt to rebuild Words and their cells from G. Others
 * feed damaged input and pin down what is thrown, what is logged instead, and which fields were
 * already stored by then. The crash log writer and facade commands are process-wide, so tests that
 * install one remove it at the end.
 */
#include "model/LevelData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>

#include "framework/Facade.h"
#include "support/TestSupport.h"

namespace cw {
namespace {

// Leaves tiles empty: Decrypt works the cells out from start, direction and answer, so tests
// compare against cells they did not supply.
std::shared_ptr<Word> MakeWord(WordDirection d, std::string answer, std::string clue, int n, int x, int y, bool special = false) {
  auto w = std::make_shared<Word>();
  w->direction = d;
  w->word = std::move(answer);
  w->clue = std::move(clue);
  w->number = n;
  w->startX = x;
  w->startY = y;
  w->isSpecial = special;
  return w;
}

// G stays empty here, so a test must call Encrypt before Decrypt. The third word starts at (2,4),
// outside the 4 by 3 board, and its cells are still expected, because Decrypt does not clip to W
// and H.
LevelData SampleLevel() {
  LevelData level;
  level.Id = "2026_12_24_Mini";
  level.C = "2026_12";
  level.W = 4;
  level.H = 3;
  // The quotes and the backslash need escaping in JSON. In the third answer the literal is split
  // after \x9C because a hex escape swallows the hex digits that follow, and B and E would count
  // as such.
  level.Words = {MakeWord(WordDirection::Across, "CAT", "Pet that \"purrs\"", 1, 0, 0),
                 MakeWord(WordDirection::Down, "CAR", "Vehicle\\with wheels", 1, 0, 0, true),
                 MakeWord(WordDirection::Across, "\xC3\x9C" "BER", "German for over", 5, 2, 4)};
  return level;
}

class LevelDataTest : public ::testing::Test {
 protected:
  OrbynUtility_Encryption tool{test::BuildKeys()};
};

TEST_F(LevelDataTest, CrosswordTypeFollowsTheSquareRootOfTheArea) {
  struct Case {
    int w, h;
    CrosswordType type;
  };
  // The limit is a root of 6, not rounded: 4x9 gives exactly 6 and is Mini, while 6x7 gives about
  // 6.48 and is Classic. A 0x0 level counts as Mini.
  for (Case c : {Case{5, 5, CrosswordType::Mini}, Case{6, 6, CrosswordType::Mini}, Case{4, 9, CrosswordType::Mini},
                 Case{6, 7, CrosswordType::Classic}, Case{7, 7, CrosswordType::Classic}, Case{0, 0, CrosswordType::Mini}}) {
    LevelData level;
    level.W = c.w;
    level.H = c.h;
    level.C = "animals";
    EXPECT_EQ(level.GetCrosswordType(), c.type) << c.w << "x" << c.h;
    EXPECT_EQ(level.LocalizationKey(), c.type == CrosswordType::Mini ? "animals_mini" : "animals_classic");
  }
}

TEST_F(LevelDataTest, WordsBlobIsCompactJsonJoinedByDoubleBrackets) {
  LevelData level = SampleLevel();
  std::string plain = LevelData::WordsPlaintext(level.Words);
  // Checks the text up to the first separator, which pins the key order and the absence of spaces.
  // Direction is stored as its number, 0 for Across.
  EXPECT_EQ(plain.substr(0, plain.find("]]")),
            R"({"d":0,"w":"CAT","c":"Pet that \"purrs\"","n":1,"x":0,"y":0,"s":false})");
  level.Encrypt(tool);
  EXPECT_EQ(tool.DecryptFromBytes(level.G), plain);
}

TEST_F(LevelDataTest, DecryptRebuildsWordsAndCells) {
  LevelData level = SampleLevel();
  level.Encrypt(tool);
  level.Words.clear();
  level.Decrypt(tool);
  level.Decrypt(tool);  // rebuilt, not appended to
  ASSERT_EQ(level.Words.size(), 3u);
  EXPECT_EQ(level.Words[0]->clue, "Pet that \"purrs\"");
  EXPECT_EQ(level.Words[1]->clue, "Vehicle\\with wheels");
  EXPECT_TRUE(level.Words[1]->isSpecial);
  EXPECT_EQ(level.Words[1]->tiles, (std::vector<CellPosition>{{0, 0}, {0, 1}, {0, 2}}));
  // One cell per character, also for a letter that takes two bytes.
  EXPECT_EQ(level.Words[2]->tiles, (std::vector<CellPosition>{{2, 4}, {3, 4}, {4, 4}, {5, 4}}));
}

TEST_F(LevelDataTest, FiveLetterWordCells) {
  LevelData level;
  level.Words = {MakeWord(WordDirection::Across, "HELLO", "", 1, 2, 4), MakeWord(WordDirection::Down, "HELLO", "", 1, 2, 4)};
  level.Encrypt(tool);
  level.Decrypt(tool);
  EXPECT_EQ(level.Words[0]->tiles, (std::vector<CellPosition>{{2, 4}, {3, 4}, {4, 4}, {5, 4}, {6, 4}}));
  EXPECT_EQ(level.Words[1]->tiles, (std::vector<CellPosition>{{2, 4}, {2, 5}, {2, 6}, {2, 7}, {2, 8}}));
}

// A damaged start near the end of the int range: the cells stop there, never wrapping round.
TEST_F(LevelDataTest, CellsOfAHugeStartNeverWrap) {
  LevelData level;
  // Starting at INT32_MAX - 1, HELLO has room for two of its five cells; starting at INT32_MAX it
  // has room for one. The word itself is kept with a shorter tile list.
  level.Words = {MakeWord(WordDirection::Across, "HELLO", "", 1, INT32_MAX - 1, 4),
                 MakeWord(WordDirection::Down, "HELLO", "", 1, 2, INT32_MAX),
                 MakeWord(WordDirection::Down, "HI", "", 2, INT32_MIN, INT32_MIN)};
  level.Encrypt(tool);
  level.Decrypt(tool);
  EXPECT_EQ(level.Words[0]->tiles, (std::vector<CellPosition>{{INT32_MAX - 1, 4}, {INT32_MAX, 4}}));
  EXPECT_EQ(level.Words[1]->tiles, (std::vector<CellPosition>{{2, INT32_MAX}}));
  EXPECT_EQ(level.Words[2]->tiles, (std::vector<CellPosition>{{INT32_MIN, INT32_MIN}, {INT32_MIN, INT32_MIN + 1}}));
}

TEST_F(LevelDataTest, FallbackKeyAndForeignKey) {
  LevelData level = SampleLevel();
  // An older key set that the fixture's tool still accepts as a fallback: the words come back, and
  // the log records that the fallback was used.
  OrbynUtility_Encryption older(test::OlderToolKeys());
  level.Encrypt(older);
  test::LogCapture logs;
  level.Decrypt(tool);
  EXPECT_EQ(level.Words.size(), 3u);
  EXPECT_TRUE(logs.Contains("Used fallback key for decryption"));

  OrbynUtility_Encryption foreign(test::ForeignKeys());
  level.Encrypt(foreign);
  EXPECT_ANY_THROW(level.Decrypt(tool));
}

TEST_F(LevelDataTest, BadWordPartThrowsAndWritesTheCrashLog) {
  std::vector<std::string> crashLines;
  // The writer holds a reference to a local vector, so it must be removed before the test returns.
  CrashReportLog::SetWriter([&](const std::string& line) { crashLines.push_back(line); });
  LevelData level;
  level.Id = "broken";
  // The first part is a whole word; the second has a string for d and lacks its closing brace. One
  // bad part is enough to make Decrypt throw.
  level.G = tool.Encrypt(R"({"d":0,"w":"CAT","c":"x","n":1,"x":0,"y":0,"s":false}]]{"d":"oops")");
  test::LogCapture logs;
  EXPECT_ANY_THROW(level.Decrypt(tool));
  CrashReportLog::SetWriter(nullptr);
  ASSERT_FALSE(crashLines.empty());
  EXPECT_EQ(crashLines.back().rfind("Exception in ParseWords for level Id: broken, Category: ", 0), 0u);
}

// Word objects are read by a quick reader with the JSON library behind it; whatever the spelling,
// the result (or the failure) must be the library's.
TEST_F(LevelDataTest, WordObjectsReadAsTheJsonLibraryReadsThem) {
  auto reference = [](const std::string& part) {
    nlohmann::json json = nlohmann::json::parse(part);
    if (!json.is_object()) throw std::invalid_argument("not an object");
    // The library would convert a number no int holds out of range; the game refuses the word.
    for (const char* key : {"d", "n", "x", "y"})
      if (json.contains(key) && json[key].is_number() && std::fabs(json[key].get<double>()) > 2147483647.0)
        throw std::out_of_range(key);
    Word w;
    // A missing key takes the default given here, while a key that holds the wrong type throws:
    // "s":1 is a number, not a bool, and "s":null is refused as well.
    w.direction = static_cast<WordDirection>(json.value("d", -1));
    w.word = json.value("w", std::string());
    w.clue = json.value("c", std::string());
    w.number = json.value("n", 0);
    w.startX = json.value("x", 0);
    w.startY = json.value("y", 0);
    w.isSpecial = json.value("s", false);
    return w;
  };
  // The first seven parts are readable despite escapes, spaces, another key order, missing or
  // extra keys, and 2.0 for an integer. The others must fail: wrong type, trailing text, a raw
  // line break or broken UTF-8 in a string, a bad escape, an array, or a number beyond int.
  const std::vector<std::string> parts = {
      R"({"d":1,"w":"CAF\u00c9","c":"tab\t quote\" slash\/","n":12,"x":3,"y":0,"s":true})",
      "{\"d\":0,\"w\":\"\xC3\x9C" "BER\",\"c\":\"\xF0\x9F\x98\x80\",\"n\":1,\"x\":0,\"y\":0,\"s\":false}",
      R"( { "d" : 1 , "w" : "AB" , "c" : "" , "n" : 2 , "x" : 1 , "y" : 2 , "s" : false } )",
      R"({"w":"AB","d":1,"c":"","n":2,"x":1,"y":2,"s":false})",
      R"({"d":0,"w":"AB"})",
      R"({"d":0,"w":"AB","c":"x","n":2.0,"x":1,"y":2,"s":false})",
      R"({"d":0,"w":"AB","c":"x","n":-3,"x":-0,"y":2,"s":false,"extra":[1]})",
      R"({"d":0,"w":"AB","c":"x","n":1,"x":1,"y":2,"s":1})",
      R"({"d":0,"w":"AB","c":"x","n":1,"x":1,"y":2,"s":null})",
      R"({"d":0,"w":"AB","c":"x","n":1,"x":1,"y":2,"s":false} trailing)",
      R"({"d":0,"w":"AB","c":"line
break","n":1,"x":1,"y":2,"s":false})",
      "{\"d\":0,\"w\":\"\xC3\",\"c\":\"\",\"n\":1,\"x\":1,\"y\":2,\"s\":false}",
      R"([1,2])",
      R"({"d":0,"w":"AB","c":"x","n":1,"x":6.5e128,"y":2,"s":false})",  // no int holds it: refused
      R"({"d":0,"w":"AB","c":"x","n":1,"x":1,"y":4294967296,"s":false})",
      R"({"d":1e300,"w":"AB","c":"x","n":1,"x":1,"y":2,"s":false})",
      R"({"d":0,"w":"AB","c":"\q","n":1,"x":1,"y":2,"s":false})",
  };
  CrashReportLog::SetWriter([](const std::string&) {});
  for (const std::string& part : parts) {
    LevelData level;
    // Stays empty when the reference throws, which marks the part as one ParseWords must refuse
    // too. The kind of exception is not compared.
    std::optional<Word> expected;
    try {
      expected = reference(part);
    } catch (const std::exception&) {
    }
    if (!expected) {
      EXPECT_ANY_THROW(level.ParseWords({part})) << part;
      continue;
    }
    level.ParseWords({part});
    ASSERT_EQ(level.Words.size(), 1u) << part;
    const Word& got = *level.Words[0];
    EXPECT_EQ(got.direction, expected->direction) << part;
    EXPECT_EQ(got.word, expected->word) << part;
    EXPECT_EQ(got.clue, expected->clue) << part;
    EXPECT_EQ(got.number, expected->number) << part;
    EXPECT_EQ(got.startX, expected->startX) << part;
    EXPECT_EQ(got.startY, expected->startY) << part;
    EXPECT_EQ(got.isSpecial, expected->isSpecial) << part;
  }
  CrashReportLog::SetWriter(nullptr);
}

TEST_F(LevelDataTest, CopyConstructorsCopyBytesNotWords) {
  LevelData level = SampleLevel();
  level.isTutorial = true;
  level.Encrypt(tool);
  LevelData copy(level);
  EXPECT_EQ(copy.G, level.G);
  EXPECT_TRUE(copy.isTutorial);
  EXPECT_TRUE(copy.Words.empty());

  level.Words.clear();
  // Reading level.Words[0] below works although the list was just cleared: this constructor
  // deciphers into the source as well and shares the Word objects.
  LevelData deciphered(level, tool);
  ASSERT_EQ(deciphered.Words.size(), 3u);
  EXPECT_EQ(deciphered.Words[0].get(), level.Words[0].get());  // shared with the source
}

TEST_F(LevelDataTest, DictionaryFormRoundTripsByteForByte) {
  LevelData level = SampleLevel();
  // Ten more words push the Base64 text past one 76-character line, so the line break can be
  // checked.
  for (int i = 0; i < 10; ++i) level.Words.push_back(MakeWord(WordDirection::Down, "LONGERANSWER", "a clue to make the blob long", i, 1, 1));
  level.isTutorial = true;
  level.Encrypt(tool);
  LevelDictionary dict = level.ToDictionary();
  // Id, C, W, H and G. isTutorial is not among them, which is why it comes back false below.
  EXPECT_EQ(dict.size(), 5u);
  const auto& g = std::get<std::string>(dict.at("G"));
  EXPECT_EQ(g.find("\r\n"), 76u);

  // Through the JSON a content server holds.
  std::string json = LevelDictionaryToJson(dict).dump();
  LevelData back;
  back.FromDictionary(LevelDictionaryFromJson(nlohmann::json::parse(json)));
  EXPECT_EQ(back.Id, level.Id);
  EXPECT_EQ(back.C, level.C);
  EXPECT_EQ(back.W, level.W);
  EXPECT_EQ(back.H, level.H);
  EXPECT_EQ(back.G, level.G);
  EXPECT_FALSE(back.isTutorial);
}

TEST_F(LevelDataTest, DamagedDictionaryIsLoggedAndPartlyApplied) {
  LevelData level = SampleLevel();
  level.Encrypt(tool);
  LevelDictionary dict = level.ToDictionary();
  // G still decodes and Id is stored, then H fails; W and G keep their defaults although their
  // entries are valid.
  dict["H"] = std::string("tall");
  LevelData target;
  test::LogCapture logs;
  target.FromDictionary(dict);  // never throws
  EXPECT_TRUE(logs.Contains("Failed to parse level data with"));
  EXPECT_EQ(target.Id, level.Id);  // stored before the failing step
  EXPECT_EQ(target.W, 0);
  EXPECT_TRUE(target.G.empty());

  LevelData other;
  other.FromDictionary({{"Id", std::string("x")}, {"G", std::string("@@@")}});
  EXPECT_EQ(other.Id, "");  // G is decoded first
  dict["H"] = 3LL;
  dict["W"] = std::string(" 4 ");
  LevelData numbersAsText;
  numbersAsText.FromDictionary(dict);
  EXPECT_EQ(numbersAsText.W, 4);
}

// Numbers in a crossword file become integers only when they fit one (found by the fuzzer: a
// size of 1.3e25 was converted out of range, undefined behaviour the sanitizer build reports).
TEST_F(LevelDataTest, JsonNumbersBecomeIntegersOnlyWhenTheyFit) {
  // A number outside the long long range stays as text: -9.3e18 lies just below the minimum of
  // about -9.22e18, and 18446744073709551615 is 2^64 - 1. 13.0 has no fraction and becomes 13; 2.5
  // stays text.
  const LevelDictionary dict = LevelDictionaryFromJson(nlohmann::json::parse(
      R"({"a": 13, "b": 13.0, "c": 1.3333e25, "d": -9.3e18, "e": 18446744073709551615, "f": 2.5, "g": -4})"));
  EXPECT_EQ(std::get<long long>(dict.at("a")), 13);
  EXPECT_EQ(std::get<long long>(dict.at("b")), 13);
  EXPECT_EQ(std::get<std::string>(dict.at("c")), "1.3333e+25");
  EXPECT_EQ(std::get<std::string>(dict.at("d")), "-9.3e+18");
  EXPECT_EQ(std::get<std::string>(dict.at("e")), "18446744073709551615");
  EXPECT_EQ(std::get<std::string>(dict.at("f")), "2.5");
  EXPECT_EQ(std::get<long long>(dict.at("g")), -4);
  LevelData level;
  test::LogCapture logs;
  // G is valid Base64 so that the load gets past it and fails on W, whose text form is not an
  // integer.
  level.FromDictionary({{"Id", std::string("x")}, {"C", std::string("c")}, {"W", dict.at("c")}, {"H", 3LL},
                        {"G", std::string("AAAA")}});
  EXPECT_EQ(level.W, 0);
  EXPECT_TRUE(logs.Contains("\"W\" is not an integer"));
}

TEST_F(LevelDataTest, SerializedRecordKeepsBlobOnBadBase64) {
  LevelData level;
  level.G = {1, 2, 3};
  test::LogCapture logs;
  // Unlike in the dictionary form, a bad blob here does not hold back the other fields: Id and W
  // are stored and G keeps its old bytes.
  level.FromLevelDataSerialized({"id", "cat", 5, 5, "*not base64*"});
  EXPECT_EQ(level.Id, "id");
  EXPECT_EQ(level.W, 5);
  EXPECT_EQ(level.G, (Bytes{1, 2, 3}));
  EXPECT_TRUE(logs.Contains("Failed to parse level data with"));
  level.FromLevelDataSerialized({"id", "cat", 5, 5, Base64Encode(Bytes{9, 8})});
  EXPECT_EQ(level.G, (Bytes{9, 8}));
}

TEST_F(LevelDataTest, LocalizedTextsGoThroughTheFacade) {
  int owner = 0;
  // The address of owner is the tag under which the handler is later removed. The angle brackets
  // show which key was asked for.
  Facade::Instance().RegisterCommand(LocalizationCommands::Localize, &owner, [](const FacadeParams& p) {
    return std::any("<" + std::any_cast<std::string>(p.at(0)) + ">");
  });
  LevelData level;
  level.C = "animals";
  level.W = level.H = 5;
  EXPECT_EQ(level.GetLocalizedCategory(true), "<animals>");
  EXPECT_EQ(level.GetLocalizedCategory(false), "<animals_mini>");
  EXPECT_EQ(level.GetLocalizedCrosswordType(), "<mini_crossword>");
  // 9x9 makes the level Classic, and isTutorial makes the text carry a day as well. The rest of
  // the day key is not checked.
  level.W = level.H = 9;
  level.isTutorial = true;
  // Without a format of its own (the key comes back) the day follows the category.
  EXPECT_EQ(level.GetLocalizedCategory(false).rfind("<animals_classic> <full_", 0), 0u);
  // The language's format puts the two together in its own order.
  Facade::Instance().UnregisterCommands(&owner);
  // Here {0} is the category and {1} the day, so this format puts the day first.
  Facade::Instance().RegisterCommand(LocalizationCommands::Localize, &owner, [](const FacadeParams& p) {
    const auto key = std::any_cast<std::string>(p.at(0));
    return std::any(key == "category_on_weekday" ? std::string("{1}: {0}") : "<" + key + ">");
  });
  EXPECT_EQ(level.GetLocalizedCategory(false).rfind("<full_", 0), 0u);
  EXPECT_TRUE(level.GetLocalizedCategory(false).ends_with(">: <animals_classic>"));
  Facade::Instance().UnregisterCommands(&owner);
}

}  // namespace
}  // namespace cw
