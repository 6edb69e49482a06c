/*
 * Registers the two subcommands with CLI11 and does their work from the callbacks that parsing
 * triggers. The parsed values land in shared storage. For a generate run they are turned into
 * GenerateOptions, a lexicon is loaded, and each crossword written is reported on stdout. A
 * quality check needs the cipher keys but can run without the lexicon and the suitability list,
 * and its result becomes the exit status. Exceptions thrown by the work are printed to stderr and
 * replaced by CLI::RuntimeError, which carries the status out of the parser.
 */
#include "tools/generator/GeneratorCli.h"

#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "constructor/CrosswordGenerator.h"
#include "constructor/CrosswordQualityCheck.h"
#include "constructor/wordnet/Suitability.h"
#include "framework/OrbynUtility_Encryption.h"
#include "platform/files/DataRoot.h"

namespace cw {
namespace {

// The option values as typed. An empty string or a zero size means the option was not given, and
// RunGenerate then leaves the matching field of GenerateOptions at its own default.
struct GenerateArgs {
  std::string kind;
  std::string date;
  int count = 0;
  int first = 1;
  std::string theme;
  std::uint64_t seed = 0;
  std::string out;
  std::string lexicon;
  int size = 0;
  std::vector<std::string> avoid;
};

// Checks the names first, so a bad kind or theme throws GeneratorError before the lexicon is
// loaded. The caller prints the message.
void RunGenerate(const GenerateArgs& args) {
  GenerateOptions options;
  const auto kind = GeneratedKindFromName(args.kind);
  if (!kind) throw GeneratorError("--kind must be mini, classic or mastery, not '" + args.kind + "'");
  options.kind = *kind;
  if (!args.date.empty()) options.date = args.date;
  options.count = args.count;
  options.firstNumber = args.first;
  if (!args.theme.empty()) {
    options.theme = ThemeFromName(args.theme);
    if (!options.theme) {
      std::string names;
      for (auto name : kThemeNames) names += (names.empty() ? "" : ", ") + std::string(name);
      throw GeneratorError("unknown theme '" + args.theme + "'; themes: " + names);
    }
  }
  options.seed = args.seed;
  options.outDir = args.out;
  if (args.size != 0) options.size = args.size;
  for (const auto& folder : args.avoid) options.avoidFrom.emplace_back(folder);
  // Declared outside the try block because the generator below is handed a reference to the
  // lexicon, which has to stay alive until Generate has returned.
  std::unique_ptr<Lexicon> lexicon;
  try {
    lexicon = Lexicon::Load(args.lexicon.empty() ? Lexicon::DefaultPath() : std::filesystem::path(args.lexicon));
  } catch (const std::exception& e) {
    throw GeneratorError(e.what());
  }
  CrosswordGenerator generator(*lexicon);
  const auto files = generator.Generate(options);
  // Adding 0.5 before the cast rounds the fill to the nearest whole percent: 0.786 becomes 79.1
  // and prints as 79, where the cast alone would give 78.
  for (const auto& file : files)
    std::cout << file.path.string() << ": " << file.crossword.width << "x" << file.crossword.height << ", "
              << file.crossword.answers.size() << " answers, fill "
              << static_cast<int>(file.crossword.FillRatio() * 100 + 0.5) << "%\n";
  std::cout << files.size() << " crossword" << (files.size() == 1 ? "" : "s") << " written to " << args.out << "\n";
}


}  // namespace

// The keys are loaded outside the try block, so a failure there reaches the caller, unlike a
// lexicon that cannot be read.
int RunCheckQuality(const std::string& dir) {
  OrbynUtility_Encryption encryption(CipherKeys::Load(DataRoot::Assets().string()));
  // The graded lexicon and the suitability list the build made; without them those rules are
  // skipped with a warning rather than failing every file.
  std::unique_ptr<Lexicon> lexicon;
  std::optional<SuitabilityList> suitability;
  try {
    lexicon = Lexicon::Load(Lexicon::DefaultPath());
    suitability = SuitabilityList::Read(Lexicon::SuitabilityPath());
  } catch (const std::exception& e) {
    std::cerr << "check-quality: lexicon rules not checked: " << e.what() << "\n";
  }
  // Holds plain pointers into the two locals above, with null for a source that did not load, so
  // both must outlive the CheckDirectory call.
  QualitySources sources;
  sources.lexicon = lexicon.get();
  sources.suitability = suitability ? &*suitability : nullptr;
  const auto reports = CrosswordQualityCheck::CheckDirectory(dir, encryption, sources);
  // Counts files, not rules: a file that breaks three rules adds one.
  std::size_t broken = 0;
  for (const auto& report : reports) {
    std::cout << report.Summary() << "\n";
    broken += report.Ok() ? 0 : 1;
  }
  // A run that checked nothing counts as a failure, so an empty folder cannot pass as a good one.
  if (reports.empty()) {
    std::cerr << "check-quality: no .txt crossword files in " << dir << "\n";
    return 1;
  }
  std::cout << reports.size() << " files checked, " << broken << " with broken rules\n";
  return broken == 0 ? 0 : 1;
}


void AddGeneratorCommands(CLI::App& app) {
  // Shared because CLI11 keeps references to these fields and writes them during parsing, after
  // this function has returned. The callback's copy of the pointer keeps them alive.
  auto args = std::make_shared<GenerateArgs>();
  auto* generate = app.add_subcommand("generate", "Build new crosswords as level text files");
  generate->add_option("--kind", args->kind, "mini, classic or mastery")->required();
  auto* date = generate->add_option("--date", args->date, "one daily crossword for this day (YYYY-MM-DD)");
  auto* count = generate->add_option("--count", args->count, "this many pack crosswords");
  // Giving both options is a parse error. Giving neither is not, which is why the callback tests
  // for that itself.
  date->excludes(count);
  count->excludes(date);
  generate->add_option("--first", args->first, "number of the first pack crossword (default 1)")->needs(count);
  generate->add_option("--theme", args->theme, "draw most answers from a theme (animals, food, geography, music, "
                                               "sport, science, home, nature)");
  generate->add_option("--seed", args->seed, "seed; the same arguments give the same crosswords (default 0)");
  generate->add_option("--out", args->out, "folder for the files")->required();
  generate->add_option("--size", args->size, "grid side: 5 for a Mini, 7 to 15 otherwise (default: 5 and 15)");
  generate->add_option("--lexicon", args->lexicon, "lexicon file (default: the one built with the project)");
  generate->add_option("--avoid", args->avoid, "folder of crosswords whose answers the repeat rules keep out "
                                               "(repeatable; the --out folder always counts)");
  generate->callback([args, date, count] {
    // Here count() is how often an option appeared on the command line, not its value. Status 2
    // marks this usage error, and it is thrown outside the try block so that the handler below
    // does not turn it into 1.
    if (date->count() == 0 && count->count() == 0) {
      std::cerr << "generate: give --date YYYY-MM-DD or --count N\n";
      throw CLI::RuntimeError(2);
    }
    try {
      RunGenerate(*args);
    } catch (const std::exception& e) {
      std::cerr << "generate: " << e.what() << "\n";
      throw CLI::RuntimeError(1);
    }
  });

  auto dir = std::make_shared<std::string>();
  auto* check = app.add_subcommand("check-quality", "Check crossword text files against the construction rules");
  check->add_option("DIR", *dir, "folder of .txt crosswords")->required();
  check->callback([dir] {
    // Starts as failure, so an exception leaves 1 in place. The throw comes after the try block
    // because CLI::RuntimeError is itself a std::exception and would be caught there.
    int status = 1;
    try {
      status = RunCheckQuality(*dir);
    } catch (const std::exception& e) {
      std::cerr << "check-quality: " << e.what() << "\n";
    }
    if (status != 0) throw CLI::RuntimeError(status);
  });
}

}  // namespace cw
