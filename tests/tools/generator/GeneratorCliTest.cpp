// The generate and check-quality commands as crosswise-author runs them.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "support/TestSupport.h"
#include "tools/generator/GeneratorCli.h"

namespace cw {
namespace {

// Runs one command line through a fresh app; returns the exit status and keeps stdout.
struct CliRun {
  int status = 0;
  std::string out;
};

CliRun RunCli(std::vector<std::string> args) {
  CLI::App app{"crosswise-author"};
  app.require_subcommand(1);
  AddGeneratorCommands(app);
  // The first element is the program name, as in a real argv. The pointers refer to the strings in
  // `args`, which must stay unchanged until parsing is done.
  std::vector<const char*> argv{"crosswise-author"};
  for (const auto& a : args) argv.push_back(a.c_str());
  std::ostringstream captured, errors;
  // Commands write straight to the standard streams, so their buffers are swapped for local ones.
  // The old buffers have to be put back before this function returns, or the global streams would
  // point at destroyed objects.
  auto* oldOut = std::cout.rdbuf(captured.rdbuf());
  auto* oldErr = std::cerr.rdbuf(errors.rdbuf());
  CliRun run;
  try {
    app.parse(static_cast<int>(argv.size()), argv.data());
  } catch (const CLI::ParseError& e) {
    // CLI11 reports both usage errors and requested exit codes as exceptions. This call prints the
    // message into the captured streams and returns the code; without an exception the status
    // stays 0.
    run.status = app.exit(e, captured, errors);
  }
  std::cout.rdbuf(oldOut);
  std::cerr.rdbuf(oldErr);
  // Output and errors are joined, so a test can search for a message without knowing which stream
  // carried it.
  run.out = captured.str() + errors.str();
  return run;
}

TEST(GeneratorCliTest, GeneratesAPackThatPassesTheQualityCheck) {
  test::LogCapture quiet;
  test::TempDir dir;
  const auto out = (dir.Path() / "pack").string();
  auto run = RunCli({"generate", "--kind", "mini", "--count", "4", "--theme", "animals", "--seed", "3", "--out", out});
  ASSERT_EQ(run.status, 0) << run.out;
  for (int n = 1; n <= 4; ++n) EXPECT_TRUE(std::filesystem::exists(dir.Path() / "pack" / ("gen-pack-" + std::to_string(n) + "-x.txt")));
  // Writes into the folder that already holds the pack. The earlier files must survive, since the
  // check below expects four pack files and this dated one.
  run = RunCli({"generate", "--kind", "classic", "--date", "2026-12-24", "--out", out});
  ASSERT_EQ(run.status, 0) << run.out;
  EXPECT_TRUE(std::filesystem::exists(dir.Path() / "pack" / "gen-2026-12-24-2-x.txt"));

  run = RunCli({"check-quality", out});
  EXPECT_EQ(run.status, 0) << run.out;
  EXPECT_NE(run.out.find("5 files checked, 0 with broken rules"), std::string::npos) << run.out;

  // One damaged file fails the whole folder and is named.
  std::ofstream(dir.Path() / "pack" / "gen-pack-9-x.txt") << "ab\n\nnote\n\nAcross\n1. Clue\n\nDown\n\nAnswers\n\nAcross: 1. ab\n\nDown: \n";
  run = RunCli({"check-quality", out});
  // Exit status 1 lets a script notice broken rules without reading the output.
  EXPECT_EQ(run.status, 1) << run.out;
  EXPECT_NE(run.out.find("gen-pack-9-x.txt"), std::string::npos) << run.out;
}

TEST(GeneratorCliTest, BadArgumentsFailWithAMessage) {
  test::TempDir dir;
  const auto out = (dir.Path() / "out").string();
  struct Case {
    std::vector<std::string> args;
    const char* message;
  };
  // Each row pairs a command line with a fragment its message must contain. "excludes" is CLI11's
  // own wording for two options that cannot be combined.
  const Case cases[] = {
      {{"generate", "--kind", "huge", "--count", "1", "--out", out}, "--kind must be mini, classic or mastery"},
      {{"generate", "--kind", "mini", "--out", out}, "give --date YYYY-MM-DD or --count N"},
      {{"generate", "--kind", "mini", "--date", "2026-12-24", "--count", "2", "--out", out}, "excludes"},
      {{"generate", "--kind", "mini", "--date", "2026-02-30", "--out", out}, "is not a calendar day"},
      {{"generate", "--kind", "mini", "--count", "2", "--theme", "cars", "--out", out}, "unknown theme 'cars'"},
      {{"generate", "--kind", "mini", "--count", "1", "--lexicon", out + "/none.tsv", "--out", out}, "none.tsv"},
      {{"check-quality", out + "/missing"}, "is not a folder"},
  };
  for (const auto& c : cases) {
    const auto run = RunCli(c.args);
    EXPECT_NE(run.status, 0) << c.args[2];
    EXPECT_NE(run.out.find(c.message), std::string::npos) << run.out;
  }
  // Checked after the whole table: none of the refused commands may have created the output
  // folder.
  EXPECT_FALSE(std::filesystem::exists(out));
}

}  // namespace
}  // namespace cw
