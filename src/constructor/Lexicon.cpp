/*
 * Turns raw lexicon entries into an index that answers "which words of this length fit" with bit
 * sets. The constructor sorts, filters and numbers the entries, groups the forms of one word and
 * then builds the sets for each length; the lookups afterwards only read them. An entry has an id
 * across the whole lexicon and a slot among answers of its length, and the bit sets are indexed by
 * slot, so OfLength is what turns a set bit back into an id.
 */
#include "constructor/Lexicon.h"

#include <algorithm>
#include <stdexcept>
#include <unordered_map>
#include <unordered_set>

#include "constructor/wordnet/ClueRules.h"
#include "platform/files/DataRoot.h"

namespace cw {
namespace {

// The familiar head of each length: the better-known share of its answers, never fewer than a
// few hundred, so everyday crosswords stay everyday while there is still room to fill a grid.
constexpr double kFamiliarShare = 0.35;
// A length with 1000 answers gets 400 rather than 350, one with 3000 gets 1050; a length with 400
// or fewer is familiar throughout.
constexpr std::size_t kMinFamiliar = 400;

// Slot 70 is bit 6 of word 1. The set must already be sized for the slot, and the 64-bit one is
// needed because shifting a plain int that far is undefined.
void SetBit(AnswerBits& bits, std::size_t slot) { bits[slot / 64] |= std::uint64_t{1} << (slot % 64); }

// Commonest scowl sizes first; a lexicon without levels sorts by familiarity alone.
int Grade(int level) {
  if (level == 0) return 1;
  if (level <= 35) return 0;
  if (level <= kEverydayLevel) return 1;
  return 2;
}

}  // namespace

Lexicon::Lexicon(std::vector<LexiconEntry> entries) : _byLength(kMaxAnswerLength + 1), _themeCounts(kThemeCount, 0) {
  // Sorting comes before all numbering: it makes the better entry win among duplicates and puts
  // each length's best answers in its lowest slots. Being stable, it leaves ties in input order,
  // so equal input gives equal ids.
  std::stable_sort(entries.begin(), entries.end(), [](const LexiconEntry& a, const LexiconEntry& b) {
    if (Grade(a.level) != Grade(b.level)) return Grade(a.level) < Grade(b.level);
    return a.familiarity > b.familiarity;
  });
  std::unordered_set<std::string> seen;
  for (auto& e : entries) {
    const auto length = e.answer.size();
    if (length < kMinAnswerLength || length > kMaxAnswerLength) continue;
    // The letter sets have 26 columns indexed by letter - 'A', so any other character would write
    // outside its column.
    if (!std::all_of(e.answer.begin(), e.answer.end(), [](char c) { return c >= 'A' && c <= 'Z'; })) continue;
    if (e.clue.empty() || ClueContainsAnswer(e.clue, e.answer)) continue;
    // A hard clue that gives the answer away costs only that clue; the entry stays.
    if (!e.hardClue.empty() && ClueContainsAnswer(e.hardClue, e.answer)) e.hardClue.clear();
    // Tested last, so an entry rejected for its clue does not block a later duplicate with a
    // usable one.
    if (!seen.insert(e.answer).second) continue;
    _entries.push_back(std::move(e));
  }
  _slots.resize(_entries.size());
  for (std::size_t id = 0; id < _entries.size(); ++id) {
    auto& ids = _byLength[_entries[id].answer.size()].ids;
    // If CAT, HOUSE and DOG have ids 0, 1 and 2, their slots are 0, 0 and 1.
    _slots[id] = ids.size();
    ids.push_back(static_cast<int>(id));
    _ids.emplace(_entries[id].answer, static_cast<int>(id));
  }

  // Forms of one word: the entries naming it as their base, and the base itself.
  {
    // Forms are grouped by the text of their base, so two forms are relatives even when the base
    // itself is not in the lexicon.
    std::unordered_map<std::string, std::vector<int>> forms;
    for (std::size_t id = 0; id < _entries.size(); ++id)
      if (!_entries[id].base.empty()) forms[_entries[id].base].push_back(static_cast<int>(id));
    _familyOf.assign(_entries.size(), -1);
    for (auto& [base, ids] : forms) {
      if (const auto it = _ids.find(base); it != _ids.end()) ids.push_back(it->second);
      // A lone form has no relatives and keeps the -1 that Relatives reads as none.
      if (ids.size() < 2) continue;
      std::sort(ids.begin(), ids.end());
      for (const int id : ids) _familyOf[static_cast<std::size_t>(id)] = static_cast<int>(_families.size());
      _families.push_back(std::move(ids));
    }
  }

  for (std::size_t length = 0; length < _byLength.size(); ++length) {
    auto& index = _byLength[length];
    // Rounds up to whole 64-bit words: 130 answers take 3.
    const std::size_t blocks = (index.ids.size() + 63) / 64;
    // One set per position and letter, laid out as position * 26 + letter: C at position 2 is set
    // 54.
    index.letters.assign(length * 26, AnswerBits(blocks, 0));
    index.familiar.assign(blocks, 0);
    index.everyday.assign(blocks, 0);
    index.mastery.assign(blocks, 0);
    index.all.assign(blocks, 0);
    index.themes.assign(kThemeCount, AnswerBits(blocks, 0));
    const std::size_t familiarCount =
        std::max(kMinFamiliar, static_cast<std::size_t>(static_cast<double>(index.ids.size()) * kFamiliarShare));
    for (std::size_t slot = 0; slot < index.ids.size(); ++slot) {
      const auto& e = _entries[static_cast<std::size_t>(index.ids[slot])];
      for (std::size_t p = 0; p < length; ++p) SetBit(index.letters[p * 26 + static_cast<std::size_t>(e.answer[p] - 'A')], slot);
      SetBit(index.all, slot);
      if (slot < familiarCount) SetBit(index.familiar, slot);
      // Entries without a level are judged by familiarity here, yet all of them pass for mastery
      // below.
      if (e.level == 0 ? e.familiarity >= kEverydayFamiliarity : e.level <= kEverydayLevel) SetBit(index.everyday, slot);
      if (e.level == 0 || e.level <= kMasteryLevel) SetBit(index.mastery, slot);
      for (std::size_t t = 0; t < kThemeCount; ++t)
        if (e.tags & ThemeBit(static_cast<Theme>(t))) {
          SetBit(index.themes[t], slot);
          // Summed over all lengths; an entry with several themes counts once in each.
          ++_themeCounts[t];
        }
    }
  }
}

// Throws also when the file has entries but the constructor's filters rejected them all.
std::unique_ptr<Lexicon> Lexicon::Load(const std::filesystem::path& path) {
  auto lexicon = std::make_unique<Lexicon>(ReadLexiconFile(path));
  if (lexicon->Size() == 0) throw std::runtime_error("the lexicon file " + path.string() + " holds no answers");
  return lexicon;
}

std::filesystem::path Lexicon::DefaultPath() { return DataRoot::LexiconFile(); }

std::filesystem::path Lexicon::SuitabilityPath() { return DataRoot::Path() / "unsuitable.txt"; }

const std::vector<int>& Lexicon::OfLength(int length) const { return _byLength[static_cast<std::size_t>(length)].ids; }

// Nothing is range-checked: `length` may not exceed kMaxAnswerLength, `position` must be below
// `length` and `letter` must be A to Z.
const AnswerBits& Lexicon::WithLetter(int length, int position, char letter) const {
  return _byLength[static_cast<std::size_t>(length)].letters[static_cast<std::size_t>(position) * 26 +
                                                            static_cast<std::size_t>(letter - 'A')];
}

const AnswerBits& Lexicon::All(int length) const { return _byLength[static_cast<std::size_t>(length)].all; }

const AnswerBits& Lexicon::Familiar(int length) const { return _byLength[static_cast<std::size_t>(length)].familiar; }

const AnswerBits& Lexicon::Everyday(int length) const { return _byLength[static_cast<std::size_t>(length)].everyday; }

const AnswerBits& Lexicon::Mastery(int length) const { return _byLength[static_cast<std::size_t>(length)].mastery; }

// Matches exact text, so lower case finds nothing.
std::optional<int> Lexicon::Find(std::string_view answer) const {
  const auto it = _ids.find(std::string(answer));
  if (it == _ids.end()) return std::nullopt;
  return it->second;
}

const AnswerBits& Lexicon::Themed(int length, Theme theme) const {
  return _byLength[static_cast<std::size_t>(length)].themes[static_cast<std::size_t>(theme)];
}

// The list includes `id` itself. The empty list is static so that the returned reference stays
// valid.
const std::vector<int>& Lexicon::Relatives(int id) const {
  static const std::vector<int> kNone;
  const int family = _familyOf[static_cast<std::size_t>(id)];
  return family < 0 ? kNone : _families[static_cast<std::size_t>(family)];
}

std::size_t Lexicon::ThemedCount(Theme theme) const { return _themeCounts[static_cast<std::size_t>(theme)]; }

}  // namespace cw
