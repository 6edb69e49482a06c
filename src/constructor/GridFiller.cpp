#include "constructor/GridFiller.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib> // DEBUGFILL
#include <bit>
#include <functional>
#include <cmath>

#include "constructor/GeneratorRandom.h"

namespace cw {
namespace {

using Clock = std::chrono::steady_clock;

struct SlotInfo {
  int length = 0;
  bool preferredOnly = false;
  std::size_t offset = 0;  // into the flat domain store
  std::size_t blocks = 0;
  std::vector<int> cells;
};

struct CellInfo {
  int slot[2] = {-1, -1};  // across, down
  int pos[2] = {0, 0};
};

// One fill attempt's search state. The domains of every slot live in one flat vector so that
// a search step saves and restores them with a single copy.
class Search {
 public:
  Search(const Lexicon& lexicon, const std::vector<SlotInfo>& slots, const std::vector<CellInfo>& cells,
         const FillSettings& settings, GeneratorRandom& random, Clock::time_point deadline, long long nodeLimit,
         std::vector<double>& weights)
      : _lexicon(lexicon), _slots(slots), _cells(cells), _settings(settings), _random(random), _deadline(deadline),
        _nodeLimit(nodeLimit), _weights(weights) {}

  enum class Outcome { Filled, Impossible, OutOfSteps, OutOfTime };

  Outcome Run(std::vector<int>& chosen) {
    std::size_t total = 0;
    for (const auto& s : _slots) total = std::max(total, s.offset + s.blocks);
    _domains.assign(total, 0);
    _counts.assign(_slots.size(), 0);
    _assigned.assign(_slots.size(), -1);
    _cellMasks.assign(_cells.size(), (1u << 26) - 1);
    std::vector<int> queue;
    for (std::size_t s = 0; s < _slots.size(); ++s) {
      const auto& info = _slots[s];
      const auto& all = _lexicon.All(info.length);
      const AnswerBits* allowed = static_cast<std::size_t>(info.length) < _settings.allowed.size() &&
                                          !_settings.allowed[static_cast<std::size_t>(info.length)].empty()
                                      ? &_settings.allowed[static_cast<std::size_t>(info.length)]
                                      : nullptr;
      const AnswerBits* preferred = info.preferredOnly && static_cast<std::size_t>(info.length) < _settings.preferred.size() &&
                                            !_settings.preferred[static_cast<std::size_t>(info.length)].empty()
                                        ? &_settings.preferred[static_cast<std::size_t>(info.length)]
                                        : nullptr;
      int count = 0;
      for (std::size_t b = 0; b < info.blocks; ++b) {
        std::uint64_t v = all[b];
        if (allowed != nullptr) v &= (*allowed)[b];
        if (preferred != nullptr) v &= (*preferred)[b];
        _domains[info.offset + b] = v;
        count += std::popcount(v);
      }
      _counts[s] = count;
      if (count == 0) return Outcome::Impossible;
      queue.push_back(static_cast<int>(s));
    }
    if (!Propagate(queue)) return Outcome::Impossible;
    Outcome outcome = Step();
    if (outcome == Outcome::Filled) chosen = _assigned;
    // Only a search that tried every candidate proves there is no fill.
    if (outcome == Outcome::Impossible && _pruned) outcome = Outcome::OutOfSteps;
    return outcome;
  }

  [[nodiscard]] long long Nodes() const { return _nodes; }

 private:
  std::uint32_t LettersAt(int slot, int pos) const {
    const auto& info = _slots[static_cast<std::size_t>(slot)];
    std::uint32_t mask = 0;
    // Few answers left: reading their letters beats 26 passes over the bit sets.
    if (_counts[static_cast<std::size_t>(slot)] * 2 < static_cast<int>(info.blocks) * 26) {
      const auto& ids = _lexicon.OfLength(info.length);
      for (std::size_t b = 0; b < info.blocks; ++b) {
        std::uint64_t v = _domains[info.offset + b];
        while (v) {
          const std::size_t index = b * 64 + static_cast<std::size_t>(std::countr_zero(v));
          v &= v - 1;
          mask |= 1u << (_lexicon.Entry(ids[index]).answer[static_cast<std::size_t>(pos)] - 'A');
        }
      }
      return mask;
    }
    for (int l = 0; l < 26; ++l) {
      const auto& bits = _lexicon.WithLetter(info.length, pos, static_cast<char>('A' + l));
      for (std::size_t b = 0; b < info.blocks; ++b)
        if (_domains[info.offset + b] & bits[b]) {
          mask |= 1u << l;
          break;
        }
    }
    return mask;
  }

