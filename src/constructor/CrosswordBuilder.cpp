#include "constructor/CrosswordBuilder.h"

#include <algorithm>
#include <array>
#include <bit>
#include <string>
#include <vector>

#include "constructor/GeneratorRandom.h"

namespace cw {
namespace {

constexpr std::uint8_t kAcrossBit = 1;
constexpr std::uint8_t kDownBit = 2;

struct Slot {
  bool across = true;
  int line = 0;   // row for Across, column for Down
  int start = 0;  // column for Across, row for Down
  int length = 0;
  int crossings = 0;
  int score = 0;
};

// One construction attempt: the grid, which directions use each cell, and the answers so far.
class Attempt {
 public:
  Attempt(const Lexicon& lexicon, const BuildSettings& settings, GeneratorRandom& random, AnswerBits& scratch,
          AnswerBits& fit)
      : _lexicon(lexicon), _settings(settings), _random(random), _scratch(scratch), _fit(fit),
        _letters(static_cast<std::size_t>(settings.width * settings.height), 0),
        _uses(_letters.size(), 0) {}

  Crossword Run() {
    PlaceSeed();
    while (!_placed.empty() && PlaceOne()) {
    }
    return Result();
  }

 private:
  struct Placed {
    int id;
    bool across;
    int x;
    int y;
    bool themed;
  };

  [[nodiscard]] int Width() const { return _settings.width; }
  [[nodiscard]] int Height() const { return _settings.height; }
  [[nodiscard]] std::size_t Cell(bool across, int line, int pos) const {
    return across ? static_cast<std::size_t>(line * Width() + pos) : static_cast<std::size_t>(pos * Width() + line);
  }
  [[nodiscard]] bool Filled(int x, int y) const {
    return x >= 0 && y >= 0 && x < Width() && y < Height() && _letters[static_cast<std::size_t>(y * Width() + x)] != 0;
  }

  void PlaceSeed() {
    const bool across = _random.Below(2) == 0;
    const int lineLength = across ? Width() : Height();
    const int lines = across ? Height() : Width();
    const int length = std::min(kMaxAnswerLength, _random.Between(std::max(kMinAnswerLength, lineLength - 2), lineLength));
    Slot slot{across, _random.Below(lines), _random.Below(lineLength - length + 1), length, 0, 0};
    if (auto pick = Choose(slot)) Put(slot, *pick);
  }

  // Lays one more answer; false when no slot on the grid can take one.
  bool PlaceOne() {
    _slots.clear();
    for (const bool across : {true, false}) {
      const int lines = across ? Height() : Width();
      const int lineLength = across ? Width() : Height();
      const std::uint8_t own = across ? kAcrossBit : kDownBit;
      for (int line = 0; line < lines; ++line)
        for (int start = 0; start + kMinAnswerLength <= lineLength; ++start) {
          if (start > 0 && _letters[Cell(across, line, start - 1)] != 0) continue;
          int crossings = 0;
          int fresh = 0;
          for (int end = start; end < lineLength && end - start < kMaxAnswerLength; ++end) {
            const auto cell = Cell(across, line, end);
            if (_letters[cell] != 0) {
              if (_uses[cell] & own) break;
              ++crossings;
            } else {
              // A new letter beside another answer would make a run that is no answer.
              const int x = across ? end : line;
              const int y = across ? line : end;
              if (across ? (Filled(x, y - 1) || Filled(x, y + 1)) : (Filled(x - 1, y) || Filled(x + 1, y))) break;
              ++fresh;
            }
            const int length = end - start + 1;
            if (length >= kMinAnswerLength && crossings > 0 && fresh > 0 &&
                (end + 1 == lineLength || _letters[Cell(across, line, end + 1)] == 0))
              _slots.push_back({across, line, start, length, crossings, fresh + 3 * crossings + _random.Below(4)});
          }
        }
    }
    std::sort(_slots.begin(), _slots.end(), [](const Slot& a, const Slot& b) {
      if (a.score != b.score) return a.score > b.score;
      if (a.across != b.across) return a.across;
      if (a.line != b.line) return a.line < b.line;
      if (a.start != b.start) return a.start < b.start;
      return a.length < b.length;
    });
    // With a theme, any slot that can take a theme answer goes before the best plain one: that is
    // what keeps a themed crossword mostly on its theme.
    for (const bool themedOnly : {true, false}) {
      if (themedOnly && !_settings.theme) continue;
      for (const auto& slot : _slots)
        if (auto pick = Choose(slot, themedOnly)) {
          Put(slot, *pick);
          return true;
        }
    }
    return false;
  }

