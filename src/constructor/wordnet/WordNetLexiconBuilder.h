#pragma once
// Turns a WordNet 3 database (Debian's wordnet-base, /usr/share/wordnet) into the crossword
// lexicon: every single-word lemma of 3 to 13 letters a-z, with a clue from the gloss of its most
// familiar common-noun, verb, adjective or adverb sense, a familiarity figure from WordNet's
// sense counts and from how often the glosses use the word, and theme tags from the noun
// hypernym tree. Used by the build-time lexicon tool
// and by the lexicon build benchmark; holds nothing after Build returns.

#include <filesystem>
#include <vector>

#include "constructor/wordnet/LexiconEntry.h"

namespace cw {

// What grades and filters the lexicon besides WordNet. Empty paths leave that step out (tests of
// WordNet alone); the build gives both.
struct LexiconSources {
  // Debian's scowl word lists (/usr/share/dict/scowl): a word's level is the smallest size list
  // (english-words.N or american-words.N, the game keeps US spelling) that holds it; words above
  // kMasteryLevel are left out, abbreviation lists mark abbreviated senses, the Roman numeral list
  // numerals.
  std::filesystem::path scowlDir;
  std::filesystem::path unsuitableFile;  // the suitability list (Suitability.h)
};

class WordNetLexiconBuilder {
 public:
  WordNetLexiconBuilder() = delete;

  // Reads the database in `wordnetDir`; throws std::runtime_error naming the missing or broken
  // file. Entries come most familiar first.
  [[nodiscard]] static std::vector<LexiconEntry> Build(const std::filesystem::path& wordnetDir,
                                                       const LexiconSources& sources = {});
};

}  // namespace cw
