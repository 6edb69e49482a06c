#include "constructor/wordnet/ClueRules.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <functional>
#include <vector>

namespace cw {
namespace {

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

std::string LowerText(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = Lower(c);
  return out;
}

std::vector<std::string> LowerWords(std::string_view text) {
  std::vector<std::string> words;
  std::string current;
  for (char c : text) {
    if (IsLetter(c)) {
      current += Lower(c);
    } else if (!current.empty()) {
      words.push_back(std::move(current));
      current.clear();
    }
  }
  if (!current.empty()) words.push_back(std::move(current));
  return words;
}

bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && text.substr(0, prefix.size()) == prefix;
}

std::string Trim(std::string_view text) {
  std::size_t b = 0;
  std::size_t e = text.size();
  while (b < e && (text[b] == ' ' || text[b] == ',' || text[b] == ':')) ++b;
  while (e > b && (text[e - 1] == ' ' || text[e - 1] == ',' || text[e - 1] == ':' || text[e - 1] == '-')) --e;
  return std::string(text.substr(b, e - b));
}

// Drops "(...)" asides (nested too) and quoted examples, and squeezes the spaces left behind.
std::string StripAsides(std::string_view text) {
  std::string out;
  int depth = 0;
  bool inQuote = false;
  for (char c : text) {
    if (c == '"') {
      inQuote = !inQuote;
      continue;
    }
    if (inQuote) continue;
    if (c == '(') {
      ++depth;
      continue;
    }
    if (c == ')') {
      if (depth > 0) --depth;
      continue;
    }
    if (depth > 0) continue;
    if (c == '\t' || c == '\n' || c == '\r') c = ' ';
    if (c == ' ' && (out.empty() || out.back() == ' ')) continue;
    out += c;
  }
  // Spaces left before punctuation where an aside stood: "food , fish" -> "food, fish".
  std::string tidy;
  for (std::size_t i = 0; i < out.size(); ++i) {
    if (out[i] == ' ' && i + 1 < out.size() && (out[i + 1] == ',' || out[i + 1] == '.')) continue;
    tidy += out[i];
  }
  return Trim(tidy);
}

}  // namespace

// Two words at most two edits apart (insertions, deletions, substitutions).
bool NearSpelling(std::string_view a, std::string_view b) {
  if (a.size() > b.size() + 2 || b.size() > a.size() + 2) return false;
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0u : 1u)});
      diagonal = above;
    }
  }
  return row[b.size()] <= 2;
}

bool ClueContainsAnswer(std::string_view clue, std::string_view answer) {
  const std::string lowered = LowerText(answer);
  if (lowered.empty()) return false;
  for (const auto& word : LowerWords(clue))
    if (StartsWith(word, lowered)) return true;
  return false;
}

bool ClueRevealsAnswer(std::string_view clue, std::string_view answer) {
  if (ClueContainsAnswer(clue, answer)) return true;
  const std::string lowered = LowerText(answer);
  // A one-word clue that opens like its answer is a clipping or a variant of it: "Veggie" for
  // VEGETABLE.
  if (const auto words = LowerWords(clue); words.size() == 1 && words[0].size() >= 3 && lowered.size() >= 3 &&
                                           words[0].compare(0, 3, lowered, 0, 3) == 0)
    return true;
  static constexpr std::array<std::string_view, 17> kSuffixes = {
      "ations", "ation", "ments", "ment", "ness", "ings", "ing", "ers", "ies", "ed", "er", "es", "ly", "al", "s", "e", "d"};
  std::vector<std::string> stems;
  for (auto suffix : kSuffixes)
    if (lowered.size() >= suffix.size() + 4 && lowered.ends_with(suffix))
      stems.push_back(lowered.substr(0, lowered.size() - suffix.size()));
  for (const auto& word : LowerWords(clue)) {
    for (const auto& stem : stems)
      if (StartsWith(word, stem)) return true;
    // "run" in a clue for RUNNER, "paint" for PAINTBRUSH: a long head of the answer.
    if (word.size() >= 4 && word.size() * 10 >= lowered.size() * 6 && StartsWith(lowered, word)) return true;
    // A shared root under different endings: "agrobiology" for AGROBIOLOGIC, "fibrils" for
    // FIBRILLATION, "energetic" for ENERGIZE.
    std::size_t shared = 0;
    while (shared < word.size() && shared < lowered.size() && word[shared] == lowered[shared]) ++shared;
    if (shared >= 7 || (shared >= 5 && shared * 10 >= std::min(word.size(), lowered.size()) * 6)) return true;
    // The clue word inside the answer: "reverberant" for UNREVERBERANT, "translate" for RETRANSLATE,
    // or a whole part of it: "ache" for EARACHE.
    if (word.size() >= 5 && lowered.find(word) != std::string::npos) return true;
    if (word.size() >= 4 && word.size() < lowered.size() && (lowered.ends_with(word) || lowered.starts_with(word)))
      return true;
    // An adverb's adjective: "icy" for ICILY, "happy" for HAPPILY.
    if (lowered.size() >= 5 && lowered.ends_with("ily") &&
        StartsWith(word, lowered.substr(0, lowered.size() - 3) + "y"))
      return true;
    // A spelling a letter or two away: "spiraea" for SPIREA.
    if (word.size() >= 5 && lowered.size() >= 5 && word.compare(0, 3, lowered, 0, 3) == 0 &&
        NearSpelling(word, lowered))
      return true;
    // An inflected clue word whose stem heads the answer: "grins" for GRINNER, "runs" for RUNNER.
    for (std::string_view ending : {"ing", "es", "ed", "s"})
      if (word.size() >= ending.size() + 3 && word.ends_with(ending)) {
        const std::string_view stem = std::string_view(word).substr(0, word.size() - ending.size());
        if (lowered.starts_with(stem) && stem.size() * 2 >= lowered.size()) return true;
      }
  }
  return false;
}

