#include "constructor/CrosswordBuilder.h"

#include <algorithm>
#include <cmath>

#include "constructor/GeneratorRandom.h"

namespace cw {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kFullThemeAttempts = 16;

// Numbers the answers the usual way: start cells in reading order, one number per start cell.
Crossword ToCrossword(const Lexicon& lexicon, const FillResult& fill, const BuildSettings& settings, int side) {
  Crossword crossword;
  crossword.width = crossword.height = side;
  std::vector<std::pair<int, int>> starts;
  for (const auto& slot : fill.slots) starts.emplace_back(slot.y, slot.x);
  std::sort(starts.begin(), starts.end());
  starts.erase(std::unique(starts.begin(), starts.end()), starts.end());
  for (const bool across : {true, false})
    for (std::size_t s = 0; s < fill.slots.size(); ++s) {
      const auto& slot = fill.slots[s];
      if (slot.across != across) continue;
      const auto& entry = lexicon.Entry(fill.entries[s]);
      PlacedAnswer a;
      a.answer = entry.answer;
      a.clue = (settings.hardClues && !entry.hardClue.empty()) ? entry.hardClue : entry.clue;
      a.direction = across ? WordDirection::Across : WordDirection::Down;
      a.x = slot.x;
      a.y = slot.y;
      a.number = static_cast<int>(std::lower_bound(starts.begin(), starts.end(), std::make_pair(slot.y, slot.x)) -
                                  starts.begin()) + 1;
      a.themed = settings.theme && (entry.tags & ThemeBit(*settings.theme)) != 0;
      a.familiarity = entry.familiarity;
      crossword.answers.push_back(std::move(a));
    }
  // SlotsOf gives Down slots column by column; the lists read in number order.
  std::stable_sort(crossword.answers.begin(), crossword.answers.end(), [](const PlacedAnswer& l, const PlacedAnswer& r) {
    if (l.direction != r.direction) return l.direction == WordDirection::Across;
    return l.number < r.number;
  });
  return crossword;
}

}  // namespace

CrosswordBuilder::CrosswordBuilder(const Lexicon& lexicon) : _lexicon(lexicon), _filler(lexicon) {}

std::optional<Crossword> CrosswordBuilder::Build(const BuildSettings& settings, std::uint64_t seed) {
  _failure.clear();
  const int side = settings.width;
  if (settings.height != side) {
    _failure = "crosswords are square";
    return std::nullopt;
  }
  FillSettings fill;
  fill.allowed.resize(static_cast<std::size_t>(kMaxAnswerLength + 1));
  if (settings.theme) fill.preferred.resize(fill.allowed.size());
  for (int length = kMinAnswerLength; length <= kMaxAnswerLength; ++length) {
    auto& allowed = fill.allowed[static_cast<std::size_t>(length)];
    allowed = settings.masteryWords ? _lexicon.Mastery(length) : _lexicon.Everyday(length);
    if (settings.theme) {
      auto& preferred = fill.preferred[static_cast<std::size_t>(length)];
      preferred = _lexicon.Themed(length, *settings.theme);
      for (std::size_t b = 0; b < preferred.size(); ++b) preferred[b] &= allowed[b];
    }
  }
  for (const auto& answer : settings.avoid)
    if (const auto id = _lexicon.Find(answer)) {
      const std::size_t slot = _lexicon.SlotOf(*id);
      fill.allowed[answer.size()][slot / 64] &= ~(std::uint64_t{1} << (slot % 64));
    }

  GeneratorRandom random(StableHash("build", seed));
  const auto& written = WrittenPatterns(side);
  const auto deadline = Clock::now() + settings.budget;
  std::optional<Crossword> best;
  double bestShare = -1.0;
  std::string lastFailure = "no pattern tried";
  for (int attempt = 0; Clock::now() < deadline; ++attempt) {
    // Written patterns first (a seeded pick), then new ones from the pattern generator; a themed
    // grid alternates the two, its theme's answers fitting some shapes far better than others.
    std::optional<std::vector<std::string>> pattern;
    if (!written.empty() && (attempt < 3 || (settings.theme && attempt % 2 == 0)))
      pattern = written[static_cast<std::size_t>(random.Below(static_cast<int>(written.size())))];
    else
      pattern = GeneratePattern(side, StableHash(std::to_string(attempt), seed), std::min(side, 7));
    if (!pattern) {
      lastFailure = "no " + std::to_string(side) + "x" + std::to_string(side) + " pattern keeps the shape rules";
      if (written.empty()) break;
      continue;
    }
    const auto remaining = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    // One pattern may use a share of the budget; a hard one gives way to the next.
    fill.budget = std::max(std::chrono::milliseconds(1), std::min(remaining, settings.budget / 3));
    fill.maxSteps = settings.patternSteps;
    // The theme's share is a floor the search keeps (it gives up a branch that can no longer
    // reach it), not a hope checked afterwards. A pack's last crosswords may find the theme's
    // answers that fit a grid used up: after a good many patterns the fallback share does.
    const double share = attempt >= kFullThemeAttempts && settings.fallbackThemedShare > 0.0
                             ? settings.fallbackThemedShare
                             : settings.minThemedShare;
    if (settings.theme)
      fill.minPreferred = static_cast<int>(std::ceil(static_cast<double>(SlotsOf(*pattern).size()) * share - 1e-9));
    const auto result = _filler.Fill(*pattern, fill, StableHash(std::to_string(attempt), seed ^ 0x5eedull));
    if (!result) {
      lastFailure = _filler.LastFailure();
      continue;
    }
    Crossword crossword = ToCrossword(_lexicon, *result, settings, side);
    if (!settings.theme) return crossword;
    if (crossword.ThemedShare() > bestShare) {
      bestShare = crossword.ThemedShare();
      best = std::move(crossword);
    }
    if (bestShare >= share - 1e-9) return best;
    lastFailure = "fewer than " + std::to_string(static_cast<int>(settings.minThemedShare * 100 + 0.5)) +
                  "% of the answers on the theme";
  }
  _failure = lastFailure;
  return std::nullopt;
}

}  // namespace cw
