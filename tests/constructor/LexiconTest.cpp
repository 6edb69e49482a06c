// The lexicon: clues from glosses, the built file's promises, the in-memory indexes, the file form.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "constructor/Lexicon.h"
#include "constructor/wordnet/ClueRules.h"
#include "constructor/wordnet/Suitability.h"
#include "constructor/wordnet/WordNetLexiconBuilder.h"
#include "platform/files/DataRoot.h"
#include "support/TestSupport.h"

namespace cw {
namespace {

// Each row pairs a dictionary gloss and the answer it would clue with the exact clue expected
// back. Rejections carry as much weight as the accepted clues, so a looser rule that lets one more
// gloss through fails here just as a broken rewrite does.
TEST(ClueRulesTest, GlossBecomesAShortCapitalisedClue) {
  struct Case {
    const char* gloss;
    const char* answer;
    bool noun;
    // std::nullopt means ClueFromGloss must refuse the gloss altogether. It is distinct from an
    // empty string, which would count as a clue and fail the comparison.
    std::optional<std::string> clue;
  };
  // The same gloss can give different clues for different answers. "any of several swift North
  // American snakes" loses its "any of several" for both RACER and RACERS, but the head becomes
  // "snake" for the first and stays "snakes" for the second. A new row should differ from its
  // neighbours in one respect, so that a failure points at one rule.
  const Case cases[] = {
      // First clause only, aside and example dropped, the definition whole.
      {"a member of the genus Canis (probably descended from the common wolf) that has been domesticated by man "
       "since prehistoric times; occurs in many breeds; \"the dog barked all night\"",
       "DOG", true, "A member of the genus Canis that has been domesticated by man since prehistoric times"},
      {"travel through water; \"We had to swim for 20 minutes\"", "SWIM", false, "Travel through water"},
      {"an upholstered seat for more than one person", "SOFA", true, "An upholstered seat for more than one person"},
      {"of or relating to or associated with the moon", "LUNAR", false, "Of or relating to or associated with the moon"},
      {"a white sauce of fat, broth, and vegetables (used especially with braised meat)", "BLANC", true,
       "A white sauce of fat, broth, and vegetables"},
      // A definition too long to give whole is not cut: the gloss is dropped instead.
      {"characterized by habitual skepticism and a disagreeable tendency to deny or oppose or resist suggestions",
       "NEGATIVENESS", true, std::nullopt},
      {"a period marked by distinctive character or reckoned from a fixed point or event", "ERA", true,
       "A period marked by distinctive character or reckoned from a fixed point or event"},
      {"distinguished from Bovidae by the male's having solid deciduous antlers", "DEER", true, std::nullopt},
      {"a wooden hut that stands beside the old shepherd's having room enough to shelter several lambs", "BOTHY", true,
       std::nullopt},
      {"a group of independent but interrelated elements comprising a unified whole", "SYSTEM", true,
       "A group of independent but interrelated elements comprising a unified whole"},
      // Number agreement leaves a clause's verb and a collective's members as they are, and a
      // note on usage is no clue.
      {"the place where some action occurs", "SCENE", true, "The place where some action occurs"},
      {"any gymnospermous tree or shrub bearing cones", "CONIFER", true, "Any gymnospermous tree or shrub bearing cones"},
      {"the players of a team considered as a group", "SQUAD", true, "The players of a team considered as a group"},
      {"primarily temporal sense; indicating or being or seeming to be limited in duration", "SHORT", false,
       std::nullopt},
      {"a visual attribute of things that results from the light they emit or transmit or reflect", "COLOURING",
       true, std::nullopt},
      // A trailing qualifier may go; a noun defined by the many agrees with its singular answer.
      {"a small boat, especially one propelled by oars on a river with many long bends and rapids ahead", "SKIFF", true,
       "A small boat"},
      {"any of several swift North American snakes", "RACER", true, "Swift North American snake"},
      {"any of various fishes of the family Salmonidae", "TROUT", true, "Fish of the family Salmonidae"},
      {"any of several swift North American snakes", "RACERS", true, "Swift North American snakes"},
      // ... and what follows the head agrees with it too.
      {"any of numerous predominantly Old World birds noted for their singing", "LARK", true,
       "Predominantly Old World bird noted for its singing"},
      {"insoluble pigments that account for the color of skin and feathers", "MELANIN", true,
       "Insoluble pigment that accounts for the color of skin and feathers"},
      {"marine polyps that resemble flowers but have oral rings of tentacles", "ANEMONE", true,
       "Marine polyp that resembles flowers but has oral rings of tentacles"},
      {"an ache localized in the middle or inner ear", "EARACHE", true, std::nullopt},
      {"a visual presentation showing how something works", "DEMO", true,
       "A visual presentation showing how something works"},
      {"eight performers or singers who perform together", "OCTET", true,
       "Eight performers or singers who perform together"},
      {"used to form the comparative of some adjectives and adverbs", "LESS", false, std::nullopt},
      {"formed by reaction between an acid and an alcohol", "ESTER", true, std::nullopt},
      {"family of brightly colored voracious eels of warm coastal waters", "MORAY", true, std::nullopt},
      {"married women", "WIVES", true, "Married women"},
      {"in a cold and icy manner", "ICILY", false, std::nullopt},
      {"a Japanese shrub that resembles members of the genus Spiraea", "SPIREA", true, std::nullopt},
      // Doubled words are a typo, not a clue.
      {"made of made of wood", "CRATE", true, std::nullopt},
      {"a colorless volatile highly inflammable liquid formerly used as an inhalation anesthetic", "ETHER", true,
       std::nullopt},
      {"a percussion instrument similar to a xylophone but having metal bars and rotating disks in the resonators",
       "VIBES", true, std::nullopt},
      {"an interval during which a recurring sequence of events occurs and then starts over again", "CYCLE", true,
       std::nullopt},
      // Noun glosses that lean on the word they define.
      {"of southern Europe; similar to but smaller than the adder", "ASP", true, std::nullopt},
      {"about three feet long exclusive of tail", "TATU", true, std::nullopt},
      {"caught in European waters", "SCAMPO", true, std::nullopt},
      // Gives the answer or its stem away, across inflections and affixes.
      {"a young dog", "DOG", true, std::nullopt},
      {"someone who paints pictures", "PAINTER", true, std::nullopt},
      {"the act of swimming", "SWIM", true, std::nullopt},
      {"of or pertaining to agrobiology", "AGROBIOLOGIC", false, std::nullopt},
      {"act or process of forming fibrils", "FIBRILLATION", true, std::nullopt},
      {"not reverberant", "UNREVERBERANT", false, std::nullopt},
      {"translate again", "RETRANSLATE", false, std::nullopt},
      {"a person who grins", "GRINNER", true, std::nullopt},
      {"detected or perceived by the sense of hearing", "HEARD", false, std::nullopt},
      // Nothing left, or too long with no boundary at all.
      {"\"he said so\"", "SAY", false, std::nullopt},
      {"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", "XYZ", false,
       std::nullopt},
  };
  // EXPECT rather than ASSERT lets the remaining rows run after a mismatch, and the gloss streamed
  // into the message tells which row failed.
  for (const auto& c : cases) EXPECT_EQ(ClueFromGloss(c.gloss, c.answer, c.noun), c.clue) << c.gloss;
}

// The match is a prefix test at each word start, ignoring case. "Cats" opens with CAT and so
// counts, while "plant" has "ant" only in its middle and does not.
TEST(ClueRulesTest, ContainsAnswerLooksAtWordStartsOnly) {
  EXPECT_TRUE(ClueContainsAnswer("Cats and dogs", "CAT"));
  EXPECT_TRUE(ClueContainsAnswer("Ant-like insect", "ANT"));
  EXPECT_TRUE(ClueContainsAnswer("the CAT", "cat"));
  EXPECT_FALSE(ClueContainsAnswer("A small plant", "ANT"));
  EXPECT_FALSE(ClueContainsAnswer("Feline mammal", "CAT"));
  // ClueRevealsAnswer is the wider check: "paints" does not contain PAINTER, yet both rest on the
  // stem "paint". The three refusals after it guard the other side, that ordinary clues with no
  // shared stem still pass.
  EXPECT_TRUE(ClueRevealsAnswer("One who paints", "PAINTER"));
  EXPECT_FALSE(ClueRevealsAnswer("Artist with a brush", "PAINTER"));
  EXPECT_FALSE(ClueRevealsAnswer("A large natural stream of water", "RIVER"));
  EXPECT_FALSE(ClueRevealsAnswer("A piece of cutlery", "SPOON"));
  // A one-word clue opening like its answer is a clipping of it.
  EXPECT_TRUE(ClueRevealsAnswer("Veggie", "VEGETABLE"));
  // This is the counterpart of "Veggie": also a single word, but with no opening letters in common
  // with VEGETABLE, so being one word is not enough to condemn a clue.
  EXPECT_FALSE(ClueRevealsAnswer("Produce", "VEGETABLE"));
}

TEST(ClueRulesTest, ReadsSingularTellsOneThingFromMany) {
  // The second value is true when the clue describes one thing. The plural rows include heads with
  // no regular ending, "Men" and "sheep", and a noun followed by a long qualifier, where the last
  // word says nothing about number. A clue with a blank also reads as not singular.
  const std::pair<const char*, bool> cases[] = {
      {"A dark region on the surface of the moon", true}, {"Opinion or judgment", true},
      {"Organs of sight", false}, {"Commodities offered for sale", false},
      {"The trees and other plants in a large densely wooded area", false},
      {"Weapons considered collectively", false}, {"In the ___ of the law", false},
      {"Joyful religious songs celebrating the birth of Christ", false}, {"Female sheep", false},
      {"Men who deliver the mail", false}};
  for (const auto& [clue, one] : cases) EXPECT_EQ(ClueReadsSingular(clue), one) << clue;
}

TEST(ClueRulesTest, ExamplesBecomeFillInTheBlankClues) {
  // The quoted example is taken without its quotation marks, the one whole word "dog" becomes
  // "___", and the sentence gets its capital: "the dog barked all night" turns into "The ___
  // barked all night".
  EXPECT_EQ(BlankFromExample("a domesticated canine; \"the dog barked all night\"", "dog"), "The ___ barked all night");
  // The word only inside another word, twice, or nowhere: no blank.
  EXPECT_EQ(BlankFromExample("x; \"dogged pursuit of the goal\"", "dog"), std::nullopt);
  // With two matches, blanking one would leave the answer standing in the clue, so the example is
  // refused rather than partly blanked.
  EXPECT_EQ(BlankFromExample("x; \"dog eat dog world\"", "dog"), std::nullopt);
  EXPECT_EQ(BlankFromExample("no example here", "dog"), std::nullopt);
}

// ClueFaults gathers every complaint about a finished clue as text. The wording is compared
// exactly, so a change to a message must be made in this table as well.
TEST(ClueRulesTest, FaultsNameEachBrokenClueRule) {
  struct Case {
    const char* clue;
    const char* answer;
    // The part of speech decides which rules apply: "A rapid run" is faulted for SPRINT as a verb,
    // and "To go fast" for the same answer as a noun.
    char pos;
    const char* fault;  // nullptr: a fair clue
  };
  // The rows with nullptr matter as exceptions. "Weapons considered collectively" is accepted for
  // ARMAMENT although its head is plural, while "Commodities offered for sale" is faulted for
  // WARE; and a blank or an "(Abbr.)" note raises no complaint by itself.
  const Case cases[] = {
      {"Swift North American snake", "RACER", 'n', nullptr},
      {"Any of several swift North American snakes", "RACER", 'n', "a singular answer clued as many"},
      {"Snakes", "RACER", 'n', "a singular answer clued with a plural"},
      {"Unwillingness", "RELUCTANT", 'a', "an adjective clued as a noun"},
      {"A rapid run", "SPRINT", 'v', "a verb clued as a noun"},
      {"To go fast", "SPRINT", 'n', "a noun clued as a verb"},
      {"Made of made of wood", "CRATE", 'n', "doubles a word"},
      {"Veggie", "VEGETABLE", 'n', "gives away the answer or its stem"},
      {"One who paints", "PAINTER", 'n', "gives away the answer or its stem"},
      {"A period marked by", "ERA", 'n', "ends cut off"},
      {"The ___ barked all night", "DOG", 'n', nullptr},
      {"Unit of capacity (Abbr.)", "GAL", 'n', nullptr},
      {"Commodities offered for sale", "WARE", 'n', "a singular answer clued with a plural"},
      {"Weapons considered collectively", "ARMAMENT", 'n', nullptr},
      {"Always on the alert", "VIGILANT", 'a', nullptr},
  };
  for (const auto& c : cases) {
    const auto faults = ClueFaults(c.clue, c.answer, c.pos);
    if (c.fault == nullptr) {
      // The streamed message is evaluated only when the expectation fails, which is when the list
      // has an entry, so front() is not reached on an empty list.
      EXPECT_TRUE(faults.empty()) << c.clue << ": " << faults.front();
    } else {
      // The expected fault may stand anywhere among several, since one clue can break more than
      // one rule. Neither the order nor the absence of further faults is tested.
      EXPECT_NE(std::find(faults.begin(), faults.end(), std::string(c.fault)), faults.end()) << c.clue;
    }
  }
}

// These tests read the lexicon file as it lies in the data folder; they do not build it. After a
// change to the clue rules or the builder, the file has to be built again before the results here
// say anything about that change.
class BuiltLexiconTest : public ::testing::Test {
 protected:
  // Runs once before the first test of the suite, so the large file is parsed a single time and
  // its entries are shared. The tests must leave them unchanged, or their results would depend on
  // the order they run in.
  static void SetUpTestSuite() { _entries = ReadLexiconFile(DataRoot::LexiconFile()); }
  // A linear scan for an exact, upper-case answer. The pointer refers into the shared vector and
  // is nullptr when the answer is absent, so callers assert on it, or test it, before reading a
  // field.
  static const LexiconEntry* Find(const std::string& answer) {
    for (const auto& e : _entries)
      if (e.answer == answer) return &e;
    return nullptr;
  }
  static std::vector<LexiconEntry> _entries;
};
// A static data member that is not inline needs this one definition outside the class, or the
// program does not link.
std::vector<LexiconEntry> BuiltLexiconTest::_entries;

TEST_F(BuiltLexiconTest, EveryAnswerHasAFairShortClueAndTheMostFamiliarComeFirst) {
  // An ASSERT, because an empty or truncated file would otherwise let the loops below pass with
  // little or nothing to check.
  ASSERT_GT(_entries.size(), 20000u);
  for (std::size_t i = 0; i < _entries.size(); ++i) {
    const auto& e = _entries[i];
    EXPECT_FALSE(ClueRevealsAnswer(e.clue, e.answer)) << e.answer << ": " << e.clue;
    // The length counts bytes, not letters, so an accented letter in UTF-8 weighs more than one.
    EXPECT_LE(e.clue.size(), kMaxClueLength) << e.answer;
    // Only an ASCII lower-case letter is refused as an opening, so clues that begin with a digit,
    // a quotation mark or a blank pass.
    EXPECT_TRUE(e.clue[0] < 'a' || e.clue[0] > 'z') << e.answer << ": " << e.clue;
    if (i > 0) {
      // Neighbours may tie. Checking each pair is enough to prove that familiarity never rises
      // anywhere in the file.
      EXPECT_GE(_entries[i - 1].familiarity, e.familiarity) << e.answer;
    }
    // One broken rule could fail for thousands of entries, so the loop stops after the first entry
    // with a failure, once all its own checks have reported.
    if (::testing::Test::HasFailure()) break;
  }
  // Rare spellings and words whose familiar senses cannot be clued stay out; jargon senses give
  // way to everyday ones.
  for (const char* left : {"CYDER", "NARWAL", "HYAENA", "TROPICAL"}) EXPECT_EQ(Find(left), nullptr) << left;
  ASSERT_NE(Find("HYENA"), nullptr);
  ASSERT_NE(Find("SYSTEM"), nullptr);
  // The same wording is expected of ClueFromGloss in the table above, so a change to that rule has
  // to be carried through both places and the built file.
  EXPECT_EQ(Find("SYSTEM")->clue, "A group of independent but interrelated elements comprising a unified whole");
  // scowl grades the words: everyday ones at level 50 or below, rare ones not in at all.
  for (const char* known : {"GIRAFFE", "KITTEN", "OTTER", "PERSON", "HYENA"}) {
    ASSERT_NE(Find(known), nullptr) << known;
    // The lower bound is checked as well as the upper, because a level of 0 would slip under
    // kEverydayLevel and look like a common word.
    EXPECT_GT(Find(known)->level, 0) << known;
    EXPECT_LE(Find(known)->level, kEverydayLevel) << known;
  }
  for (const char* rare : {"GNATHOSTOME", "HIPPOBOSCID", "SALMONID", "AOUDAD", "ORNITHOMIMID", "MURAMIDASE",
                           "SEABORGIUM"})
    EXPECT_EQ(Find(rare), nullptr) << rare;
  for (const auto& e : _entries) {
    ASSERT_GT(e.level, 0) << e.answer;
    ASSERT_LE(e.level, kMasteryLevel) << e.answer;
    // The part of speech must be one of the four letters n, v, a and r. A zero character is not
    // found either, since the search leaves out the string's terminator, so an entry whose letter
    // was never set fails.
    ASSERT_NE(std::string("nvar").find(e.pos), std::string::npos) << e.answer;
  }
}

// Plurals, verb forms and phrases widen the everyday list, each form clued in agreement and tied to
// its word; crosswordese, one region's English and false abbreviations stay out.
TEST_F(BuiltLexiconTest, FormsAndPhrasesJoinWithAgreeingCluesAndRareWordsStayOut) {
  // Each row holds the form, the word it comes from and the clue: a regular plural, a verb form
  // and an irregular plural. The clue has to follow the form, so SAYS gets "Expresses" and POSTMEN
  // gets "Men".
  const std::tuple<const char*, const char*, const char*> forms[] = {
      {"DOCTORS", "DOCTOR", "Licensed medical practitioners"},
      {"SAYS", "SAY", "Expresses in words"},
      {"POSTMEN", "POSTMAN", "Men who deliver the mail"},
  };
  for (const auto& [answer, base, clue] : forms) {
    ASSERT_NE(Find(answer), nullptr) << answer;
    EXPECT_EQ(Find(answer)->base, base);
    EXPECT_EQ(Find(answer)->clue, clue);
    EXPECT_LE(Find(answer)->level, kEverydayLevel) << answer;
  }
  // A base that is not empty marks an entry as a form of another word. The count guards against a
  // build that quietly loses most of its forms while the few named above survive.
  std::size_t forms_ = 0;
  for (const auto& e : _entries) forms_ += e.base.empty() ? 0 : 1;
  EXPECT_GT(forms_, 8000u);
  // A phrase run together names none of its words in its clue.
  for (const auto& [answer, words] : {std::pair{"BIRTHCONTROL", std::vector<std::string>{"birth", "control"}},
                                      std::pair{"CALLUP", std::vector<std::string>{"call"}}}) {
    ASSERT_NE(Find(answer), nullptr) << answer;
    // The parts are tested one by one because the joined answer would miss them: a clue with
    // "birth" and "control" as separate words has no word starting with BIRTHCONTROL.
    for (const auto& word : words) EXPECT_FALSE(ClueContainsAnswer(Find(answer)->clue, word)) << answer;
  }
  // From here the link is checked in memory too: the base text stored with SAYS must lead
  // Lexicon::Relatives to the entry for SAY. Lexicon::Find returns an optional handle into the
  // lexicon, unlike the fixture's Find, which returns a pointer to the entry.
  const Lexicon lexicon(_entries);
  const auto said = lexicon.Find("SAYS");
  ASSERT_TRUE(said.has_value());
  const auto& family = lexicon.Relatives(*said);
  EXPECT_TRUE(std::find(family.begin(), family.end(), *lexicon.Find("SAY")) != family.end());
  for (const char* rare : {"LEA", "ERG", "AERY", "ZEBU", "DOSS"}) EXPECT_EQ(Find(rare), nullptr) << rare;
  // Words of their own are no abbreviations of longer ones.
  for (const char* word : {"SLED", "DAD", "PRETEEN", "GYM", "LAB"}) {
    ASSERT_NE(Find(word), nullptr) << word;
    EXPECT_EQ(Find(word)->clue.find("Abbr."), std::string::npos) << word << ": " << Find(word)->clue;
  }
  // GAL is a girl first; as a gallon, a unit's short form, it says so.
  ASSERT_NE(Find("GAL"), nullptr);
  // Both clues go through the same condition: whichever mentions quarts must carry the note. An
  // empty hard clue passes, as nothing is found in it.
  for (const auto& clue : {Find("GAL")->clue, Find("GAL")->hardClue}) {
    if (clue.find("quarts") != std::string::npos) {
      EXPECT_NE(clue.find("(Abbr.)"), std::string::npos) << clue;
    }
  }
  // Pins the gallon sense to the hard clue, which also makes sure the condition in the loop above
  // was met at least once.
  EXPECT_NE(Find("GAL")->hardClue.find("quarts"), std::string::npos) << Find("GAL")->hardClue;
  // The sense a solver knows first: shared with everyday words, not jargon, not a grammar label.
  const std::pair<const char*, const char*> senses[] = {
      {"NAB", "Take into custody"}, {"SAP", "A person who lacks good judgment"},
      {"POACHER", "Someone who hunts or fishes illegally"}, {"MEN", "Adult people who are male"},
      {"CAGE", "An enclosure made of wire"}, {"RACER", "North American snake"},
      // The sense the tagged corpus met most, found by its sense key: SEVERAL's 112 uses.
      {"SEVERAL", "indefinite number"}, {"EYES", "Organs of sight"}, {"LARK", "Old World bird noted for its singing"},
      {"GEM", "crystalline rock"}};
  // Each text is looked for as a part of the clue, so the sense is fixed while the wording around
  // it may change.
  for (const auto& [word, clue] : senses) {
    ASSERT_NE(Find(word), nullptr) << word;
    EXPECT_NE(Find(word)->clue.find(clue), std::string::npos) << word << ": " << Find(word)->clue;
  }
  // ALL may be missing from the lexicon; the rule is about its clue if it is there.
  if (const auto* all = Find("ALL")) EXPECT_NE(all->clue, "Quantifier");
  ASSERT_NE(Find("BEAVER"), nullptr);
  EXPECT_NE(Find("BEAVER")->clue.find("rodent"), std::string::npos) << Find("BEAVER")->clue;
}

// The suitability list keeps its words out, and words whose familiar sense it marks unfit.
TEST_F(BuiltLexiconTest, UnsuitableWordsAndSensesStayOut) {
  const auto list = SuitabilityList::Read(Lexicon::SuitabilityPath());
  // Shows first that the list really was read and holds such a word. With an empty list, the
  // checks over all entries below would pass without testing anything.
  EXPECT_TRUE(list.Unsuitable("vagina"));
  for (const char* word : {"VAGINA", "PORNOGRAPHY", "STRIPTEASE", "URINATION", "NECROPHILIA", "ORGASM", "FECES"})
    EXPECT_EQ(Find(word), nullptr) << word;
  // Both clues are checked, since a hard clue may come from another sense than the main one and
  // could bring an unfit gloss in by itself.
  for (const auto& e : _entries) {
    EXPECT_FALSE(list.Unsuitable(e.answer)) << e.answer;
    EXPECT_FALSE(list.UnfitGloss(e.clue)) << e.answer << ": " << e.clue;
    EXPECT_FALSE(list.UnfitGloss(e.hardClue)) << e.answer << ": " << e.hardClue;
  }
}

TEST(SuitabilityListTest, ReadsAnswersAndGlossWordsAndNamesABadLine) {
  test::TempDir dir;
  // The stream is a temporary, so it is flushed and closed at the end of the statement, before
  // Read opens the file. The text covers a comment line, a comment after an entry, a blank line
  // and the three keywords answer, gloss and sense.
  std::ofstream(dir.Path() / "list.txt")
      << "# comment\nanswer Smut\ngloss sexual  # trailing\n\nsense have cause to move\n";
  const auto list = SuitabilityList::Read(dir.Path() / "list.txt");
  // The list says "Smut" and the question is "SMUT", so case must not matter.
  EXPECT_TRUE(list.Unsuitable("SMUT"));
  EXPECT_TRUE(list.UnfitGloss("Of sexual reproduction"));
  // Gloss words match as words: "Asexual" contains the listed "sexual" but does not begin with it.
  EXPECT_FALSE(list.UnfitGloss("Asexual reproduction"));
  // A sense line names a word and some text of its gloss. The text matches although the gloss goes
  // on after it, and the next two checks show that both halves are needed: another gloss of "have"
  // passes, and so does the same gloss under "get".
  EXPECT_TRUE(list.RareSense("have", "cause to move; cause to be in a certain position"));
  EXPECT_FALSE(list.RareSense("have", "have or possess"));
  EXPECT_FALSE(list.RareSense("get", "cause to move"));
  std::ofstream(dir.Path() / "bad.txt") << "answer ok\nword x\n";
  try {
    (void)SuitabilityList::Read(dir.Path() / "bad.txt");
    // Reached when Read throws nothing. FAIL records the failure and returns from the test, so it
    // does not end up in the handler below.
    FAIL() << "no error for a bad line";
  } catch (const std::runtime_error& e) {
    // Lines count from 1: "answer ok" is the first and the unknown keyword "word" is the second,
    // hence "bad.txt:2".
    EXPECT_NE(std::string(e.what()).find("bad.txt:2"), std::string::npos) << e.what();
  }
}

TEST_F(BuiltLexiconTest, ThemesComeFromTheHypernymTreeAndPlacesAreNamedButPeopleAreNot) {
  // HERB is clued as the seasoning, its food sense, rather than the plant; PERU and LONDON are
  // places by name, clued from their glosses.
  const std::pair<const char*, Theme> tagged[] = {
      {"DOG", Theme::Animals}, {"VIOLIN", Theme::Music}, {"RIVER", Theme::Geography}, {"SOFA", Theme::Home},
      {"GOLF", Theme::Sport},  {"OAK", Theme::Nature},   {"HERB", Theme::Food},       {"PERU", Theme::Geography},
      {"LONDON", Theme::Geography}};
  for (const auto& [answer, theme] : tagged) {
    const auto* e = Find(answer);
    ASSERT_NE(e, nullptr) << answer;
    // The tags are a set of bits, one for each theme, so an entry may carry several. The test asks
    // for the named bit and accepts others beside it.
    EXPECT_TRUE(e->tags & ThemeBit(theme)) << answer << ": " << e->clue;
  }
  // The reverse check, without which an entry tagged with every theme would pass. The loop has
  // already asserted that VIOLIN exists, so the pointer is not null here.
  EXPECT_FALSE(Find("VIOLIN")->tags & ThemeBit(Theme::Animals));
  EXPECT_NE(Find("PERU")->clue.find("South America"), std::string::npos) << Find("PERU")->clue;
  // Below geography's roots but no geography to a solver: a golf course's tee, a place's side,
  // a vitamin under food.
  for (const auto& [answer, theme] :
       {std::pair{"TEE", Theme::Geography}, std::pair{"SIDE", Theme::Geography}, std::pair{"TOP", Theme::Geography},
        std::pair{"RIBOFLAVIN", Theme::Food}})
    if (const auto* e = Find(answer)) EXPECT_FALSE(e->tags & ThemeBit(theme)) << answer << ": " << e->clue;
  // People are instances too, and their names are no answers.
  EXPECT_EQ(Find("EINSTEIN"), nullptr);
}

// Building from an empty folder must end in an exception rather than an empty lexicon, and its
// text has to name the package to install.
TEST(WordNetLexiconBuilderTest, MissingDatabaseNamesThePackage) {
  test::TempDir empty;
  try {
    (void)WordNetLexiconBuilder::Build(empty.Path());
    FAIL() << "no error for a folder without WordNet";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("wordnet-base"), std::string::npos) << e.what();
  }
}

TEST(LexiconTest, DropsBrokenAndRepeatedEntriesAndIndexesLetters) {
  // The fields are answer, clue, familiarity, theme bits and hard clue. Of the six entries three
  // survive, given out of order on purpose: COT with 9, CAT with 5 and CAR with 2. The second CAT,
  // DOG and the two-letter AX are dropped.
  Lexicon lexicon({{"CAT", "Feline pet", 5, ThemeBit(Theme::Animals), ""},
                   {"COT", "Small bed", 9, 0, "Cots in a row"},  // the hard clue gives it away: dropped
                   {"CAT", "Again", 1, 0, ""},              // repeated
                   {"DOG", "Dogs bark", 3, 0, ""},          // clue holds the answer
                   {"AX", "Too short", 3, 0, ""},
                   {"CAR", "Motor vehicle", 2, 0, ""}});
  ASSERT_EQ(lexicon.Size(), 3u);
  const auto& three = lexicon.OfLength(3);
  // Must hold before three[0] to three[2] are read below.
  ASSERT_EQ(three.size(), 3u);
  EXPECT_EQ(lexicon.Entry(three[0]).answer, "COT");  // most familiar first
  // A hard clue that gives the answer away costs the entry that clue alone; COT itself stays with
  // "Small bed".
  EXPECT_EQ(lexicon.Entry(three[0]).hardClue, "");
  EXPECT_EQ(lexicon.Entry(three[1]).answer, "CAT");
  EXPECT_EQ(lexicon.Entry(three[2]).answer, "CAR");
  // Bit i stands for the i-th word of the length's list, here COT, CAT, CAR from the lowest bit
  // up, and letter positions count from 0. An A at position 1 fits CAT and CAR, so bits 1 and 2
  // are set: 0b110.
  EXPECT_EQ(lexicon.WithLetter(3, 1, 'A')[0], 0b110u);
  // A T at position 2 fits COT and CAT, giving 0b011. Since the masks share one numbering they can
  // be combined: 0b110 & 0b011 leaves 0b010, which is CAT.
  EXPECT_EQ(lexicon.WithLetter(3, 2, 'T')[0], 0b011u);
  EXPECT_EQ(lexicon.Themed(3, Theme::Animals)[0], 0b010u);
  EXPECT_EQ(lexicon.All(3)[0], 0b111u);
  EXPECT_EQ(lexicon.ThemedCount(Theme::Animals), 1u);
}

TEST(LexiconFileTest, RoundTripsAndNamesTheLineAtFault) {
  test::TempDir dir;
  const auto path = dir.Path() / "lexicon.tsv";
  // The entries differ in what they fill in: a hard clue, two themes in one byte, and a form with
  // level, part of speech and base. The first two leave the last fields at their defaults, which
  // must also come back unchanged.
  const std::vector<LexiconEntry> entries = {
      {"PIANO", "A keyboard instrument", 14, ThemeBit(Theme::Music), "Used as a direction"},
      {"OTTER", "Freshwater carnivorous mammal", 3,
       static_cast<std::uint8_t>(ThemeBit(Theme::Animals) | ThemeBit(Theme::Nature)), ""},
      {"OTTERS", "Freshwater carnivorous mammals", 2, ThemeBit(Theme::Animals), "", 40, 'n', '-', "OTTER"}};
  WriteLexiconFile(path, entries);
  // Compares whole entries in order, so a field added to LexiconEntry but not to the file form
  // shows up here once an entry gives it a value other than its default.
  EXPECT_EQ(ReadLexiconFile(path), entries);

  // Appends a line whose answer contains a digit. The temporary stream closes at the end of the
  // statement, so the line is in the file before it is read again.
  std::ofstream(path, std::ios::app) << "BAD1\tClue\t1\t\t\n";
  try {
    (void)ReadLexiconFile(path);
    FAIL() << "no error for a bad answer";
  } catch (const std::runtime_error& e) {
    // The bad line is the fifth: the three entries take up three lines, and the writer adds one
    // more of its own.
    EXPECT_NE(std::string(e.what()).find("lexicon.tsv:5:"), std::string::npos) << e.what();
  }
  // A missing file has to be an error, not a lexicon with no words.
  EXPECT_THROW((void)Lexicon::Load(dir.Path() / "missing.tsv"), std::runtime_error);
}

}  // namespace
}  // namespace cw