namespace {

// Words a clue cannot end on: it would read as cut off mid-phrase.
bool EndsOnDanglingWord(std::string_view clue) {
  static constexpr std::array<std::string_view, 58> kDangling = {
      "a", "an", "the", "of", "or", "and", "but", "nor", "not", "to", "by", "as", "in", "on", "at", "for", "with",
      "from", "into", "onto", "upon", "than", "that", "which", "who", "whose", "during", "about", "between",
      "through", "like", "e.g.", "i.e.", "usually", "often", "especially", "typically", "sometimes", "is", "are",
      "was", "be", "very", "more", "most", "less", "its", "their", "his", "her", "some", "those",
      "these", "this", "such", "formerly", "also", "etc."};
  const auto space = clue.find_last_of(' ');
  const std::string last = LowerText(space == std::string_view::npos ? clue : clue.substr(space + 1));
  for (auto word : kDangling)
    if (last == word) return true;
  // A possessive waits for what is owned: "by the male's".
  return last.ends_with("'s") || last.ends_with("s'");
}

// After a cut, a last word such as "found", "caused" or "marked" waits for its complement
// ("found in", "caused by", "marked by") and the clue reads broken.
bool EndsOnParticiple(std::string_view clue) {
  static constexpr std::array<std::string_view, 11> kIrregular = {"made", "built", "found", "known", "done", "held",
                                                                  "worn", "born", "given", "taken", "used"};
  const auto space = clue.find_last_of(' ');
  if (space == std::string_view::npos) return true;  // one word left: "Characterized"
  const std::string last = LowerText(clue.substr(space + 1));
  if (last.size() > 4 && last.ends_with("ed")) return true;
  for (auto word : kIrregular)
    if (last == word) return true;
  return false;
}

// A noun sense glossed as a fragment leans on the word it defines: "of southern Europe",
// "caught in European waters", "about three feet long". Fine for adjectives ("of or relating to").
bool IsNounFragment(std::string_view clue) {
  static constexpr std::array<std::string_view, 27> kOpeners = {
      "of", "about", "in", "from", "at", "on", "for", "to", "with", "by", "found", "caught", "native", "having",
      "possessing", "lacking",
      "resembling", "similar", "used", "characterized", "marked", "distinguished", "formerly", "especially",
      "usually", "often", "sometimes"};
  const auto space = clue.find(' ');
  const std::string first = LowerText(clue.substr(0, space));
  for (auto word : kOpeners)
    if (first == word) return true;
  // A participle and its complement: "formed by reaction between an acid and an alcohol" (ESTER);
  // "married women" is a noun phrase.
  const auto words = LowerWords(clue);
  static constexpr std::array<std::string_view, 7> kAfterParticiple = {"by", "from", "in", "with", "of", "at", "on"};
  if (words.size() >= 2 && words[0].size() > 4 && words[0].ends_with("ed") &&
      std::find(kAfterParticiple.begin(), kAfterParticiple.end(), words[1]) != kAfterParticiple.end())
    return true;
  // A family or genus is no member of it: "family of brightly colored voracious eels" (MORAY).
  if (words.size() >= 2 && words[1] == "of" &&
      (words[0] == "family" || words[0] == "genus" || words[0] == "order" || words[0] == "subfamily"))
    return true;
  return std::isdigit(static_cast<unsigned char>(clue[0])) != 0;
}

// Phrases that make a plural clue define one collective thing (PEERAGE, "the peers ... as a group").
constexpr std::array<std::string_view, 4> kCollective = {"as a group", "collectively", "as a whole",
                                                         "considered together"};

// A definition of one thing made of many: "Eight performers ...", "A pair of ...", "The peers of a
// kingdom considered as a group".
bool OpensCollective(std::string_view clue) {
  static constexpr std::array<std::string_view, 14> kCounts = {
      "two", "three", "four", "five", "six", "seven", "eight", "nine", "ten", "eleven", "twelve", "dozen",
      "hundred", "thousand"};
  const auto words = LowerWords(clue);
  if (!words.empty() && std::find(kCounts.begin(), kCounts.end(), words.front()) != kCounts.end()) return true;
  const std::string lowered = LowerText(clue);
  return std::any_of(kCollective.begin(), kCollective.end(),
                     [&](std::string_view whole) { return lowered.find(whole) != std::string::npos; });
}

bool LooksPlural(std::string_view word) {
  if (word.size() < 4 || !word.ends_with("s")) return false;
  for (std::string_view tail : {"ss", "us", "is", "ous", "ics", "species", "series", "means", "news"})
    if (word.ends_with(tail)) return false;
  // Words in -s that are no plurals and can open a definition.
  static constexpr std::array<std::string_view, 14> kNotPlural = {
      "always", "perhaps", "sometimes", "besides", "towards", "afterwards", "nowadays", "whereas", "unless",
      "thus", "plus", "lens", "canvas", "gas"};
  return std::find(kNotPlural.begin(), kNotPlural.end(), word) == kNotPlural.end();
}

// Words that end the head noun phrase of a definition: "snakes" in "slender fast-moving North
// American snakes of the genus Masticophis".
bool EndsHead(std::string_view word) {
  // A participle opens what follows the head: "tree or shrub bearing cones" (not one inside a
  // compound such as "fast-moving").
  static constexpr std::array<std::string_view, 10> kParticiples = {
      "bearing", "containing", "producing", "consisting", "including", "forming", "living", "growing",
      "yielding", "lacking"};
  if (std::find(kParticiples.begin(), kParticiples.end(), word) != kParticiples.end()) return true;
  static constexpr std::array<std::string_view, 20> kEnders = {
      "of", "that", "which", "who", "with", "in", "for", "from", "having", "used", "found", "to",
      "on", "by", "resembling", "and", "where", "when", "whose", "whom"};
  return std::find(kEnders.begin(), kEnders.end(), word) != kEnders.end();
}

// The head of the noun phrase a definition opens with: the last word before a word that ends it.
std::string HeadNoun(std::string_view clue) {
  const auto words = LowerWords(clue);
  std::string head;
  for (const auto& w : words) {
    if (EndsHead(w)) break;
    head = w;
  }
  return head;
}

std::string Singular(std::string word) {
  if (word.ends_with("ies") && word.size() > 4) return word.substr(0, word.size() - 3) + "y";
  for (std::string_view tail : {"ches", "shes", "sses", "xes", "zes"})
    if (word.ends_with(tail)) return word.substr(0, word.size() - 2);
  return word.substr(0, word.size() - 1);
}

// What follows a head made singular agrees with it: "pigment that account for" -> "that accounts
// for", "bird noted for their singing" -> "for its singing". `from` is where the head ends.
std::string AgreeingWithOne(std::string clue, std::size_t from) {
  std::vector<std::pair<std::size_t, std::size_t>> spans;  // words after the head
  for (std::size_t i = from; i < clue.size();) {
    if (!IsLetter(clue[i])) {
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < clue.size() && IsLetter(clue[end])) ++end;
    spans.emplace_back(i, end - i);
    i = end;
  }
  auto word = [&](std::size_t k) { return LowerText(std::string_view(clue).substr(spans[k].first, spans[k].second)); };
  std::vector<std::pair<std::size_t, std::string>> edits;  // span index, new text
  if (spans.size() >= 2) {
    const std::string joiner = word(0);
    if (joiner == "that" || joiner == "which" || joiner == "who") {
      std::size_t v = 1;
      if (word(v).ends_with("ly") && v + 1 < spans.size()) ++v;  // "that usually live"
      const std::string verb = word(v);
      static constexpr std::array<std::pair<std::string_view, std::string_view>, 4> kOne = {{
          {"are", "is"}, {"were", "was"}, {"have", "has"}, {"do", "does"}}};
      std::string agreed;
      for (const auto& [many, one] : kOne)
        if (verb == many) agreed = std::string(one);
      const bool plain = verb.size() >= 3 && !verb.ends_with("s") && !verb.ends_with("ed") && !verb.ends_with("ing") &&
                         !verb.ends_with("ly");
      if (agreed.empty() && plain && verb != "can" && verb != "may" && verb != "will" && verb != "must" &&
          verb != "could" && verb != "would" && verb != "should" && verb != "might") {
        const bool sibilant = verb.ends_with("x") || verb.ends_with("z") || verb.ends_with("ch") || verb.ends_with("sh");
        const bool consonantY = verb.ends_with("y") && std::string_view("aeiou").find(verb[verb.size() - 2]) == std::string_view::npos;
        agreed = consonantY ? verb.substr(0, verb.size() - 1) + "ies" : sibilant ? verb + "es" : verb + "s";
      }
      if (!agreed.empty()) edits.emplace_back(v, agreed);
      // "that resemble flowers but have oral rings": a second verb of the clause agrees too.
      for (std::size_t k = v + 1; k + 1 < spans.size(); ++k) {
        const std::string link = word(k);
        if (link != "but" && link != "and" && link != "or") continue;
        for (const auto& [many, one] : kOne)
          if (word(k + 1) == many) edits.emplace_back(k + 1, std::string(one));
      }
    }
  }
  for (std::size_t k = 0; k < spans.size(); ++k)
    if (word(k) == "their") edits.emplace_back(k, "its");
  std::sort(edits.begin(), edits.end(), [](const auto& l, const auto& r) { return l.first < r.first; });
  for (auto e = edits.rbegin(); e != edits.rend(); ++e)
    clue.replace(spans[e->first].first, spans[e->first].second, e->second);
  return clue;
}

// "any of several swift North American snakes" defines one snake by the many: for a singular
// answer it becomes "swift North American snake". The first plural word after the opener is made
// singular; none when there is none to make singular. Other glosses come back as they are.
std::optional<std::string> SingularOfAnyOf(const std::string& clue, std::string_view answer) {
  static constexpr std::array<std::string_view, 8> kOpeners = {
      "any of a number of ", "any of several ", "any of various ", "any of numerous ", "any of many ",
      "one of several ", "any of ", "one of "};
  const std::string lowered = LowerText(clue);
  for (auto opener : kOpeners) {
    if (!lowered.starts_with(opener)) continue;
    if (LooksPlural(LowerText(answer))) return clue.substr(opener.size());
    std::string rest = clue.substr(opener.size());
    std::size_t start = 0;
    while (start < rest.size()) {
      std::size_t end = start;
      while (end < rest.size() && IsLetter(rest[end])) ++end;
      const std::string word = rest.substr(start, end - start);
      if (LooksPlural(LowerText(word))) {
        const std::string one = Singular(word);
        return AgreeingWithOne(rest.substr(0, start) + one + rest.substr(end), start + one.size());
      }
      start = end + 1;
    }
    return std::nullopt;
  }
  // "slender fast-moving North American snakes" for RACER: the head made singular. A collective
  // answer keeps its many: "the peers of a kingdom considered as a group" for PEERAGE, "eight
  // performers or singers who perform together" for OCTET. A definition opening with "a" or "an"
  // is singular already, whatever its last word: "a visual presentation showing how something works".
  if (LooksPlural(LowerText(answer)) || OpensCollective(clue)) return clue;
  if (const auto opening = LowerWords(clue); !opening.empty() && (opening[0] == "a" || opening[0] == "an"))
    return clue;
  for (std::string_view whole : kCollective)
    if (LowerText(clue).find(whole) != std::string::npos) return clue;
  const std::string head = HeadNoun(clue);
  if (!LooksPlural(head)) return clue;
  const std::string lower = LowerText(clue);
  for (std::size_t at = lower.find(head); at != std::string::npos; at = lower.find(head, at + 1)) {
    const bool whole = (at == 0 || !IsLetter(lower[at - 1])) &&
                       (at + head.size() >= lower.size() || !IsLetter(lower[at + head.size()]));
    if (whole) {
      const std::string one = Singular(clue.substr(at, head.size()));
      return AgreeingWithOne(clue.substr(0, at) + one + clue.substr(at + head.size()), at + one.size());
    }
  }
  return clue;
}

// The same word twice in a row, or the same two words twice: "made of made of".
bool HasDoubledWords(std::string_view clue) {
  const auto words = LowerWords(clue);
  for (std::size_t i = 1; i < words.size(); ++i) {
    if (words[i] == words[i - 1] && words[i].size() > 1) return true;
    if (i >= 3 && words[i] == words[i - 2] && words[i - 1] == words[i - 3]) return true;
  }
  return false;
}

}  // namespace

