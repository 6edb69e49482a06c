#include "constructor/wordnet/Inflection.h"

#include <algorithm>
#include <array>
#include <utility>

namespace cw {
namespace {

bool IsVowel(char c) { return c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u'; }
bool IsLower(char c) { return c >= 'a' && c <= 'z'; }

bool AllLower(std::string_view word) { return !word.empty() && std::all_of(word.begin(), word.end(), IsLower); }

bool Sibilant(std::string_view w) {
  return w.ends_with("s") || w.ends_with("x") || w.ends_with("z") || w.ends_with("ch") || w.ends_with("sh");
}

bool ConsonantY(std::string_view w) { return w.size() > 2 && w.back() == 'y' && !IsVowel(w[w.size() - 2]); }

// A last syllable of consonant, vowel, consonant: the final consonant may double (stop, stopped).
bool MayDouble(std::string_view w) {
  if (w.size() < 3) return false;
  const char last = w.back();
  if (IsVowel(last) || last == 'w' || last == 'x' || last == 'y') return false;
  return IsVowel(w[w.size() - 2]) && !IsVowel(w[w.size() - 3]);
}

std::string Capitalised(std::string text) {
  if (!text.empty() && IsLower(text[0])) text[0] = static_cast<char>(text[0] - 'a' + 'A');
  return text;
}

std::string Lowered(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

std::vector<std::string> SplitSpaces(std::string_view text) {
  std::vector<std::string> words;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && text[i] == ' ') ++i;
    const std::size_t start = i;
    while (i < text.size() && text[i] != ' ') ++i;
    if (i > start) words.emplace_back(text.substr(start, i - start));
  }
  return words;
}

std::string Join(const std::vector<std::string>& words) {
  std::string out;
  for (const auto& w : words) out += (out.empty() ? "" : " ") + w;
  return out;
}

// Splits a token into its letters and what trails them ("herb," -> "herb" ","); the letters must
// be the whole front of the token.
std::pair<std::string, std::string> Letters(const std::string& token) {
  std::size_t end = 0;
  while (end < token.size() && ((token[end] >= 'a' && token[end] <= 'z') || (token[end] >= 'A' && token[end] <= 'Z')))
    ++end;
  return {token.substr(0, end), token.substr(end)};
}

bool LooksPluralWord(std::string_view w) {
  if (w.size() < 3 || !w.ends_with("s")) return false;
  for (std::string_view tail : {"ss", "us", "is", "ous", "ics", "species", "series"})
    if (w.ends_with(tail)) return false;
  return true;
}

}  // namespace

std::string PluralOf(std::string_view noun) {
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 34> kIrregular = {{
      {"offspring", "offspring"}, {"moose", "moose"}, {"yen", "yen"}, {"prey", "prey"},
      {"man", "men"},         {"woman", "women"},     {"child", "children"}, {"person", "people"},
      {"foot", "feet"},       {"tooth", "teeth"},     {"goose", "geese"},    {"mouse", "mice"},
      {"louse", "lice"},      {"ox", "oxen"},         {"leaf", "leaves"},    {"knife", "knives"},
      {"wife", "wives"},      {"life", "lives"},      {"half", "halves"},    {"wolf", "wolves"},
      {"shelf", "shelves"},   {"calf", "calves"},     {"loaf", "loaves"},    {"thief", "thieves"},
      {"self", "selves"},     {"elf", "elves"},       {"species", "species"}, {"series", "series"},
      {"sheep", "sheep"},     {"deer", "deer"},       {"fish", "fish"},      {"aircraft", "aircraft"},
      {"criterion", "criteria"}, {"phenomenon", "phenomena"}}};
  for (const auto& [one, many] : kIrregular)
    if (noun == one) return std::string(many);
  static constexpr std::array<std::string_view, 9> kManWords = {"human", "shaman", "talisman", "caiman", "ottoman",
                                                                "german", "roman", "cayman", "dolman"};
  if (noun.ends_with("man") && noun.size() > 4 &&
      std::find(kManWords.begin(), kManWords.end(), noun) == kManWords.end())
    return std::string(noun.substr(0, noun.size() - 3)) + "men";
  static constexpr std::array<std::string_view, 6> kOes = {"potato", "tomato", "hero", "echo", "veto", "torpedo"};
  if (std::find(kOes.begin(), kOes.end(), noun) != kOes.end()) return std::string(noun) + "es";
  if (Sibilant(noun)) return std::string(noun) + "es";
  if (ConsonantY(noun)) return std::string(noun.substr(0, noun.size() - 1)) + "ies";
  return std::string(noun) + "s";
}

std::optional<std::string> VerbFormOf(std::string_view verbText, VerbForm form, const KnownWord& known,
                                      const IrregularForms& irregular) {
  const std::string verb(verbText);
  if (!AllLower(verb)) return std::nullopt;
  const std::string third = [&] {
    if (verb == "be") return std::string("is");
    if (verb == "have") return std::string("has");
    if (verb == "do" || verb == "go") return verb + "es";
    if (Sibilant(verb)) return verb + "es";
    if (ConsonantY(verb)) return verb.substr(0, verb.size() - 1) + "ies";
    if (verb.size() > 1 && verb.back() == 'o' && !IsVowel(verb[verb.size() - 2])) return verb + "es";
    return verb + "s";
  }();
  if (form == VerbForm::ThirdPerson) return third;

  // A choice between a doubled and a single final consonant goes by the word list.
  auto withEnding = [&](const std::string& ending) -> std::optional<std::string> {
    if (verb.ends_with("e")) {
      if (ending == "ing") {
        if (verb.ends_with("ie")) return verb.substr(0, verb.size() - 2) + "ying";
        if (verb.ends_with("ee") || verb.ends_with("ye") || verb.ends_with("oe")) return verb + "ing";
        return verb.substr(0, verb.size() - 1) + "ing";
      }
      return verb + "d";
    }
    if (ending == "ed" && ConsonantY(verb)) return verb.substr(0, verb.size() - 1) + "ied";
    const std::string single = verb + ending;
    if (!MayDouble(verb)) return single;
    const std::string doubled = verb + verb.back() + ending;
    const bool singleKnown = known(single);
    const bool doubledKnown = known(doubled);
    if (doubledKnown && !singleKnown) return doubled;
    if (singleKnown) return single;
    return std::nullopt;
  };

  if (form == VerbForm::Ing) {
    if (verb == "be") return std::string("being");
    for (const auto& f : irregular(verb))
      if (f.ends_with("ing")) return f;
    return withEnding("ing");
  }
  if (verb == "be") return std::nullopt;
  std::vector<std::string> pasts;
  for (const auto& f : irregular(verb))
    if (!f.ends_with("ing") && f != third && std::find(pasts.begin(), pasts.end(), f) == pasts.end())
      pasts.push_back(f);
  if (pasts.size() == 1) return pasts.front();
  if (pasts.size() > 1) return std::nullopt;
  return withEnding("ed");
}

std::optional<std::string> PluralClue(std::string_view clue, const std::function<bool(const std::string&)>& isNoun) {
  auto words = SplitSpaces(clue);
  if (words.empty()) return std::nullopt;
  const std::string first = Lowered(words.front());
  const bool definite = first == "the";
  // "You advance to the next round without playing" (BYE) is no noun phrase to make plural.
  for (std::string_view pronoun : {"you", "he", "she", "it", "they", "we", "i", "your", "one's"})
    if (first == pronoun) return std::nullopt;
  if (first == "a" || first == "an" || definite) words.erase(words.begin());
  if (words.empty()) return std::nullopt;
  static constexpr std::array<std::string_view, 19> kNoPlural = {
      "one", "someone", "something", "anything", "any", "each", "every", "somebody", "all", "some", "many",
      "most", "much", "none", "either", "neither", "both", "several", "few"};
  if (std::find(kNoPlural.begin(), kNoPlural.end(), Lowered(Letters(words.front()).first)) != kNoPlural.end())
    return std::nullopt;
  // Words that end the head noun phrase: "herb" in "aromatic herb having edible seeds".
  static constexpr std::array<std::string_view, 45> kEnders = {
      "of", "that", "which", "who", "whose", "with", "in", "for", "from", "having", "used", "found", "to", "on", "by",
      "resembling", "and", "or", "including", "consisting", "usually", "especially", "typically", "as", "at", "into",
      "where", "when", "than", "like", "between", "after", "before", "under", "over", "about", "around", "against",
      "without", "within", "such", "while", "via", "per", "through"};
  std::size_t head = words.size() - 1;
  for (std::size_t i = 0; i < words.size(); ++i) {
    const auto [letters, trail] = Letters(words[i]);
    const std::string lower = Lowered(letters);
    const bool ender = std::find(kEnders.begin(), kEnders.end(), lower) != kEnders.end();
    static constexpr std::array<std::string_view, 19> kParticiples = {
        "made", "built", "found", "known", "done", "held", "worn", "born", "given", "taken", "kept",
        "grown", "shown", "seen", "written", "bought", "caught", "taught", "set"};
    // A participle ends the head only where its complement follows ("working in", "made of"):
    // "a deep prolonged sound" keeps going.
    const std::string next = i + 1 < words.size() ? Lowered(Letters(words[i + 1]).first) : std::string();
    const bool complement = std::find(kEnders.begin(), kEnders.end(), next) != kEnders.end() ||
                            next == "a" || next == "an" || next == "the";
    // "sound recording consisting of a disk": before a participle of its own, an -ing word is the
    // head noun, not a participle.
    const bool nextParticiple = next.ends_with("ing") || next == "used" || next == "found" || next == "made";
    const bool participle = i > 0 && complement && !nextParticiple &&
                            ((lower.size() > 4 && (lower.ends_with("ing") || lower.ends_with("ed"))) ||
                             std::find(kParticiples.begin(), kParticiples.end(), lower) != kParticiples.end());
    if (i > 0 && (ender || participle)) {
      head = i - 1;
      break;
    }
    if (ender) return std::nullopt;
    if (!trail.empty()) {
      head = i;
      break;
    }
  }
  const auto [letters, trail] = Letters(words[head]);
  const std::string lower = Lowered(letters);
  if (letters.size() + trail.size() != words[head].size() || lower.size() < 2 || LooksPluralWord(lower)) return std::nullopt;
  // "Informal term for a mother" names a word, not the thing: its plural is no plural of MOM.
  for (std::string_view naming : {"term", "name", "word", "expression", "title"})
    if (lower == naming) return std::nullopt;
  // "The hard fibrous substance under the bark" (WOOD), "the process of taking food into the
  // body" (UPTAKE), "the content of cognition" (IDEA), "the time when something begins" (BIRTH):
  // the sense is a mass or an abstraction, and its plural reads wrong ("Contents of cognition").
  // "The organ of sight" makes "Organs of sight".
  static constexpr std::array<std::string_view, 26> kMassHeads = {
      "substance", "process", "act", "action", "quality", "state", "condition", "content", "time", "activity",
      "material", "matter", "practice", "study", "science", "art", "feeling", "ability", "capacity", "power",
      "property", "amount", "quantity", "degree", "extent", "use"};
  if (definite && std::find(kMassHeads.begin(), kMassHeads.end(), lower) != kMassHeads.end()) return std::nullopt;
  // Nouns of a mass whatever the article: "Witty language used to convey insults" (SATIRE).
  static constexpr std::array<std::string_view, 24> kAlwaysMass = {
      "language", "equipment", "information", "furniture", "clothing", "music", "advice", "knowledge",
      "behavior", "money", "machinery", "speech", "milk", "water", "mortar", "cement", "concrete", "sand",
      "soil", "oil", "bread", "cheese", "meat", "wool"};
  if (std::find(kAlwaysMass.begin(), kAlwaysMass.end(), lower) != kAlwaysMass.end()) return std::nullopt;
  if ((!trail.empty() && trail != ",") || !isNoun(lower)) return std::nullopt;
  // Adjectives, and abstract nouns that have no plural ("attractiveness").
  for (std::string_view tail : {"ly", "ous", "ful", "ive", "ic", "al", "ed", "less", "able", "ible", "ness"})
    if (lower.ends_with(tail)) return std::nullopt;
  std::string plural = PluralOf(lower);
  if (letters[0] >= 'A' && letters[0] <= 'Z') plural[0] = letters[0];
  words[head] = plural + trail;
  // A noun joined to the head would stay singular: "violent commotion or disturbance".
  std::size_t rest = head + 1;
  if (rest < words.size() && (Lowered(words[rest]) == "or" || Lowered(words[rest]) == "and")) return std::nullopt;
  // The verb of a clause on the head agrees with it: "who listens" -> "who listen".
  if (rest + 1 < words.size()) {
    const std::string joiner = Lowered(words[rest]);
    if (joiner == "who" || joiner == "that" || joiner == "which") {
      auto [verb, verbTrail] = Letters(words[rest + 1]);
      std::string v = Lowered(verb);
      std::string agreed;
      static constexpr std::array<std::pair<std::string_view, std::string_view>, 4> kAgreeing = {{
          {"is", "are"}, {"was", "were"}, {"has", "have"}, {"does", "do"}}};
      // "doesn't" -> "don't": Letters() stops at the apostrophe, which stays in the trail.
      const bool negated = verbTrail.starts_with("'t") && v.size() > 1 && v.ends_with("n");
      if (negated) {
        v.pop_back();
        verbTrail = "n" + verbTrail;
      }
      for (const auto& [one, many] : kAgreeing)
        if (v == one) agreed = std::string(many);
      if (negated && agreed.empty()) return std::nullopt;
      if (!agreed.empty() || negated) {
        // a form of be, have or do
      } else if (v.size() > 3 && v.ends_with("ies")) {
        agreed = v.substr(0, v.size() - 3) + "y";
      } else if (v.size() > 3 && (v.ends_with("sses") || v.ends_with("shes") || v.ends_with("ches") ||
                                  v.ends_with("xes") || v.ends_with("zzes"))) {
        // "fixes" -> "fix", "buzzes" -> "buzz"; "specializes" -> "specialize" below.
        agreed = v.substr(0, v.size() - 2);
      } else if (v.size() > 2 && v.ends_with("s") && !v.ends_with("ss") && !v.ends_with("us") && !v.ends_with("is")) {
        agreed = v.substr(0, v.size() - 1);
      }
      if (!agreed.empty()) words[rest + 1] = agreed + verbTrail;
      rest += 2;
      // "that interests or pleases": the verbs after the first would disagree.
      if (rest < words.size() && (Lowered(words[rest]) == "or" || Lowered(words[rest]) == "and")) return std::nullopt;
      // "... that doesn't break the skin but results in ...": nor may a verb joined further on.
      for (std::size_t i = rest; i + 1 < words.size(); ++i) {
        const std::string link = Lowered(words[i]);
        const std::string next = Lowered(Letters(words[i + 1]).first);
        if ((link == "but" || link == "and" || link == "or") && LooksPluralWord(next) && next.size() > 3)
          return std::nullopt;
      }
    }
  }
  // Anything further that points back at one thing would now disagree: "that has lost its tail".
  static constexpr std::array<std::string_view, 8> kSingularRefs = {"its", "it", "itself", "is", "was", "has", "does", "this"};
  for (std::size_t i = rest; i < words.size(); ++i)
    if (std::find(kSingularRefs.begin(), kSingularRefs.end(), Lowered(Letters(words[i]).first)) != kSingularRefs.end())
      return std::nullopt;
  return Capitalised(Join(words));
}

std::optional<std::string> InflectVerbClue(std::string_view clue, VerbForm form, const KnownWord& known,
                                           const IrregularForms& irregular,
                                           const std::function<bool(const std::string&)>& isVerb) {
  auto words = SplitSpaces(clue);
  if (words.empty()) return std::nullopt;
  auto inflect = [&](std::size_t i) -> bool {
    const auto [letters, trail] = Letters(words[i]);
    if (letters.size() + trail.size() != words[i].size()) return false;
    const std::string verb = Lowered(letters);
    if (verb.empty() || !isVerb(verb)) return false;
    std::optional<std::string> inflected = VerbFormOf(verb, form, known, irregular);
    // "Give to a charity" for DONATED: a past tense serves a regular answer that is also a
    // participle, so the simple past of an irregular verb is taken.
    if (!inflected && form == VerbForm::Past && verb != "be") {
      for (const auto& f : irregular(verb))
        if (!f.ends_with("ing") && !f.ends_with("n") && !f.ends_with("s")) {
          inflected = f;
          break;
        }
    }
    if (!inflected) return false;
    words[i] = *inflected + trail;
    return true;
  };
  if (!inflect(0)) return std::nullopt;
  std::size_t from = 1;
  if (words.size() > 2) {
    const std::string joiner = Lowered(words[1]);
    if ((joiner == "or" || joiner == "and") && Letters(words[0]).second.empty()) {
      if (!inflect(2)) return std::nullopt;
      from = 3;
    }
  }
  // A further verb joined on ("do duty or hold office", "put down, place the foot") would keep
  // its base form; such a clue is not inflected.
  for (std::size_t i = from; i + 1 < words.size(); ++i) {
    const std::string joiner = Lowered(Letters(words[i]).first);
    const bool comma = Letters(words[i]).second == ",";
    if (joiner == "or" || joiner == "and" || comma) {
      const std::string next = Lowered(Letters(words[i + 1]).first);
      if (next != "to" && isVerb(next)) return std::nullopt;
    }
  }
  return Capitalised(Join(words));
}

}  // namespace cw