  // Picks an unused answer that fits the slot's letters, trying the preferred word groups first.
  std::optional<std::pair<int, bool>> Choose(const Slot& slot, bool themedOnly = false) {
    const int length = slot.length;
    const auto& familiar = _lexicon.Familiar(length);
    const std::size_t blocks = familiar.size();
    if (blocks == 0) return std::nullopt;

    // Fixed letters first, then each tier of preference on top of them.
    AnswerBits& fit = _fit;
    fit = _lexicon.All(length);
    for (int i = 0; i < length; ++i) {
      const char letter = _letters[Cell(slot.across, slot.line, slot.start + i)];
      if (letter == 0) continue;
      const auto& bits = _lexicon.WithLetter(length, i, letter);
      bool any = false;
      for (std::size_t b = 0; b < blocks; ++b) any |= (fit[b] &= bits[b]) != 0;
      if (!any) return std::nullopt;
    }

    // Tier masks, in order of preference: themed answers before the rest; familiar answers for
    // everyday crosswords, rarer ones (then any) for Mastery. The familiarity floor holds for
    // themed answers too: a theme holds many more specialist words than everyday ones.
    struct Tier {
      const AnswerBits* mask;
      bool rareOnly;
      bool familiarOnly;
    };
    std::array<Tier, 4> tiers{};
    const AnswerBits* everyday = _settings.everydayOnly ? &_lexicon.Everyday(length) : nullptr;
    std::size_t tierCount = 0;
    const AnswerBits* themed = _settings.theme ? &_lexicon.Themed(length, *_settings.theme) : nullptr;
    for (const bool useTheme : {true, false}) {
      if (useTheme && themed == nullptr) continue;
      if (!useTheme && themedOnly) break;
      if (_settings.rareWords) {
        tiers[tierCount++] = {useTheme ? themed : nullptr, true, false};
        tiers[tierCount++] = {useTheme ? themed : nullptr, false, false};
      } else if (useTheme) {
        // The theme's well-known answers before the rest of it.
        tiers[tierCount++] = {themed, false, true};
        tiers[tierCount++] = {themed, false, false};
      } else {
        tiers[tierCount++] = {&familiar, false, false};
      }
    }
    for (std::size_t t = 0; t < tierCount; ++t) {
      const auto [mask, rareOnly, familiarOnly] = tiers[t];
      int count = 0;
      for (std::size_t b = 0; b < blocks; ++b) {
        std::uint64_t v = fit[b];
        if (mask != nullptr) v &= (*mask)[b];
        if (rareOnly) v &= ~familiar[b];
        if (familiarOnly) v &= familiar[b];
        if (everyday != nullptr) v &= (*everyday)[b];
        _scratch[b] = v;
        count += std::popcount(v);
      }
      while (count > 0) {
        int target = _random.Below(count);
        std::size_t slotIndex = 0;
        for (std::size_t b = 0; b < blocks; ++b) {
          const int here = std::popcount(_scratch[b]);
          if (target >= here) {
            target -= here;
            continue;
          }
          std::uint64_t v = _scratch[b];
          for (int k = 0; k < target; ++k) v &= v - 1;
          slotIndex = b * 64 + static_cast<std::size_t>(std::countr_zero(v));
          break;
        }
        const int id = _lexicon.OfLength(length)[slotIndex];
        if (std::none_of(_placed.begin(), _placed.end(), [&](const Placed& p) { return p.id == id; }))
          return std::make_pair(id, mask != nullptr && mask == themed);
        _scratch[slotIndex / 64] &= ~(std::uint64_t{1} << (slotIndex % 64));
        --count;
      }
    }
    return std::nullopt;
  }

