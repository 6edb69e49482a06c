// English inflection for the lexicon's plural and verb-form answers, and the clues made to agree.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "constructor/wordnet/Inflection.h"

namespace cw {
namespace {

// A small word list and exception list standing in for scowl and WordNet's verb.exc.
const std::set<std::string> kKnown = {"stopped", "stopping", "visited", "visiting", "offered", "ran",
                                      "gave", "given", "made", "said", "expressed", "transferred"};
// Settles whether a final consonant is doubled: "stopped" is in the list and "stoped" is not,
// while for "visit" it is the single t that is known.
const KnownWord kIsKnown = [](const std::string& w) { return kKnown.count(w) > 0; };
// Gives the irregular forms of a verb in a fixed order, the simple past first. An empty list means
// the verb has none on record and follows the spelling rules.
const IrregularForms kIrregular = [](const std::string& verb) {
  static const std::map<std::string, std::vector<std::string>> forms = {
      {"run", {"ran", "running"}}, {"give", {"gave", "given"}}, {"make", {"made"}}, {"say", {"said"}},
      {"lie", {"lay", "lain", "lying"}}};
  const auto it = forms.find(verb);
  return it == forms.end() ? std::vector<std::string>{} : it->second;
};
// The verbs a clue may start with or go on to. A word missing here, such as "exposed", is not
// taken as a verb even if it looks like one.
const std::set<std::string> kVerbs = {"express", "move", "cause", "give", "make", "do", "hold", "run",
                                      "put", "press", "place", "damage", "walk", "listen"};
const std::function<bool(const std::string&)> kIsVerb = [](const std::string& w) { return kVerbs.count(w) > 0; };
// Decides which words of a clue can be made plural. Adjectives such as "smaller" are left out on
// purpose, as the tests below depend on their not being nouns.
const std::set<std::string> kNouns = {"being", "herb", "man", "unit", "person", "commotion", "division", "sound",
                                      "animal", "enclosure", "bench", "party", "knife", "doctor",
                                      "injury", "term", "substance", "offspring", "organ",
                                      "recording", "sound", "language", "garment", "hanging", "milk"};
const std::function<bool(const std::string&)> kIsNoun = [](const std::string& w) { return kNouns.count(w) > 0; };

TEST(InflectionTest, PluralsAndVerbFormsFollowTheSpellingRules) {
  // The pairs cover more than the regular endings: "postman" follows "man", "human" does not
  // although it ends the same way, and "offspring" stays as it is.
  const std::pair<const char*, const char*> plurals[] = {
      {"cat", "cats"}, {"bench", "benches"}, {"party", "parties"}, {"day", "days"}, {"knife", "knives"},
      {"man", "men"}, {"postman", "postmen"}, {"offspring", "offspring"}, {"human", "humans"}, {"child", "children"}, {"potato", "potatoes"}};
  for (const auto& [one, many] : plurals) EXPECT_EQ(PluralOf(one), many) << one;

  struct Case {
    const char* verb;
    // The form is chosen per case, so one verb can be tried in several, as "stop" and "carry" are.
    VerbForm form;
    // Empty when no single form can be settled on; the caller then has no answer to use, which is
    // preferred to a guess.
    std::optional<std::string> expected;
  };
  // The word list is needed only where the spelling is in doubt. "baked" and "seeing" are not in
  // it and are still formed, but "rot" could give "roted" or "rotted", and with neither known the
  // result is empty. "make" has one irregular past and is accepted, while "give" has two and is
  // not.
  const Case cases[] = {
      {"walk", VerbForm::ThirdPerson, "walks"},  {"push", VerbForm::ThirdPerson, "pushes"},
      {"carry", VerbForm::ThirdPerson, "carries"}, {"go", VerbForm::ThirdPerson, "goes"},
      {"have", VerbForm::ThirdPerson, "has"},    {"stop", VerbForm::Past, "stopped"},
      {"visit", VerbForm::Past, "visited"},      {"bake", VerbForm::Past, "baked"},
      {"carry", VerbForm::Past, "carried"},      {"make", VerbForm::Past, "made"},
      {"give", VerbForm::Past, std::nullopt},    // gave or given: which one the answer is, is unknown
      {"be", VerbForm::Past, std::nullopt},      {"stop", VerbForm::Ing, "stopping"},
      {"visit", VerbForm::Ing, "visiting"},      {"bake", VerbForm::Ing, "baking"},
      {"see", VerbForm::Ing, "seeing"},          {"tie", VerbForm::Ing, "tying"},
      {"run", VerbForm::Ing, "running"},         {"rot", VerbForm::Past, std::nullopt},  // neither spelling known
  };
  for (const auto& c : cases)
    EXPECT_EQ(VerbFormOf(c.verb, c.form, kIsKnown, kIrregular), c.expected) << c.verb << " " << static_cast<int>(c.form);
}

TEST(InflectionTest, CluesAgreeWithThePluralAnswerOrAreLeftOut) {
  // A clue is changed only if all the words that must agree can change with it. In "A person who
  // listens attentively" the article goes, "person" becomes "people" and "listens" becomes
  // "listen". In "Sound recording" only the last noun of the pair takes the plural, although
  // "sound" is a known noun too. An empty result means that a word would stay singular or that the
  // clue has no noun to count.
  const std::pair<const char*, std::optional<std::string>> cases[] = {
      {"A human being", "Human beings"},
      {"Aromatic herb having edible seeds", "Aromatic herbs having edible seeds"},
      {"An adult person who is male", "Adult people who are male"},
      {"A person who listens attentively", "People who listen attentively"},
      {"A deep prolonged sound", "Deep prolonged sounds"},
      {"An enclosure made of wire", "Enclosures made of wire"},
      {"Army unit smaller than a division", std::nullopt},                // "smaller" is no noun
      {"Violent commotion or disturbance", std::nullopt},                 // the second noun stays singular
      {"An animal that has lost its tail", std::nullopt},                 // "its" would disagree
      {"All of your experiences", std::nullopt},
      {"Someone who listens", std::nullopt},
      {"Not dense", std::nullopt},
      {"A doctor who specializes in diseases of the blood", "Doctors who specialize in diseases of the blood"},
      {"An injury that doesn't break the skin", "Injuries that don't break the skin"},
      {"An injury that doesn't break the skin but results in bruising", std::nullopt},  // "results" stays
      {"The hard fibrous substance under the bark of trees", std::nullopt},            // a mass: WOOD
      {"The organ of sight", "Organs of sight"},
      {"Informal term for a mother", std::nullopt},
      {"You advance to the next round without playing", std::nullopt},                // no noun phrase
      {"Witty language used to convey insults", std::nullopt},                         // a mass
      {"Sound recording consisting of a disk", "Sound recordings consisting of a disk"},
      {"A garment hanging from the waist", "Garments hanging from the waist"},
      {"Coagulated milk", std::nullopt},                                    // names a word
      {"Male human offspring", "Male human offspring"},                                // the same either way
  };
  // Only the noun test is passed in, so the verbs after "who" and "that" are adapted without a
  // verb list or the irregular forms.
  for (const auto& [clue, expected] : cases) EXPECT_EQ(PluralClue(clue, kIsNoun), expected) << clue;
}

// Clues for verb answers must stand in the same form as the answer, so the verbs that lead the
// clue are inflected and the rest is left alone.
TEST(InflectionTest, VerbCluesTakeTheAnswersFormOrAreLeftOut) {
  struct Case {
    const char* clue;
    VerbForm form;
    std::optional<std::string> expected;
  };
  // In "Move or cause to move" the first verb and the one after "or" change, while "move" after
  // "to" stays an infinitive. "Give" becomes "Gave" here although VerbFormOf returns nothing for
  // it: a clue can use the simple past even where the form of an answer would be uncertain. When a
  // later verb cannot be reached, as "hold" in "Do duty or hold office", the whole clue is dropped
  // so that its verbs do not disagree.
  const Case cases[] = {
      {"Express in words", VerbForm::Past, "Expressed in words"},
      {"Express in words", VerbForm::ThirdPerson, "Expresses in words"},
      {"Move or cause to move", VerbForm::Ing, "Moving or causing to move"},
      {"Give to a charity", VerbForm::Past, "Gave to a charity"},  // the simple past serves DONATED
      {"Make attractive", VerbForm::Past, "Made attractive"},
      {"Exposed to a chance of loss or damage", VerbForm::Past, std::nullopt},  // no verb first
      {"Do duty or hold office", VerbForm::ThirdPerson, std::nullopt},  // "hold" would stay as it is
      {"Put down or press the foot, place the foot", VerbForm::Past, std::nullopt},
  };
  // The verb test comes on top of the two sources VerbFormOf uses, because here the verbs must
  // first be found among the words of the clue.
  for (const auto& c : cases)
    EXPECT_EQ(InflectVerbClue(c.clue, c.form, kIsKnown, kIrregular, kIsVerb), c.expected) << c.clue;
}

}  // namespace
}  // namespace cw
