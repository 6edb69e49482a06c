// Build step: writes the crossword lexicon from the WordNet database.
//   cw_lexicon_builder WORDNET_DIR OUT_FILE [SCOWL_DIR UNSUITABLE_FILE]
#include <cstdio>
#include <exception>

#include "constructor/wordnet/WordNetLexiconBuilder.h"

// Runs one build and then one write, so the output path is touched only after Build has returned
// and its result has passed the size check. The exit status is 2 for a wrong argument count, 1 for
// a failed or too small build, and 0 on success.
int main(int argc, char** argv) {
  if (argc != 3 && argc != 5) {
    std::fprintf(stderr, "usage: cw_lexicon_builder WORDNET_DIR OUT_FILE [SCOWL_DIR UNSUITABLE_FILE]\n");
    return 2;
  }
  try {
    cw::LexiconSources sources;
    // argc counts the program name, so 5 means both optional paths were given; one without the
    // other is refused above.
    if (argc == 5) {
      sources.scowlDir = argv[3];
      sources.unsuitableFile = argv[4];
    }
    const auto entries = cw::WordNetLexiconBuilder::Build(argv[1], sources);
    if (entries.size() < 1000) {
      std::fprintf(stderr, "cw_lexicon_builder: only %zu answers found in %s; is wordnet-base complete?\n",
                   entries.size(), argv[1]);
      return 1;
    }
    cw::WriteLexiconFile(argv[2], entries);
    std::printf("crossword lexicon: %zu answers -> %s\n", entries.size(), argv[2]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "cw_lexicon_builder: %s\n", e.what());
    return 1;
  }
  return 0;
}
