/*
 * Turns a run's options into crossword files, one after another. Generate checks the options, then
 * for each crossword derives a seed, gathers the answers it may not repeat, has the builder make
 * it, remembers its answers and writes its file. The order matters, because the answers to avoid
 * come from the crosswords remembered so far and the files already in the folders. File names
 * carry data: the day and kind digit read back from them decide which repeat rule applies, so the
 * functions that parse them must stay in step with FileName.
 */
#include "constructor/CrosswordGenerator.h"

#include <charconv>
#include <cstdlib>
#include <chrono>
#include <fstream>
#include <system_error>

#include "constructor/CrosswordTextWriter.h"
#include "constructor/GeneratorRandom.h"

namespace cw {
namespace {

// How often a pack run may make an earlier crossword again before it fails.
constexpr int kPackBacktracks = 6;

// Fewer theme answers than this cannot carry a themed crossword.
constexpr std::size_t kMinThemeAnswers = 100;

// Each field must be consumed to its end, because from_chars stops quietly at the first character
// that is not a digit: "2x" would otherwise pass as 2. The calendar check then turns down days
// such as 2026-02-30, while 2024-02-29 passes.
bool IsDate(const std::string& text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
  int parts[3] = {};
  const std::pair<std::size_t, std::size_t> fields[3] = {{0, 4}, {5, 2}, {8, 2}};
  for (int i = 0; i < 3; ++i) {
    const char* begin = text.data() + fields[i].first;
    const char* end = begin + fields[i].second;
    const auto [ptr, ec] = std::from_chars(begin, end, parts[i]);
    if (ec != std::errc{} || ptr != end) return false;
  }
  const std::chrono::year_month_day day{std::chrono::year{parts[0]}, std::chrono::month{static_cast<unsigned>(parts[1])},
                                        std::chrono::day{static_cast<unsigned>(parts[2])}};
  return day.ok();
}

// Sixteen digits hold the largest 64-bit value. to_chars writes neither leading zeros nor a
// terminator, so the string is built from the end pointer; 255 gives "ff".
std::string Hex(std::uint64_t value) {
  char buffer[17];
  const auto [ptr, ec] = std::to_chars(buffer, buffer + 16, value, 16);
  return std::string(buffer, ptr);
}

// The text goes to a sibling file first and is renamed over the target, so a failed write leaves
// an existing target as it was. The inner block closes the stream before the rename, and the flush
// brings buffered write errors out before the check. The ".tmp" ending also keeps a leftover out
// of AvoidFor, which reads ".txt" files.
void WriteWhole(const std::filesystem::path& path, const std::string& text) {
  auto temp = path;
  temp += ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out << text;
    out.flush();
    if (!out) throw GeneratorError("cannot write " + temp.string());
  }
  std::error_code ec;
  std::filesystem::rename(temp, path, ec);
  if (ec) throw GeneratorError("cannot write " + path.string() + ": " + ec.message());
}

}  // namespace

std::optional<GeneratedKind> GeneratedKindFromName(std::string_view name) {
  if (name == "mini") return GeneratedKind::Mini;
  if (name == "classic") return GeneratedKind::Classic;
  if (name == "mastery") return GeneratedKind::Mastery;
  return std::nullopt;
}

// These names also feed CrosswordSeed, so changing one changes the seed of each crossword of that
// kind.
std::string_view GeneratedKindName(GeneratedKind kind) {
  switch (kind) {
    case GeneratedKind::Mini: return "mini";
    case GeneratedKind::Classic: return "classic";
    case GeneratedKind::Mastery: return "mastery";
  }
  return "mini";
}

CrosswordGenerator::CrosswordGenerator(const Lexicon& lexicon) : _lexicon(lexicon), _builder(lexicon) {}

