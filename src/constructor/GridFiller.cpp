#include "constructor/GridFiller.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <bit>
#include <functional>
#include <cmath>

#include "constructor/GeneratorRandom.h"

namespace cw {

// The letters of every answer of every length in one flat array, answer i of a length at
// i * length: the search reads them for every answer it drops.
struct LetterTable {
  explicit LetterTable(const Lexicon& lexicon) : byLength(kMaxAnswerLength + 1) {
    for (int length = kMinAnswerLength; length <= kMaxAnswerLength; ++length) {
      auto& letters = byLength[static_cast<std::size_t>(length)];
      for (const int id : lexicon.OfLength(length))
        for (const char c : lexicon.Entry(id).answer) letters.push_back(static_cast<std::uint8_t>(c - 'A'));
    }
  }
  std::vector<std::vector<std::uint8_t>> byLength;
};

namespace {

using Clock = std::chrono::steady_clock;

struct SlotInfo {
  int length = 0;
  std::size_t offset = 0;  // into the flat domain store
  std::size_t blocks = 0;
  std::size_t support = 0;  // into the flat support store: length * 26 counts
  std::vector<int> cells;
};

struct CellInfo {
  int slot[2] = {-1, -1};  // across, down
  int pos[2] = {0, 0};
};

// One fill attempt's search state. Each slot keeps its answers as a bit set and, for each of its
// squares and each letter, how many of those answers put that letter there (its support). An
// answer dropped from a slot lowers the support of its letters; a letter whose support reaches
// nought can no longer stand in that square, which drops the answers of the crossing slot that
// put it there, and so on until nothing changes. The state lives in flat vectors so that a search
// step saves and restores it with a few copies.
class Search {
 public:
  Search(const Lexicon& lexicon, const LetterTable& letters, const std::vector<SlotInfo>& slots,
         const std::vector<CellInfo>& cells, const FillSettings& settings, GeneratorRandom& random,
         Clock::time_point deadline, long long nodeLimit, std::vector<double>& weights)
      : _lexicon(lexicon), _letters(letters), _slots(slots), _cells(cells), _settings(settings), _random(random),
        _deadline(deadline), _nodeLimit(nodeLimit), _weights(weights) {}

  enum class Outcome { Filled, Impossible, OutOfSteps, OutOfTime };

  Outcome Run(std::vector<int>& chosen) {
    std::size_t total = 0;
    std::size_t supports = 0;
    for (const auto& s : _slots) {
      total = std::max(total, s.offset + s.blocks);
      supports = std::max(supports, s.support + static_cast<std::size_t>(s.length) * 26);
    }
    _domains.assign(total, 0);
    _support.assign(supports, 0);
    _counts.assign(_slots.size(), 0);
    _assigned.assign(_slots.size(), -1);
    _cellMasks.assign(_cells.size(), kAllLetters);
    for (std::size_t s = 0; s < _slots.size(); ++s) {
      const auto& info = _slots[s];
      const auto& all = _lexicon.All(info.length);
      const AnswerBits* allowed = static_cast<std::size_t>(info.length) < _settings.allowed.size() &&
                                          !_settings.allowed[static_cast<std::size_t>(info.length)].empty()
                                      ? &_settings.allowed[static_cast<std::size_t>(info.length)]
                                      : nullptr;
      for (std::size_t b = 0; b < info.blocks; ++b) {
        std::uint64_t v = all[b];
        if (allowed != nullptr) v &= (*allowed)[b];
        _domains[info.offset + b] = v;
      }
      Recount(static_cast<int>(s));
      if (_counts[s] == 0) return Outcome::Impossible;
    }
    _events.clear();
    for (std::size_t s = 0; s < _slots.size(); ++s) Unsupported(static_cast<int>(s));
    if (!Propagate()) return Outcome::Impossible;
    Outcome outcome = Step();
    if (outcome == Outcome::Filled) chosen = _assigned;
    // Only a search that tried every candidate proves there is no fill.
    if (outcome == Outcome::Impossible && _pruned) outcome = Outcome::OutOfSteps;
    return outcome;
  }

  [[nodiscard]] long long Nodes() const { return _nodes; }

 private:
  static constexpr std::uint32_t kAllLetters = (1u << 26) - 1;

  std::uint16_t* SupportOf(int slot, int pos) {
    return &_support[_slots[static_cast<std::size_t>(slot)].support + static_cast<std::size_t>(pos) * 26];
  }

