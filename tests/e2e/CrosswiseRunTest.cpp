// Runs the built game executable headless, as a player's machine or CI would.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sys/wait.h>

#include "engine/render/PixelImage.h"
#include "e2e/E2ESupport.h"
#include "support/TestSupport.h"

namespace cw {
namespace {

using test::ReadAll;
using test::RunGame;

// The log is printed when the exit code is wrong, as it holds all the output of the game's
// process. A fixed --now and a fresh data folder keep the run independent of the day and of
// earlier saves.
TEST(CrosswiseRunTest, HeadlessRunReachesTheHomeScreenAndWritesItsPicture) {
  test::TempDir dir;
  std::filesystem::path png = dir.Path() / "home.png";
  std::string args = "--headless --frames 400 --screenshot '" + png.string() + "' --data-dir '" +
                     (dir.Path() / "data").string() + "' --now 2026-12-24T09:00";
  ASSERT_EQ(RunGame(args, dir.Path() / "log.txt"), 0) << ReadAll(dir.Path() / "log.txt");
  auto image = PixelImage::Load(png);
  ASSERT_TRUE(image.has_value());
  EXPECT_EQ(image->Width(), 540);
  EXPECT_EQ(image->Height(), 960);
}

// Four runs tell the exit codes apart: 0 for a script that passes, 3 for an expectation that does
// not hold, 1 for a command that cannot be carried out, and 2 for a line that is no known command.
// They share one data folder but keep separate logs.
TEST(CrosswiseRunTest, ScriptsCheckTheStateAndFailingLinesExitNonZero) {
  test::TempDir dir;
  std::filesystem::path good = dir.Path() / "good.txt";
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before the game reads it.
  std::ofstream(good) << "# the home screen opens after the loading screen\nwait 2\nexpect-state Main\nquit\n";
  std::string data = " --data-dir '" + (dir.Path() / "data").string() + "' --now 2026-12-24T09:00";
  EXPECT_EQ(RunGame("--headless --script '" + good.string() + "'" + data, dir.Path() / "log1.txt"), 0)
      << ReadAll(dir.Path() / "log1.txt");

  std::filesystem::path wrong = dir.Path() / "wrong.txt";
  std::ofstream(wrong) << "wait 2\nexpect-state Game\n";
  EXPECT_EQ(RunGame("--headless --script '" + wrong.string() + "'" + data, dir.Path() / "log2.txt"), 3);
  EXPECT_NE(ReadAll(dir.Path() / "log2.txt").find("script line 2"), std::string::npos);

  std::filesystem::path tap = dir.Path() / "tap.txt";
  std::ofstream(tap) << "wait 2\ntap Nowhere\n";
  EXPECT_EQ(RunGame("--headless --script '" + tap.string() + "'" + data, dir.Path() / "log3.txt"), 1);
  EXPECT_NE(ReadAll(dir.Path() / "log3.txt").find("Nowhere"), std::string::npos);

  std::filesystem::path bad = dir.Path() / "bad.txt";
  std::ofstream(bad) << "wait 1\nfly away\n";
  EXPECT_EQ(RunGame("--headless --script '" + bad.string() + "'" + data, dir.Path() / "log4.txt"), 2);
  EXPECT_NE(ReadAll(dir.Path() / "log4.txt").find("line 2"), std::string::npos);
}

}  // namespace
}  // namespace cw
