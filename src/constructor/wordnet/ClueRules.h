#pragma once
// How a WordNet gloss becomes a crossword clue, and when a clue gives its answer away. Shared by
// the lexicon build and the crossword quality check so both judge clues alike.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cw {

// Long enough for a whole definition of an everyday word (DOG: "A member of the genus Canis that
// has been domesticated by man since prehistoric times").
inline constexpr std::size_t kMaxClueLength = 85;

// The clue for `answer` from one gloss: the text before the first ";", without parenthesised
// asides and quoted examples, tidied and capitalised. A definition is used whole or not at all:
// only a trailing qualifier (", especially ...", ", usually ...") may be dropped to fit
// kMaxClueLength. A noun sense defined as "any of several swift snakes" becomes "Swift snake", so
// the clue agrees in number with its answer. None when nothing usable is left, when a noun sense is
// glossed as a fragment ("of southern Europe"), when a word is doubled ("made of made of"), or
// when the clue would reveal the answer.
[[nodiscard]] std::optional<std::string> ClueFromGloss(std::string_view gloss, std::string_view answer,
                                                       bool noun = false);

// Two words at most two edits apart (insertions, deletions, substitutions).
[[nodiscard]] bool NearSpelling(std::string_view a, std::string_view b);

// True when a word of the clue starts with the answer (case-insensitive): "Cats and dogs" contains
// CAT. This is the rule every crossword is checked against.
[[nodiscard]] bool ClueContainsAnswer(std::string_view clue, std::string_view answer);

// Stricter, for choosing clues: also true when a clue word starts with the answer's stem
// (PAINTING and "paint"), is itself a long leading part of the answer, or shares a long root with
// it under another ending ("agrobiology" for AGROBIOLOGIC).
[[nodiscard]] bool ClueRevealsAnswer(std::string_view clue, std::string_view answer);

// A fill-in-the-blank clue from one of the gloss's quoted examples that uses `lemma` once as a
// whole word: "The ___ barked all night". None when no example fits.
[[nodiscard]] std::optional<std::string> BlankFromExample(std::string_view gloss, std::string_view lemma);

// True when a noun clue defines one thing: "A dark region of the moon", "Opinion or judgment";
// false for "Organs of sight", "Weapons considered collectively" and fill-in-the-blank clues.
[[nodiscard]] bool ClueReadsSingular(std::string_view clue);

// The clue rules a generated crossword is checked against, one line per broken rule: the clue
// gives the answer or its stem away, a word is doubled, it ends cut off, it disagrees in number or
// part of speech with its answer (`pos` is n, v, a or r; '-' when unknown).
[[nodiscard]] std::vector<std::string> ClueFaults(std::string_view clue, std::string_view answer, char pos);

}  // namespace cw
