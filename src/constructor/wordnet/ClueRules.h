#pragma once
// How a WordNet gloss becomes a crossword clue, and when a clue gives its answer away. Shared by
// the lexicon build and the crossword quality check so both judge clues alike.

#include <optional>
#include <string>
#include <string_view>

namespace cw {

inline constexpr std::size_t kMaxClueLength = 60;

// The clue for `answer` from one gloss: the text before the first ";", without parenthesised
// asides and quoted examples, tidied and capitalised, cut back at a clause boundary when longer
// than kMaxClueLength. None when nothing usable is left, when no cut leaves a phrase that reads
// whole ("A period marked", "found in"), when a noun sense is glossed as a fragment ("of southern
// Europe"), or when the clue would reveal the answer.
[[nodiscard]] std::optional<std::string> ClueFromGloss(std::string_view gloss, std::string_view answer,
                                                       bool noun = false);

// True when a word of the clue starts with the answer (case-insensitive): "Cats and dogs" contains
// CAT. This is the rule every crossword is checked against.
[[nodiscard]] bool ClueContainsAnswer(std::string_view clue, std::string_view answer);

// Stricter, for choosing clues: also true when a clue word starts with the answer's stem
// (PAINTING and "paint"), is itself a long leading part of the answer, or shares a long root with
// it under another ending ("agrobiology" for AGROBIOLOGIC).
[[nodiscard]] bool ClueRevealsAnswer(std::string_view clue, std::string_view answer);

}  // namespace cw
