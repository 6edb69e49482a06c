// Play scripts against a real headless game shell.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/render/PixelImage.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "shell/ScriptRunner.h"
#include "support/TestSupport.h"

namespace cw {
namespace {

TEST(ScriptRunnerParseTest, BadLinesNameTheLineAndTheReason) {
  struct Case {
    const char* script;
    const char* error;
  };
  // Well-formed numbers can still be refused: "wait -1" gets the same message as "wait soon", and
  // 2.5 is no whole number of tiles. Argument counts are exact, so extra words are errors for
  // "quit" and "answer".
  const Case cases[] = {
      {"wait 1\njump 3\n", "line 2: unknown command \"jump\""},
      {"wait soon\n", "line 1: \"wait\" wants a number of seconds"},
      {"wait -1\n", "line 1: \"wait\" wants a number of seconds"},
      {"# comment\n\ntap\n", "line 3: \"tap\" takes 1 argument"},
      {"tap-xy 10\n", "line 1: \"tap-xy\" takes 2 arguments"},
      {"tap-xy a b\n", "line 1: \"tap-xy\" wants two numbers"},
      {"quit now\n", "line 1: \"quit\" takes 0 arguments"},
      {"expect-filled many\n", "line 1: \"expect-filled\" wants a whole number of tiles"},
      {"expect-filled 2.5\n", "line 1: \"expect-filled\" wants a whole number of tiles"},
      {"answer WORD\n", "line 1: \"answer\" takes 0 arguments"},
  };
  // A fresh runner for each case keeps one script's error out of the next.
  for (const Case& c : cases) {
    ScriptRunner runner;
    std::string error;
    EXPECT_FALSE(runner.Load(c.script, &error)) << c.script;
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
  ScriptRunner runner;
  std::string error;
  // Indentation and a comment after a command are accepted; the trailing words must not count as
  // arguments, or "wait" would have more than its one.
  EXPECT_TRUE(runner.Load("# a play\nwait 0.5   # half a second\n  tap Home/Content/Title\nquit\n", &error)) << error;
  EXPECT_FALSE(runner.LoadFile("/nonexistent/play.txt", &error));
  EXPECT_NE(error.find("cannot read the script"), std::string::npos);
}

TEST(ScriptRunnerFindTest, MatchesTheNameOrTheEndOfThePathOfActiveNodes) {
  Node root("Root");
  Node& a = root.CreateChild("Home");
  Node& content = a.CreateChild("Content");
  Node& title = content.CreateChild("Title");
  Node& hidden = root.CreateChild("Hidden");
  hidden.CreateChild("Title");
  // Two nodes are called Title; the one under Home, created first, is the match expected.
  EXPECT_EQ(ScriptRunner::FindNode(root, "Title"), &title);
  EXPECT_EQ(ScriptRunner::FindNode(root, "Content/Title"), &title);
  EXPECT_EQ(ScriptRunner::FindNode(root, "ntent/Title"), nullptr) << "whole names only";
  // Only the parents are switched off here. Both Titles keep their own active flag, so the lookup
  // has to respect inactive ancestors as well.
  content.SetActive(false);
  hidden.SetActive(false);
  EXPECT_EQ(ScriptRunner::FindNode(root, "Title"), nullptr);
}

class ScriptRunnerTest : public ::testing::Test {
 protected:
  ScriptRunnerTest() {
    GameShellOptions options;
    options.core.skipTutorial = true;  // a fresh data directory: no tutorial in the way
    options.core.dataDir = dir.Path() / "data";
    options.core.fixedNow = "2026-12-24T09:00";
    options.headless = true;
    shell = std::make_unique<GameShell>(std::move(options));
    // Records key presses as text for the keyboard test: Down events only, with "<" standing for
    // Backspace. The callback holds this fixture's pointer and writes to keys.
    shell->onKey.Subscribe(static_cast<const void*>(this), Event<const KeyEvent&>::Callback([this](const KeyEvent& e) {
      if (e.type == KeyEvent::Type::Down)
        keys += e.key == Key::Backspace ? std::string("<") : std::string(1, static_cast<char>(e.character));
    }));
  }
  // The shell goes first, while everything it may still reach exists. Left to member order, keys
  // and the runner would be destroyed before it, although the key callback writes to keys.
  ~ScriptRunnerTest() override { shell.reset(); }

  // Runs the script frame by frame (at most `maxFrames`); returns the frames it took.
  int RunScript(const std::string& text, int maxFrames = 2000) {
    std::string error;
    EXPECT_TRUE(runner.Load(text, &error)) << error;
    // The shell steps before the script does, and Update returning false ends the run, whether the
    // script finished or failed. Running out of frames fails nothing here, so callers check the
    // runner themselves.
    for (int frame = 1; frame <= maxFrames; ++frame) {
      shell->Step();
      if (!runner.Update(*shell, GameShell::kFrameSeconds)) return frame;
    }
    return maxFrames;
  }

  test::LogCapture quiet;
  test::TempDir dir;
  std::unique_ptr<GameShell> shell;
  ScriptRunner runner;
  std::string keys;
};

TEST_F(ScriptRunnerTest, WaitsInGameTimeThenExpectsTheMainState) {
  int frames = RunScript("wait 2\nexpect-state Main\nquit\n");
  EXPECT_FALSE(runner.Failed()) << runner.Error();
  EXPECT_TRUE(runner.QuitRequested());
  // 2 s at 1/60 s a frame is 120 frames; the margin of 2 absorbs rounding in the summed frame
  // times and the frame a command lands on.
  EXPECT_NEAR(frames, 120, 2) << "two seconds of 1/60 s frames";
  EXPECT_TRUE(shell->MainScreenLoaded());
}

TEST_F(ScriptRunnerTest, ExpectStateNamesBothStatesAndExitsWithThree) {
  RunScript("expect-state Game\n");
  EXPECT_TRUE(runner.Failed());
  // A state mismatch has its own exit code; a tap without a node ends with kExitFailed instead.
  EXPECT_EQ(runner.ExitCode(), ScriptRunner::kExitWrongState);
  EXPECT_NE(runner.Error().find("line 1"), std::string::npos) << runner.Error();
  EXPECT_NE(runner.Error().find("Game"), std::string::npos);
}

TEST_F(ScriptRunnerTest, TapReachesButtonsThroughThePointerAndFailsWithoutANode) {
  RunScript("wait 2\n");
  int clicks = 0;
  shell->GetScene().Root().Find("Home/Content/Scroll/List/TodayCard/TodayMini")->GetComponent<Button>()->onClick.Subscribe(
      static_cast<const void*>(this), SimpleEvent::Callback([&] { ++clicks; }));
  ScriptRunner byName;
  ASSERT_TRUE(byName.Load("tap TodayMini\n", nullptr));
  // A zero time step runs the tap at once, and the click is counted without a further shell frame.
  byName.Update(*shell, 0.0);
  EXPECT_EQ(clicks, 1);
  // The row opened the crossword: back home for the tap at the row's place.
  for (int i = 0; i < 60; ++i) shell->Step();
  shell->State("Main").Activate();
  for (int i = 0; i < 60; ++i) shell->Step();
  ScriptRunner taps;
  ASSERT_TRUE(taps.Load("tap-xy 270 390\ntap NoSuchButton\ntap TodayMini\n", nullptr));
  EXPECT_FALSE(taps.Update(*shell, 0.0));
  EXPECT_EQ(clicks, 2) << "the named tap and the tap at the row's position; none after the failure";
  EXPECT_EQ(taps.ExitCode(), ScriptRunner::kExitFailed);
  EXPECT_NE(taps.Error().find("line 2"), std::string::npos) << taps.Error();
  EXPECT_NE(taps.Error().find("NoSuchButton"), std::string::npos);
}

TEST_F(ScriptRunnerTest, TapsAreSwallowedWhileAProcessRuns) {
  RunScript("wait 2\n");
  int clicks = 0;
  shell->GetScene().Root().Find("Home/Content/Scroll/List/TodayCard/TodayClassic")->GetComponent<Button>()->onClick.Subscribe(
      static_cast<const void*>(this), SimpleEvent::Callback([&] { ++clicks; }));
  // While a process is registered, taps do not reach the buttons; it is removed below by the same
  // name.
  shell->Processes().AddProcess("show_word");
  ScriptRunner taps;
  ASSERT_TRUE(taps.Load("tap TodayClassic\n", nullptr));
  taps.Update(*shell, 0.0);
  EXPECT_EQ(clicks, 0);
  shell->Processes().RemoveProcess("show_word");
  // Loading again restarts the same runner. A final count of 1 shows that the earlier tap was
  // dropped, not held back until the process ended.
  ASSERT_TRUE(taps.Load("tap TodayClassic\n", nullptr));
  taps.Update(*shell, 0.0);
  EXPECT_EQ(clicks, 1);
}

TEST_F(ScriptRunnerTest, KeysAndTypedWordsReachTheKeyboardListeners) {
  RunScript("key A\ntype word\nkey BACKSPACE\n");
  EXPECT_FALSE(runner.Failed()) << runner.Error();
  EXPECT_EQ(keys, "aword<");
  ScriptRunner bad;
  // An unknown key name passes Load and fails only when the command runs, unlike the argument
  // errors of the parse test.
  ASSERT_TRUE(bad.Load("key F13\n", nullptr));
  bad.Update(*shell, 0.0);
  EXPECT_NE(bad.Error().find("unknown key"), std::string::npos);
}

TEST_F(ScriptRunnerTest, ScreenshotWritesTheCurrentFrame) {
  std::filesystem::path png = dir.Path() / "shot.png";
  RunScript("wait 1.5\nscreenshot " + png.string() + "\n");
  EXPECT_FALSE(runner.Failed()) << runner.Error();
  ASSERT_TRUE(std::filesystem::exists(png));
  ScriptRunner bad;
  // The path is not checked by Load either; the failure comes from Update, when the image is
  // written.
  ASSERT_TRUE(bad.Load("screenshot /nonexistent/dir/shot.png\n", nullptr));
  bad.Update(*shell, 0.0);
  EXPECT_TRUE(bad.Failed());
  EXPECT_NE(bad.Error().find("cannot write the screenshot"), std::string::npos);
}

}  // namespace
}  // namespace cw

namespace cw {
namespace {

// The debug answer types as a player would, so not while the boosters offered before a fresh
// crossword cover it: it solved the crossword under the popup, which came back over the board.
TEST_F(ScriptRunnerTest, AnswerRefusesWhileTheBoostersBeforeTheCrosswordCoverIt) {
  // Replaces the fixture's shell with one in debug mode on the same data directory. The old one is
  // released first so that the two never share it. The new shell has no key listener, so keys
  // stays empty in this test.
  shell.reset();
  GameShellOptions options;
  options.core.skipTutorial = true;
  options.core.dataDir = dir.Path() / "data";
  options.core.fixedNow = "2026-12-24T09:00";
  options.headless = true;
  options.debug = true;
  shell = std::make_unique<GameShell>(std::move(options));
  // The tap opens the crossword and open-state then lays the boosters over it; the waits give each
  // time to appear before "answer" is tried.
  RunScript("wait 2\ntap TodayMini\nwait 1\nopen-state PreLevelBoosters\nwait 0.5\nanswer\n");
  EXPECT_TRUE(runner.Failed());
  EXPECT_NE(runner.Error().find("PreLevelPlay"), std::string::npos) << runner.Error();
  ASSERT_NE(shell->LevelInPlay(), nullptr);
  int filled = 0;
  // Adds 1 for each playable tile that holds a letter; the && is evaluated before the +=, so
  // blocked squares add 0.
  for (const auto& tile : shell->LevelInPlay()->Tiles) filled += tile->IsActivated() && !tile->LetterInput().empty();
  EXPECT_EQ(filled, 0) << "nothing was typed under the popup";
}

}  // namespace
}  // namespace cw
