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
    // The clue word inside the answer: "reverberant" for UNREVERBERANT, "translate" for RETRANSLATE.
    if (word.size() >= 5 && lowered.find(word) != std::string::npos) return true;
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
  static constexpr std::array<std::string_view, 25> kOpeners = {
      "of", "about", "in", "from", "at", "on", "for", "to", "with", "by", "found", "caught", "native", "having",
      "resembling", "similar", "used", "characterized", "marked", "distinguished", "formerly", "especially",
      "usually", "often", "sometimes"};
  const auto space = clue.find(' ');
  const std::string first = LowerText(clue.substr(0, space));
  for (auto word : kOpeners)
    if (first == word) return true;
  return std::isdigit(static_cast<unsigned char>(clue[0])) != 0;
}

}  // namespace

std::optional<std::string> ClueFromGloss(std::string_view gloss, std::string_view answer, bool noun) {
  std::string_view clause = gloss.substr(0, gloss.find(';'));
  std::string clue = StripAsides(clause);
  if (clue.size() > kMaxClueLength) {
    // Long definitions usually start with the phrase that names the thing; keep that phrase when
    // it ends at a clause boundary and reads whole, trying the longest that fits first.
    // Adverbs such as "especially" only mark a boundary after a comma: mid-phrase they often sit
    // between a verb and its object ("that infests especially beds").
    static constexpr std::array<std::string_view, 21> kBreaks = {
        ", ",         " that ",      " which ",    " who ",       " whose ", " used ",  " in which ",
        " with ",     " having ",    " forming ",  " consisting ", " containing ", " comprising ", " including ",
        " designed ", " resembling ", " for ",     " from ",      " when ",  " where ", " by "};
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
  if (clue.size() < 3 || clue.size() > kMaxClueLength) return std::nullopt;
  if (EndsOnDanglingWord(clue)) return std::nullopt;
  if (noun && IsNounFragment(clue)) return std::nullopt;
  if (ClueRevealsAnswer(clue, answer)) return std::nullopt;
  if (clue[0] >= 'a' && clue[0] <= 'z') clue[0] = static_cast<char>(clue[0] - 'a' + 'A');
  return clue;
}

}  // namespace cw
