// The small shared records: keyboard characters, packs and sprite tags.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "framework/Facade.h"
#include "model/FontSprites.h"
#include "model/KeyData.h"
#include "model/LevelData.h"
#include "model/Pack.h"

namespace cw {
namespace {

TEST(KeyDataTest, IndexerFindsTheFirstEntryOrAnEmptyEnglishOne) {
  // A language may be given by name or by number, 30 being Russian, and a missing one means
  // English. The lower-case "german" entry is accepted, but the lookup must stop at the first
  // match.
  KeyData data = KeyData::FromJson(nlohmann::json::parse(R"({"Value":[
      {"Language":"German","Characters":["A","\u00c4"]},
      {"Language":"german","Characters":["X"]},
      {"Language":30,"Characters":["\u0410"]},
      {"Characters":["E"]}]})"));
  // The JSON escapes come out as UTF-8: U+00C4 is the two bytes C3 84, and U+0410 is D0 90.
  EXPECT_EQ(data[SystemLanguage::German].Characters, (std::vector<std::string>{"A", "\xC3\x84"}));
  EXPECT_EQ(data[SystemLanguage::Russian].Characters, (std::vector<std::string>{"\xD0\x90"}));
  EXPECT_EQ(data[SystemLanguage::English].Characters, (std::vector<std::string>{"E"}));  // English by default
  // A language without an entry gives an English entry with no characters, not the stored English
  // one that holds "E".
  KeyDataEntry none = data[SystemLanguage::French];
  EXPECT_EQ(none.Language, SystemLanguage::English);
  EXPECT_TRUE(none.Characters.empty());

  KeyData back = KeyData::FromJson(data.ToJson());
  EXPECT_EQ(back.ToJson(), data.ToJson());
  // The language is written back as its name.
  EXPECT_EQ(data.ToJson()["Value"][0]["Language"], "German");

  // An unknown name, an unknown number and wrong JSON types must all end in std::runtime_error.
  // The JSON library's own exceptions do not derive from it, so letting them through would fail
  // here.
  for (const char* bad : {R"({"Value":[{"Language":"Klingon"}]})", R"({"Value":[{"Language":99}]})",
                          R"({"Value":{"Language":"German"}})", R"({"Value":[{"Characters":[1]}]})", R"([])"})
    EXPECT_THROW((void)KeyData::FromJson(nlohmann::json::parse(bad)), std::runtime_error) << bad;
}

TEST(PackTest, FieldsKeysAndCopies) {
  Pack pack = Pack::FromJson(nlohmann::json::parse(
      R"({"Category":"animals","LogoKey":"logo_animals","Cost":250,"Rewards":{"rewards":[{"id":"coins","amount":50}]}})"));
  EXPECT_TRUE(pack.Active);  // default
  EXPECT_FALSE(pack.IsFree());
  // The category itself is the key of the title; the description's key adds "_description" to it.
  EXPECT_EQ(pack.LocalizationKeyTitle(), "animals");
  EXPECT_EQ(pack.LocalizationKeyDescription(), "animals_description");
  ASSERT_EQ(pack.Rewards.rewards.size(), 1u);
  EXPECT_EQ(pack.Rewards.rewards[0], (OB_Reward{"coins", 50}));
  // The round trip has to keep the defaulted Active as well as the nested rewards.
  EXPECT_EQ(Pack::FromJson(pack.ToJson()), pack);

  Pack copy = pack;
  copy.Rewards.rewards.push_back({"show_word", 1});
  EXPECT_EQ(pack.Rewards.rewards.size(), 1u);  // its own reward list

  // A negative cost counts as free, just like zero.
  for (int cost : {0, -5}) {
    Pack free;
    free.Cost = cost;
    EXPECT_TRUE(free.IsFree()) << cost;
  }
  for (const char* bad : {R"({"Cost":"100"})", R"({"Active":"yes"})", R"({"Rewards":[]})",
                          R"({"Rewards":{"rewards":[{"amount":"x"}]}})"})
    EXPECT_THROW((void)Pack::FromJson(nlohmann::json::parse(bad)), std::runtime_error) << bad;
}

TEST(PackTest, LocalizedTextsGoThroughTheFacade) {
  // Only the address of owner matters: it marks the command so that UnregisterCommands can take it
  // out again. The facade is shared by the whole process, so a stub left behind would reach later
  // tests.
  int owner = 0;
  Facade::Instance().RegisterCommand(LocalizationCommands::Localize, &owner, [](const FacadeParams& p) {
    // The key must arrive as a std::string inside the std::any; any other type, even a char
    // pointer, makes any_cast throw. The brackets prove that the text came through this command.
    return std::any("<" + std::any_cast<std::string>(p.at(0)) + ">");
  });
  Pack pack;
  pack.Category = "space";
  EXPECT_EQ(pack.GetLocalizedCategory(), "<space>");
  EXPECT_EQ(pack.GetLocalizedDescription(), "<space_description>");
  Facade::Instance().UnregisterCommands(&owner);
}

// A pack imported under a name of its own has no text in the game's languages (the localization
// shows the key): the packs screen shows the name as it was given, and no description; a crossword
// of the pack is titled the same way.
TEST(PackTest, AnImportedPackGoesByTheNameItWasGiven) {
  int owner = 0;
  Facade::Instance().RegisterCommand(LocalizationCommands::Localize, &owner, [](const FacadeParams& p) {
    const auto key = std::any_cast<std::string>(p.at(0));
    // Returning the key unchanged stands for a missing translation; only category_animals has a
    // text.
    return std::any(key == "category_animals" ? std::string("Animals") : key);
  });
  Pack pack;
  // With no translation, a leading "category_" is dropped and the rest kept as it is, spaces and
  // capitals included. "Puzzlers" has no such prefix and stays whole.
  for (auto [category, shown] : {std::pair{"category_solvers", "solvers"}, std::pair{"category_Word Play", "Word Play"},
                                 std::pair{"Puzzlers", "Puzzlers"}, std::pair{"category_animals", "Animals"}}) {
    pack.Category = category;
    EXPECT_EQ(pack.GetLocalizedCategory(), shown) << category;
    LevelData level;
    level.C = category;
    EXPECT_EQ(level.GetLocalizedCategory(true), shown) << category;
  }
  pack.Category = "category_solvers";
  // The description's key comes back untranslated too, and must give an empty text rather than
  // show the key.
  EXPECT_EQ(pack.GetLocalizedDescription(), "");
  Facade::Instance().UnregisterCommands(&owner);
}

TEST(FontSpritesTest, TagsNameTheirSprites) {
  // The whole tag is compared, quotes included.
  EXPECT_EQ(FontSprites::Coin, "<sprite name=\"coins\">");
  EXPECT_EQ(FontSprites::AdWhite, "<sprite name=\"ad_white\">");
  EXPECT_EQ(FontSprites::Ad, "<sprite name=\"ad\">");
  EXPECT_EQ(FontSprites::Clock, "<sprite name=\"clock\">");
}

}  // namespace
}  // namespace cw
