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

// A landscape window gives the canvas its shape (as tall as the phone's, as wide as the window
// makes it): nothing is letterboxed, and the home screen's cards stand in two columns with the
// background between them.
TEST(WindowedRunTest, AWideWindowSizeGivesAPictureOfThatSizeWithTheHomeInTwoColumns) {
  test::TempDir dir;
  std::filesystem::path png = dir.Path() / "wide.png";
  std::string args = "--headless --window-size 1280x800 --frames 400 --screenshot '" + png.string() +
                     "' --data-dir '" + (dir.Path() / "data").string() + "' --now 2026-12-24T09:00 --skip-tutorial";
  ASSERT_EQ(RunGame(args, dir.Path() / "log.txt"), 0) << ReadAll(dir.Path() / "log.txt");
  auto image = PixelImage::Load(png);
  ASSERT_TRUE(image.has_value());
  ASSERT_EQ(image->Width(), 1280);
  ASSERT_EQ(image->Height(), 800);
  const Color background = image->At(640, 4);
  for (int x : {0, 100, 640, 1180, 1279}) EXPECT_TRUE(Same(image->At(x, 300), background)) << "background at x " << x;
  EXPECT_TRUE(Same(image->At(229, 300), Color::White())) << "today's card in the left column";
  EXPECT_FALSE(Same(image->At(865, 150), background)) << "the welcome pack's card in the right column";

  EXPECT_NE(RunGame("--headless --window-size 1280 --frames 1", dir.Path() / "bad.txt"), 0);
  EXPECT_NE(ReadAll(dir.Path() / "bad.txt").find("WxH"), std::string::npos) << ReadAll(dir.Path() / "bad.txt");
}

// On a landscape or square window the game screen shows the Across and Down clues beside the
// board; a tap on a clue selects its word (the clue bar follows). A portrait window keeps the
// phone's screen, without them.
TEST(WindowedRunTest, TheGameScreenListsTheCluesBesideTheBoardWhenThereIsRoom) {
  struct Case {
    const char* size;
    bool lists;
  };
  for (const Case& c : {Case{"1280x800", true}, Case{"1920x1080", true}, Case{"960x960", true}, Case{"540x960", false}}) {
    SCOPED_TRACE(c.size);
    test::TempDir dir;
    std::string script = "wait 2\ntap TodayClassic\nwait 1\nexpect-state Game\nexpect-text Clue 1a.\n";
    script += c.lists ? "expect-text ClueAcross1 1\nexpect-node ClueDown5\ntap ClueDown5\nwait 0.3\nexpect-text Clue 5d.\n"
                        "tap ClueAcross4\nwait 0.3\nexpect-text Clue 4a.\nkey SPACE\nwait 0.3\nexpect-text Clue 4d.\n"
                      : "expect-no-node ClueAcross1\nexpect-no-node ClueLists\n";
    script += "quit\n";
    auto play = test::WriteFile(dir.Path() / "play.txt", script);
    ASSERT_EQ(RunGame(std::string("--headless --debug --skip-tutorial --window-size ") + c.size + " --data-dir '" +
                          (dir.Path() / "data").string() + "' --now 2026-12-24T09:00 --script '" + play.string() + "'",
                      dir.Path() / "log.txt"),
              0)
        << ReadAll(dir.Path() / "log.txt");
  }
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
