// The game's entry point. The game window arrives with the engine; until then this says so.
#include <CLI/CLI.hpp>
#include <iostream>

int main(int argc, char** argv) {
  CLI::App app{"Crosswise, a crossword game"};
  std::string dataDir;
  app.add_option("--data-dir", dataDir, "where the game keeps its saved data");
  CLI11_PARSE(app, argc, argv);
  std::cout << "Crosswise: the game window is not there yet; the foundations (model, level format,\n"
               "framework) are built and tested with `make test`.\n";
  return 0;
}
