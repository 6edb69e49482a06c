// The game's entry point: reads the command line, builds one game instance and runs it.
#include <CLI/CLI.hpp>
#include <chrono>
#include <iostream>
#include <thread>

#include "app/GameCore.h"
#include "framework/AbstractLogger.h"

int main(int argc, char** argv) {
  CLI::App cli{"Crosswise, a crossword game"};
  cw::GameCoreOptions options;
  std::string dataDir;
  std::string now;
  std::string contentRoot;
  std::string screenshot;
  std::string script;
  bool headless = false;
  bool debug = false;
  int frames = 0;
  cli.add_option("--data-dir", dataDir, "where the game keeps its saved data");
  cli.add_option("--content-root", contentRoot, "address of the content server (default: the bundled content)");
  cli.add_option("--remote-config", options.remoteConfigUrl, "address of the remote configuration (http, https, file)");
  cli.add_flag("--headless", headless, "run without a window");
  cli.add_option("--frames", frames, "quit after this many frames")->check(CLI::NonNegativeNumber);
  cli.add_option("--screenshot", screenshot, "write a PNG of the last frame");
  cli.add_option("--script", script, "run scripted taps and keys from a file");
  cli.add_option("--now", now, "fixed device clock, YYYY-MM-DDTHH:MM (local)");
  cli.add_flag("--debug", debug, "debug logging");
  CLI11_PARSE(cli, argc, argv);

  if (debug) cw::AbstractLogger::SetDefaultLogLevel(cw::LogSeverity::Debug);
  if (!dataDir.empty()) options.dataDir = dataDir;
  if (!now.empty()) options.fixedNow = now;
  options.contentRoot = contentRoot;

  try {
    cw::GameCore game(std::move(options));
    game.Start();
    // The screens come with the engine host; until then the game runs its systems headless.
    int limit = frames > 0 ? frames : 120;
    // Frames in real time: start-up waits for the content catalogue, which is read off the frame.
    auto next = std::chrono::steady_clock::now();
    for (int frame = 0; frame < limit; ++frame) {
      game.Step(1.0 / 60.0);
      next += std::chrono::microseconds(16667);
      std::this_thread::sleep_until(next);
    }
    game.Shutdown();
    std::cout << "Crosswise: systems " << (game.SystemsReady() ? "started" : "still starting") << "; data in "
              << game.DataDir().string() << "\n";
    if (!headless) std::cout << "The game window arrives with the engine host.\n";
    return game.SystemsReady() ? 0 : 1;
  } catch (const std::exception& e) {
    std::cerr << "crosswise: " << e.what() << "\n";
    return 2;
  }
}
