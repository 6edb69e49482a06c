#pragma once
// One answer of the crossword lexicon and the lexicon's file form.
//
// The lexicon file is tab-separated text, one answer a line:
//   ANSWER <tab> clue <tab> familiarity <tab> tags <tab> hard clue <tab> level <tab> parts of speech
// ANSWER is A-Z only; tags are theme names joined by ","; the hard clue (from a less direct sense,
// or a fill-in-the-blank from an example) may be empty. The level is the word list size of
// Debian's scowl that first holds the word (10 the commonest .. 95; 0 when unknown). The parts of
// speech are two letters, the clue's and the hard clue's (n, v, a, r; '-' for none). Files with
// only the first five fields read as level 0 and parts of speech "--". Lines starting with "#" are
// comments. An eighth field, the answer the entry is a form of (CAT for CATS), may follow.

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cw {

// The themes a crossword pack can draw its answers from; a lexicon entry carries a bit per theme.
enum class Theme : std::uint8_t { Animals, Food, Geography, Music, Sport, Science, Home, Nature };
inline constexpr std::size_t kThemeCount = 8;
inline constexpr std::array<std::string_view, kThemeCount> kThemeNames = {
    "animals", "food", "geography", "music", "sport", "science", "home", "nature"};

// "animals" -> Animals; case-insensitive; none for an unknown name.
[[nodiscard]] std::optional<Theme> ThemeFromName(std::string_view name);
[[nodiscard]] constexpr std::uint8_t ThemeBit(Theme theme) { return static_cast<std::uint8_t>(1u << static_cast<unsigned>(theme)); }

struct LexiconEntry {
  std::string answer;    // upper case A-Z, 3 to 13 letters
  std::string clue;      // from the most familiar usable sense
  int familiarity = 0;   // higher is better known
  std::uint8_t tags = 0; // ThemeBit mask
  std::string hardClue;  // from a less direct sense or an example; empty when there is none
  int level = 0;         // scowl size level, lower is commoner; 0 unknown
  char pos = '-';        // part of speech of the clue's sense: n, v, a, r
  char hardPos = '-';
  // The answer this one is a form of (CAT for CATS, SAY for SAID); empty for a word of its own.
  // A crossword never holds two forms of one word.
  std::string base;

  bool operator==(const LexiconEntry&) const = default;
};

inline constexpr int kMinAnswerLength = 3;
// scowl size levels: everyday crosswords use words up to kEverydayLevel, Mastery up to
// kMasteryLevel; the lexicon keeps nothing rarer.
inline constexpr int kEverydayLevel = 50;
inline constexpr int kMasteryLevel = 60;
inline constexpr int kMaxAnswerLength = 15;

// Writes the lexicon file; throws std::runtime_error naming the path when it cannot be written.
void WriteLexiconFile(const std::filesystem::path& path, const std::vector<LexiconEntry>& entries);
// Reads a lexicon file; throws std::runtime_error naming the path and line on unreadable input.
[[nodiscard]] std::vector<LexiconEntry> ReadLexiconFile(const std::filesystem::path& path);

}  // namespace cw
