#pragma once
// How a WordNet gloss becomes a crossword clue, and when a clue gives its answer away. Shared by
// the lexicon build and the crossword quality check so both judge clues alike.

#include <optional>
#include <string>
#include <string_view>

namespace cw {

inline constexpr std::size_t kMaxClueLength = 60;

// The clue for `answer` from one gloss: the text before the first ";", without parenthesised
// asides and quoted examples, tidied and capitalised, cut back to a leading phrase when longer
// than kMaxClueLength. None when nothing usable is left or the clue would reveal the answer.
[[nodiscard]] std::optional<std::string> ClueFromGloss(std::string_view gloss, std::string_view answer);

// True when a word of the clue starts with the answer (case-insensitive): "Cats and dogs" contains
// CAT. This is the rule every crossword is checked against.
[[nodiscard]] bool ClueContainsAnswer(std::string_view clue, std::string_view answer);

// Stricter, for choosing clues: also true when a clue word starts with the answer's stem
// (PAINTING and "paint") or is itself a long leading part of the answer.
[[nodiscard]] bool ClueRevealsAnswer(std::string_view clue, std::string_view answer);

}  // namespace cw