  void Put(const Slot& slot, std::pair<int, bool> pick) {
    const auto& answer = _lexicon.Entry(pick.first).answer;
    const std::uint8_t own = slot.across ? kAcrossBit : kDownBit;
    for (int i = 0; i < slot.length; ++i) {
      const auto cell = Cell(slot.across, slot.line, slot.start + i);
      _letters[cell] = answer[static_cast<std::size_t>(i)];
      _uses[cell] |= own;
    }
    const int x = slot.across ? slot.start : slot.line;
    const int y = slot.across ? slot.line : slot.start;
    const bool themed = _settings.theme && (_lexicon.Entry(pick.first).tags & ThemeBit(*_settings.theme)) != 0;
    _placed.push_back({pick.first, slot.across, x, y, themed});
  }

  // Numbers the answers the usual way: start cells in reading order, one number per start cell.
  Crossword Result() const {
    Crossword crossword;
    crossword.width = Width();
    crossword.height = Height();
    std::vector<std::pair<int, int>> starts;
    for (const auto& p : _placed) starts.emplace_back(p.y, p.x);
    std::sort(starts.begin(), starts.end());
    starts.erase(std::unique(starts.begin(), starts.end()), starts.end());
    for (const bool across : {true, false}) {
      std::vector<PlacedAnswer> group;
      for (const auto& p : _placed) {
        if (p.across != across) continue;
        const auto& entry = _lexicon.Entry(p.id);
        PlacedAnswer a;
        a.answer = entry.answer;
        a.clue = (_settings.hardClues && !entry.hardClue.empty()) ? entry.hardClue : entry.clue;
        a.direction = across ? WordDirection::Across : WordDirection::Down;
        a.x = p.x;
        a.y = p.y;
        a.number = static_cast<int>(std::lower_bound(starts.begin(), starts.end(), std::make_pair(p.y, p.x)) -
                                    starts.begin()) + 1;
        a.themed = p.themed;
        a.familiarity = entry.familiarity;
        group.push_back(std::move(a));
      }
      std::sort(group.begin(), group.end(), [](const PlacedAnswer& l, const PlacedAnswer& r) { return l.number < r.number; });
      for (auto& a : group) crossword.answers.push_back(std::move(a));
    }
    return crossword;
  }

  const Lexicon& _lexicon;
  const BuildSettings& _settings;
  GeneratorRandom& _random;
  AnswerBits& _scratch;
  AnswerBits& _fit;
  std::vector<char> _letters;
  std::vector<std::uint8_t> _uses;
  std::vector<Placed> _placed;
  std::vector<Slot> _slots;
};

bool MeetsRules(const Crossword& crossword, const BuildSettings& settings) {
  if (crossword.answers.size() < 2) return false;
  if (crossword.FillRatio() < settings.minFill) return false;
  if (settings.theme && crossword.ThemedShare() <= settings.minThemedShare) return false;
  return true;
}

}  // namespace

CrosswordBuilder::CrosswordBuilder(const Lexicon& lexicon) : _lexicon(lexicon) {
  std::size_t blocks = 0;
  for (int length = kMinAnswerLength; length <= kMaxAnswerLength; ++length)
    blocks = std::max(blocks, _lexicon.Familiar(length).size());
  _scratch.assign(blocks, 0);
  _fit.assign(blocks, 0);
}

std::optional<Crossword> CrosswordBuilder::Build(const BuildSettings& settings, std::uint64_t seed) {
  GeneratorRandom random(seed);
  std::optional<Crossword> best;
  double bestScore = -1.0;
  int sinceFirstGood = 0;
  for (int attempt = 0; attempt < settings.maxAttempts; ++attempt) {
    Attempt run(_lexicon, settings, random, _scratch, _fit);
    Crossword crossword = run.Run();
    if (MeetsRules(crossword, settings)) {
      const double score = crossword.FillRatio() + (settings.theme ? 0.25 * crossword.ThemedShare() : 0.0);
      if (score > bestScore) {
        bestScore = score;
        best = std::move(crossword);
      }
    }
    if (best && ++sinceFirstGood >= settings.keepBestOf) break;
  }
  return best;
}

}  // namespace cw
