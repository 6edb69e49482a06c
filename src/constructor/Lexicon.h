#pragma once
// The crossword lexicon in memory, indexed for the constructor: answers grouped by length, most
// familiar first (commoner scowl levels first, then WordNet's familiarity), with a bit set per (length, position, letter) so that the answers fitting a
// pattern of fixed letters are an AND of a few bit sets. Loaded once and shared read-only by
// every crossword a run builds.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "constructor/wordnet/LexiconEntry.h"

namespace cw {

// A fixed-size set of answer slots of one length.
using AnswerBits = std::vector<std::uint64_t>;

class Lexicon {
 public:
  // The familiarity floor of everyday answers. Familiarity adds one per sense, the sense's count
  // in WordNet's tagged corpus and the word's uses in WordNet's glosses, so a word below this was
  // hardly ever met (GNATHOSTOME 1, SALMONID 1, TREMATODE 2); HYENA is 5, GIRAFFE 9. A lower
  // floor let too many specialist words into themed packs, whose themes are full of them.
  static constexpr int kEverydayFamiliarity = 5;

  // Takes entries in any order; drops the ones that break the lexicon's rules (length, letters,
  // a clue that gives the answer away) and repeated answers.
  explicit Lexicon(std::vector<LexiconEntry> entries);

  // The lexicon the build made (DataRoot::LexiconFile()) or the file given; throws
  // std::runtime_error naming the file when it is missing or broken.
  [[nodiscard]] static std::unique_ptr<Lexicon> Load(const std::filesystem::path& path);
  [[nodiscard]] static std::filesystem::path DefaultPath();
  // The suitability list the build copied beside the lexicon.
  [[nodiscard]] static std::filesystem::path SuitabilityPath();

  [[nodiscard]] std::size_t Size() const { return _entries.size(); }
  [[nodiscard]] const LexiconEntry& Entry(int id) const { return _entries[static_cast<std::size_t>(id)]; }

  // Answers of one length, as entry ids, most familiar first; slot i of that length's bit sets is
  // element i here.
  [[nodiscard]] const std::vector<int>& OfLength(int length) const;
  // Slots of `length` whose letter at `position` is `letter` ('A'..'Z').
  [[nodiscard]] const AnswerBits& WithLetter(int length, int position, char letter) const;
  // Every slot of `length`.
  [[nodiscard]] const AnswerBits& All(int length) const;
  // Slots of `length` among the well-known answers (the familiar head of each length).
  [[nodiscard]] const AnswerBits& Familiar(int length) const;
  // Slots of `length` an everyday crossword may use at all, whatever the length or theme: words of
  // scowl level kEverydayLevel or below (in a lexicon without levels, at or above the
  // familiarity floor).
  [[nodiscard]] const AnswerBits& Everyday(int length) const;
  // Slots of `length` a Mastery crossword may use: scowl level kMasteryLevel or below.
  [[nodiscard]] const AnswerBits& Mastery(int length) const;
  // The entry id of an answer (upper case), none when the lexicon lacks it.
  [[nodiscard]] std::optional<int> Find(std::string_view answer) const;
  // The slot of entry `id` among the answers of its length.
  [[nodiscard]] std::size_t SlotOf(int id) const { return _slots[static_cast<std::size_t>(id)]; }
  // Every form of the entry's word, itself included (CAT and CATS, SAY and SAID), as entry ids;
  // empty for a word with one form. A crossword holds at most one of them.
  [[nodiscard]] const std::vector<int>& Relatives(int id) const;
  // Slots of `length` tagged with the theme.
  [[nodiscard]] const AnswerBits& Themed(int length, Theme theme) const;
  [[nodiscard]] std::size_t ThemedCount(Theme theme) const;

 private:
  struct LengthIndex {
    std::vector<int> ids;
    std::vector<AnswerBits> letters;  // position * 26 + letter
    AnswerBits all;
    AnswerBits familiar;
    AnswerBits everyday;
    AnswerBits mastery;
    std::vector<AnswerBits> themes;
  };

  std::vector<LexiconEntry> _entries;
  std::vector<std::size_t> _slots;  // by entry id
  std::unordered_map<std::string, int> _ids;
  std::vector<LengthIndex> _byLength;  // index = length
  std::vector<std::size_t> _themeCounts;
  std::vector<int> _familyOf;                 // by entry id, -1 for a word with one form
  std::vector<std::vector<int>> _families;    // entry ids of each word's forms
};

}  // namespace cw
