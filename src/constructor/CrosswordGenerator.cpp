#include "constructor/CrosswordGenerator.h"

#include <charconv>
#include <chrono>
#include <fstream>
#include <system_error>

#include "constructor/CrosswordTextWriter.h"
#include "constructor/GeneratorRandom.h"

namespace cw {
namespace {

// Fewer theme answers than this cannot carry a themed crossword.
constexpr std::size_t kMinThemeAnswers = 100;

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

std::string Hex(std::uint64_t value) {
  char buffer[17];
  const auto [ptr, ec] = std::to_chars(buffer, buffer + 16, value, 16);
  return std::string(buffer, ptr);
}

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
  GeneratorRandom random(StableHash("size", seed));
  BuildSettings settings;
  settings.theme = theme;
  if (kind == GeneratedKind::Mini) {
    settings.width = settings.height = random.Between(5, 6);
    settings.minFill = 0.60;
    settings.keepBestOf = 16;
  } else {
    settings.width = settings.height = random.Between(9, 13);
    settings.minFill = 0.45;
    settings.keepBestOf = 8;
  }
  if (size) settings.width = settings.height = *size;
  if (kind == GeneratedKind::Mastery) {
    settings.rareWords = true;
    settings.everydayOnly = false;
    settings.hardClues = true;
  }
  return settings;
}

std::uint64_t CrosswordGenerator::CrosswordSeed(const GenerateOptions& options, int index) {
  std::uint64_t hash = StableHash(GeneratedKindName(options.kind));
  hash = StableHash(options.date ? "daily:" + *options.date : "pack:" + std::to_string(options.firstNumber + index), hash);
  hash = StableHash(options.theme ? kThemeNames[static_cast<std::size_t>(*options.theme)] : "-", hash);
  return StableHash(std::to_string(options.seed), hash);
}

std::string CrosswordGenerator::FileName(const GenerateOptions& options, int index) {
  if (options.date) return "gen-" + *options.date + "-" + std::to_string(static_cast<int>(options.kind)) + "-x.txt";
  return "gen-pack-" + std::to_string(options.firstNumber + index) + "-x.txt";
}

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
    const int low = mini ? 5 : 9;
    const int high = mini ? 6 : kMaxSide;
    if (*options.size < low || *options.size > high)
      throw GeneratorError("--size must be " + std::to_string(low) + " to " + std::to_string(high) + " for a " +
                           std::string(GeneratedKindName(options.kind)) + ", not " + std::to_string(*options.size));
  }
}

std::optional<Crossword> CrosswordGenerator::Make(GeneratedKind kind, std::optional<Theme> theme, std::uint64_t seed,
                                                  std::optional<int> size) {
  return _builder.Build(SettingsFor(kind, theme, seed, size), seed);
}

std::vector<GeneratedFile> CrosswordGenerator::Generate(const GenerateOptions& options) {
  Validate(options, _lexicon);
  std::error_code ec;
  std::filesystem::create_directories(options.outDir, ec);
  if (ec) throw GeneratorError("cannot create the folder " + options.outDir.string() + ": " + ec.message());

  const int total = options.date ? 1 : options.count;
  std::vector<GeneratedFile> files;
  files.reserve(static_cast<std::size_t>(total));
  for (int i = 0; i < total; ++i) {
    GeneratedFile file;
    file.seed = CrosswordSeed(options, i);
    file.path = options.outDir / FileName(options, i);
    auto crossword = Make(options.kind, options.theme, file.seed, options.size);
    if (!crossword)
      throw GeneratorError("could not build " + file.path.filename().string() + " (crossword seed 0x" + Hex(file.seed) +
                           "): no attempt met the rules");
    file.crossword = std::move(*crossword);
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