BuildSettings CrosswordGenerator::SettingsFor(GeneratedKind kind, std::optional<Theme> theme, std::uint64_t seed,
                                              std::optional<int> size) {
  (void)seed;
  BuildSettings settings;
  settings.theme = theme;
  if (kind == GeneratedKind::Mini) {
    settings.width = settings.height = 5;
    // The builder gives one pattern at most a third of this: 5000 ms of a themed Mini's 15000.
    settings.budget = std::chrono::milliseconds(theme ? 15000 : 5000);
    // A themed Mini that fills does so within a few thousand steps; one that takes longer gives
    // way to the next pattern.
    settings.patternSteps = theme ? 3000 : 20000;
    // A third of a themed Mini's answers (four of ten) are on its theme.
    settings.minThemedShare = kThemedMiniShare;
    // The builder turns to this share after its full-theme attempts. With ten answers the regular
    // third rounds up to four themed ones, and this floor asks for three.
    settings.fallbackThemedShare = kThemedMiniFloor;
  } else {
    // Classic and Mastery share these limits; Mastery differs only in the word grade and clues set
    // further down.
    settings.width = settings.height = kMaxSide;
    // A 15 x 15 fills in one to three seconds on a desktop core; a phone's worker may take several
    // times that, and a pattern that will not fill gives way after a fixed number of steps.
    settings.budget = std::chrono::milliseconds(60000);
    settings.patternSteps = 8000;
    // A theme has a few hundred everyday answers: an eighth of a Classic's answers (four in a
    // 9 x 9) is what fills reliably; the filler still tries theme answers first everywhere.
    settings.minThemedShare = kThemedClassicShare;
    // A theme's few hundred answers cannot carry a 15 x 15: themed Classics are 9 x 9.
    if (theme) settings.width = settings.height = 9;
  }
  // Comes after the kind's and theme's own sides so that an explicit size wins, even over the 9 x
  // 9 of a themed grid.
  if (size) settings.width = settings.height = *size;
  if (kind == GeneratedKind::Mastery) {
    settings.masteryWords = true;
    settings.hardClues = true;
  }
  return settings;
}

// Each hash is chained into the next, so kind, date or pack number, theme and run seed all count.
// The pack number is used rather than the index: number 7 gets the same seed as the third of a run
// starting at 5 or the first of one starting at 7. The grid size is not part of it.
std::uint64_t CrosswordGenerator::CrosswordSeed(const GenerateOptions& options, int index) {
  std::uint64_t hash = StableHash(GeneratedKindName(options.kind));
  hash = StableHash(options.date ? "daily:" + *options.date : "pack:" + std::to_string(options.firstNumber + index), hash);
  hash = StableHash(options.theme ? kThemeNames[static_cast<std::size_t>(*options.theme)] : "-", hash);
  return StableHash(std::to_string(options.seed), hash);
}

// The daily form writes the enum's numeric value, which KindOfFileName reads back, so renumbering
// the kinds would misread files already on disk.
std::string CrosswordGenerator::FileName(const GenerateOptions& options, int index) {
  if (options.date) return "gen-" + *options.date + "-" + std::to_string(static_cast<int>(options.kind)) + "-x.txt";
  return "gen-pack-" + std::to_string(options.firstNumber + index) + "-x.txt";
}

// Generate calls this before touching the disk, so a bad option leaves no folder or file behind.
// With a date, the count and first number are ignored.
void CrosswordGenerator::Validate(const GenerateOptions& options, const Lexicon& lexicon) {
  if (options.date && !IsDate(*options.date))
    throw GeneratorError("--date '" + *options.date + "' is not a calendar day written YYYY-MM-DD");
  if (!options.date && options.count < 1) throw GeneratorError("--count must be at least 1");
  if (!options.date && options.firstNumber < 0) throw GeneratorError("pack numbers start at 0 or above");
  if (options.theme && lexicon.ThemedCount(*options.theme) < kMinThemeAnswers)
    throw GeneratorError("the lexicon holds too few answers for the theme '" +
                         std::string(kThemeNames[static_cast<std::size_t>(*options.theme)]) + "'");
  if (options.outDir.empty()) throw GeneratorError("--out names no folder");
  if (options.size) {
    const bool mini = options.kind == GeneratedKind::Mini;
    const int low = mini ? 5 : 7;
    const int high = mini ? 5 : kMaxSide;
    if (*options.size < low || *options.size > high)
      throw GeneratorError("--size must be " + std::to_string(low) + " to " + std::to_string(high) + " for a " +
                           std::string(GeneratedKindName(options.kind)) + ", not " + std::to_string(*options.size));
  }
}

