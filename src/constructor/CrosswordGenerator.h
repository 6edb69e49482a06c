#pragma once
// The content team's crossword constructor: turns a kind (Mini, Classic, Mastery), a date or a
// pack count, an optional theme and a seed into level text files named for the bulk imports
// (daily "gen-2026-12-24-2-x.txt", pack "gen-pack-7-x.txt"). Same options, same files. Holds a
// reference to the lexicon, which must outlive it.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "constructor/Crossword.h"
#include "constructor/CrosswordBuilder.h"
#include "constructor/Lexicon.h"

namespace cw {

// The value is the kind digit of daily file names.
enum class GeneratedKind { Mini = 0, Mastery = 1, Classic = 2 };

[[nodiscard]] std::optional<GeneratedKind> GeneratedKindFromName(std::string_view name);
[[nodiscard]] std::string_view GeneratedKindName(GeneratedKind kind);

// Bad options, a crossword that could not be built, or a file that could not be written; the
// message names the cause (and the seed, to build the same crossword again).
class GeneratorError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct GenerateOptions {
  GeneratedKind kind = GeneratedKind::Mini;
  std::optional<std::string> date;  // YYYY-MM-DD: one daily crossword
  int count = 0;                    // otherwise pack crosswords firstNumber .. firstNumber + count - 1
  int firstNumber = 1;
  std::optional<Theme> theme;
  std::uint64_t seed = 0;
  std::filesystem::path outDir;
  // A fixed grid side instead of one drawn from the seed: 5 or 6 for a Mini, 9 to 15 otherwise.
  std::optional<int> size;
};

struct GeneratedFile {
  std::filesystem::path path;
  Crossword crossword;
  std::uint64_t seed = 0;  // the crossword's own seed, printed in the file's note line
};

class CrosswordGenerator {
 public:
  explicit CrosswordGenerator(const Lexicon& lexicon);

  static constexpr int kMaxSide = 15;

  // The construction rules of a kind; the grid size is `size`, or drawn from `seed`.
  [[nodiscard]] static BuildSettings SettingsFor(GeneratedKind kind, std::optional<Theme> theme, std::uint64_t seed,
                                                 std::optional<int> size = std::nullopt);
  // The seed of crossword `index` (0-based) of a run, from every option that names it.
  [[nodiscard]] static std::uint64_t CrosswordSeed(const GenerateOptions& options, int index);
  [[nodiscard]] static std::string FileName(const GenerateOptions& options, int index);
  // Throws GeneratorError for a date that is not a real YYYY-MM-DD day, a count below 1 without a
  // date, a size outside the kind's range, or a theme the lexicon has too few answers for.
  static void Validate(const GenerateOptions& options, const Lexicon& lexicon);

  // One crossword of the kind from its own seed; none when the rules could not be met.
  [[nodiscard]] std::optional<Crossword> Make(GeneratedKind kind, std::optional<Theme> theme, std::uint64_t seed,
                                              std::optional<int> size = std::nullopt);

  // Builds and writes every crossword of the run (each file written whole or not at all).
  // Throws GeneratorError; files written before the failure stay.
  std::vector<GeneratedFile> Generate(const GenerateOptions& options);

 private:
  const Lexicon& _lexicon;
  CrosswordBuilder _builder;
};

}  // namespace cw
