/*
 * Turns a dictionary gloss into a short clue and tests whether a clue gives its answer away. Both
 * tests lower the case, split the clue into runs of letters and compare the beginnings of words;
 * the stricter one starts with the plain one and then tries stems of the answer. Building a clue
 * strips and shortens the text first and runs the stricter test on the result, so only wording
 * that stays in the clue can rule it out. The functions keep no state between calls.
 */
#include "tools/generator/wordnet/ClueRules.h"

#include <array>
#include <vector>

namespace cw {
namespace {

// Handles ASCII only and ignores the locale; other bytes pass through unchanged.
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

std::string LowerText(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = Lower(c);
  return out;
}

// Anything but an ASCII letter ends a word, so "well-known" gives "well" and "known", and "don't"
// gives "don" and "t".
std::vector<std::string> LowerWords(std::string_view text) {
  std::vector<std::string> words;
  std::string current;
  for (char c : text) {
    if (IsLetter(c)) {
      current += Lower(c);
    } else if (!current.empty()) {
      words.push_back(std::move(current));
      // The string was just moved from, so clear() puts it back into a known empty state before
      // the next word.
      current.clear();
    }
  }
  if (!current.empty()) words.push_back(std::move(current));
  return words;
}

bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && text.substr(0, prefix.size()) == prefix;
}

// A trailing hyphen is dropped too, but a leading one stays.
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
  // Quotes are looked at before brackets, so a bracket inside a quotation does not change the
  // depth. A stray ")" is dropped without taking the depth below zero, and an unclosed "(" or
  // quote drops the rest of the text.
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
  // An empty answer would be a prefix of every word, so it has to be ruled out here.
  if (lowered.empty()) return false;
  for (const auto& word : LowerWords(clue))
    if (StartsWith(word, lowered)) return true;
  return false;
}

bool ClueRevealsAnswer(std::string_view clue, std::string_view answer) {
  if (ClueContainsAnswer(clue, answer)) return true;
  const std::string lowered = LowerText(answer);
  static constexpr std::array<std::string_view, 16> kSuffixes = {
      "ations", "ation", "ments", "ment", "ness", "ings", "ing", "ers", "ies", "ed", "er", "es", "ly", "al", "s", "e"};
  // Each suffix that fits adds a stem, as long as four letters remain. PAINTERS gives "paint"
  // (without "ers") and "painter" (without "s"), while BAKING gives none, since "bak" is too
  // short.
  std::vector<std::string> stems;
  for (auto suffix : kSuffixes)
    if (lowered.size() >= suffix.size() + 4 && lowered.ends_with(suffix))
      stems.push_back(lowered.substr(0, lowered.size() - suffix.size()));
  for (const auto& word : LowerWords(clue)) {
    for (const auto& stem : stems)
      if (StartsWith(word, stem)) return true;
    // "run" in a clue for RUNNER, "paint" for PAINTBRUSH: a long head of the answer.
    if (word.size() >= 4 && word.size() * 10 >= lowered.size() * 6 && StartsWith(lowered, word)) return true;
  }
  return false;
}

std::optional<std::string> ClueFromGloss(std::string_view gloss, std::string_view answer) {
  // Without a ";" find returns npos, and substr then takes the whole gloss.
  std::string_view clause = gloss.substr(0, gloss.find(';'));
  std::string clue = StripAsides(clause);
  if (clue.size() > kMaxClueLength) {
    // Long definitions usually start with the phrase that names the thing; keep that phrase.
    static constexpr std::array<std::string_view, 20> kBreaks = {
        ", ",          " that ",   " which ", " who ",   " whose ",  " especially ", " usually ",
        " often ",     " typically ", " used ", " in which ", " with ", " having ", " forming ",
        " consisting ", " for ",   " from ",  " when ",  " where ",  " by "};
    // The longest leading phrase that still fits, so the clue keeps as much of the meaning as it can.
    std::size_t cut = std::string::npos;
    // Positions below 12 are passed over so the clue does not shrink to a word or two. In "a tall
    // bird with long legs that wades in shallow water and feeds on fish and frogs", " with "
    // stands at 11 and is ignored, " that " stands at 26 and wins, and the clue becomes "a tall
    // bird with long legs".
    for (auto marker : kBreaks) {
      for (std::size_t at = clue.find(marker); at != std::string::npos && at <= kMaxClueLength;
           at = clue.find(marker, at + 1))
        if (at >= 12 && (cut == std::string::npos || at > cut)) cut = at;
    }
    if (cut == std::string::npos) return std::nullopt;
    clue = Trim(std::string_view(clue).substr(0, cut));
  }
  // A gloss that was nothing but asides ends here as an empty string, which also makes clue[0]
  // below valid.
  if (clue.size() < 3 || clue.size() > kMaxClueLength) return std::nullopt;
  // A clue that ends on a dangling word reads as broken.
  static constexpr std::array<std::string_view, 33> kDangling = {
      " a", " an", " the", " of", " or", " and", " to", " by", " as", " in", " on", " at", " for", " with",
      " from", " into", " than", " that", " during", " about", " between", " through", " like", " e.g.",
      " i.e.", " usually", " often", " especially", " typically", " sometimes", " is", " are", " used"};
  // Each tail begins with a space, so only a whole last word matches: "drama" does not end in "
  // a".
  for (auto tail : kDangling)
    if (clue.ends_with(tail)) return std::nullopt;
  if (ClueRevealsAnswer(clue, answer)) return std::nullopt;
  if (clue[0] >= 'a' && clue[0] <= 'z') clue[0] = static_cast<char>(clue[0] - 'a' + 'A');
  return clue;
}

}  // namespace cw