std::optional<Crossword> CrosswordGenerator::Make(GeneratedKind kind, std::optional<Theme> theme, std::uint64_t seed,
                                                  std::optional<int> size,
                                                  const std::unordered_set<std::string>& avoid) {
  auto settings = SettingsFor(kind, theme, seed, size);
  settings.avoid = avoid;
  return _builder.Build(settings, seed);
}

// Only lines starting with "Across: " or "Down: " are read. Items are split at ", " and the
// letters after the first dot are kept, so "Across: 1. cat, 4. ice-cap" gives CAT and ICECAP.
// Items without a dot or without letters are skipped.
std::vector<std::string> AnswersOfFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<std::string> answers;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::string_view rest(line);
    if (rest.starts_with("Across: ")) rest.remove_prefix(8);
    else if (rest.starts_with("Down: ")) rest.remove_prefix(6);
    else continue;
    while (!rest.empty()) {
      const auto comma = rest.find(", ");
      std::string_view item = rest.substr(0, comma);
      rest = comma == std::string_view::npos ? std::string_view{} : rest.substr(comma + 2);
      const auto dot = item.find('.');
      if (dot == std::string_view::npos) continue;
      std::string answer;
      for (char c : item.substr(dot + 1)) {
        if (c >= 'a' && c <= 'z') answer += static_cast<char>(c - 'a' + 'A');
        else if (c >= 'A' && c <= 'Z') answer += c;
      }
      if (!answer.empty()) answers.push_back(std::move(answer));
    }
  }
  return answers;
}

// Slides a ten-character window along the name and takes the first one that is a real day, so the
// number conversions work on checked text. "gen-1970-01-02-0-x.txt" matches at position 4 and
// gives 1.
std::optional<int> DayOfFileName(const std::string& name) {
  for (std::size_t i = 0; i + 10 <= name.size(); ++i) {
    const std::string candidate = name.substr(i, 10);
    if (!IsDate(candidate)) continue;
    const int y = std::stoi(candidate.substr(0, 4));
    const unsigned m = static_cast<unsigned>(std::stoi(candidate.substr(5, 2)));
    const unsigned d = static_cast<unsigned>(std::stoi(candidate.substr(8, 2)));
    const std::chrono::sys_days days{std::chrono::year{y} / std::chrono::month{m} / std::chrono::day{d}};
    return static_cast<int>(days.time_since_epoch().count());
  }
  return std::nullopt;
}

// The digit must stand alone between separators: "gen-2026-12-24-2-x.txt" gives 2, but "-24-25-"
// after the year and month gives no kind. The result -1 equals no real kind, so such a file takes
// part in the same-day rule but not in the longer one.
int KindOfFileName(const std::string& name) {
  for (std::size_t i = 0; i + 13 <= name.size(); ++i)
    if (IsDate(name.substr(i, 10)) && name[i + 10] == '-' && name[i + 11] >= '0' && name[i + 11] <= '9' &&
        (i + 12 == name.size() || name[i + 12] == '-' || name[i + 12] == '.'))
      return name[i + 11] - '0';
  return -1;
}

// Two pack crosswords are taken to be from one pack, so the caller must first leave out those of
// other folders. A pack and a daily never restrict each other. On one day a repeat is forbidden
// whatever its length or kind; otherwise APPLE is barred at 30 days apart within a kind and free
// at 31, while CAT is free from the next day.
bool RepeatForbidden(const std::string& answer, std::optional<int> day, int kind, std::optional<int> otherDay,
                     int otherKind) {
  if (!day && !otherDay) return true;  // one pack
  if (!day || !otherDay) return false;
  const int apart = std::abs(*day - *otherDay);
  if (apart == 0) return true;
  return apart <= kRepeatDays && answer.size() >= kRepeatMinLength && kind == otherKind;
}