  // The count and the support of `slot` from its answers.
  void Recount(int slot) {
    const auto& info = _slots[static_cast<std::size_t>(slot)];
    std::uint16_t* support = SupportOf(slot, 0);
    std::fill(support, support + info.length * 26, 0);
    const auto& letters = _letters.byLength[static_cast<std::size_t>(info.length)];
    const auto length = static_cast<std::size_t>(info.length);
    int count = 0;
    for (std::size_t b = 0; b < info.blocks; ++b) {
      std::uint64_t v = _domains[info.offset + b];
      while (v) {
        const std::size_t index = b * 64 + static_cast<std::size_t>(std::countr_zero(v));
        v &= v - 1;
        const std::uint8_t* word = &letters[index * length];
        for (std::size_t p = 0; p < length; ++p) ++support[p * 26 + word[p]];
        ++count;
      }
    }
    _counts[static_cast<std::size_t>(slot)] = count;
  }

  // Letters of the slot's squares that no answer supports any more leave those squares; each
  // becomes an event for the crossing slot.
  void Unsupported(int slot) {
    const auto& info = _slots[static_cast<std::size_t>(slot)];
    for (int p = 0; p < info.length; ++p) {
      const std::uint16_t* support = SupportOf(slot, p);
      const int cell = info.cells[static_cast<std::size_t>(p)];
      std::uint32_t& mask = _cellMasks[static_cast<std::size_t>(cell)];
      std::uint32_t gone = 0;
      for (std::uint32_t m = mask; m; m &= m - 1) {
        const int l = std::countr_zero(m);
        if (support[l] == 0) gone |= 1u << l;
      }
      if (gone) {
        mask &= ~gone;
        _events.push_back({cell, gone});
      }
    }
  }

  // Drops from `slot` the answers with one of the letters `gone` at `pos`; false when none is
  // left (the slot then weighs more in later choices).
  bool Narrow(int slot, int pos, std::uint32_t gone) {
    const auto& info = _slots[static_cast<std::size_t>(slot)];
    _removed.assign(info.blocks, 0);
    for (std::uint32_t m = gone; m; m &= m - 1) {
      const auto& bits = _lexicon.WithLetter(info.length, pos, static_cast<char>('A' + std::countr_zero(m)));
      for (std::size_t b = 0; b < info.blocks; ++b) _removed[b] |= _domains[info.offset + b] & bits[b];
    }
    return Drop(slot, _removed);
  }

  // Takes the answers in `removed` (all in the slot's domain) out of `slot`.
  bool Drop(int slot, const std::vector<std::uint64_t>& removed) {
    const auto& info = _slots[static_cast<std::size_t>(slot)];
    int dropped = 0;
    for (std::size_t b = 0; b < info.blocks; ++b) dropped += std::popcount(removed[b]);
    if (dropped == 0) return true;
    auto& count = _counts[static_cast<std::size_t>(slot)];
    if (dropped >= count) {
      count = 0;
      _weights[static_cast<std::size_t>(slot)] += 1.0;
      return false;
    }
    for (std::size_t b = 0; b < info.blocks; ++b) _domains[info.offset + b] &= ~removed[b];
    if (dropped * 2 > count) {
      // Most answers went: counting what is left is cheaper.
      Recount(slot);
    } else {
      const auto& letters = _letters.byLength[static_cast<std::size_t>(info.length)];
      const auto length = static_cast<std::size_t>(info.length);
      std::uint16_t* support = SupportOf(slot, 0);
      for (std::size_t b = 0; b < info.blocks; ++b) {
        std::uint64_t v = removed[b];
        while (v) {
          const std::size_t index = b * 64 + static_cast<std::size_t>(std::countr_zero(v));
          v &= v - 1;
          const std::uint8_t* word = &letters[index * length];
          for (std::size_t p = 0; p < length; ++p) --support[p * 26 + word[p]];
        }
      }
      count -= dropped;
    }
    Unsupported(slot);
    return true;
  }

  bool Propagate() {
    while (!_events.empty()) {
      const auto [cell, gone] = _events.back();
      _events.pop_back();
      const auto& c = _cells[static_cast<std::size_t>(cell)];
      for (int d = 0; d < 2; ++d) {
        const int t = c.slot[d];
        if (t < 0) continue;
        if (!Narrow(t, c.pos[d], gone)) {
          _events.clear();
          return false;
        }
      }
    }
    return true;
  }

