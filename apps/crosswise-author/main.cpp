// The content team's tools.
#include <CLI/CLI.hpp>
#include <iostream>

#include "tools/generator/GeneratorCli.h"

int main(int argc, char** argv) {
  CLI::App app{"crosswise-author: turns text crosswords into level files"};
  app.require_subcommand(1);
  cw::AddGeneratorCommands(app);
  CLI11_PARSE(app, argc, argv);
  return 0;
}