std::unordered_set<std::string> CrosswordGenerator::AvoidFor(const GenerateOptions& options, int index) const {
  std::unordered_set<std::string> avoid;
  const std::optional<int> day = options.date ? DayOfFileName(*options.date) : std::nullopt;
  const int kind = options.date ? static_cast<int>(options.kind) : -1;
  const std::string own = FileName(options, index);
  auto consider = [&](const std::optional<int>& otherDay, int otherKind, const std::vector<std::string>& answers) {
    for (const auto& answer : answers)
      if (RepeatForbidden(answer, day, kind, otherDay, otherKind)) avoid.insert(answer);
  };
  // Remembered dailies count from whichever folder they went to, pack crosswords only from this
  // one. The crossword's own name is skipped so that making it again is not limited by its former
  // answers.
  for (const auto& made : _made)
    if (made.name != own && (made.day || made.folder == options.outDir))
      consider(made.day, KindOfFileName(made.name), made.answers);
  std::vector<std::filesystem::path> folders = options.avoidFrom;
  folders.push_back(options.outDir);
  for (const auto& folder : folders) {
    // With the error code, a folder that cannot be opened gives an empty listing instead of an
    // exception.
    std::error_code ec;
    for (const auto& file : std::filesystem::directory_iterator(folder, ec)) {
      const std::string name = file.path().filename().string();
      if (file.path().extension() != ".txt" || name == own) continue;
      // Pack crosswords count only within their own folder.
      const auto otherDay = DayOfFileName(name);
      if (!otherDay && folder != options.outDir) continue;
      consider(otherDay, KindOfFileName(name), AnswersOfFile(file.path()));
    }
  }
  return avoid;
}

std::vector<GeneratedFile> CrosswordGenerator::Generate(const GenerateOptions& options) {
  Validate(options, _lexicon);
  std::error_code ec;
  std::filesystem::create_directories(options.outDir, ec);
  if (ec) throw GeneratorError("cannot create the folder " + options.outDir.string() + ": " + ec.message());

  const int total = options.date ? 1 : options.count;
  std::vector<GeneratedFile> files;
  files.reserve(static_cast<std::size_t>(total));
  // A pack crossword late in its pack may find the theme's answers that fit its grid taken by the
  // crosswords before it: the one before is made again from its next seed, and this one tried
  // once more. Each crossword's draw (0 for its own seed) is kept, so a run is the same every time.
  std::vector<int> draws(static_cast<std::size_t>(total), 0);
  int backtracks = 0;
  for (int i = 0; i < total; ++i) {
    GeneratedFile file;
    const auto draw = draws[static_cast<std::size_t>(i)];
    // Draw 0 keeps the crossword's own seed; later draws hash their number into it, giving a
    // different but repeatable crossword.
    file.seed = draw == 0 ? CrosswordSeed(options, i) : StableHash(std::to_string(draw), CrosswordSeed(options, i));
    file.path = options.outDir / FileName(options, i);
    auto crossword = Make(options.kind, options.theme, file.seed, options.size, AvoidFor(options, i));
    if (!crossword && !options.date && i > 0 && backtracks < kPackBacktracks) {
      ++backtracks;
      // The last entries of files and _made both describe crossword i - 1, so they go together
      // with its file. A remembered entry left behind would still bar the discarded answers when
      // crossword i is tried again.
      std::filesystem::remove(files.back().path, ec);
      files.pop_back();
      _made.pop_back();
      ++draws[static_cast<std::size_t>(i - 1)];
      // The loop's own increment follows, so a failure at 3 goes to 1 and then resumes at 2.
      // Crossword 3 is tried again after that with its draw unchanged.
      i -= 2;
      continue;
    }
    if (!crossword)
      throw GeneratorError("could not build " + file.path.filename().string() + " (crossword seed 0x" + Hex(file.seed) +
                           "): " + LastFailure());
    file.crossword = std::move(*crossword);
    Made made;
    made.day = options.date ? DayOfFileName(*options.date) : std::nullopt;
    made.folder = options.outDir;
    made.name = file.path.filename().string();
    for (const auto& a : file.crossword.answers) made.answers.push_back(a.answer);
    _made.push_back(std::move(made));
    std::string note = "Generated " + std::string(GeneratedKindName(options.kind)) + " " +
                       std::to_string(file.crossword.width) + "x" + std::to_string(file.crossword.height) +
                       ", crossword seed 0x" + Hex(file.seed);
    if (options.theme) note += ", theme " + std::string(kThemeNames[static_cast<std::size_t>(*options.theme)]);
    WriteWhole(file.path, CrosswordTextWriter::Write(file.crossword, note));
    files.push_back(std::move(file));
  }
  return files;
}

}  // namespace cw
