// Starting the built game from a shell: where it keeps its data, and what it does without a display.
#include <gtest/gtest.h>

#include <cstdlib>

#include "e2e/E2ESupport.h"
#include "support/TestSupport.h"

namespace cw {
namespace {

using test::ReadAll;

// `prefix` goes before the game's path on the command line (a cd, an env).
int RunFromShell(const std::string& prefix, const std::string& arguments, const std::filesystem::path& log) {
  std::string command = prefix + " " + test::GameCommand(arguments) + " >'" + log.string() + "' 2>&1";
  int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(StartupRunTest, ARelativeDataDirectoryStillPlaysTheBundledCrosswords) {
  test::TempDir dir;
  auto script = test::WriteFile(dir.Path() / "play.txt", "wait 2\ntap TodayMini\nwait 1\nexpect-state Game\nquit\n");
  EXPECT_EQ(RunFromShell("cd '" + dir.Path().string() + "' &&",
                         "--headless --data-dir drel --now 2026-12-24T09:00 --script '" + script.string() + "'",
                         dir.Path() / "log.txt"),
            0)
      << ReadAll(dir.Path() / "log.txt");
  EXPECT_TRUE(std::filesystem::exists(dir.Path() / "drel" / "remote_levels" / "2026_12_24_Mini.json"));
}

TEST(StartupRunTest, WithoutADisplayTheGameSaysSoAndStops) {
  test::TempDir dir;
  const int code = RunFromShell("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER",
                                "--frames 5 --data-dir '" + (dir.Path() / "data").string() + "'", dir.Path() / "log.txt");
  EXPECT_NE(code, 0);
  const std::string log = ReadAll(dir.Path() / "log.txt");
  EXPECT_NE(log.find("no display"), std::string::npos) << log;
  EXPECT_NE(log.find("--headless"), std::string::npos) << log;
}

}  // namespace
}  // namespace cw