bool ClueReadsSingular(std::string_view clue) {
  if (clue.find("___") != std::string_view::npos) return false;
  std::string body(clue);
  if (body.ends_with(" (Abbr.)")) body.erase(body.size() - 8);
  const auto words = LowerWords(body);
  if (words.empty()) return false;
  if (words.front() == "a" || words.front() == "an" || words.front() == "one") return true;
  // Any plural in the head phrase, with or without an -s ("Joyful religious songs celebrating ...",
  // "Men who deliver the mail"), or a noun whose plural is itself ("Female sheep").
  static constexpr std::array<std::string_view, 18> kMany = {
      "men", "women", "children", "people", "feet", "teeth", "geese", "mice", "oxen", "sheep", "fish",
      "deer", "offspring", "aircraft", "moose", "prey", "cattle", "species"};
  for (const auto& w : words) {
    if (EndsHead(w)) break;
    if (LooksPlural(w) || std::find(kMany.begin(), kMany.end(), w) != kMany.end() || (w.size() > 4 && w.ends_with("men")))
      return false;
  }
  const std::string lowered = LowerText(body);
  for (std::string_view whole : kCollective)
    if (lowered.find(whole) != std::string::npos) return false;
  return true;
}

std::optional<std::string> BlankFromExample(std::string_view gloss, std::string_view lemma) {
  const std::string target = LowerText(lemma);
  for (std::size_t open = gloss.find('"'); open != std::string_view::npos; open = gloss.find('"', open + 1)) {
    const std::size_t close = gloss.find('"', open + 1);
    if (close == std::string_view::npos) break;
    const std::string example(gloss.substr(open + 1, close - open - 1));
    open = close;
    // Where the lemma stands as a whole word, exactly once.
    std::size_t found = std::string::npos;
    int uses = 0;
    const std::string lowered = LowerText(example);
    for (std::size_t at = lowered.find(target); at != std::string::npos; at = lowered.find(target, at + 1)) {
      const bool startOk = at == 0 || !IsLetter(lowered[at - 1]);
      const bool endOk = at + target.size() >= lowered.size() || !IsLetter(lowered[at + target.size()]);
      if (startOk && endOk) {
        found = at;
        ++uses;
      }
    }
    if (uses != 1) continue;
    std::string clue = example.substr(0, found) + "___" + example.substr(found + target.size());
    if (LowerWords(clue).size() < 3 || clue.size() > kMaxClueLength) continue;
    if (ClueRevealsAnswer(clue, lemma) || HasDoubledWords(clue)) continue;
    if (clue[0] >= 'a' && clue[0] <= 'z') clue[0] = static_cast<char>(clue[0] - 'a' + 'A');
    return clue;
  }
  return std::nullopt;
}

