// What the game costs and shows as a window: an idle home screen lets the loop sleep, and a
// window of another shape shows the canvas letterboxed (checked headless with --window-size).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sys/wait.h>

#include "engine/render/PixelImage.h"
#include "engine/ui/Text.h"
#include "shell/GameShell.h"
#include "e2e/E2ESupport.h"
#include "support/TestSupport.h"

namespace cw {
namespace {

int RunGame(const std::string& arguments, const std::filesystem::path& log) {
  std::string command = test::GameCommand(arguments) + " >'" + log.string() + "' 2>&1";
  int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool Same(Color a, Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

TEST(WindowedRunTest, AWideWindowSizeGivesAPictureOfThatSizeWithTheCanvasCentred) {
  test::TempDir dir;
  std::filesystem::path png = dir.Path() / "wide.png";
  std::string args = "--headless --window-size 1280x800 --frames 400 --screenshot '" + png.string() +
                     "' --data-dir '" + (dir.Path() / "data").string() + "' --now 2026-12-24T09:00";
  ASSERT_EQ(RunGame(args, dir.Path() / "log.txt"), 0) << ReadAll(dir.Path() / "log.txt");
  auto image = PixelImage::Load(png);
  ASSERT_TRUE(image.has_value());
  ASSERT_EQ(image->Width(), 1280);
  ASSERT_EQ(image->Height(), 800);
  // The canvas is 450 px wide at this height, between bars of 415 px: the bars have the
  // background's colour, and the home screen's card sits in the middle.
  const Color background = image->At(640, 4);  // above the title (the advertisement banner is at the foot)
  for (int x : {0, 200, 414, 866, 1279}) EXPECT_TRUE(Same(image->At(x, 400), background)) << "bar at x " << x;
  EXPECT_FALSE(Same(image->At(640, 400), background)) << "the card is in the middle";
  EXPECT_TRUE(Same(image->At(420, 400), background)) << "the card does not reach the canvas's edge";

  EXPECT_NE(RunGame("--headless --window-size 1280 --frames 1", dir.Path() / "bad.txt"), 0);
  EXPECT_NE(ReadAll(dir.Path() / "bad.txt").find("WxH"), std::string::npos) << ReadAll(dir.Path() / "bad.txt");
}

// Driven the way the real loop is: each frame comes when the loop says work is due (at the
// frame rate at most), so the number of frames is the number of times an idle window wakes.
TEST(WindowedRunTest, AnIdleHomeScreenWakesOnlyForTheClockAndRedrawsOnlyWhenTheCountdownChanges) {
  test::LogCapture quiet;
  test::TempDir dir;
  GameShellOptions options;
  options.core.skipTutorial = true;  // a fresh data directory: no tutorial in the way
  options.core.dataDir = dir.Path() / "data";
  options.core.fixedNow = "2026-12-24T09:00";
  GameShell shell(std::move(options));
  GameLoop& loop = shell.Loop();
  // Start-up, then the first launch's caching of the bundled levels: frame-rate work that waits
  // on file writes, so each frame also waits (briefly) for the writes' completions to be posted.
  int frames = 0;
  for (; frames < 60 * 60; ++frames) {
    shell.Host().Pump(0.005);
    shell.Step();
    if (shell.MainScreenLoaded() && loop.TimeUntilWork() > 0.1) break;
  }
  ASSERT_TRUE(shell.MainScreenLoaded());
  ASSERT_GT(loop.TimeUntilWork(), 0.1) << "still busy after " << frames << " frames";
  Text* countdown = shell.GetScene().Root().Find("Home/Content/Scroll/List/TodayCard/Countdown")->GetComponent<Text>();
  ASSERT_NE(countdown, nullptr);

  auto idleFor = [&](double seconds, int& wakeups) {
    wakeups = 0;
    for (double t = 0.0; t < seconds;) {
      const double wait = std::clamp(loop.TimeUntilWork(), GameShell::kFrameSeconds, seconds - t + 0.001);
      shell.Step(wait);
      t += wait;
      ++wakeups;
    }
  };
  // The countdown shows minutes; find the start of one, then watch a whole minute.
  const std::string first = countdown->GetText();
  int wakeups = 0;
  for (int i = 0; i < 70 && countdown->GetText() == first; ++i) idleFor(1.0, wakeups);
  ASSERT_NE(countdown->GetText(), first) << "the countdown never moved";
  const std::uint64_t redraws = loop.Stats().redraws;
  idleFor(1.0, wakeups);  // the frame after the change draws it
  const std::uint64_t settled = loop.Stats().redraws;
  EXPECT_LE(settled - redraws, 2u);

  idleFor(55.0, wakeups);
  EXPECT_EQ(loop.Stats().redraws, settled) << "nothing on screen changed";
  // Once a second for the clock and for the connectivity check; the frame rate would be 3300.
  EXPECT_LE(wakeups, 3 * 55) << wakeups << " wake-ups in 55 s";
  idleFor(10.0, wakeups);
  EXPECT_EQ(loop.Stats().redraws, settled + 1) << "the next minute's text is drawn once";
}

}  // namespace
}  // namespace cw
