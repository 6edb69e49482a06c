#pragma once
// The suitability list: answers no generated crossword uses (slurs, sexual and bodily words) and
// gloss words that make a sense unfit to clue from ("sexual", "excrement"). A word whose familiar
// sense is unfit is left out too. The list is a text file kept with the constructor
// (src/constructor/wordnet/unsuitable.txt); the build copies it beside the lexicon so that the
// quality check reads the same list the lexicon was built with.
//
// File form: one entry a line, "answer WORD" or "gloss WORD"; "#" starts a comment.

#include <filesystem>
#include <set>
#include <string>
#include <string_view>

namespace cw {

struct SuitabilityList {
  std::set<std::string> answers;     // upper case
  std::set<std::string> glossWords;  // lower case

  [[nodiscard]] bool Unsuitable(std::string_view answer) const;
  // True when a whole word of `text` is one of the gloss words.
  [[nodiscard]] bool UnfitGloss(std::string_view text) const;

  // Throws std::runtime_error naming the file and line on unreadable input.
  [[nodiscard]] static SuitabilityList Read(const std::filesystem::path& path);
};

}  // namespace cw
