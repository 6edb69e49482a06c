/*
 * Runs the command-line parser in-process on literal argument lists and checks the returned
 * status, the bound variables and the text written to the two streams. An empty status lets the
 * game go on, zero ends the run after help, and a code such as kMissingValue ends it with an
 * error. The first three tests go through Parse, which declares a fresh set of options on each
 * call and gathers the results into one Parsed. The last test builds its own parser because it
 * needs a positional argument.
 */
#include "shell/CommandLine.h"

#include <gtest/gtest.h>

#include <sstream>

namespace cw {
namespace {

// The game's options, as main() declares them (a sample of each kind).
struct Parsed {
  std::string dataDir;
  std::uint64_t frames = 0;
  bool headless = false;
  int width = 0;
  std::optional<int> status;
  std::string out, err;
};

Parsed Parse(std::vector<const char*> args) {
  Parsed p;
  CommandLine cli{"Crosswise, a crossword game"};
  cli.AddOption("--data-dir", p.dataDir, "where the game keeps its saved data");
  cli.AddOption("--frames", p.frames, "quit after this many frames");
  cli.AddFlag("--headless", p.headless, "run without a window");
  // The callback form reads the value itself. A CommandLineError thrown here comes back as
  // kRefusedValue, with the option's name put before its message.
  cli.AddOption("--window-size", "window size WxH", [&](const std::string& size) {
    if (size.find('x') == std::string::npos) throw CommandLineError("expected WxH, such as 1280x800");
    // stoi stops at the first character that is not a digit, so "1280x800" gives 1280 and the
    // height is not kept.
    p.width = std::stoi(size);
  });
  // Stands in the place of argv[0], so the arguments under test start at index 1.
  args.insert(args.begin(), "crosswise");
  std::ostringstream out, err;
  p.status = cli.Parse(static_cast<int>(args.size()), args.data(), out, err);
  p.out = out.str();
  p.err = err.str();
  return p;
}

TEST(CommandLineTest, ReadsValuesInBothFormsAndFlags) {
  Parsed p = Parse({"--data-dir", "/tmp/cw", "--frames=400", "--headless", "--window-size", "1280x800"});
  EXPECT_EQ(p.status, std::nullopt) << p.err;
  EXPECT_EQ(p.dataDir, "/tmp/cw");
  EXPECT_EQ(p.frames, 400u);
  EXPECT_TRUE(p.headless);
  EXPECT_EQ(p.width, 1280);
  EXPECT_TRUE(p.out.empty() && p.err.empty());

  // Only the first equals sign parts name from value: --data-dir=a=b stores "a=b".
  p = Parse({"--headless=false", "--data-dir=a=b"});
  EXPECT_EQ(p.status, std::nullopt) << p.err;
  EXPECT_FALSE(p.headless);
  EXPECT_EQ(p.dataDir, "a=b");
}

TEST(CommandLineTest, HelpListsTheOptionsAndEndsTheRunWithZero) {
  for (const char* help : {"--help", "-h"}) {
    Parsed p = Parse({"--frames", "3", help});
    EXPECT_EQ(p.status, 0);
    EXPECT_NE(p.out.find("Crosswise, a crossword game\nUsage: crosswise [OPTIONS]"), std::string::npos) << p.out;
    EXPECT_NE(p.out.find("--frames UINT"), std::string::npos) << p.out;
    EXPECT_NE(p.out.find("quit after this many frames"), std::string::npos) << p.out;
    EXPECT_NE(p.out.find("--headless "), std::string::npos) << p.out;
  }
}

TEST(CommandLineTest, UsageErrorsNameTheArgumentAndEndTheRun) {
  struct Case {
    std::vector<const char*> args;
    int status;
    std::string message;
  };
  // A token starting with dashes is not taken as a value, so --data-dir before --headless lacks
  // one, yet -1 reaches the number check and is refused there. An equals sign with nothing after
  // it gives an empty value, not a missing one, hence the two spaces in that message.
  const Case cases[] = {
      {{"--nonsense"}, CommandLine::kUnexpectedArgument, "The following arguments were not expected: --nonsense"},
      {{"play", "--headless"}, CommandLine::kUnexpectedArgument, "not expected: play"},
      {{"-x"}, CommandLine::kUnexpectedArgument, "not expected: -x"},
      {{"--frames"}, CommandLine::kMissingValue, "--frames: 1 required UINT missing"},
      {{"--data-dir", "--headless"}, CommandLine::kMissingValue, "--data-dir: 1 required TEXT missing"},
      {{"--frames", "ten"}, CommandLine::kRefusedValue, "--frames: Value ten is not a whole number"},
      {{"--frames", "-1"}, CommandLine::kRefusedValue, "--frames: Value -1 is not a whole number"},
      {{"--frames="}, CommandLine::kRefusedValue, "--frames: Value  is not a whole number"},
      {{"--headless=maybe"}, CommandLine::kRefusedValue, "--headless: a flag takes no value but true or false"},
      {{"--window-size", "1280"}, CommandLine::kRefusedValue, "--window-size: expected WxH, such as 1280x800"},
  };
  for (const Case& c : cases) {
    Parsed p = Parse(c.args);
    EXPECT_EQ(p.status, c.status) << c.message;
    EXPECT_NE(p.err.find(c.message), std::string::npos) << p.err;
    EXPECT_NE(p.err.find("Run with --help for more information."), std::string::npos) << p.err;
  }
}

TEST(CommandLineTest, OneFileMayStandWithoutAName) {
  // Returns the status and joins both streams into err, so one string serves the error checks and
  // the help checks.
  auto parse = [](std::vector<const char*> args, std::string& file, std::string& err) {
    CommandLine cli{"Crosswise, a crossword game"};
    bool headless = false;
    cli.AddFlag("--headless", headless, "run without a window");
    cli.AddPositional("FILE", file, "a crossword file to open");
    args.insert(args.begin(), "crosswise");
    std::ostringstream out, errors;
    std::optional<int> status = cli.Parse(static_cast<int>(args.size()), args.data(), out, errors);
    err = errors.str() + out.str();
    return status;
  };
  std::string file, err;
  EXPECT_EQ(parse({"--headless", "puzzle.puz"}, file, err), std::nullopt) << err;
  EXPECT_EQ(file, "puzzle.puz");
  // The first bare word fills FILE, so the second is the one reported.
  EXPECT_EQ(parse({"a.puz", "b.puz"}, file, err), CommandLine::kUnexpectedArgument);
  EXPECT_NE(err.find("not expected: b.puz"), std::string::npos) << err;
  EXPECT_EQ(parse({"--help"}, file, err), 0);
  EXPECT_NE(err.find("Usage: crosswise [OPTIONS] [FILE]"), std::string::npos) << err;
  EXPECT_NE(err.find("a crossword file to open"), std::string::npos) << err;
}

}  // namespace
}  // namespace cw
