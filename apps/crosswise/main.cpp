// The game's entry point: reads the command line, builds one game and runs it in a window or
// headless, optionally driven by a play script.
#include <chrono>
#include <cstdio>
#include <iostream>
#include <optional>
#include <thread>

#include "framework/AbstractLogger.h"
#include "model/formats/CrosswordGrid.h"
#include "platform/files/FileStore.h"
#include "platform/notifications/NotificationPoster.h"
#include "shell/CommandLine.h"
#include "shell/GameShell.h"
#include "shell/ScriptRunner.h"
#include "tools/scene/ToolSceneRun.h"

namespace {
// A headless run without --frames or a script ends at the home screen, or here when it never opens.
constexpr std::uint64_t kStartupFrameLimit = 60 * 60;
}  // namespace

int main(int argc, char** argv) {
  cw::CommandLine cli{"Crosswise, a crossword game"};
  cw::GameShellOptions options;
  // Set before the option is bound, so the game opens a window unless --headless is given.
  options.headless = false;
  std::string dataDir;
  std::string now;
  std::string contentRoot;
  std::string screenshot;
  std::string script;
  bool debug = false;
  // Zero means that no frame count was asked for, and the tests below rely on that.
  std::uint64_t frames = 0;
  cli.AddOption("--data-dir", dataDir, "where the game keeps its saved data");
  cli.AddOption("--content-root", contentRoot, "address of the content server (default: the bundled content)");
  cli.AddOption("--remote-config", options.core.remoteConfigUrl,
                "address of the remote configuration (http, https, file)");
  cli.AddFlag("--headless", options.headless, "run without a window");
  cli.AddOption("--frames", frames, "quit after this many frames");
  cli.AddOption("--screenshot", screenshot, "write a PNG of the last frame when the run ends");
  cli.AddOption("--script", script, "run scripted taps and keys from a file");
  cli.AddOption("--now", now, "fixed device clock, YYYY-MM-DDTHH:MM (local)");
  cli.AddFlag("--debug", debug, "debug logging");
  cli.AddFlag("--realtime", options.realtime, "pace headless frames to the wall clock");
  cli.AddFlag("--skip-tutorial", options.core.skipTutorial,
              "mark every step of the new player's tutorial done (for scripts that start on a fresh data directory)");
  // Only collected during the parse and checked afterwards, because --debug may follow --set on
  // the command line.
  std::vector<std::string> presets;
  cli.AddOption(
      "--set", "with --debug: KEY=VALUE sets a persisted variable (stored text form) before the systems start; repeatable",
      [&](const std::string& preset) { presets.push_back(preset); }, "KEY=VALUE");
  std::string openNotification;
  cli.AddOption("--open-notification", openNotification,
                "start as the player opening a notification with this data would (a hint: LEVEL_ID||CLUE)");
  std::string postNotification;
  cli.AddOption("--post-notification", postNotification,
                "post a reminder handed to a systemd timer and wait for the player (the timer runs this)");
  bool tools = false;
  cli.AddFlag("--tools", tools, "open the content team's level tools instead of the game");
  std::string crosswordFile;
  cli.AddPositional("FILE", crosswordFile, "a crossword to play (.puz or .ipuz), opened once the home screen is up");
  int windowWidth = 0;
  int windowHeight = 0;
  cli.AddOption(
      "--window-size", "window size WxH, headless too (the picture's size); the game is letterboxed in it",
      [&](const std::string& size) {
        char x = 0, rest = 0;
        // Exactly three conversions must succeed. "1280x800" gives 3; "1280x800p" gives 4, because
        // rest catches the extra character; "1280x" gives 2. Sizes of zero or below are refused as
        // well.
        if (std::sscanf(size.c_str(), "%d%c%d%c", &windowWidth, &x, &windowHeight, &rest) != 3 || (x != 'x' && x != 'X') ||
            windowWidth <= 0 || windowHeight <= 0)
          throw cw::CommandLineError("expected WxH, such as 1280x800");
      });
  // A returned value is the exit status of a run that ends here; no value means the game should
  // start.
  if (std::optional<int> status = cli.Parse(argc, argv, std::cout, std::cerr)) return *status;
  // The window's (or the headless picture's) size, for the game and the tools alike.
  cw::SdlHost::SetDefaultWindowSize(windowWidth, windowHeight);
  // The tools take only these four settings. The data directory, the clock and the presets are not
  // passed on.
  if (tools)
    return cw::RunToolScene({.scene = {.headless = options.headless}, .frames = frames, .script = script,
                             .screenshot = screenshot},
                            std::cerr);

  // A timer's run ends here with the poster's status, before a game is built. It gets the default
  // data directory when none was given.
  if (!postNotification.empty())
    return cw::RunNotificationPoster(postNotification,
                                     dataDir.empty() ? cw::FileStore::DefaultDataDirectory() : std::filesystem::path(dataDir),
                                     std::cerr);
  if (!openNotification.empty()) options.core.openNotification = openNotification;

  // Set before the shell is built, so its startup messages are logged at this level too.
  if (debug) cw::AbstractLogger::SetDefaultLogLevel(cw::LogSeverity::Debug);
  options.debug = debug;
  // The data directory and the clock replace the options' own defaults only when given.
  if (!dataDir.empty()) options.core.dataDir = dataDir;
  if (!now.empty()) options.core.fixedNow = now;
  options.core.contentRoot = contentRoot;
  for (const std::string& preset : presets) {
    auto eq = preset.find('=');
    // The first equals sign splits the preset. "a=b=c" sets "a" to "b=c", "a=" sets an empty
    // value, and "=b" is refused because it has no key.
    if (!debug || eq == std::string::npos || eq == 0) {
      std::cerr << "crosswise: --set wants KEY=VALUE" << (debug ? "" : " and --debug") << ", not \"" << preset
                << "\"\n";
      return 2;
    }
    options.core.presetVariables.emplace_back(preset.substr(0, eq), preset.substr(eq + 1));
  }

  if (!crosswordFile.empty()) {
    // Read before the window opens: a file that cannot be played ends the run with its reason.
    try {
      const cw::CrosswordGrid grid = cw::ReadCrosswordFile(crosswordFile);
      for (const std::string& warning : grid.warnings) std::cerr << "crosswise: warning: " << crosswordFile << ": " << warning << "\n";
      // The shell receives a finished level and does not have to read the file again.
      options.openLevel = grid.ToLevelData(grid.ContentId(), "", crosswordFile, nullptr);
    } catch (const cw::CrosswordFileError& e) {
      std::cerr << "crosswise: " << e.what() << "\n";
      return 2;
    }
  }

  cw::ScriptRunner runner;
  if (!script.empty()) {
    std::string error;
    // Loaded before the shell is built, so an unreadable script ends the run with status 2 and no
    // window appears.
    if (!runner.LoadFile(script, &error)) {
      std::cerr << "crosswise: " << error << "\n";
      return 2;
    }
  }

  try {
    // The options are moved into the shell, so from here on they must be read through
    // shell.Options().
    cw::GameShell shell(std::move(options));
    const bool headless = shell.Options().headless;
    // Turns false in the headless loop when the script is done but frames are still to be run.
    bool scripted = !script.empty();
    if (headless) {
      // Without a frame count or a script the run ends once the home screen is up.
      auto start = std::chrono::steady_clock::now();
      for (std::uint64_t frame = 0;; ++frame) {
        // Tested before the step, so --frames 3 steps frames 0, 1 and 2 and stops when frame
        // reaches 3.
        if (frames > 0 && frame >= frames) break;
        if (frames == 0 && !scripted && shell.MainScreenLoaded()) break;
        // The limit is 60 * 60 = 3600 frames, which the message turns into 3600 / 60 = 60 seconds
        // of game time. It keeps a run whose home screen never opens from going on forever.
        if (frames == 0 && !scripted && frame >= kStartupFrameLimit) {
          std::cerr << "crosswise: the home screen did not open within " << kStartupFrameLimit / 60 << " s of game time\n";
          return 1;
        }
        if (shell.Host().QuitRequested()) break;
        // Each headless frame advances the game by the same fixed time, however long the machine
        // takes for it.
        shell.Step(cw::GameShell::kFrameSeconds);
        // The script is updated after the step, so it sees the state that frame produced. Once it
        // is finished the run ends, unless --frames was given; then the remaining frames are
        // played without it.
        if (scripted && !runner.Update(shell, cw::GameShell::kFrameSeconds)) {
          if (runner.Failed() || runner.QuitRequested() || frames == 0) break;
          scripted = false;
        }
        // Each wake-up time is counted from the start and not from the previous frame, so one slow
        // frame does not push back all later ones.
        if (shell.Options().realtime)
          std::this_thread::sleep_until(start + std::chrono::duration<double>(cw::GameShell::kFrameSeconds *
                                                                            static_cast<double>(frame + 1)));
      }
    } else {
      cw::GameLoop& loop = shell.Loop();
      loop.SetFrameLimit(frames);
      // A fixed device clock (--now) moves with the wall clock, measured where the loop takes
      // its input, so an idle window still sleeps between frames.
      auto clockMark = std::chrono::steady_clock::now();
      loop.SetEventPump([&](double timeout) {
        bool arrived = shell.Host().Pump(timeout);
        auto t = std::chrono::steady_clock::now();
        // Advances the clock by the time since the last pump, which covers both the sleep and the
        // work on the frame. If the mark was 10.0 s and the pump returns at 10.5 s, the clock
        // moves by 0.5 s.
        shell.Core().AdvanceClock(std::chrono::duration<double>(t - clockMark).count());
        clockMark = t;
        return arrived;
      });
      if (scripted) {
        auto scriptMark = std::chrono::steady_clock::now();
        shell.Core().Scheduler().EveryFrame([&] {
          auto t = std::chrono::steady_clock::now();
          double dt = std::chrono::duration<double>(t - scriptMark).count();
          scriptMark = t;
          if (runner.Update(shell, dt)) return true;
          if (runner.Failed() || runner.QuitRequested()) loop.RequestQuit();
          return false;
        });
      }
      loop.Run();
    }
    // Comes before the script's result is checked, so a failed script still leaves a picture of
    // its last frame. It must stay inside this block, where the shell is alive.
    if (!screenshot.empty()) {
      std::string error;
      if (!shell.SaveScreenshot(screenshot, &error)) {
        std::cerr << "crosswise: cannot write the screenshot " << screenshot << ": " << error << "\n";
        return 1;
      }
    }
    if (runner.Failed()) {
      std::cerr << "crosswise: " << runner.Error() << "\n";
      // A failed script ends with the runner's own exit code, which lets a caller tell it from the
      // fixed codes used elsewhere here.
      return runner.ExitCode();
    }
    return 0;
  } catch (const std::exception& e) {
    // Errors thrown while the shell is built or run end here with status 2, the code also used for
    // bad input above.
    std::cerr << "crosswise: " << e.what() << "\n";
    return 2;
  }
}