std::vector<std::string> ClueFaults(std::string_view clue, std::string_view answer, char pos) {
  std::vector<std::string> faults;
  if (clue.empty()) return {"no clue"};
  if (ClueRevealsAnswer(clue, answer)) faults.push_back("gives away the answer or its stem");
  if (HasDoubledWords(clue)) faults.push_back("doubles a word");
  const bool blank = clue.find("___") != std::string_view::npos;
  std::string body(clue);
  if (body.ends_with(" (Abbr.)")) body.erase(body.size() - 8);
  if (!blank && EndsOnDanglingWord(body)) faults.push_back("ends cut off");
  const auto words = LowerWords(body);
  const std::string lowered = LowerText(body);
  const std::string first = words.empty() ? std::string() : words.front();
  const bool pluralAnswer = LooksPlural(LowerText(answer));
  if (!blank && pos == 'n' && !pluralAnswer) {
    const bool collective = OpensCollective(body);
    if (lowered.starts_with("any of ") || lowered.starts_with("one of ") || lowered.starts_with("members of "))
      faults.push_back("a singular answer clued as many");
    // "Commodities offered for sale" for WARE: the plural opens the clue, before any head.
    else if (first != "a" && first != "an" && first != "one" && !collective &&
             (LooksPlural(HeadNoun(body)) || LooksPlural(first)))
      faults.push_back("a singular answer clued with a plural");
  }
  if (!blank) {
    const bool article = first == "a" || first == "an" || first == "the";
    auto nounLike = [](const std::string& w) {
      return w.size() > 5 && (w.ends_with("ness") || w.ends_with("ity") || w.ends_with("tion") || w.ends_with("ment"));
    };
    if (pos == 'v' && article) faults.push_back("a verb clued as a noun");
    if (pos == 'a' && (article || nounLike(first))) faults.push_back("an adjective clued as a noun");
    if (pos == 'n' && first == "to") faults.push_back("a noun clued as a verb");
  }
  return faults;
}

