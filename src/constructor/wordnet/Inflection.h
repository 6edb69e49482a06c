#pragma once
// English inflection for the lexicon: the plural of a noun, the forms of a verb, and a clue turned
// to agree with an inflected answer ("A human being" -> "Human beings" for PERSONS, "Express
// in words" -> "Expressed in words" for SAID). Spelling is checked against a
// word list where the rules leave a choice (stop -> stopped, visit -> visited).

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cw {

enum class VerbForm { ThirdPerson, Past, Ing };

// Whether a lower-case word is a known word (the scowl lists the lexicon is graded by).
using KnownWord = std::function<bool(const std::string&)>;
// Irregular forms of a verb from WordNet's exception list (verb.exc), lower case; empty for a
// regular verb.
using IrregularForms = std::function<std::vector<std::string>(const std::string&)>;

// The plural of a lower-case noun: the irregular ones players know (man, child, foot, leaf...),
// otherwise -s, -es or -ies by the ending.
[[nodiscard]] std::string PluralOf(std::string_view noun);

// One form of a lower-case verb, none when the spelling cannot be settled or the form is
// ambiguous (an irregular past with a different participle: gave/given).
[[nodiscard]] std::optional<std::string> VerbFormOf(std::string_view verb, VerbForm form, const KnownWord& known,
                                                    const IrregularForms& irregular);

// A noun clue made plural: the leading article goes and the head noun (with the verb of a
// following "who"/"that" clause) takes the plural. `isNoun` tells whether a lower-case word can be
// a noun: a head that cannot ("smaller" in "army unit smaller than a division") is no head. None
// when the clue's shape is not one the rule handles safely.
[[nodiscard]] std::optional<std::string> PluralClue(std::string_view clue,
                                                    const std::function<bool(const std::string&)>& isNoun);

// A verb clue in the form of the answer: its leading verb (and one joined to it by "or"/"and")
// inflected. `isVerb` tells whether a lower-case word can be a verb. None when the clue does not
// open with a verb or the form is ambiguous.
[[nodiscard]] std::optional<std::string> InflectVerbClue(std::string_view clue, VerbForm form, const KnownWord& known,
                                                         const IrregularForms& irregular,
                                                         const std::function<bool(const std::string&)>& isVerb);

}  // namespace cw
