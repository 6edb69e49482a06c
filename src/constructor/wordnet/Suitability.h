#pragma once
// The suitability list: answers no generated crossword uses (slurs, sexual and bodily words) and
// gloss words that make a sense unfit to clue from ("sexual", "excrement"). A word whose familiar
// sense is unfit is left out too. The list is a text file kept with the constructor
// (src/constructor/wordnet/unsuitable.txt); the build copies it beside the lexicon so that the
// quality check reads the same list the lexicon was built with.
//
// It also names senses a solver does not know a word by (HAVE as "cause to move", SEXTANT as a
// unit of angle): WordNet's sense order and counts cannot tell them from the familiar ones, and
// they never give a clue.
//
// File form: one entry a line, "answer WORD", "gloss WORD" or "sense WORD GLOSS-OPENING" (the
// sense of WORD whose definition opens with those words); "#" starts a comment.

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace cw {

struct SuitabilityList {
  std::set<std::string> answers;     // upper case
  std::set<std::string> glossWords;  // lower case
  std::map<std::string, std::vector<std::string>> rareSenses;  // lower-case lemma -> gloss openings

  // True when the list names this sense of `lemma` (lower case, as WordNet writes it) as rare.
  [[nodiscard]] bool RareSense(std::string_view lemma, std::string_view gloss) const;

  [[nodiscard]] bool Unsuitable(std::string_view answer) const;
  // True when a whole word of `text` is one of the gloss words.
  [[nodiscard]] bool UnfitGloss(std::string_view text) const;

  // Throws std::runtime_error naming the file and line on unreadable input.
  [[nodiscard]] static SuitabilityList Read(const std::filesystem::path& path);
};

}  // namespace cw