std::optional<std::string> ClueFromGloss(std::string_view gloss, std::string_view answer, bool noun) {
  std::string_view clause = gloss.substr(0, gloss.find(';'));
  std::string clue = StripAsides(clause);
  if (clue.size() > kMaxClueLength) {
    // Long definitions usually start with the phrase that names the thing; keep that phrase when
    // it ends at a clause boundary and reads whole, trying the longest that fits first.
    // Adverbs such as "especially" only mark a boundary after a comma: mid-phrase they often sit
    // between a verb and its object ("that infests especially beds").
    // Only a trailing qualifier may go: a cut anywhere else leaves half a definition.
    static constexpr std::array<std::string_view, 1> kBreaks = {", "};
    // Before a preposition the head must not end on a verb form waiting for it ("that results
    // from", "resulting from", "marked by").
    static constexpr std::array<std::string_view, 4> kPrepositions = {" with ", " for ", " from ", " by "};
    std::vector<std::size_t> cuts;
    for (auto marker : kBreaks)
      for (std::size_t at = clue.find(marker); at != std::string::npos && at <= kMaxClueLength;
           at = clue.find(marker, at + 1))
        if (at >= 12) cuts.push_back(at);
    std::sort(cuts.begin(), cuts.end(), std::greater<>());
    std::optional<std::string> kept;
    for (std::size_t cut : cuts) {
      // A comma inside a list ("fat, broth, and vegetables") is no boundary.
      if (clue[cut] == ',') {
        const std::string_view after = std::string_view(clue).substr(cut + 2);
        static constexpr std::array<std::string_view, 10> kClauseStarts = {
            "especially ", "usually ", "often ", "typically ", "chiefly ", "mainly ", "which ", "who ",
            "used ", "sometimes "};
        if (std::none_of(kClauseStarts.begin(), kClauseStarts.end(),
                         [&](std::string_view w) { return after.starts_with(w); }))
          continue;
      }
      std::string head = Trim(std::string_view(clue).substr(0, cut));
      if (EndsOnDanglingWord(head) || EndsOnParticiple(head)) continue;
      const bool beforePreposition = std::any_of(kPrepositions.begin(), kPrepositions.end(), [&](std::string_view p) {
        return std::string_view(clue).substr(cut).starts_with(p);
      });
      if (beforePreposition && (head.ends_with("ing") || head.ends_with("s"))) continue;
      kept = std::move(head);
      break;
    }
    if (!kept) return std::nullopt;
    clue = std::move(*kept);
  }
  if (noun) {
    auto singular = SingularOfAnyOf(clue, answer);
    if (!singular) return std::nullopt;
    clue = std::move(*singular);
  }
  if (clue.size() < 3 || clue.size() > kMaxClueLength) return std::nullopt;
  if (EndsOnDanglingWord(clue)) return std::nullopt;
  if (HasDoubledWords(clue)) return std::nullopt;
  if (noun && IsNounFragment(clue)) return std::nullopt;
  // A note on the word's use ("primarily temporal sense", "used to form the comparative of some
  // adjectives") is no definition.
  {
    const auto words = LowerWords(clue);
    for (std::string_view note : {"sense", "comparative", "superlative"})
      if (std::find(words.begin(), words.end(), note) != words.end()) return std::nullopt;
    // "Used of locations" (SCENIC), "used to form the comparative" (LESS).
    if (words.size() >= 2 && words[0] == "used" &&
        (words[1] == "to" || words[1] == "of" || words[1] == "as" || words[1] == "especially"))
      return std::nullopt;
  }
  if (ClueRevealsAnswer(clue, answer)) return std::nullopt;
  if (clue[0] >= 'a' && clue[0] <= 'z') clue[0] = static_cast<char>(clue[0] - 'a' + 'A');
  return clue;
}

}  // namespace cw
