/*
 * Parses the word list into upper-case answers, lower-case gloss words and lower-case gloss
 * openings grouped by lemma, then answers lookups against them. Read settles the case of what it
 * stores, and the queries convert their input to match, except the lemma given to RareSense, which
 * must already be lower case. Case conversion covers a-z and A-Z only. An empty list matches
 * nothing.
 */
#include "constructor/wordnet/Suitability.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>


namespace cw {

bool SuitabilityList::Unsuitable(std::string_view answer) const {
  std::string upper(answer);
  for (char& c : upper)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return answers.count(upper) > 0;
}

bool SuitabilityList::UnfitGloss(std::string_view text) const {
  std::string word;
  auto check = [&] { return !word.empty() && glossWords.count(word) > 0; };
  for (char c : text) {
    // Any other character ends a word: "non-sexual" is checked as "non" and "sexual", while
    // "bisexual" stays whole and does not match an entry "sexual".
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) {
      word += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
      continue;
    }
    if (check()) return true;
    word.clear();
  }
  // A word running to the end of the text has no separator after it to trigger the check above.
  return check();
}

bool SuitabilityList::RareSense(std::string_view lemma, std::string_view gloss) const {
  const auto it = rareSenses.find(std::string(lemma));
  if (it == rareSenses.end()) return false;
  std::string lowered(gloss);
  for (char& c : lowered)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  for (const auto& opening : it->second)
    if (lowered.starts_with(opening)) return true;
  return false;
}

SuitabilityList SuitabilityList::Read(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read the suitability list " + path.string());
  SuitabilityList list;
  std::string line;
  int lineNumber = 0;
  while (std::getline(in, line)) {
    ++lineNumber;
    // Cutting the comment first lets the trim below remove the blanks before it: "gloss slur  #
    // note" becomes "gloss slur".
    if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    while (!line.empty() && (line.back() == ' ' || line.back() == '\r' || line.back() == '\t')) line.pop_back();
    if (line.empty()) continue;
    const auto space = line.find(' ');
    const std::string kind = line.substr(0, space);
    if (kind == "sense") {
      // Without the npos test, npos + 1 wraps to 0 and a bare "sense" would become its own lemma.
      const std::string rest = space == std::string::npos ? std::string() : line.substr(space + 1);
      const auto gap = rest.find(' ');
      std::string lemma = rest.substr(0, gap);
      std::string opening = gap == std::string::npos ? std::string() : rest.substr(gap + 1);
      for (char& c : opening)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
      const bool lemmaOk = !lemma.empty() && std::all_of(lemma.begin(), lemma.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || c == '_';
      });
      if (!lemmaOk || opening.empty())
        throw std::runtime_error(path.string() + ":" + std::to_string(lineNumber) +
                                 ": expected 'sense WORD GLOSS-OPENING' (a lower-case word, then the words its "
                                 "definition opens with)");
      list.rareSenses[lemma].push_back(std::move(opening));
      continue;
    }
    std::string word = space == std::string::npos ? std::string() : line.substr(space + 1);
    // A second space stays in the word and fails the letter test, so "answer ICE CREAM" throws.
    bool letters = !word.empty();
    for (char& c : word) {
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
      letters = letters && c >= 'a' && c <= 'z';
    }
    if (!letters || (kind != "answer" && kind != "gloss"))
      throw std::runtime_error(path.string() + ":" + std::to_string(lineNumber) +
                               ": expected 'answer WORD', 'gloss WORD' (letters only) or 'sense WORD GLOSS-OPENING'");
    if (kind == "gloss") {
      list.glossWords.insert(word);
    } else {
      for (char& c : word) c = static_cast<char>(c - 'a' + 'A');
      list.answers.insert(word);
    }
  }
  return list;
}

}  // namespace cw
