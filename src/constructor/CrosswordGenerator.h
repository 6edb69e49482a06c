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
#include <unordered_set>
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
  // A fixed grid side instead of the kind's own: 5 for a Mini, 7 to 15 otherwise.
  std::optional<int> size;
  // Folders of crosswords already made (hand-written dailies, an earlier run): their answers are
  // not used again where the repeat rules forbid it. The output folder is always read.
  std::vector<std::filesystem::path> avoidFrom;
};

// The repeat rules: no answer twice among one day's crosswords or one pack's, and no answer of
// kRepeatMinLength letters or more within kRepeatDays days of a daily of the same kind that used
// it (the players of one kind's series are the ones who would notice).
inline constexpr int kRepeatDays = 30;
// The share of a themed crossword's answers on its theme: a third of a Mini's (four of ten); a
// Mini late in a pack whose theme's fitting answers ran out takes three of ten, the least the
// quality check lets a generated pack file have; an eighth of a Classic's.
inline constexpr double kThemedMiniShare = 1.0 / 3.0;
inline constexpr double kThemedMiniFloor = 0.3;
inline constexpr double kThemedClassicShare = 1.0 / 8.0;
inline constexpr std::size_t kRepeatMinLength = 5;

struct GeneratedFile {
  std::filesystem::path path;
  Crossword crossword;
  std::uint64_t seed = 0;  // the crossword's own seed, printed in the file's note line
};

class CrosswordGenerator {
 public:
  explicit CrosswordGenerator(const Lexicon& lexicon);

  static constexpr int kMaxSide = 15;

  // The construction rules of a kind: a Mini is 5 x 5, a Classic or Mastery crossword 15 x 15 (7 to
  // 14 through `size`), a themed Classic 9 x 9; a third of a themed Mini's answers and an eighth
  // of a themed Classic's are on the theme.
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
                                              std::optional<int> size = std::nullopt,
                                              const std::unordered_set<std::string>& avoid = {});
  // Why the last Make gave none.
  [[nodiscard]] const std::string& LastFailure() const { return _builder.LastFailure(); }

  // Builds and writes every crossword of the run (each file written whole or not at all).
  // Throws GeneratorError; files written before the failure stay.
  std::vector<GeneratedFile> Generate(const GenerateOptions& options);

 private:
  // The answers to avoid for crossword `index` of a run, from the crosswords this generator made
  // before and those in the output and avoid folders.
  [[nodiscard]] std::unordered_set<std::string> AvoidFor(const GenerateOptions& options, int index) const;

  struct Made {
    std::optional<int> day;  // days since 1970 for a daily, none for a pack crossword
    std::filesystem::path folder;
    std::string name;  // file name: a crossword made again does not avoid its earlier self
    std::vector<std::string> answers;
  };
  const Lexicon& _lexicon;
  CrosswordBuilder _builder;
  std::vector<Made> _made;
};

// The answers of a level text file (its answers lines), upper case; empty when unreadable.
[[nodiscard]] std::vector<std::string> AnswersOfFile(const std::filesystem::path& path);
// Days since 1970 of the first YYYY-MM-DD in a file name, none without one.
[[nodiscard]] std::optional<int> DayOfFileName(const std::string& name);
// The kind digit right after the date of a daily file name ("...-2026-12-24-2-..."), -1 without one.
[[nodiscard]] int KindOfFileName(const std::string& name);
// Whether the repeat rules forbid `answer` in a crossword of (day, kind) given one of
// (otherDay, otherKind) that used it; days are none for pack crosswords.
[[nodiscard]] bool RepeatForbidden(const std::string& answer, std::optional<int> day, int kind,
                                   std::optional<int> otherDay, int otherKind);

}  // namespace cw