  Outcome Step() {
    if (++_nodes > _nodeLimit) return Outcome::OutOfSteps;
    if ((_nodes & 31) == 0 && Clock::now() > _deadline) return Outcome::OutOfTime;
    if (_settings.minPreferred > 0 && !EnoughPreferred()) return Outcome::Impossible;
    // The open slot with the fewest answers left for the trouble it has caused: each slot that
    // ran out of answers in this fill, in this search or an earlier one, weighs more, so the
    // search turns to the grid's hard corner first (fewest answers per weight; longer first
    // among equals).
    // While the fill still lacks preferred answers, only the slots that could take one are
    // chosen: a theme's answers go in first and the rest of the grid is filled around them.
    // Preferred answers go where they crowd each other least: a slot whose crossing slots
    // already hold letters of them comes after one whose crossing slots are free (three stacked
    // preferred answers would leave the short answers across them no choice), and crossing one
    // of them costs a little too.
    int best = -1;
    double bestKey = 0.0;
    int bestCrowding = 0;
    for (std::size_t s = 0; s < _slots.size(); ++s) {
      if (_assigned[s] >= 0) continue;
      int crowding = 0;
      if (_missing > 0) {
        if (std::find(_couldHold.begin(), _couldHold.end(), static_cast<int>(s)) == _couldHold.end()) continue;
        for (const int cell : _slots[s].cells) {
          const auto& c = _cells[static_cast<std::size_t>(cell)];
          const int across = c.slot[0] == static_cast<int>(s) ? 0 : 1;
          const int other = c.slot[1 - across];
          if (other < 0) continue;
          if (_holds[static_cast<std::size_t>(other)]) crowding += 3;
          int fixed = 0;
          for (const int next : _slots[static_cast<std::size_t>(other)].cells) {
            const int beside = _cells[static_cast<std::size_t>(next)].slot[across];
            fixed += beside >= 0 && static_cast<std::size_t>(beside) != s && _holds[static_cast<std::size_t>(beside)] ? 1 : 0;
          }
          crowding += fixed * fixed;
        }
        if (best >= 0 && crowding > bestCrowding) continue;
        if (best >= 0 && crowding < bestCrowding) best = -1;
      }
      const double key = static_cast<double>(_counts[s]) / _weights[s];
      if (best < 0 || key < bestKey ||
          (key == bestKey && _slots[s].length > _slots[static_cast<std::size_t>(best)].length)) {
        best = static_cast<int>(s);
        bestKey = key;
        bestCrowding = crowding;
      }
    }
    if (best < 0) return Outcome::Filled;
    const auto& info = _slots[static_cast<std::size_t>(best)];

    // Candidates most familiar first (slot order within a length), the preferred ones before the
    // rest, shuffled within small windows so that seeds give different crosswords.
    std::vector<int> candidates;
    const AnswerBits* preferred = static_cast<std::size_t>(info.length) < _settings.preferred.size() &&
                                          !_settings.preferred[static_cast<std::size_t>(info.length)].empty()
                                      ? &_settings.preferred[static_cast<std::size_t>(info.length)]
                                      : nullptr;
    // A slot chosen to carry a preferred answer tries those only; the other branch, below, takes
    // them out of the slot and carries on.
    const bool themeBranch = _missing > 0 && preferred != nullptr;
    for (int pass = preferred ? 0 : 1; pass < (themeBranch ? 1 : 2); ++pass) {
      const std::size_t first = candidates.size();
      for (std::size_t b = 0; b < info.blocks; ++b) {
        std::uint64_t v = _domains[info.offset + b];
        if (preferred != nullptr) v = pass == 0 ? (v & (*preferred)[b]) : (v & ~(*preferred)[b]);
        while (v) {
          candidates.push_back(static_cast<int>(b * 64 + static_cast<std::size_t>(std::countr_zero(v))));
          v &= v - 1;
        }
      }
      for (std::size_t w = first; w < candidates.size(); w += kWindow) {
        const std::size_t end = std::min(candidates.size(), w + kWindow);
        for (std::size_t i = end - 1; i > w; --i)
          std::swap(candidates[i], candidates[w + static_cast<std::size_t>(_random.Below(static_cast<int>(i - w + 1)))]);
      }
    }

    // Score every candidate by the room it leaves its crossing slots: for each of its letters, how
    // many answers of the crossing slot still put that letter there (the support, so scoring is a
    // few additions per candidate). Familiarity still counts (a nudge for earlier candidates), a
    // preferred answer counts for much more, and a little seeded noise lets seeds differ.
    std::vector<std::array<float, 26>> room(static_cast<std::size_t>(info.length));
    for (int i = 0; i < info.length; ++i) {
      const auto& c = _cells[static_cast<std::size_t>(info.cells[static_cast<std::size_t>(i)])];
      const int own = c.slot[0] == best ? 0 : 1;
      const int other = c.slot[1 - own];
      auto& letters = room[static_cast<std::size_t>(i)];
      if (other < 0 || _assigned[static_cast<std::size_t>(other)] >= 0) {
        letters.fill(0.0f);
        continue;
      }
      const std::uint16_t* support = SupportOf(other, c.pos[1 - own]);
      for (int l = 0; l < 26; ++l)
        letters[static_cast<std::size_t>(l)] =
            support[l] == 0 ? -1000.0f : std::log2(1.0f + static_cast<float>(support[l]));
    }
    const auto& table = _letters.byLength[static_cast<std::size_t>(info.length)];
    const auto length = static_cast<std::size_t>(info.length);
    std::vector<std::pair<float, int>> scored;
    scored.reserve(candidates.size());
    for (std::size_t k = 0; k < candidates.size(); ++k) {
      const std::uint8_t* word = &table[static_cast<std::size_t>(candidates[k]) * length];
      float score = 0.0f;
      for (std::size_t i = 0; i < length; ++i) score += room[i][word[i]];
      if (score < -500.0f) continue;  // a crossing slot would be left empty
      const bool isPreferred =
          preferred != nullptr && ((*preferred)[static_cast<std::size_t>(candidates[k]) / 64] >> (candidates[k] % 64)) & 1u;
      score += -kFamiliarityWeight * std::log2(1.0f + static_cast<float>(k)) + (isPreferred ? 12.0f : 0.0f) +
               0.5f * static_cast<float>(_random.Below(8));
      scored.push_back({score, candidates[k]});
    }
    std::stable_sort(scored.begin(), scored.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    if (_slots.size() >= kPruneFrom && scored.size() > kMaxTries) {
      scored.resize(kMaxTries);
      _pruned = true;
    }

    const std::vector<std::uint64_t> savedDomains = _domains;
    const std::vector<std::uint16_t> savedSupport = _support;
    const std::vector<int> savedCounts = _counts;
    const std::vector<std::uint32_t> savedMasks = _cellMasks;
    for (const auto& [score, candidate] : scored) {
      if (Assign(best, candidate)) {
        const Outcome outcome = Step();
        if (outcome != Outcome::Impossible) return outcome;
      }
      _domains = savedDomains;
      _support = savedSupport;
      _counts = savedCounts;
      _cellMasks = savedMasks;
      _assigned[static_cast<std::size_t>(best)] = -1;
    }
    if (themeBranch) {
      // No preferred answer here: the slot keeps the others, if it has any.
      _removed.assign(info.blocks, 0);
      for (std::size_t b = 0; b < info.blocks; ++b) _removed[b] = _domains[info.offset + b] & (*preferred)[b];
      _events.clear();
      if (Drop(best, _removed) && Propagate()) return Step();
    }
    return Outcome::Impossible;
  }

  const AnswerBits* PreferredOf(int length) const {
    const auto l = static_cast<std::size_t>(length);
    return l < _settings.preferred.size() && !_settings.preferred[l].empty() ? &_settings.preferred[l] : nullptr;
  }

  // Whether the fill can still hold minPreferred preferred answers: those the fixed slots hold
  // and one for each open slot that still has a preferred answer. When it takes every such slot,
  // those slots keep only their preferred answers (and the change propagates).
  bool EnoughPreferred() {
    int held = 0;
    _couldHold.clear();
    _holds.assign(_slots.size(), 0);
    for (std::size_t s = 0; s < _slots.size(); ++s) {
      const auto& info = _slots[s];
      const AnswerBits* preferred = PreferredOf(info.length);
      if (preferred == nullptr) continue;
      bool any = false;
      bool only = true;
      for (std::size_t b = 0; b < info.blocks; ++b) {
        const std::uint64_t v = _domains[info.offset + b];
        any = any || (v & (*preferred)[b]) != 0;
        only = only && (v & ~(*preferred)[b]) == 0;
      }
      if (!any) continue;
      _holds[s] = _assigned[s] >= 0 || only;
      if (_holds[s]) ++held;
      else _couldHold.push_back(static_cast<int>(s));
    }
    const int missing = _settings.minPreferred - held;
    _missing = std::max(0, missing);
    if (missing <= 0) return true;
    if (missing > static_cast<int>(_couldHold.size())) return false;
    if (missing < static_cast<int>(_couldHold.size())) return true;
    _events.clear();
    for (const int s : _couldHold) {
      const auto& info = _slots[static_cast<std::size_t>(s)];
      const AnswerBits& preferred = *PreferredOf(info.length);
      _removed.assign(info.blocks, 0);
      for (std::size_t b = 0; b < info.blocks; ++b) _removed[b] = _domains[info.offset + b] & ~preferred[b];
      if (!Drop(s, _removed)) return false;
    }
    return Propagate();
  }

  // Fixes `slot` to the answer in bit `candidate`, takes that answer and the other forms of its
  // word from every other open slot and narrows; false on a dead end (the caller undoes).
  bool Assign(int slot, int candidate) {
    const auto& info = _slots[static_cast<std::size_t>(slot)];
    std::fill(_domains.begin() + static_cast<std::ptrdiff_t>(info.offset),
              _domains.begin() + static_cast<std::ptrdiff_t>(info.offset + info.blocks), 0);
    _domains[info.offset + static_cast<std::size_t>(candidate) / 64] = std::uint64_t{1} << (candidate % 64);
    const int id = _lexicon.OfLength(info.length)[static_cast<std::size_t>(candidate)];
    _assigned[static_cast<std::size_t>(slot)] = id;
    Recount(slot);
    _events.clear();
    Unsupported(slot);
    auto takeOut = [&](int entry) {
      const auto length = static_cast<int>(_lexicon.Entry(entry).answer.size());
      const std::size_t bit = _lexicon.SlotOf(entry);
      for (std::size_t s = 0; s < _slots.size(); ++s) {
        if (_assigned[s] >= 0 || _slots[s].length != length) continue;
        const std::uint64_t mask = std::uint64_t{1} << (bit % 64);
        if (!(_domains[_slots[s].offset + bit / 64] & mask)) continue;
        _removed.assign(_slots[s].blocks, 0);
        _removed[bit / 64] = mask;
        if (!Drop(static_cast<int>(s), _removed)) return false;
      }
      return true;
    };
    if (!takeOut(id)) return false;
    for (const int relative : _lexicon.Relatives(id))
      if (!takeOut(relative)) return false;
    return Propagate();
  }

  static constexpr std::size_t kWindow = 4;
  // A step tries this many of its best candidates: when none of them leads on, the trouble lies
  // in an earlier choice.
  static constexpr std::size_t kMaxTries = 12;
  // Small grids are searched through, so that a pattern that cannot be filled is known for one
  // at once (a Mini late in a pack, most answers already used).
  static constexpr std::size_t kPruneFrom = 40;
  static constexpr float kFamiliarityWeight = 0.6f;

  struct Event {
    int cell;
    std::uint32_t gone;  // letters the square lost
  };

  const Lexicon& _lexicon;
  const LetterTable& _letters;
  const std::vector<SlotInfo>& _slots;
  const std::vector<CellInfo>& _cells;
  const FillSettings& _settings;
  GeneratorRandom& _random;
  Clock::time_point _deadline;
  long long _nodeLimit;
  std::vector<double>& _weights;  // by slot, kept across the restarts of one fill
  long long _nodes = 0;
  bool _pruned = false;
  std::vector<std::uint64_t> _domains;
  std::vector<std::uint16_t> _support;
  std::vector<int> _counts;
  std::vector<int> _assigned;  // entry id, -1 while open
  std::vector<std::uint32_t> _cellMasks;
  std::vector<std::uint64_t> _removed;
  std::vector<Event> _events;
  std::vector<int> _couldHold;
  int _missing = 0;  // preferred answers the fill still lacks
  std::vector<char> _holds;  // by slot: holds a preferred answer or must
};

}  // namespace

GridFiller::GridFiller(const Lexicon& lexicon) : _lexicon(lexicon), _letters(std::make_shared<LetterTable>(lexicon)) {}

std::optional<FillResult> GridFiller::Fill(const std::vector<std::string>& pattern, const FillSettings& settings,
                                           std::uint64_t seed) {
  _failure.clear();
  const int h = static_cast<int>(pattern.size());
  const int w = h == 0 ? 0 : static_cast<int>(pattern[0].size());
  FillResult result;
  result.slots = SlotsOf(pattern);
  if (result.slots.empty()) {
    _failure = "the pattern has no answer slot";
    return std::nullopt;
  }
  std::vector<SlotInfo> slots(result.slots.size());
  std::vector<CellInfo> cells(static_cast<std::size_t>(w * h));
  std::size_t offset = 0;
  std::size_t support = 0;
  for (std::size_t s = 0; s < result.slots.size(); ++s) {
    const auto& slot = result.slots[s];
    if (slot.length < kMinAnswerLength || slot.length > kMaxAnswerLength || _lexicon.OfLength(slot.length).empty()) {
      _failure = "the lexicon has no answers of " + std::to_string(slot.length) + " letters for the " +
                 (slot.across ? "across" : "down") + " slot at column " + std::to_string(slot.x + 1) + ", row " +
                 std::to_string(slot.y + 1);
      return std::nullopt;
    }
    auto& info = slots[s];
    info.length = slot.length;
    info.blocks = _lexicon.All(slot.length).size();
    info.offset = offset;
    offset += info.blocks;
    info.support = support;
    support += static_cast<std::size_t>(slot.length) * 26;
    for (int i = 0; i < slot.length; ++i) {
      const int x = slot.x + (slot.across ? i : 0);
      const int y = slot.y + (slot.across ? 0 : i);
      const int cell = y * w + x;
      info.cells.push_back(cell);
      auto& c = cells[static_cast<std::size_t>(cell)];
      c.slot[slot.across ? 0 : 1] = static_cast<int>(s);
      c.pos[slot.across ? 0 : 1] = i;
    }
  }

  GeneratorRandom random(StableHash("fill", seed));
  const auto deadline = Clock::now() + settings.budget;
  long long nodeLimit = std::max(100, settings.restartNodes);
  std::vector<double> weights(slots.size(), 1.0);
  for (int restart = 0;; ++restart) {
    const long long steps = settings.maxSteps > 0 ? std::min(nodeLimit, settings.maxSteps - result.nodes) : nodeLimit;
    Search search(_lexicon, *_letters, slots, cells, settings, random, deadline, steps, weights);
    std::vector<int> chosen;
    const auto outcome = search.Run(chosen);
    result.nodes += search.Nodes();
    if (outcome == Search::Outcome::Filled) {
      result.entries = std::move(chosen);
      result.rows = pattern;
      for (std::size_t s = 0; s < result.slots.size(); ++s) {
        const auto& slot = result.slots[s];
        const auto& answer = _lexicon.Entry(result.entries[s]).answer;
        for (int i = 0; i < slot.length; ++i)
          result.rows[static_cast<std::size_t>(slot.y + (slot.across ? 0 : i))]
                     [static_cast<std::size_t>(slot.x + (slot.across ? i : 0))] = answer[static_cast<std::size_t>(i)];
      }
      return result;
    }
    if (outcome == Search::Outcome::Impossible) {
      _failure = settings.minPreferred > 0 ? "no fill exists for the pattern with " + std::to_string(settings.minPreferred) +
                                                 " or more of the preferred answers"
                                           : "no fill exists for the pattern with the allowed answers";
      return std::nullopt;
    }
    if (settings.maxSteps > 0 && result.nodes >= settings.maxSteps) {
      _failure = "no fill found within " + std::to_string(settings.maxSteps) + " steps (" + std::to_string(restart + 1) +
                 " searches)";
      return std::nullopt;
    }
    if (outcome == Search::Outcome::OutOfTime || Clock::now() > deadline) {
      _failure = "no fill found within " + std::to_string(settings.budget.count()) + " ms (" +
                 std::to_string(restart + 1) + " searches, " + std::to_string(result.nodes) + " steps)";
      return std::nullopt;
    }
    nodeLimit += nodeLimit / 3;
  }
}

}  // namespace cw
