// The content team's tools. Commands are added as the tools are built.
#include <CLI/CLI.hpp>
#include <iostream>

int main(int argc, char** argv) {
  CLI::App app{"crosswise-author: turns text crosswords into level files"};
  app.require_subcommand(1);
  CLI11_PARSE(app, argc, argv);
  return 0;
}
