#pragma once
// The constructor's commands for crosswise-author:
//   generate --kind mini|classic|mastery (--date YYYY-MM-DD | --count N) [--theme NAME] [--seed S]
//            [--first N] [--lexicon FILE] --out DIR
//   check-quality DIR
// Both report on stdout, errors on stderr, and end the program with a non-zero status on failure
// (CLI::RuntimeError thrown from the command's callback).

#include <CLI/CLI.hpp>
#include <string>

namespace cw {

void AddGeneratorCommands(CLI::App& app);

// The construction rules and figures of every .txt crossword in `dir`, one line a file; 0 when
// every file keeps every rule (also what `check DIR --quality` runs).
int RunCheckQuality(const std::string& dir);

}  // namespace cw