  // Keeps only the answers of `slot` whose letter at `pos` is in `mask`; false when none is left.
  bool Restrict(int slot, int pos, std::uint32_t mask, bool& changed) {
    const auto& info = _slots[static_cast<std::size_t>(slot)];
    _union.assign(info.blocks, 0);
    for (int l = 0; l < 26; ++l) {
      if (!(mask & (1u << l))) continue;
      const auto& bits = _lexicon.WithLetter(info.length, pos, static_cast<char>('A' + l));
      for (std::size_t b = 0; b < info.blocks; ++b) _union[b] |= bits[b];
    }
    int count = 0;
    for (std::size_t b = 0; b < info.blocks; ++b) {
      auto& d = _domains[info.offset + b];
      d &= _union[b];
      count += std::popcount(d);
    }
    changed = count != _counts[static_cast<std::size_t>(slot)];
    _counts[static_cast<std::size_t>(slot)] = count;
    if (count == 0) _weights[static_cast<std::size_t>(slot)] += 1.0;
    return count > 0;
  }

  // The tricky part: narrowing runs until no square's letter set changes. A slot whose answers
  // shrank may shrink the letters of each of its squares, and a square whose letters shrank
  // shrinks both slots through it.
  bool Propagate(std::vector<int>& queue) {
    while (!queue.empty()) {
      const int s = queue.back();
      queue.pop_back();
      const auto& info = _slots[static_cast<std::size_t>(s)];
      for (int i = 0; i < info.length; ++i) {
        const int cell = info.cells[static_cast<std::size_t>(i)];
        const std::uint32_t letters = LettersAt(s, i) & _cellMasks[static_cast<std::size_t>(cell)];
        if (letters == 0) return false;
        if (letters == _cellMasks[static_cast<std::size_t>(cell)]) continue;
        _cellMasks[static_cast<std::size_t>(cell)] = letters;
        const auto& c = _cells[static_cast<std::size_t>(cell)];
        for (int d = 0; d < 2; ++d) {
          const int t = c.slot[d];
          if (t < 0 || t == s) continue;
          bool changed = false;
          if (!Restrict(t, c.pos[d], letters, changed)) return false;
          if (changed && std::find(queue.begin(), queue.end(), t) == queue.end()) queue.push_back(t);
        }
      }
    }
    return true;
  }

  Outcome Step() {
    if (++_nodes > _nodeLimit) return Outcome::OutOfSteps;
    if ((_nodes & 31) == 0 && Clock::now() > _deadline) return Outcome::OutOfTime;
    // The open slot with the fewest answers left for the trouble it has caused: each slot that
    // ran out of answers in this fill, in this search or an earlier one, weighs more, so the
    // search turns to the grid's hard corner first (fewest answers per weight; longer first
    // among equals).
    int best = -1;
    double bestKey = 0.0;
    for (std::size_t s = 0; s < _slots.size(); ++s) {
      if (_assigned[s] >= 0) continue;
      const double key = static_cast<double>(_counts[s]) / _weights[s];
      if (best < 0 || key < bestKey ||
          (key == bestKey && _slots[s].length > _slots[static_cast<std::size_t>(best)].length)) {
        best = static_cast<int>(s);
        bestKey = key;
      }
    }
    if (best < 0) return Outcome::Filled;
    { int depth = 0; for (auto a : _assigned) depth += a >= 0; if (depth > _maxDepth) _maxDepth = depth; } // DEBUGFILL
    const auto& info = _slots[static_cast<std::size_t>(best)];

    // Candidates most familiar first (slot order within a length), the preferred ones before the
    // rest, shuffled within small windows so that seeds give different crosswords.
    std::vector<int> candidates;
    const AnswerBits* preferred = static_cast<std::size_t>(info.length) < _settings.preferred.size() &&
                                          !_settings.preferred[static_cast<std::size_t>(info.length)].empty()
                                      ? &_settings.preferred[static_cast<std::size_t>(info.length)]
                                      : nullptr;
    for (int pass = preferred ? 0 : 1; pass < 2; ++pass) {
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

    const std::vector<std::uint64_t> savedDomains = _domains;
    const std::vector<int> savedCounts = _counts;
    const std::vector<std::uint32_t> savedMasks = _cellMasks;
    auto undo = [&] {
      _domains = savedDomains;
      _counts = savedCounts;
      _cellMasks = savedMasks;
      _assigned[static_cast<std::size_t>(best)] = -1;
    };

    // Score every candidate by the room it leaves its crossing slots: for each of its letters, how
    // many answers of the crossing slot still fit with that letter there (letter counts taken once
    // per step, so scoring is a few additions per candidate). Familiarity still counts (a nudge
    // for earlier candidates), a preferred answer counts for much more, and a little seeded noise
    // lets seeds differ.
    std::vector<std::array<float, 26>> room(static_cast<std::size_t>(info.length));
    for (int i = 0; i < info.length; ++i) {
      const auto& c = _cells[static_cast<std::size_t>(info.cells[static_cast<std::size_t>(i)])];
      const int across = info.cells.size() > 0 && c.slot[0] == best ? 0 : 1;
      const int other = c.slot[1 - across];
      auto& letters = room[static_cast<std::size_t>(i)];
      if (other < 0 || _assigned[static_cast<std::size_t>(other)] >= 0) {
        letters.fill(0.0f);
        continue;
      }
      const auto& crossing = _slots[static_cast<std::size_t>(other)];
      const int pos = c.pos[1 - across];
      for (int l = 0; l < 26; ++l) {
        const auto& bits = _lexicon.WithLetter(crossing.length, pos, static_cast<char>('A' + l));
        int count = 0;
        for (std::size_t b = 0; b < crossing.blocks; ++b) count += std::popcount(_domains[crossing.offset + b] & bits[b]);
        letters[static_cast<std::size_t>(l)] = count == 0 ? -1000.0f : std::log2(1.0f + static_cast<float>(count));
      }
    }
    const auto& ids = _lexicon.OfLength(info.length);
    std::vector<std::pair<float, int>> scored;
    scored.reserve(candidates.size());
    for (std::size_t k = 0; k < candidates.size(); ++k) {
      const auto& answer = _lexicon.Entry(ids[static_cast<std::size_t>(candidates[k])]).answer;
      float score = 0.0f;
      for (int i = 0; i < info.length; ++i)
        score += room[static_cast<std::size_t>(i)][static_cast<std::size_t>(answer[static_cast<std::size_t>(i)] - 'A')];
      if (score < -500.0f) continue;  // a crossing slot would be left empty
      const bool isPreferred =
          preferred != nullptr && ((*preferred)[static_cast<std::size_t>(candidates[k]) / 64] >> (candidates[k] % 64)) & 1u;
      score += -kFamiliarityWeight * std::log2(1.0f + static_cast<float>(k)) + (isPreferred ? 12.0f : 0.0f) +
               0.5f * static_cast<float>(_random.Below(8));
      scored.push_back({score, candidates[k]});
    }
    std::stable_sort(scored.begin(), scored.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<int> order;
    order.reserve(std::min(scored.size(), kMaxTries));
    for (const auto& [score, candidate] : scored) {
      if (order.size() >= kMaxTries) {
        _pruned = true;
        break;
      }
      order.push_back(candidate);
    }

    for (const int candidate : order) {
      if (Assign(best, candidate)) {
        const Outcome outcome = Step();
        if (outcome != Outcome::Impossible) return outcome;
      }
      undo();
    }
    return Outcome::Impossible;
  }

  // Fixes `slot` to the answer in bit `candidate`, takes that answer from every other open slot
  // of the length and narrows; false on a dead end (the caller undoes).
  bool Assign(int slot, int candidate) {
    const auto& info = _slots[static_cast<std::size_t>(slot)];
    std::fill(_domains.begin() + static_cast<std::ptrdiff_t>(info.offset),
              _domains.begin() + static_cast<std::ptrdiff_t>(info.offset + info.blocks), 0);
    _domains[info.offset + static_cast<std::size_t>(candidate) / 64] = std::uint64_t{1} << (candidate % 64);
    _counts[static_cast<std::size_t>(slot)] = 1;
    _assigned[static_cast<std::size_t>(slot)] = _lexicon.OfLength(info.length)[static_cast<std::size_t>(candidate)];
    _queue.assign(1, slot);
    for (std::size_t s = 0; s < _slots.size(); ++s) {
      if (_assigned[s] >= 0 || _slots[s].length != info.length) continue;
      auto& word = _domains[_slots[s].offset + static_cast<std::size_t>(candidate) / 64];
      const std::uint64_t bit = std::uint64_t{1} << (candidate % 64);
      if (word & bit) {
        word &= ~bit;
        if (--_counts[s] == 0) {
          _weights[s] += 1.0;
          return false;
        }
        _queue.push_back(static_cast<int>(s));
      }
    }
    return Propagate(_queue);
  }

  static constexpr std::size_t kWindow = 4;
  // A step tries this many of its best candidates: when none of them leads on, the trouble lies
  // in an earlier choice.
  static constexpr std::size_t kMaxTries = 40;
  static constexpr float kFamiliarityWeight = 0.6f;

  const Lexicon& _lexicon;
  const std::vector<SlotInfo>& _slots;
  const std::vector<CellInfo>& _cells;
  const FillSettings& _settings;
  GeneratorRandom& _random;
  Clock::time_point _deadline;
  long long _nodeLimit;
  std::vector<double>& _weights;  // by slot, kept across the restarts of one fill
  long long _nodes = 0;
  bool _pruned = false;
 public: int _maxDepth = 0; private: // DEBUGFILL
  std::vector<std::uint64_t> _domains;
  std::vector<int> _counts;
  std::vector<int> _assigned;  // entry id, -1 while open
  std::vector<std::uint32_t> _cellMasks;
  AnswerBits _union;
  std::vector<int> _queue;
};

constexpr int kThemeDraws = 40;

}  // namespace

GridFiller::GridFiller(const Lexicon& lexicon) : _lexicon(lexicon) {}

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
    // Each search draws its own theme slots: a draw that cannot be filled gives way to the next.
    // Slots of lengths the theme has many answers for go first, and two theme slots cross only
    // when there is no other way.
    if (settings.preferredSlots > 0) {
      if (restart >= kThemeDraws) {
        _failure = "no fill with enough theme answers in " + std::to_string(kThemeDraws) + " draws";
        return std::nullopt;
      }
      std::vector<std::pair<double, std::size_t>> order;
      for (std::size_t i = 0; i < slots.size(); ++i) {
        const auto length = static_cast<std::size_t>(slots[i].length);
        double themed = 0;
        if (length < settings.preferred.size())
          for (auto bits : settings.preferred[length]) themed += std::popcount(bits);
        order.push_back({std::log2(1.0 + themed) + 0.4 * static_cast<double>(random.Below(10)), i});
        slots[i].preferredOnly = false;
      }
      std::sort(order.begin(), order.end(), std::greater<>());
      int chosen = 0;
      for (const bool allowCrossing : {false, true})
        for (const auto& [score, i] : order) {
          if (chosen >= settings.preferredSlots || slots[i].preferredOnly) continue;
          bool crosses = false;
          for (const int cell : slots[i].cells)
            for (const int other : cells[static_cast<std::size_t>(cell)].slot)
              crosses = crosses || (other >= 0 && static_cast<std::size_t>(other) != i &&
                                    slots[static_cast<std::size_t>(other)].preferredOnly);
          if (crosses && !allowCrossing) continue;
          slots[i].preferredOnly = true;
          ++chosen;
        }
    }
    Search search(_lexicon, slots, cells, settings, random, deadline, nodeLimit, weights);
    std::vector<int> chosen;
    const auto outcome = search.Run(chosen);
    result.nodes += search.Nodes();
    if (std::getenv("CW_FILL_DEBUG")) std::fprintf(stderr, "search %d: outcome %d nodes %lld depth %d/%zu\n", restart, (int)outcome, search.Nodes(), search._maxDepth, slots.size()); // DEBUGFILL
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
    if (outcome == Search::Outcome::Impossible && settings.preferredSlots == 0) {
      _failure = "no fill exists for the pattern with the allowed answers";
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
